// One imported solid as the import window keeps it: its triangles, and how the user chose to
// import it (kind choice, accuracy, colour), with the model node its last import made.
#pragma once

#include "exchange/StlRecords.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeObj.h"

#include <QtCore/QString>

#include <cstdint>

// What a solid becomes on import; the index is the choice's place in the window's list.
enum EStlKindChoice : int32_t {
    kStlDetailedSolidBlocks = 0,
    kStlDetailedPcbBoard,
    kStlBoundingSolidBlock,
    kStlBoundingPorousVolume,
    kStlBoundingHeatSource,
    kStlBoundingPlate,
    kStlBoundingPlanarPorous,
    kStlBoundingContactResistance,
    kStlBoundingResistor,
    kStlBoundingLed,
    kStlBoundingFan,
    kStlBoundingCooler,
    kStlBoundingHeatPipe,
    kStlKindChoiceCount
};

// The text of a kind choice in the import window; empty outside 0-12.
QString StlKindChoiceText(int32_t choice);

class CStlObject
{
public:
    CStlObject();
    CStlObject(const CStlObject&) = delete;
    CStlObject& operator=(const CStlObject&) = delete;

    // The properties object, kind index and shape index of a choice (-1: this object's own);
    // false for the board and the LED, which have none, and outside 0-12.
    bool GetKindProps(int32_t choice, CModelProps** props, int32_t* kind, int32_t* shape) const;

    void ReleaseNode() { m_node = nullptr; }

    QString m_name;
    TBox3d m_box;
    TStlTriangleArray m_triangles;
    uint32_t m_color = 0;
    double m_accuracy = 1.0;
    int32_t m_autoSpacing = 1;
    // A length in metres.
    double m_minSpacing = 0.0;
    int32_t m_kindChoice = kStlDetailedSolidBlocks;
    int32_t m_shown = 1;
    fx::RefPtr<CNodeObj> m_node;
    fx::RefPtr<CModelProps> m_props[kStlKindChoiceCount];
    // The line counts of the last grid built for it, before refinement.
    int32_t m_lineCounts[3] = {};
};
