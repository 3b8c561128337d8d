#pragma once

namespace platform {
class ListView;
}

namespace mod_MakeFlat {

// Takes the push-button look off the list's column header: its sections do not
// press in or light up.
void MakeHeaderFlat(platform::ListView& list);

} // namespace mod_MakeFlat
