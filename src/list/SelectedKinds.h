#pragma once

#include "digest/DigestKinds.h"
#include "settings/Settings.h"

// The digest kinds switched on in the Hash menu.
inline DigestKindSet SelectedKinds()
{
    DigestKindSet kinds;
    for (const DigestKindInfo& info : DigestKinds)
        kinds.set(IndexOf(info.kind), DigestSelection[info.selectionIndex]);
    return kinds;
}
