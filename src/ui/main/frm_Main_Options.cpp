#include "ui/settings/frm_Set.h"
#include "ui/main/frm_Main.h"

// The Options command, from the Tools menu and toolbar button 15: a new dialog
// each time, shown modal; the command returns when it closes.
void frm_Main::mnuSet_Click()
{
    frm_Set dialog(this);
    dialog.exec();
}
