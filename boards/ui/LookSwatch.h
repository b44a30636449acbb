// The swatch a board dialog's "Color" button shows: the look's colour, framed.
#pragma once

#include <QtGui/QIcon>

#include <cstdint>

// A colour of 0x00BBGGRR.
QIcon LookSwatchIcon(uint32_t color);
