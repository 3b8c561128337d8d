/*
 * Find opens the find window; Find Next repeats the last search text.
 */
#include "ui/main/frm_Main.h"
#include "ui/tools/frm_Find.h"

void frm_Main::mnuFind_Click() { ShowFindWindow(*this); }

void frm_Main::mnuFindNext_Click()
{
    if (!LastFindText.isEmpty())
        FindInList(*this, this, LastFindText);
}
