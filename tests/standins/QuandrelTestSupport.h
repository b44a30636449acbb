// What the post-processor's tests share: the units they show fields in, the window's labels and
// pointer, colours read off the drawn slice, and an exported grid as VTK's own Python reader
// reads it back.
#pragma once

#include "FieldView.h"
#include "ShownField.h"

#include "foundation/UnitsTable.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fxtest {

inline const CUnitsUnit kCelsius(QStringLiteral("\u00b0C"), 1.0, 273.15);
// Temperatures in degrees Celsius; every other quantity in the file's own unit.
CUnitsUnit TestDisplayUnit(int unitsQuantity);

// A quantity of the field at an output time (the last by default), in the file's units but
// temperatures in degrees Celsius.
std::shared_ptr<const CShownField> ShowQuantity(std::shared_ptr<const flowsolver::TPlotField> field,
                                                const std::string& name, size_t frame = SIZE_MAX);

QString Text(const QWidget& window, const char* label);
void MoveOver(QWidget& view, const QPoint& at);

// The darkest of the pixel and its neighbours left and right, as the sum of its channels: an
// outline drawn along a vertical edge lies within a pixel of it.
int DarkestBeside(const QImage& picture, const QPoint& at);
// The colour most pixels have within 4 pixels of a point, an arrow's black and white left out: a
// cell's own about its centre, whatever hatching, ring or arrow crosses it.
QColor CommonColour(const QImage& picture, const QPoint& at);
// The same about a cell's centre on the view's picture.
QColor CommonColourAt(CFieldView& view, const std::array<int, 3>& cell);
void ExpectHot(const QColor& c);
void ExpectCold(const QColor& c);

// A .vtr file as VTK reads it: its grid, field data and cell arrays.
struct TVtkArray
{
    int components = 0;
    std::string type; // VTK's name of the values' type
    std::vector<double> values; // tuple by tuple
};
struct TVtkGrid
{
    std::string physics;
    long long cells = 0;
    std::array<int, 3> dimensions{};
    std::array<std::vector<double>, 3> coordinates;
    int iteration = 0;
    double time = 0.0;
    std::map<std::string, TVtkArray> arrays;
    std::string activeScalars, activeVectors;
};
// Through Debian's VTK for Python; false with the reader's complaint in error.
bool ReadVtkGrid(const QString& path, TVtkGrid& grid, std::string& error);

} // namespace fxtest
