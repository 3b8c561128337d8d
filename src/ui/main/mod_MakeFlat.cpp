/*
 * Turns off clicking and section highlighting on the list's header, so its sections stay flat.
 */
#include "ui/main/mod_MakeFlat.h"

#include "platform/widgets/ListView.h"

#include <QHeaderView>

namespace mod_MakeFlat {

void MakeHeaderFlat(platform::ListView& list)
{
    list.header()->setSectionsClickable(false);
    list.header()->setHighlightSections(false);
}

} // namespace mod_MakeFlat
