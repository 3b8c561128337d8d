#include "settings/Application.h"
#include "app/RunEndReport.h"
#include "app/Translation.h"
#include "desktop/HashIcon.h"
#include "ui/main/frm_Main.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DescribeApplication();
    InstallTranslation(QLocale::system());
    app.setWindowIcon(ProgramIcon());
    frm_Main window;
    RunEndReport report;
    // Start-up runs inside the main loop, so that a session ending during a
    // run started from the command line can end the loop.
    const QStringList arguments = app.arguments().mid(1);
    QTimer::singleShot(0, &window, [&window, &report, arguments] {
        window.Load(arguments);
        report.Finish();
    });
    return app.exec();
}
