#include "app/Application.h"
#include "ui/main/frm_Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DescribeApplication();
    frm_Main window;
    window.show();
    return app.exec();
}
