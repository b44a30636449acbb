// The board description file that the IDF import writes for "ConvertBoard", read back: holes
// precision, thickness, the outline, the cutouts and the drilled holes, all in metres. Plain
// text, one record a line, columns split by tabs (or blanks), "\n" or "\r\n" line ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A point of a loop. The first point starts the loop; each next one ends a segment from the
// point before: a line when angle is 0, else an arc of that included angle in degrees
// (counterclockwise when positive); 360 (or -360) makes the loop one circle about the point
// before, through this one.
struct TBoardPoint
{
    double x = 0, y = 0, angle = 0;
};

struct TBoardLoop
{
    int32_t label = 0; // 0 the outline, 1, 2 ... the cutouts
    std::vector<TBoardPoint> points;

    bool IsCircle() const;
};

struct TBoardHole
{
    double x = 0, y = 0, diameter = 0;
};

struct TBoardDescription
{
    double holesPrecision = 0;
    double thickness = 0;
    TBoardLoop outline;
    std::vector<TBoardLoop> cutouts;
    std::vector<TBoardHole> holes;
};

// False, with the line and what is wrong with it in error, when the text is not a usable board:
// a number that is not one (or not finite), a count past the end of the text, a thickness not
// above 0, a loop of fewer than two points or not closed, a circle among other segments, a
// hole without a diameter above 0, a record other than a loop or the holes.
bool ReadBoardDescription(const std::string& text, TBoardDescription& board, std::string& error);

// The area a loop encloses, positive when it runs counterclockwise; its arcs counted.
double SignedLoopArea(const TBoardLoop& loop);
