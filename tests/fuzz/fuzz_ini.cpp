// An INI file read, looked up, changed and read back.
#include "FuzzInput.h"
#include "platform/posix/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInputFile(fuzz::Bytes(data, size));
    platform::IniFile ini(path);
    const QString section = QStringLiteral("Set");
    const QString key = QStringLiteral("Tally");
    // These lookups run on whatever the input holds; their results go unchecked, and only their
    // completion counts.
    ini.ReadInt(section, key, 7);
    ini.ReadString(QStringLiteral("Display"), QStringLiteral("Left"), QString());
    const QString value = QStringLiteral(" quoted \"value\" ");
    if (!ini.WriteString(section, key, value) || ini.Value(section, key) != value)
        std::abort();
    // Saving and reading the file back into a fresh IniFile must keep the value's outer spaces and
    // quotes, whatever else the input file held.
    if (!ini.Save() || platform::IniFile(path).Value(section, key) != value)
        std::abort();
    return 0;
}
