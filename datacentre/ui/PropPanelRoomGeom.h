// CPropPanelRoomGeom, the "Dimensions" page of the room dialog: the room's size, its raised floor
// with the tile size, its drop ceiling with the CRACs' return ducts, and the leakage of both.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"
#include "foundation/BoxGeometry.h"

#include <array>

class CFernixDoc;
class CRoomSettings;

class CPropPanelRoomGeom : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 5380;
    // The height a raised floor that had none starts at (one foot).
    static constexpr double kDefaultFloorHeight = 0.3048;
    enum : int {
        kWidth = 14062, kHeight = 14063, kDepth = 14064,
        kWidthLabel = 14069, kHeightLabel = 14070, kDepthLabel = 14071,
        kRaisedFloor = 14076, kFloorHeight = 14065, kFloorHeightLabel = 14072,
        kTileSize = 14066, kTileSizeLabel = 14073, kFloorLeakage = 14181, kFloorLeakageLabel = 14183,
        kDropCeiling = 14165, kCeilingHeight = 14166, kCeilingHeightLabel = 14168,
        kCeilingLeakage = 14182, kCeilingLeakageLabel = 14184, kReturnDucts = 14167,
    };

    explicit CPropPanelRoomGeom(CFernixDoc& doc);
    ~CPropPanelRoomGeom() override;

    bool OnInitDialog() override;
    // The room box's size and the document's room settings.
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The sizes and leakages, and levels that keep the floor below the ceiling and both inside
    // the room.
    bool Validate() override;
    // The room settings and the snap steps from the page, then the room rebuilt from them.
    // Throws when the room cannot be rebuilt (the caller's edit then rolls back).
    void ApplyToModel();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CRoomSettings* Settings() const;
    void OnRaisedFloor();
    void UpdateLevelFields();

    CFernixDoc& m_doc;
    std::array<CUnitLabel, 6> m_labels;
    TPoint3d m_size;
    int m_raisedFloor = 0;
    double m_floorHeight = 0;
    double m_tileSize = 0;
    double m_floorLeakage = 0;
    int m_dropCeiling = 0;
    double m_ceilingHeight = 0;
    double m_ceilingLeakage = 0;
    int m_returnDucts = 0;
};
