#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QMainWindow;
class QTextEdit;

namespace platform {
class ListView;
}

// The list tooltip: a box of the main window below the row under the mouse,
// showing the whole text of a cell that does not fit in view.
namespace mod_ToolTip {

// A cell needs the box when it is scrolled partly out on the left, when its
// text runs past the right edge of the view, or when it has less than 12
// pixels to spare. Pixels of the list's client area.
bool TipNeededFor(const QRect& cell, int textWidth, int clientWidth);

// Where the box goes, in twips of the main window's client area.
struct TipPlace {
    bool keepLeft; // only the top changes
    int left;
    int top;
    int width;
    int height;
};

// availableWidth is the list's width less 120 twips; box the one-line box's
// size; cursorX the cursor in the main window's client pixels. A box narrower
// than the available width follows the cursor 240 twips to its right, kept
// between 60 and the right end; a wider one wraps to the available width, as
// many lines high as it needs, 60 twips from the left.
TipPlace PlaceTip(int availableWidth, double boxWidth, int boxHeight, int cursorX, int tipTop);

// The box and what it remembers of the cell it was last worked out for; a
// child of the window.
class ListToolTip : public QObject {
public:
    explicit ListToolTip(QMainWindow& window);

    // Shows, moves or hides the box for the cell under the cursor.
    void UpdateListToolTip(platform::ListView& list);
    // Hides the box and forgets the cell.
    void HideListToolTip();

    QTextEdit& lblTT() const { return *m_lblTT; }
    int TipColumn() const { return m_tipColumn; }
    int TipRow() const { return m_tipRow; }

private:
    void WorkOutCell(platform::ListView& list, int column, int row);
    // The box's size for its text: on one line when insideWidth is -1, else
    // wrapped to that width inside the frame. Its frame and margins, measured
    // from the box itself, are included, so no text is cut.
    QSize BoxSize(int insideWidth) const;
    int Frame() const;

    QMainWindow& m_window;
    QTextEdit* m_lblTT;
    int m_tipColumn = -1;
    int m_tipRow = -1;
    int m_tipTop = 0;
    int m_oneLineWidth = 0; // pixels
    bool m_tipNeeded = false;
    QPoint m_lastCursor;
};

} // namespace mod_ToolTip
