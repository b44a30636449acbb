// Board layers from a drawing: what the drawing-layer import dialog hands back (the metal, the
// thickness, how the drawing lies on the board and, per drawing layer it could read, its share of
// metal and its traces), the slot through which the board's dialog runs that dialog, and the step
// that turns the record into layers of the board.
#pragma once

#include "boards/NewPcbLayer.h"
#include "foundation/BoxGeometry.h"
#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CFernixDoc;
class CNewPcbObj;
class CUnitsTable;
class QWidget;

struct TBoardLayerImportLayer
{
    QString name;
    double coverage = 0.0;           // percent of its bounding rectangle that the traces cover
    std::vector<TBoardTrace> traces; // drawing units
    TRect2d bounds;                  // of the traces' end points, drawing units
};

struct TBoardLayerImport
{
    int32_t metalIndex = -1; // a row of the metal table; -1 for none chosen
    double thickness = 0.0;  // m
    bool inverted = false;   // the drawing shows the metal-free areas
    int32_t orientation = 0; // quarter turns onto the board (0-3)
    int32_t drawingUnit = 0; // an index among the length units
    std::vector<TBoardLayerImportLayer> layers;
};

class IBoardLayerImportDialog
{
public:
    // Runs the dialog over the parent; true, with the record filled, on OK.
    virtual bool Run(QWidget* parent, CFernixDoc& document, TBoardLayerImport& import) = 0;

protected:
    virtual ~IBoardLayerImportDialog() = default;
};

using TBoardLayerImportSlot = TServiceSlot<IBoardLayerImportDialog>;

// One layer on top of the board per drawing layer: named as it, with the record's thickness and
// metal, the covered share (its complement when inverted) and, unless the drawing covers its whole
// rectangle, its traces in metres turned onto the board. Answers how many layers were added (none
// without a metal, or for a layer whose share is no number).
int32_t AddImportedLayers(CNewPcbObj& board, const TBoardLayerImport& import, const CUnitsTable& units);
