#pragma once

#include <QMainWindow>

class QTreeView;

// The main window: the file list and, around it, the commands that fill it.
class frm_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit frm_Main(QWidget* parent = nullptr);

    QTreeView* lvMain() const { return m_lvMain; }

private:
    QTreeView* m_lvMain;
};
