// tallyfern-cli: the digests of files and folders, and the check of hash and
// checksum files, without a window.

#include "settings/VersionInfo.h"
#include "cli/ChecksumChecker.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/DigestPrinter.h"
#include "settings/Settings.h"

#include "digest/Hasher.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Names on standard error each kind asked for that cannot be computed here,
// with the reason; false when there is one, as a run without it would not give
// what was asked for.
bool EveryKindAvailable(const DigestKindSet& kinds)
{
    bool available = true;
    for (const DigestKindInfo& info : DigestKinds) {
        const QString reason = kinds.test(IndexOf(info.kind)) ? UnavailableReason(info.kind) : QString();
        if (!reason.isEmpty()) {
            PrintLine(stderr, QStringLiteral("tallyfern-cli: %1: %2").arg(KindText(info.name), reason));
            available = false;
        }
    }
    return available;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallyfern-cli"));
    const CliParse parse = ParseCliArguments(app.arguments().mid(1));
    if (!parse.options) {
        PrintLine(stderr, QStringLiteral("tallyfern-cli: ") + parse.error);
        PrintLine(stderr, QStringLiteral("Try 'tallyfern-cli --help' for more information."));
        return 2;
    }
    const CliOptions& options = *parse.options;
    // Digests in lower case, as the checking tools write them; Set.ini is not read.
    Settings.LowerHash = true;
    Settings.CalcType = options.recursive ? 0 : 1;
    switch (options.mode) {
    case CliOptions::Mode::Help: std::fputs(CliHelpText().toUtf8().constData(), stdout); return 0;
    case CliOptions::Mode::Version:
        std::printf("tallyfern-cli (%s) %d.%d.%d\n", VersionInfo::ProductName, VersionInfo::Major, VersionInfo::Minor,
                    VersionInfo::Revision);
        return 0;
    case CliOptions::Mode::Check: return ChecksumChecker(options).Run();
    case CliOptions::Mode::Digest: return EveryKindAvailable(options.kinds) ? DigestPrinter(options).Run() : 2;
    }
    return 2;
}
