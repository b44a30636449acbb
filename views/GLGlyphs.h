// Outline glyphs as display lists: the character's outline from the font, tessellated into
// polygons (extruded back by the given depth when it is positive), one list per CP1252 code,
// each ending with a move by the glyph's advance. Units are the font's em height.
#pragma once

#include <cstdint>
#include <vector>

class QFont;

struct TGlyphMetrics
{
    float advance = 0;     // cell increment along x
    float blackWidth = 0;  // ink box
    float blackHeight = 0;
    float originX = 0;     // ink box's top-left, from the glyph origin (y up)
    float originY = 0;
};

// Compiles lists base + code for code = first ... first + count - 1 in the current context.
// Metrics (when asked) are filled per code. Lists exist afterwards even for blank characters.
void BuildGlyphLists(const QFont& font, uint32_t base, int first, int count, double extrusion,
                     std::vector<TGlyphMetrics>* metrics);
// The metrics alone (no context needed).
TGlyphMetrics MeasureGlyph(const QFont& font, int code);
// The centre a label is placed by: ((black width + origin x) / 2, (2 origin y - black height) / 2).
void GlyphCentre(const TGlyphMetrics& m, float& x, float& y);
