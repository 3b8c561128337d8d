#include "ui/main/frm_Main.h"
#include "ui/tools/frm_About.h"

void frm_Main::mnuAbout_Click() { ShowAboutBox(this); }

void frm_Main::mnuUpdate_Click() { OpenUpdatePage(); }
