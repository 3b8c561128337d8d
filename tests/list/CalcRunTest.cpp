#include "TestSupport.h"
#include "list/CalcRun.h"
#include "list/RunState.h"
#include "settings/Settings.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window without widgets: rows are paths, and what the run does is written down.
class RecordingWindow : public RunTarget {
public:
    DigestKindSet kinds = SetOf(DigestKind::MD5);
    QStringList rows;
    QStringList md5s;                 // per row, the MD5 handed over last
    QStringList errors;               // per row, the reason handed over last
    QList<int> recalculated;          // rows, in the order recomputed
    int yields = 0;
    std::function<void(int)> atYield; // called with the yield's number from 1

    DigestKindSet RunKinds() const override { return kinds; }
    void AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes) override
    {
        rows << path;
        md5s << hashes.texts[IndexOf(DigestKind::MD5)];
        errors << hashes.error;
    }
    void RecalcRow(int row, const mod_Hash::FileHashes& hashes) override
    {
        recalculated << row;
        md5s[row - 1] = hashes.texts[IndexOf(DigestKind::MD5)];
    }
    QStringList RowPaths(int from) const override { return rows.mid(from - 1); }
    void Yield() override
    {
        ++yields;
        if (atYield)
            atYield(yields);
    }
};

class CalcRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetOptions();
        RunState = {};
    }
    void TearDown() override { RunState = {}; }

    QStringList SmallFiles(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << dir.Write(QStringLiteral("f%1").arg(i), QByteArray::number(i));
        return paths;
    }
    // A file that takes a minute and more to read with MD2, seconds with seven other kinds.
    QString LargeFile() { return dir.WriteSparse("large.img", qint64(4) << 30); }

    // Requests a stop (or ends the session) once the run has waited this long.
    static void StopAfter(int ms, bool ending = false)
    {
        QTimer::singleShot(ms, [ending] { (ending ? RunState.Ending : RunState.StopRequested) = true; });
    }

    TempDir dir;
    RecordingWindow window;
};

TEST_F(CalcRunTest, StopPointsBetweenFilesOfEachRun)
{
    const QStringList paths = SmallFiles(6);
    struct Case {
        const char* run;
        std::function<void(CalcRun&)> go;
        CalcRun::Stop stop;
        int rowsBefore; // rows listed when the run starts
        int handed;     // files handed over after a Stop in the second yield
    };
    const Case cases[] = {
        {"Count File", [&](CalcRun& run) { run.Files(paths); }, CalcRun::Stop::Obeyed, 0, 2},
        {"drop", [&](CalcRun& run) { run.Dropped(paths); }, CalcRun::Stop::Obeyed, 0, 2},
        // Tested before the yield that takes the click: one more row follows it.
        {"Restart", [](CalcRun& run) { run.Restart(); }, CalcRun::Stop::Obeyed, 6, 3},
        {"Hash menu rebuild", [&](CalcRun& run) { run.Files(paths); }, CalcRun::Stop::Ignored, 0, 6},
    };
    for (const Case& c : cases) {
        RunState = {};
        window = RecordingWindow();
        window.rows = paths.mid(0, c.rowsBefore);
        window.md5s = QStringList(c.rowsBefore, QString());
        window.atYield = [](int yield) {
            if (yield == 2)
                RunState.StopRequested = true;
        };
        CalcRun run(window, c.stop);
        c.go(run);
        const int handed = c.rowsBefore ? static_cast<int>(window.recalculated.size())
                                        : static_cast<int>(window.rows.size());
        EXPECT_EQ(handed, c.handed) << c.run;
        EXPECT_EQ(window.rows.mid(0, handed), paths.mid(0, handed)) << c.run;
    }
}

