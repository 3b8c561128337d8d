/*
 * Defines the shared erase-suppression flag, off until something sets it.
 */
#include "ui/main/SharedFlags.h"

bool SuppressListErase = false;
