#pragma once

// Set while the list does not erase its background before painting.
extern bool SuppressListErase;
