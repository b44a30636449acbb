// Colours as the model stores them (0x00BBGGRR) and as Qt paints them.
#pragma once

#include <QtGui/QColor>

#include <cstdint>

inline QColor QColorFromColorRef(uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

inline uint32_t ColorRefFromQColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
           static_cast<uint32_t>(qBlue(rgb)) << 16;
}
