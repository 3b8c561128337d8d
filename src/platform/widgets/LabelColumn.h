#pragma once

#include <QList>

class QLabel;
class QWidget;

namespace platform {

// Sizes the labels to their text in their present font and, where the widest
// of them reaches into the column of boxes beside them, moves the boxes' left
// edges clear of it, keeping their right edges. The design places labels for
// Tahoma; a substitute font may be wider.
void KeepBoxesClearOfLabels(const QList<QLabel*>& labels, const QList<QWidget*>& boxes);

} // namespace platform
