#pragma once

#include <QIcon>
#include <QImage>

// The 32 × 32 document icon that hash files show in file managers.
QImage HashIconPicture();

// The program's own icon: the desktop theme's "tallyfern" once installed,
// else the same sheet on a clear ground, so that a program run from its build
// folder shows its own picture in title bars and the About box.
QIcon ProgramIcon();
