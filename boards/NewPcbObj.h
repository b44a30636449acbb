// A layered printed circuit board: a group holding the ordered stack of copper layers, the board
// group with the board body, and the components placed on the board's faces. The body is an
// ordinary solid block whose orthotropic values the board group homogenises.
#pragma once

#include "boards/NewPcbBoard.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbLayer.h"
#include "model/tree/GroupObj.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CChipObj;
class CCompObj;
class CUnitsTable;
struct TIdfStamp;

class CNewPcbObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CNewPcbObj)

public:
    static constexpr uint32_t kSchema = 2;
    static constexpr uint32_t kBoardFlags = 0x0A00;
    static constexpr int32_t kIconIndex = 27;
    static constexpr int32_t kKindNameId = 678;
    // Board parts that InsertBoardComponent makes.
    enum EBoardPart : int32_t { kPartResistor = 0, kPartCylinder = 1, kPartContactResistance = 2 };

    enum TNewBoard { kNewBoard };

    // For reading: no layers, no board group.
    CNewPcbObj();
    // A new board: four layers, a board group with its body, the effective values computed.
    explicit CNewPcbObj(TNewBoard);
    // The group part with its children cloned, every layer copied; no legacy board.
    CNewPcbObj(const CNewPcbObj& other);
    ~CNewPcbObj() override;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;
    CNewPcbObj* AsNewPcbObj() override { return this; }
    int32_t GetIconIndex() const override { return kIconIndex; }
    int32_t GetKindNameId() const override { return kKindNameId; }
    bool HasEditableProps() const override { return true; }
    // Boards are edited together: each takes the edited one's set-up and board size.
    uint32_t GetEditKey() const override { return kKindNameId; }
    bool CanCopyProps() const override { return true; }
    bool EditSelectedProps(CDocFacade* doc, QWidget* parent) override { return EditProps(doc, parent); }
    void CopyPropsFrom(CNodeObj* other) override;

    CNewPcbBoardGrp* GetBoardGroup() const { return m_boardGroup; }
    // The z size of the board group; 0 without one.
    double GetBoardThickness() const;

    // ---- Layers -------------------------------------------------------------------------------
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    CNewPcbLayer* GetLayer(int32_t index) const;
    // A copy of the given layer, or a new "Signal" layer, on top of the highest layer.
    void AddLayer(const CNewPcbLayer* layer);
    void RemoveLayer(int32_t index);
    void RemoveAllLayers();
    // Each layer's offset becomes the sum of the thicknesses below it in the stack's order.
    void UpdateLayerOffsets();

    void UpdateEffectiveProps();
    void ComputeJouleHeat();
    // The thermal via's own values against this board; every via of the board for null.
    void UpdateThermalVias(CCompObj* via);
    // The other board's board-group values and layers (not its vias or shape).
    void CopyBoardSetup(const CNewPcbObj& other);
    bool IsSameAs(const CNewPcbObj& other) const;
    // Model checks: the layers fit in the board's thickness; the board is thinner than wide.
    bool IsThickEnoughForLayers() const;
    bool IsFlatBoard() const;

    // ---- The oldest files ---------------------------------------------------------------------
    CNewPcbBoard* GetLegacyBoard() const { return m_legacyBoard.Get(); }
    bool IsConversionPending() const { return m_conversionPending; }
    // Replaces a legacy board by a board group built from it.
    void ConvertLegacyBoard();

    // ---- Components on the board --------------------------------------------------------------
    // A resistor-model IC package on the top face, at the board group's origin.
    CChipObj* AddComponent();
    // A resistor block, cylinder or contact resistance on the top face, or on the component's top
    // face; null when the type is unknown or the component lies outside the board.
    CCompObj* InsertBoardComponent(int32_t type, CCompObj* standOn);
    // A plate-fin (32949), pin-fin (32950) or radial (32951) heat sink on top of the component.
    CNodeObj* AttachHeatSink(CNodeObj* component, uint32_t commandId);
    // Turns the component over to the other face; with testOnly, whether it may.
    bool ChangeComponentSide(bool testOnly, CNodeObj* component);

    // ---- Exchange -----------------------------------------------------------------------------
    // The board's IDF board and library files (IdfExport.h); each file not written is added to
    // notWritten with its reason. True when both were written.
    bool ExportIdf(const QString& boardPath, const QString& libraryPath, const CUnitsTable& units,
                   const TIdfStamp& stamp, QStringList& notWritten) const;

private:
    // The frame of a new part standing on the board's top face.
    NodeFrame GetTopFaceFrame() const;
    // The child the archive named as the board group, when it is one; else the first child that
    // is a board group.
    void AdoptBoardGroup(CNodeObj* named);

    std::vector<std::unique_ptr<CNewPcbLayer>> m_layers;
    CNewPcbBoardGrp* m_boardGroup = nullptr; // a child, held by the group part
    fx::RefPtr<CNewPcbBoard> m_legacyBoard;
    // A board group the file named that is not among the children: not the board's, but kept
    // alive while later records of the same file may still refer to it.
    fx::RefPtr<CNewPcbBoardGrp> m_readBoardGroup;
    bool m_conversionPending = false;
};
