#pragma once

#include <QString>

namespace platform {

// Shows the file selected in the desktop's file manager through its D-Bus
// interface (org.freedesktop.FileManager1); where none answers, opens the
// folder that holds it. No shell command line is ever built.
void ShowInFileManager(const QString& path);

} // namespace platform
