#include "ui/main/ListArea.h"

#include "platform/widgets/ListView.h"

#include <QFrame>
#include <QResizeEvent>
#include <algorithm>

ListArea::ListArea(QWidget* parent)
    : QWidget(parent), m_frame(new QFrame(this)), m_list(new platform::ListView(this)), m_lock(new QWidget(this))
{
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #808080; }"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_lock->setAutoFillBackground(true);
    SetLocked(false);
}

void ListArea::SetLocked(bool locked)
{
    if (locked)
        m_lock->raise();
    else
        m_list->raise();
}

// The list leaves one pixel free on the left, right and top inside the frame,
// and its bottom meets the status bar; a window too small keeps it one pixel high.
void ListArea::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    m_frame->setGeometry(0, 0, size.width(), std::max(1, size.height()));
    const QRect listRect(1, 1, std::max(1, size.width() - 2), std::max(1, size.height() - 1));
    m_list->setGeometry(listRect);
    m_lock->setGeometry(listRect);
}
