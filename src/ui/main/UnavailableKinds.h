#pragma once

#include "digest/DigestKinds.h"

#include <array>

class QAction;
class QMenu;

// Disables the Hash menu's item of each kind whose library could not be set up,
// with the reason as its tooltip and status tip, so that a person sees why the
// kind cannot be chosen. A selection the settings carry stays as it is.
void MarkUnavailableKinds(QMenu& menu, const std::array<QAction*, HashMenuCount>& items);
