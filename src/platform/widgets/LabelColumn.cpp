/*
 * Fits each label to its text, then moves any box that starts left of the labels' furthest right
 * edge plus the gap rightward, narrowing it so its right edge stays put.
 */
#include "platform/widgets/LabelColumn.h"

#include <QLabel>
#include <algorithm>

namespace platform {

namespace {

// Between a label's text and its box.
constexpr int GapPixels = 4;

} // namespace

void KeepBoxesClearOfLabels(const QList<QLabel*>& labels, const QList<QWidget*>& boxes)
{
    int labelsRight = 0;
    for (QLabel* label : labels) {
        label->adjustSize();
        labelsRight = std::max(labelsRight, label->geometry().right());
    }
    // right() is inclusive, so a right edge of 99 gives 104.
    const int left = labelsRight + 1 + GapPixels;
    for (QWidget* box : boxes) {
        if (box->x() < left)
            box->setGeometry(left, box->y(), box->width() - (left - box->x()), box->height());
    }
}

} // namespace platform
