/*
 * Defines the single run record that the header declares for everyone.
 */
#include "list/RunState.h"

RunStateRecord RunState;
