#pragma once

#include "list/HashListModel.h"
#include "platform/widgets/Twips.h"

#include <QTreeView>
#include <utility>
#include <vector>

namespace platform {

// The file list as a report: one line per item of its own HashListModel, no tree
// decoration, several items selectable, nothing editable. Items and columns are
// numbered from 1 as HashListModel.h says; 0 stands for none.
class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    HashListModel& Model();
    const HashListModel& Model() const;

    int SelectedCount() const;
    // The selected items in list order; quick however many items there are.
    std::vector<int> SelectedItems() const;
    // Removes every selected item in one go; quick however many items there are.
    void RemoveSelectedItems();
    void selectAll() override;
    // Flips the selected mark of every item in one go; the current item stays.
    void InvertSelection();
    bool ItemSelected(int item) const;
    void SetItemSelected(int item, bool on);
    // The focused item, independent of the selected marks.
    int CurrentItem() const;
    void SetCurrentItem(int item);
    // The item under a point of the viewport.
    int HitTestItem(const QPoint& viewportPos) const;
    // Scrolls vertically until the item is in view.
    void EnsureItemVisible(int item);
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
    // The model index of an item, with items added just now made known first.
    QModelIndex ItemIndex(int item) const;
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

// Takes the selected mark off the current item, if there is one, and leaves no
// item current; other selected items stay selected.
void ClearSelection(platform::ListView& list);

} // namespace mod_Main
