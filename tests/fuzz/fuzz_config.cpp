// Set.ini read into the option records at start-up.
#include "FuzzInput.h"
#include "settings/mod_Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    mod_Config::LoadSettingsFrom(fuzz::WriteInputFile(fuzz::Bytes(data, size)), QSizeF(19200, 14400));
    return 0;
}
