#pragma once

#include "list/HashListModel.h"
#include "platform/widgets/Twips.h"

#include <QTreeView>
#include <utility>
#include <vector>

namespace platform {

// The file list as a report: one line per row of its own HashListModel, no tree
// decoration, several rows selectable, nothing editable. Rows and columns are
// numbered from 1; 0 stands for none.
class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    HashListModel& Model();
    const HashListModel& Model() const;

    int SelectedCount() const;
    // The selected rows in list order; quick however many rows there are.
    std::vector<int> SelectedRows() const;
    // Removes every selected row in one go; quick however many rows there are.
    void RemoveSelectedRows();
    void selectAll() override;
    // Flips the selected mark of every row in one go; the current row stays.
    void InvertSelection();
    bool Selected(int row) const;
    void SetSelected(int row, bool on);
    // The focused row, independent of the selected marks.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The row under a point of the viewport.
    int HitTest(const QPoint& viewportPos) const;
    // Scrolls vertically until the row is in view.
    void EnsureVisible(int row);
    // Fits the column to the wider of its header and its widest cell; the last
    // column also takes up the rest of the list's width.
    void AutoSizeColumn(int column);
    int ColumnWidthTwips(int column) const;

protected:
    // The copy key is the Copy command's alone: the view's own copy of the
    // current cell would copy while the command is disabled.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs of selected rows, 0-based first and last, in order, not overlapping.
    std::vector<std::pair<int, int>> SelectedSpans() const;
    // The model index of a row, with rows added just now made known first.
    QModelIndex RowIndex(int row) const;
    void ApplyColumnWidths(int firstSection, int lastSection);
    int WidestCellWidth(int section) const;

    HashListModel* m_model;
};

} // namespace platform

// Set while the list does not erase its background before painting: the main
// window's runs and the find window's yields set it, with the viewport's
// opaque-paint attribute, so that repaints do not flicker.
extern bool SuppressListErase;

namespace mod_Main {

// Takes the selected mark off the current row, if there is one, and leaves no
// row current; other selected rows stay selected.
void ClearSelection(platform::ListView& list);

} // namespace mod_Main
