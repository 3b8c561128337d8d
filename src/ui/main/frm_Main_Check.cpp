#include "list/RunState.h"
#include "platform/widgets/MessageBox.h"
#include "ui/main/frm_Main.h"
#include "ui/main/mod_Dialog.h"

void frm_Main::mnuCheckHash_Click()
{
    if (RefusedDuringRun())
        return;
    const QString path = mod_Dialog::ShowOpenHashDialog(this, tr("Check Hash"));
    if (!path.isEmpty())
        CheckHashFile(path);
}

// Rows already in the list are neither recomputed nor counted: only the rows
// this file adds are checked. A file that cannot be read has shown its own
// message; a Stop during the reading checks nothing.
void frm_Main::CheckHashFile(const QString& strFileName)
{
    const HashFileRead read = ReadHashFile(strFileName, false);
    if (read.failed)
        return;
    CheckTally tally;
    bool stopped = !read.complete;
    if (read.complete && read.rows > 0) {
        // The window paints between the two long steps.
        Yield();
        tally = RestartCalc(read.firstRow);
        stopped = RunState.StopRequested;
        SetMenuStatus();
    }
    tally.skippedLines = read.skippedLines;
    const bool clean = !stopped && tally.AllMatched() && tally.Files() > 0;
    platform::ShowMessage(this, CheckSummaryText(tally, stopped),
                          clean ? QMessageBox::Information : QMessageBox::Warning, QMessageBox::Ok);
}
