#pragma once

#include <QWidget>

class QFrame;

namespace platform {
class ListView;
}

// The middle of the main window: the list inside a one-pixel grey frame, and
// the cover that hides the list during a run.
class ListArea : public QWidget {
public:
    explicit ListArea(QWidget* parent = nullptr);

    platform::ListView& List() const { return *m_list; }
    QWidget& Lock() const { return *m_lock; }
    // Brings the cover in front of the list (true) or the list in front of it.
    void SetLocked(bool locked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* m_frame;
    platform::ListView* m_list;
    QWidget* m_lock;
};
