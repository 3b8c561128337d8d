#include "list/CalcRun.h"

#include "list/DirectoryWalk.h"
#include "list/RunState.h"
#include "platform/posix/mod_Main.h"
#include "settings/Settings.h"

#include <QCoreApplication>

CalcRun::CalcRun(RunTarget& target, Stop stop) : m_target(target), m_stop(stop) {}

bool CalcRun::Stopping() const { return RunState.Ending || (m_stop == Stop::Obeyed && RunState.StopRequested); }

// A row for what the run could not read, with the reason.
mod_Hash::FileHashes CalcRun::Failed(const QString& reason) const
{
    mod_Hash::FileHashes hashes;
    const DigestKindSet kinds = m_target.RunKinds();
    for (int i = 0; i < DigestKindCount; ++i) {
        if (kinds.test(i))
            hashes.texts[i] = QStringLiteral("*");
    }
    hashes.error = reason;
    return hashes;
}

std::optional<ReadAhead::Done> CalcRun::Next(ReadAhead& ahead) const
{
    return ahead.Next([this] {
        QCoreApplication::processEvents();
        return !Stopping();
    });
}

void CalcRun::Files(const QStringList& paths)
{
    ReadAhead ahead(paths, m_target.RunKinds(), Settings.LowerHash);
    for (const QString& path : paths) {
        if (Stopping())
            return;
        const std::optional<ReadAhead::Done> done = Next(ahead);
        if (!done)
            return;
        m_target.AddHash_File(path, done->hashes);
        m_target.Yield();
    }
}

bool CalcRun::File(const QString& path)
{
    ReadAhead ahead(QStringList{path}, m_target.RunKinds(), Settings.LowerHash);
    const std::optional<ReadAhead::Done> done = Next(ahead);
    if (!done)
        return false;
    m_target.AddHash_File(path, done->hashes);
    return true;
}

void CalcRun::Add(const QString& path)
{
    if (mod_Main::IsDirectory(path))
        WalkDirectory(path, m_target);
    else
        File(path);
}

QString CalcRun::Dropped(const QStringList& paths)
{
    QString last;
    for (const QString& path : paths) {
        if (Stopping())
            break;
        Add(path);
        last = path;
        // A folder yields between its files; a long list of files needs it too.
        m_target.Yield();
    }
    return last;
}

void CalcRun::Restart(int firstRow)
{
    // Rows dropped in during a yield are recomputed too, read ahead in a round of their own.
    for (int row = firstRow; !Stopping();) {
        const QStringList paths = m_target.RowPaths(row);
        if (paths.isEmpty())
            return;
        ReadAhead ahead(paths, m_target.RunKinds(), Settings.LowerHash);
        for (const QString& path : paths) {
            const std::optional<ReadAhead::Done> done = Next(ahead);
            if (!done)
                return;
            m_target.RecalcRow(row, done->hashes);
            RunState.CurrentIndex = row - firstRow + 1;
            RunState.CurrentFile = path;
            ++row;
            // Tested before the yield that handles a Stop click: one more row follows the click.
            if (Stopping())
                return;
            m_target.Yield();
        }
    }
}

void CalcRun::Walk(ReadAhead::Source entries)
{
    ReadAhead ahead(std::move(entries), m_target.RunKinds(), Settings.LowerHash);
    while (const std::optional<ReadAhead::Done> done = Next(ahead)) {
        // A stop requested before this point has already ended the walk after
        // the previous entry; a listing's first entry takes no yield.
        if (!done->item.listingStart)
            m_target.Yield();
        if (done->item.read)
            m_target.AddHash_File(done->item.path, done->hashes);
        else if (!done->item.failure.isEmpty())
            m_target.AddHash_File(done->item.path, Failed(done->item.failure));
        // Every level ends its listing here, so no further file is handed over.
        if (Stopping())
            return;
    }
}