TEST_F(CalcRunTest, RestartTakesRowsAddedDuringItsYields)
{
    window.rows = SmallFiles(3);
    window.md5s = QStringList(3, QString());
    const QString added = dir.Write("added", "abc");
    window.atYield = [&](int yield) {
        if (yield == 1)
            window.AddHash_File(added, {});
    };
    CalcRun(window).Restart();
    EXPECT_EQ(window.recalculated, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(window.md5s[3], "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(RunState.CurrentIndex, 4);
    EXPECT_EQ(RunState.CurrentFile, added);
}

// A Stop while the run waits for a large file ends the run at once: the file
// gets no row and no digest, and no worker reads on.
TEST_F(CalcRunTest, StopInsideALargeFileGivesItUp)
{
    window.kinds = SetOf(DigestKind::MD2);
    const QStringList small = SmallFiles(2);
    const QString large = LargeFile();
    ASSERT_FALSE(large.isEmpty());
    struct Case {
        const char* run;
        std::function<void(CalcRun&)> go;
        QStringList rowsBefore;
        QStringList rowsAfter;
        DigestKindSet kinds = SetOf(DigestKind::MD2);
    };
    DigestKindSet seven;
    for (const DigestKind kind : {DigestKind::MD5, DigestKind::MD4, DigestKind::SHA1, DigestKind::SHA256,
                                  DigestKind::SHA384, DigestKind::SHA512, DigestKind::CRC32})
        seven |= SetOf(kind);
    const Case cases[] = {
        {"one file", [&](CalcRun& run) { EXPECT_FALSE(run.File(large)); }, {}, {}},
        // Several kinds of a large file are spread over the cores.
        {"one file, seven kinds", [&](CalcRun& run) { EXPECT_FALSE(run.File(large)); }, {}, {}, seven},
        {"Count File", [&](CalcRun& run) { run.Files({small[0], large, small[1]}); }, {}, {small[0]}},
        {"drop", [&](CalcRun& run) { run.Dropped({small[0], large, small[1]}); }, {}, {small[0]}},
        {"Restart", [](CalcRun& run) { run.Restart(); }, {small[0], large, small[1]}, {small[0], large, small[1]}},
    };
    for (const Case& c : cases) {
        RunState = {};
        window = RecordingWindow();
        window.kinds = c.kinds;
        window.rows = c.rowsBefore;
        window.md5s = QStringList(c.rowsBefore.size(), QString());
        StopAfter(300);
        QElapsedTimer timer;
        timer.start();
        CalcRun run(window);
        c.go(run);
        EXPECT_LT(timer.elapsed(), 2000) << c.run << ": the run went on after Stop";
        EXPECT_EQ(window.rows, c.rowsAfter) << c.run;
        if (!c.rowsBefore.isEmpty()) {
            EXPECT_EQ(window.recalculated, QList<int>{1}) << c.run << ": only the row before the large one";
        }
    }
}

// Bytes written into a file while it is read, its length unchanged: its row
// gets no digest, but the reason.
TEST_F(CalcRunTest, FileRewrittenInPlaceWhileReadFails)
{
    window.kinds = SetOf(DigestKind::MD2) | SetOf(DigestKind::MD5);
    const QString path = dir.WriteSparse("rewritten.img", qint64(16) << 20);
    QTimer::singleShot(100, [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(4096, 'r'));
    });
    ASSERT_TRUE(CalcRun(window).File(path));
    ASSERT_EQ(window.rows, QStringList{path});
    EXPECT_EQ(window.md5s[0], "*");
    EXPECT_EQ(window.errors[0], "File changed while being read");
    EXPECT_EQ(QFileInfo(path).size(), qint64(16) << 20);
}

// The end of the session stops even the run that ignores Stop.
TEST_F(CalcRunTest, SessionEndStopsEveryRun)
{
    window.kinds = SetOf(DigestKind::MD2);
    const QStringList small = SmallFiles(1);
    const QString large = LargeFile();
    StopAfter(300, true);
    QElapsedTimer timer;
    timer.start();
    CalcRun(window, CalcRun::Stop::Ignored).Files({small[0], large, small[0]});
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(window.rows, small);
}

// A Stop left from an earlier run does not touch a run that ignores Stop.
TEST_F(CalcRunTest, AStopLeftOverDoesNotCutARunThatIgnoresStop)
{
    const QStringList paths = SmallFiles(3);
    RunState.StopRequested = true;
    EXPECT_TRUE(CalcRun(window, CalcRun::Stop::Ignored).File(paths[0]));
    CalcRun(window, CalcRun::Stop::Ignored).Files(paths);
    EXPECT_EQ(window.rows.size(), 4);
    CalcRun(window).Files(paths);
    EXPECT_EQ(window.rows.size(), 4) << "an obeyed Stop lets no file in";
}

} // namespace
