/*
 * Decides whether a list cell's text is cut off and, if so, shows its whole text in a read-only
 * box placed below the row. UpdateListToolTip runs as the cursor moves. It skips an unchanged
 * cursor and works out the cell only when the cell under the cursor changes. It then places the
 * box through PlaceTip in twips and converts the result to pixels. WorkOutCell fills the box and
 * stores its one-line width and top, which later moves of the box reuse; HideListToolTip forgets
 * the cell so the next update measures again.
 */
#include "ui/main/mod_ToolTip.h"

#include "platform/widgets/ListView.h"
#include "platform/widgets/Twips.h"

#include <QCursor>
#include <QHeaderView>
#include <QMainWindow>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

namespace mod_ToolTip {

namespace {

constexpr int SparePixels = 12;
constexpr int BelowRowPixels = 16;
constexpr int RightOfCursorTwips = 240;
constexpr int MarginTwips = 120;
constexpr int LeftmostTwips = 60;

// The text laid out as the box lays it out, on one line or wrapped to a width
// of the box's inside; the document margins are part of its size.
QSizeF TextSize(const QTextEdit& box, const QString& text, int insideWidth)
{
    // A scratch document measures the text without touching the box's own layout; the font and
    // margin are copied from the box so the sizes agree.
    QTextDocument document;
    document.setDefaultFont(box.font());
    document.setDocumentMargin(box.document()->documentMargin());
    QTextOption option = document.defaultTextOption();
    // A negative width (-1) means one unwrapped line; any other width wraps the text the way the
    // box wraps it.
    option.setWrapMode(insideWidth < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    document.setTextWidth(insideWidth);
    return document.size();
}

} // namespace

bool TipNeededFor(const QRect& cell, int textWidth, int clientWidth)
{
    // Example: a cell 100 pixels wide at left 10 in a 300-pixel view, with text 90 wide, gives 100
    // - 12 = 88 < 90, so the box is needed even though the text ends inside the view.
    return cell.left() < 0 || clientWidth < cell.left() + textWidth || cell.width() - SparePixels < textWidth;
}

TipPlace PlaceTip(int availableWidth, double boxWidth, int boxHeight, int cursorX, int tipTop)
{
    const int W = availableWidth;
    // When the box is exactly the available width, keepLeft makes the caller keep the box's
    // current left, so only its top changes.
    if (boxWidth == W)
        return {true, 0, tipTop, W, boxHeight};
    if (W > boxWidth) {
        const int B = static_cast<int>(std::lround(boxWidth));
        int left = cursorX * platform::TwipsPerPixel + RightOfCursorTwips;
        // The left is checked against 60 first, then against the right end. Example: W 6000, B
        // 2000 and the cursor at 4500 twips give 4740, which is past 4000, so left becomes 4000.
        if (left < LeftmostTwips)
            left = LeftmostTwips;
        else if (left > W - B)
            left = W - B;
        return {false, left, tipTop, B, boxHeight};
    }
    // Example: W 3000 and a box 7500 wide give lines = 2, but 7500 / 3000 is 2.5, so the height is
    // three box heights. A box 6000 wide divides evenly and gets two.
    const int lines = static_cast<int>(std::lround(boxWidth)) / W;
    const int height = boxWidth / W == lines ? lines * boxHeight : (lines + 1) * boxHeight;
    return {false, LeftmostTwips, tipTop, W, height};
}

ListToolTip::ListToolTip(QMainWindow& window) : QObject(&window), m_window(window), m_lblTT(new QTextEdit(&window))
{
    // The box is a child of the main window, hidden until needed. It is drawn in the palette's
    // tooltip colours with no scroll bars, so its whole area shows text.
    m_lblTT->setReadOnly(true);
    // No focus, so no caret: the box only shows text.
    m_lblTT->setFocusPolicy(Qt::NoFocus);
    m_lblTT->setTextInteractionFlags(Qt::NoTextInteraction);
    m_lblTT->setFrameShape(QFrame::Box);
    m_lblTT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lblTT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lblTT->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_lblTT->document()->setDocumentMargin(2);
    m_lblTT->viewport()->setCursor(Qt::ArrowCursor);
    m_lblTT->setAutoFillBackground(true);
    QPalette palette = m_lblTT->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    m_lblTT->setPalette(palette);
    m_lblTT->hide();
}

void ListToolTip::HideListToolTip()
{
    m_lblTT->hide();
    m_lblTT->clear();
    // Forgetting the cell makes the next update work it out again, even for the same cell.
    m_tipColumn = -1;
    m_tipRow = -1;
}

void ListToolTip::UpdateListToolTip(platform::ListView& list)
{
    const QPoint cursor = QCursor::pos();
    const QModelIndex cell = list.indexAt(list.viewport()->mapFromGlobal(cursor));
    // Off any cell, the box is left as it is.
    if (!cell.isValid())
        return;
    const int available = static_cast<int>(platform::TwipsOf(list.width())) - MarginTwips;
    // An unchanged cursor does nothing, so repeated events at the same point cost no layout.
    if (cursor == m_lastCursor)
        return;
    if (cell.column() != m_tipColumn || cell.row() != m_tipRow)
        WorkOutCell(list, cell.column(), cell.row());

    if (m_tipNeeded) {
        const QPoint inWindow = m_window.mapFromGlobal(cursor);
        const double box = platform::TwipsOf(m_lblTT->width());
        const TipPlace place = PlaceTip(available, box, static_cast<int>(platform::TwipsOf(m_lblTT->height())),
                                        inWindow.x(), m_tipTop);
        // PlaceTip works in twips; its left, width, height and top are converted back to pixels
        // here.
        const int left = place.keepLeft ? m_lblTT->x() : platform::PixelsOf(place.left);
        const int width = platform::PixelsOf(place.width);
        // A box narrower than its text wraps it, and grows to as many lines
        // as the wrapped text takes; a box that fits it keeps it on one line.
        const bool wraps = width < m_oneLineWidth;
        m_lblTT->setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        int height = platform::PixelsOf(place.height);
        if (wraps && !place.keepLeft)
            height = std::max(height, BoxSize(width - Frame()).height());
        m_lblTT->setGeometry(left, platform::PixelsOf(place.top), width, height);
        if (m_lblTT->isHidden()) {
            m_lblTT->show();
            // Raised so it is drawn over the window's other children.
            m_lblTT->raise();
        }
    } else if (m_lblTT->isVisible()) {
        m_lblTT->hide();
        m_lblTT->clear();
    }
    // Stored after the work, so the next update with the same cursor returns early.
    m_lastCursor = cursor;
}

void ListToolTip::WorkOutCell(platform::ListView& list, int column, int row)
{
    // Cleared first, so a cell that needs no box leaves the flag false.
    m_tipNeeded = false;
    const QModelIndex index = list.model()->index(row, column);
    const QRect rect = list.visualRect(index);
    const QString text = index.data().toString();
    QFont font = list.font();
    // The text is measured in a plain font, without bold or italic, and the box is given that same
    // font.
    font.setBold(false);
    font.setItalic(false);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    m_tipNeeded = TipNeededFor(rect, textWidth, list.viewport()->width());
    if (m_tipNeeded) {
        m_lblTT->setFont(font);
        m_lblTT->setPlainText(text);
        // The one-line size becomes the box's width, which UpdateListToolTip then reads as
        // boxWidth for PlaceTip.
        const QSize oneLine = BoxSize(-1);
        m_oneLineWidth = oneLine.width();
        m_lblTT->resize(oneLine);
        const QPoint corner = m_window.mapFromGlobal(list.viewport()->mapToGlobal(rect.bottomRight()));
        // The top is the cell's bottom-right corner mapped into the window, moved 16 pixels lower,
        // then converted to twips.
        m_tipTop = (corner.y() + BelowRowPixels) * platform::TwipsPerPixel;
    }
    // Stored even when no box is needed, so moves within the same cell skip this work.
    m_tipColumn = column;
    m_tipRow = row;
}

// The frame counted on both sides.
int ListToolTip::Frame() const { return 2 * m_lblTT->frameWidth(); }

QSize ListToolTip::BoxSize(int insideWidth) const
{
    const QSizeF text = TextSize(*m_lblTT, m_lblTT->toPlainText(), insideWidth);
    // Fractional text sizes are rounded up, so the box is never a pixel short of its text.
    return QSize(int(std::ceil(text.width())) + Frame(), int(std::ceil(text.height())) + Frame());
}

} // namespace mod_ToolTip
