#include "ui/main/frm_Main.h"
#include "ui/tools/frm_About.h"
#include "ui/tools/frm_Calc.h"
#include "ui/tools/frm_Comp.h"

void frm_Main::mnuAbout_Click() { ShowAboutBox(this); }

void frm_Main::mnuUpdate_Click() { OpenUpdatePage(); }

void frm_Main::mnuCalc_Click() { ShowCalcWindow(*this); }

void frm_Main::mnuHashComp_Click() { ShowCompareWindow(*this); }
