// What the status bar shows while one large file is read: how far it is and
// how fast, ticking while the file is in work, beside the texts the run always
// showed; and the bytes done once it ends.

#include "TestSupport.h"
#include "list/RunState.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/StatusPanels.h"
#include "settings/Settings.h"
#include "ui/main/frm_Main.h"

#include <QAction>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Snapshot {
    int percent;
    QString progress;
    QString panel2;
};

struct StartCase {
    const char* name;
    std::function<void(frm_Main&, const QString&)> start;
    QString panel2During; // what the run's count panel shows at its ticks
};

TEST(RunProgressWindow, ALargeFileShowsHowFarAndHowFastAtTheTicks)
{
    const StartCase cases[] = {
        {"a file on the command line", [](frm_Main& w, const QString& path) { w.OpenCmdline({path}); },
         QStringLiteral("Current-> 0  ")},
        // Count File with one file has no status timer: its count panel stays empty.
        {"one file through Count File", [](frm_Main& w, const QString&) { w.Menus().mnuCalcFile->trigger(); },
         QString()},
    };
    TempDir dir;
    // MD2 reads about 10 MB a second: several ticks fall inside this file.
    const qint64 size = qint64(16) << 20;
    const QString path = dir.WriteSparse("disk.img", size);
    ASSERT_FALSE(path.isEmpty());
    platform::SetDialogAnswerers(
        {[&](const platform::FileDialogRequest&) { return platform::FileDialogResult{{path}, 1}; }, {}, {}});
    for (const StartCase& c : cases) {
        ResetOptions();
        DigestSelection.fill(false);
        DigestSelection[2] = true;
        frm_Main window;
        window.InitSet();
        window.show();
        std::vector<Snapshot> seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (RunState.Running)
                seen.push_back({window.sbMain().ProgressPercent(), window.sbMain().ProgressText(),
                                window.sbMain().Text(2)});
        });
        watch.start(100);
        c.start(window, path);
        watch.stop();

        int inWork = 0;
        int last = 0;
        for (const Snapshot& s : seen) {
            if (s.progress.isEmpty())
                continue; // before the first tick
            EXPECT_TRUE(s.progress.endsWith(" MB/s")) << c.name << ": " << s.progress.toStdString();
            EXPECT_EQ(s.panel2, c.panel2During) << c.name << ": the count panel keeps its text";
            if (s.percent < 0) {
                // The file is read whole and closed; the run has yet to end.
                EXPECT_FALSE(s.progress.contains('%')) << c.name << ": " << s.progress.toStdString();
                last = 100;
                continue;
            }
            EXPECT_TRUE(s.progress.startsWith(QStringLiteral("%1%  ").arg(s.percent))) << c.name;
            EXPECT_GE(s.percent, last) << c.name << ": one file never goes back";
            last = s.percent;
            inWork += s.percent > 0 && s.percent < 100;
        }
        EXPECT_GE(inWork, 1) << c.name << ": no tick showed the file part read";
        EXPECT_EQ(window.sbMain().ProgressPercent(), -1) << c.name;
        EXPECT_TRUE(window.sbMain().ProgressText().contains(QRegularExpression("^16[.,]8 MB  ")))
            << c.name << ": " << window.sbMain().ProgressText().toStdString();
        EXPECT_EQ(window.sbMain().Text(2), "Complete-> 1") << c.name;
    }
    platform::SetDialogAnswerers({});
}

TEST(RunProgressWindow, AHashFileReadOrAnEmptiedListShowsNoProgress)
{
    ResetOptions();
    TempDir dir;
    frm_Main window;
    window.InitSet();
    window.OpenCmdline({dir.Write("small", "abc")});
    EXPECT_FALSE(window.sbMain().ProgressText().isEmpty());
    window.OpenHashFile(dir.Write("list.hash", "MD5->900150983CD24FB0D6963F7D28E17F72  " + dir.Path("small").toUtf8() + "\r\n"));
    EXPECT_EQ(window.sbMain().Text(2), "Hash Count-> 1, Skipped-> 0");
    EXPECT_TRUE(window.sbMain().ProgressText().isEmpty()) << "reading a list reads no file";
    window.SetMenuStatus();
    window.Menus().mnuDelAll->trigger();
    EXPECT_EQ(window.sbMain().Text(1), "Not Exist Record");
    EXPECT_TRUE(window.sbMain().ProgressText().isEmpty());
    EXPECT_EQ(window.sbMain().ProgressPercent(), -1);
}

} // namespace
