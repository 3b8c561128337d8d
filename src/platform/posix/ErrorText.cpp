#include "platform/posix/ErrorText.h"

#include <cstring>

namespace platform {

QString ErrorText(int errnum)
{
    if (errnum == 0)
        return {};
    char buffer[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(errnum, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

} // namespace platform
