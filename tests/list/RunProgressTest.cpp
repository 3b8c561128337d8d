/*
 * Checks RunProgress, which reads the counters of the ReadProgress it is given against a baseline
 * taken at Start and turns them into bytes done, a percent of the open file and a speed. The table
 * drives single calls to Take; a second test shows that Take measures speed since the previous
 * sample while Total spans the whole run; the last test checks the layout Text gives.
 */
#include "list/RunProgress.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    const char* name;
    qint64 readAfter; // bytes read by the program at the take, counted from 1 MB read before the run
    qint64 open;
    qint64 openRead;
    qint64 atMs; // after a start at 1000 ms
    qint64 wantDone;
    int wantPercent;
    double wantPerSecond;
};

TEST(RunProgress, SamplesBytesPercentAndSpeedSinceTheStart)
{
    // The percent is openRead over open, clamped to 0..100, and -1 when no file is open; the speed
    // is bytes over elapsed seconds, and 0 when no time has passed. In the first case, 250 MB in
    // 500 ms gives 500e6.
    const ProgressCase cases[] = {
        {"half of one large file", 250'000'000, 500'000'000, 250'000'000, 1500, 250'000'000, 50, 500e6},
        {"no file open between two", 4'000'000, 0, 0, 3000, 4'000'000, -1, 2e6},
        {"an open empty file", 0, 0, 0, 1500, 0, -1, 0},
        {"a file that grew while read stays at 100", 30'000'000, 20'000'000, 30'000'000, 2000, 30'000'000, 100, 30e6},
        {"counters sampled apart never go below 0", 10, 100, -5, 1500, 10, 0, 20},
        {"no time passed", 5, 10, 5, 1000, 5, 50, 0},
    };
    for (const ProgressCase& c : cases) {
        ReadProgress reads;
        // The baseline Start records; the wanted values leave it out.
        reads.bytesRead = 1'000'000;
        RunProgress progress(reads);
        progress.Start(1000);
        reads.bytesRead += c.readAfter;
        reads.openBytes = c.open;
        reads.openBytesRead = c.openRead;
        const RunProgress::Sample sample = progress.Take(c.atMs);
        EXPECT_EQ(sample.bytesDone, c.wantDone) << c.name;
        EXPECT_EQ(sample.percent, c.wantPercent) << c.name;
        EXPECT_DOUBLE_EQ(sample.bytesPerSecond, c.wantPerSecond) << c.name;
    }
}

TEST(RunProgress, SpeedIsOfTheLatestTickAndTheTotalOfTheWholeRun)
{
    ReadProgress reads;
    RunProgress progress(reads);
    progress.Start(0);
    reads.bytesRead = 400'000'000;
    // 400 MB in the first 500 ms gives 800e6; the next tick adds 50 MB in 500 ms, which gives
    // 100e6 and not an average over the run.
    EXPECT_DOUBLE_EQ(progress.Take(500).bytesPerSecond, 800e6);
    reads.bytesRead += 50'000'000; // the disk slowed down
    EXPECT_DOUBLE_EQ(progress.Take(1000).bytesPerSecond, 100e6);
    // Total divides all 450 MB by the full second and carries no percent.
    const RunProgress::Sample total = progress.Total(1000);
    EXPECT_EQ(total.bytesDone, 450'000'000);
    EXPECT_EQ(total.percent, -1);
    EXPECT_DOUBLE_EQ(total.bytesPerSecond, 450e6);
}

TEST(RunProgress, TextLeadsWithThePercentOnlyWhileFilesAreRead)
{
    EXPECT_TRUE(RunProgress::Text({2'000'000, 42, 4e6}).startsWith("42%  "));
    EXPECT_TRUE(RunProgress::Text({2'000'000, 42, 4e6}).endsWith(" MB/s"));
    EXPECT_FALSE(RunProgress::Text({2'000'000, -1, 4e6}).contains('%'));
    EXPECT_TRUE(RunProgress::Text({0, 0, 0}).startsWith("0%  ")) << "a large file opened, nothing read yet";
    // An empty text when nothing was read and no file is open, whereas an open file at 0% still
    // shows its percent.
    EXPECT_EQ(RunProgress::Text({0, -1, 0}), "") << "a run that read nothing, such as a hash file's";
}

} // namespace
