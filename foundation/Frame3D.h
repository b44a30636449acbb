// 3-D frames in ten border styles (bands, bevels, etched and bumped edges, drop, hatched and inset
// shadows, button edges), with optional outlines, cut corners and an interior fill, and the
// interior each style leaves.
#pragma once

#include "foundation/Rect.h"

#include <QtGui/QColor>

#include <cstdint>

class QPainter;

inline constexpr uint32_t FRAME_SOLID = 1;          // a band in the frame colour
inline constexpr uint32_t FRAME_RAISED = 2;         // nested bevels, lit at the top left
inline constexpr uint32_t FRAME_SUNKEN = 3;
inline constexpr uint32_t FRAME_BUMP = 4;           // raised, then sunken
inline constexpr uint32_t FRAME_ETCHED = 5;         // sunken, then raised
inline constexpr uint32_t FRAME_DROP_SHADOW = 6;    // right and bottom bands in the shadow colour
inline constexpr uint32_t FRAME_HATCHED_SHADOW = 7; // right and bottom bands, every other pixel 0x000001
inline constexpr uint32_t FRAME_INSET_SHADOW = 8;   // top and left bands in the shadow colour
inline constexpr uint32_t FRAME_BUTTON_RAISED = 9;  // the two-pixel edge of a button
inline constexpr uint32_t FRAME_BUTTON_SUNKEN = 10;
inline constexpr uint32_t FRAME_STYLE_MASK = 0x1F;
inline constexpr uint32_t FRAME_INNER_OUTLINE = 0x1000; // a one-pixel frame-colour line inside the style
inline constexpr uint32_t FRAME_OUTER_OUTLINE = 0x2000; // ... and outside it
inline constexpr uint32_t FRAME_CUT_CORNERS = 0x4000;   // styles 1-5: the outermost line stops short of the corners
inline constexpr uint32_t FRAME_FILL = 0x8000;          // the interior in the face colour

// The colour drawn by the hatched shadow (0x000001 as 0x00BBGGRR).
inline constexpr QRgb kHatchShadowColor = 0xFF010000;

struct TFrameColors
{
    QColor highlight;
    QColor shadow;
    QColor face;
    QColor frame;
};

// The button highlight, shadow and face and the window frame of the application's palette.
TFrameColors GetSystemFrameColors();

// Draws the frame in the colours given, or the system's for null. Answers true.
bool DrawFrame3D(QPainter& dc, const TRect& rect, uint32_t flags, int width, const TFrameColors* colors = nullptr);
// The interior that frame leaves: styles 1-3 inset by width, 4 and 5 by twice the width, 6 and 7
// pull the right and bottom in by width, 8 pushes the left and top in, 9 and 10 inset by 2; each
// outline takes one pixel more.
TRect DeflateRectForFrame(const TRect& rect, uint32_t flags, int width);
