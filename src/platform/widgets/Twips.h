#pragma once

#include <QRect>
#include <cmath>

namespace platform {

// Window geometry is kept in twips; 15 twips make one device-independent pixel.
inline constexpr int TwipsPerPixel = 15;

inline int PixelsOf(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline double TwipsOf(int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; }

// A control's rectangle given in twips, as its window lays it out.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(PixelsOf(left), PixelsOf(top), PixelsOf(width), PixelsOf(height));
}

} // namespace platform
