#pragma once

#include <QIcon>
#include <QList>

namespace platform {

// The list's small images, 16 × 16, in the order rows number them: 1 computed
// and fine (a green tick), 2 computed with a failure (a red cross), 3 loaded
// from a hash file (a blue document).
QList<QIcon> RowImages();

} // namespace platform
