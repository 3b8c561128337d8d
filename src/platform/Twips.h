#pragma once

#include <cmath>

namespace platform {

// Window geometry is kept in twips; 15 twips make one device-independent pixel.
inline constexpr int TwipsPerPixel = 15;

inline int PixelsOf(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline double TwipsOf(int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; }

} // namespace platform
