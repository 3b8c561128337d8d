#include "ui/main/frm_Main.h"

#include <QCoreApplication>
#include <QTreeView>

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent), m_lvMain(new QTreeView(this))
{
    setWindowTitle(QStringLiteral("%1 %2.%3")
                       .arg(QCoreApplication::applicationName())
                       .arg(TALLYFERN_VERSION_MAJOR)
                       .arg(TALLYFERN_VERSION_MINOR));
    m_lvMain->setRootIsDecorated(false);
    m_lvMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setCentralWidget(m_lvMain);
    resize(1000, 600);
}
