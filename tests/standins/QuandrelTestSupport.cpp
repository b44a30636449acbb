/*
 * Lets the Quandrel tests check a window through its rendered pixels, its label texts and the grid
 * file it exports. Colour checks take a point or cell, collect the pixels around it and return one
 * representative colour or darkness, so a test need not hit an exact pixel. The export check runs
 * VTK in a separate Python process and parses its printed lines in a fixed order. Failures of a
 * precondition are reported through gtest without stopping the helper, so callers still receive a
 * value.
 */
#include "QuandrelTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <sstream>

namespace fxtest {

CUnitsUnit TestDisplayUnit(int unitsQuantity)
{
    return unitsQuantity == CUnitsTable::qTemperature ? kCelsius : CUnitsUnit();
}

// An unknown name fails the test but still returns null, so a caller must not use the result
// unchecked.
std::shared_ptr<const CShownField> ShowQuantity(std::shared_ptr<const flowsolver::TPlotField> field,
                                                const std::string& name, size_t frame)
{
    for (const TShownQuantity& quantity : ShownQuantities(*field))
        if (quantity.name == name) {
            const CUnitsUnit unit = quantity.unitsQuantity == CUnitsTable::qTemperature
                                        ? kCelsius
                                        : CUnitsUnit(QString::fromStdString(quantity.siUnit), 1.0, 0.0);
            // SIZE_MAX asks for the last frame: with 3 frames, index 2. It is worked out before
            // the next line moves the field away.
            const size_t shown = frame == SIZE_MAX ? field->frames.size() - 1 : frame;
            return std::make_shared<CShownField>(std::move(field), quantity, shown, unit);
        }
    ADD_FAILURE() << "no quantity " << name;
    return nullptr;
}

QString Text(const QWidget& window, const char* label)
{
    // The label must exist under this object name, as the found pointer is used directly.
    return window.findChild<QLabel*>(QString::fromLatin1(label))->text();
}

void MoveOver(QWidget& view, const QPoint& at)
{
    // No button is held, so this is a hover, not a drag. sendEvent delivers before it returns, so
    // a test can read the pointer label straight after.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
}

int DarkestBeside(const QImage& picture, const QPoint& at)
{
    // Darkness is the sum of the three channels, 0 for black to 765 for white. Only the neighbours
    // left and right are tried, which suits upright edges that rounding shifts by a pixel.
    int darkest = 255 * 3;
    for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = picture.pixelColor(at + QPoint(dx, 0));
        darkest = std::min(darkest, c.red() + c.green() + c.blue());
    }
    return darkest;
}

QColor CommonColourAt(CFieldView& view, const std::array<int, 3>& cell)
{
    // Renders the slice now set, so the cell's layer must be chosen first.
    return CommonColour(view.Render(), view.ViewPointOf(CentreOfCell(view.Shown()->Field(), cell)));
}

QColor CommonColour(const QImage& picture, const QPoint& at)
{
    // The 9 by 9 sample must fit inside: a picture 100 wide allows x from 4 to 95.
    EXPECT_TRUE(picture.rect().adjusted(4, 4, -4, -4).contains(at)) << at.x() << "," << at.y();
    std::map<QRgb, int> counts;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            // An arrow's black and white are no colour of the scale or of a solid.
            const QRgb pixel = picture.pixel(at + QPoint(dx, dy));
            const int least = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int most = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            // Drops near-black and near-white pixels; pure red (255, 0, 0) has most 255 and least
            // 0 and counts.
            if (most >= 60 && least <= 200)
                ++counts[pixel];
        }
    // An invalid colour reads as 0, 0, 0, so both the hot and the cold check fail on it.
    if (counts.empty())
        return QColor();
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > most->second)
            most = it;
    return QColor(most->first);
}

void ExpectHot(const QColor& c)
{
    EXPECT_GT(c.red(), 200) << c.name().toStdString();
    EXPECT_LT(c.green(), 60) << c.name().toStdString();
    EXPECT_LT(c.blue(), 60) << c.name().toStdString();
}

void ExpectCold(const QColor& c)
{
    EXPECT_GT(c.blue(), 200) << c.name().toStdString();
    EXPECT_LT(c.green(), 60) << c.name().toStdString();
    EXPECT_LT(c.red(), 60) << c.name().toStdString();
}

// The script's print order and the reads below must change together. Values are printed with repr,
// which keeps every digit of a double, so tests may compare them exactly. The grid should come in
// empty, since coordinates are appended.
bool ReadVtkGrid(const QString& path, TVtkGrid& grid, std::string& error)
{
    // Debian's VTK for Python; another python3 on the path may lack it. One line a record.
    static const char* const kScript =
        "import sys\n"
        "from vtkmodules.vtkIOXML import vtkXMLRectilinearGridReader\n"
        "r = vtkXMLRectilinearGridReader()\n"
        "r.SetFileName(sys.argv[1])\n"
        "r.Update()\n"
        "g = r.GetOutput()\n"
        "f = g.GetFieldData()\n"
        "print(f.GetAbstractArray('Physics').GetValue(0))\n"
        "print(g.GetNumberOfCells(), *g.GetDimensions())\n"
        "for a in (g.GetXCoordinates(), g.GetYCoordinates(), g.GetZCoordinates()):\n"
        "    print(*[repr(a.GetValue(i)) for i in range(a.GetNumberOfTuples())])\n"
        "print(f.GetArray('Iteration').GetValue(0), repr(f.GetArray('Time').GetValue(0)))\n"
        "d = g.GetCellData()\n"
        "print(d.GetScalars().GetName() if d.GetScalars() else '-', d.GetVectors().GetName() if d.GetVectors() else '-')\n"
        "for n in range(d.GetNumberOfArrays()):\n"
        "    a = d.GetArray(n)\n"
        "    c = a.GetNumberOfComponents()\n"
        "    v = [repr(float(a.GetComponent(t, k))) for t in range(a.GetNumberOfTuples()) for k in range(c)]\n"
        "    print(a.GetName().replace(' ', '_'), c, a.GetDataTypeAsString().replace(' ', '_'), *v)\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
    // A missing Physics array raises in the script, giving a non-zero exit code and its traceback
    // as the error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        error = python.readAllStandardError().toStdString();
        return false;
    }
    std::istringstream in(python.readAllStandardOutput().toStdString());
    std::string line;
    std::getline(in, grid.physics);
    std::getline(in, line);
    // Dimensions count grid points, one more than cells along each axis: 3 by 2 by 4 cells arrive
    // as "24 4 3 5".
    std::istringstream(line) >> grid.cells >> grid.dimensions[0] >> grid.dimensions[1] >> grid.dimensions[2];
    for (auto& axis : grid.coordinates) {
        std::getline(in, line);
        std::istringstream values(line);
        for (double value; values >> value;)
            axis.push_back(value);
    }
    std::getline(in, line);
    std::istringstream(line) >> grid.iteration >> grid.time;
    std::getline(in, line);
    std::istringstream(line) >> grid.activeScalars >> grid.activeVectors;
    // Spaces were printed as underscores to keep each name one word. A "-" means no active array.
    for (auto* name : {&grid.activeScalars, &grid.activeVectors})
        std::replace(name->begin(), name->end(), '_', ' ');
    while (std::getline(in, line)) {
        std::istringstream values(line);
        std::string name;
        TVtkArray array;
        values >> name >> array.components >> array.type;
        std::replace(name.begin(), name.end(), '_', ' ');
        // Components of one cell stand together, cell after cell.
        for (double value; values >> value;)
            array.values.push_back(value);
        grid.arrays[name] = std::move(array);
    }
    return true;
}

} // namespace fxtest
