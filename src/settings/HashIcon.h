#pragma once

#include <QImage>

// The 32 × 32 document icon that hash files show in file managers.
QImage HashIconPicture();
