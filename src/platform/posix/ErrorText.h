#pragma once

#include <QString>

namespace platform {

// The C library's message for an errno value, as the system words it; "" for 0.
QString ErrorText(int errnum);

} // namespace platform
