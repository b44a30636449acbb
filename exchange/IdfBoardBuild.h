// What the IDF import builds from a loaded board: a group holding a "Board" block and a
// "Components" group of blocks, or a layered board with a resistor-model package per component.
// With a precise outline the board's real shape, written as a board description, becomes an
// imported object through the conversion library's "ConvertBoard".
#pragma once

#include "exchange/ConversionLibrary.h"
#include "exchange/IdfModel.h"
#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <vector>

class CUnitsTable;


// One placed component that has its definition, as the settings page lists it.
struct TIdfComponentRecord
{
    TIdfPlacementPtr placement;
    TIdfComponentPtr definition;
    QString refDes, partNumber, packageName;
    double size = 0.0; // the largest absolute side of the definition's box, metres
    bool selected = true;
};

// The board's placements that have a definition, in the board's order.
std::vector<TIdfComponentRecord> MakeIdfComponentRecords(const TIdfLoadedModel& model);

struct TIdfBuildOptions
{
    bool convertToPcb = false;
    bool preciseOutline = false;
    bool importHoles = false;
    bool importCutouts = false;
    bool importVias = false;
    double holesPrecision = 0.001;   // metres
    double componentsPrecision = 0.0; // metres; 0 rounds nothing
};

// ---- Geometry --------------------------------------------------------------------------------
// x and y of every segment's ends (an arc's bulge not counted) and of a circle's corners, z 0.
TBox3d GetIdfCurveExtent(const IIdfCurve& curve);
TBox3d GetIdfOutlineBox(const IIdfOutline& outline);
// The union of the outlines' boxes; all zero without an outline.
TBox3d GetIdfBoardBox(const IIdfBoard& board);
TBox3d GetIdfComponentBox(const IIdfComponent& definition);
// The rotation in quarter turns, 0 to 3, rounded half up; any finite angle gives one.
int GetIdfQuarterTurns(double degrees);
// The frame of a component block on the given side of a board between the two heights.
NodeFrame GetIdfPlacementFrame(const IIdfPlacementGeometry& placement, double bottomZ, double topZ);
// The footprint's lowest corner relative to the board box's lowest corner, and its sizes along
// the board's axes; false when the component is not placed or its side is neither face.
bool GetIdfPcbPlacement(const IIdfPlacementGeometry& placement, const TBox3d& boardBox, const TBox3d& definitionBox,
                        TPoint3d& position, TPoint3d& size);
// To the nearest multiple of the precision (half up); a precision below 1e-9 m rounds nothing.
double RoundToIdfPrecision(double value, double precision);
// "refdes - part (package)" with "/" and "\" as "-", made a node name.
QString MakeIdfComponentName(const QString& refDes, const QString& partNumber, const QString& packageName);

// ---- The precise outline ---------------------------------------------------------------------
// The board description "ConvertBoard" reads: the first outline's curve, then the cutouts and
// the drilled holes as asked. Progress steps: 1 + cutouts written + holes written.
QByteArray FormatIdfBoardDescription(const IIdfBoard& board, const IIdfOutline& outline, double thickness,
                                     const TIdfBuildOptions& options, int* steps = nullptr);

struct TIdfConversion
{
    bool cancelled = false;
    fx::RefPtr<CNodeObj> object; // the imported object "Board outline", in the board's coordinates; null when none
    QString problem;               // why there is no object, when not cancelled
};

// Runs the conversion in a folder of its own (the program's private temporary folder): the
// description goes to "board.dat", the solid comes back in "stltemp.stl", in the metres of the
// units table (not owned).
class CIdfBoardConversion
{
public:
    CIdfBoardConversion(QString folder, const CUnitsTable& units, CConversionLibrary library = {});
    TIdfConversion Run(const QByteArray& description, int steps) const;

private:
    QString m_folder;
    const CUnitsTable* m_units;
    CConversionLibrary m_library;
};

// ---- The build -------------------------------------------------------------------------------
struct TIdfBuildResult
{
    fx::RefPtr<CNodeObj> object; // the group or layered board; null when cancelled or failed
    bool cancelled = false;      // the user stopped the outline's conversion
    QString failure;             // the step that failed and why; nothing is built then
    QStringList notices;         // told once the object is added (an outline not converted)
};

TIdfBuildResult BuildIdfModel(const QString& boardName, const IIdfBoard& board,
                              const std::vector<TIdfComponentRecord>& records, const TIdfBuildOptions& options,
                              const CIdfBoardConversion& conversion);

// The body conductivity of a resistor-model package: the material row's nearest to the given one
// (ties to the earlier row).
double NearestIdfBodyConductivity(double conductivity);
