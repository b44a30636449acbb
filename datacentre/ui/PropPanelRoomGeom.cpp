/*
 * Edits a room's size, raised floor and drop ceiling through member copies of the model's values.
 * LoadFromModel fills the copies, DoDataExchange moves them to or from the controls in the user's
 * units, Validate checks them against each other, and ApplyToModel writes them to the room
 * settings and has the room rebuilt. Validate and ApplyToModel read the members, not the controls,
 * so a saving exchange has to come before them. The two level check boxes govern which fields are
 * enabled and how the heights are judged and stored.
 */
#include "datacentre/ui/PropPanelRoomGeom.h"

#include "datacentre/RoomSettings.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <stdexcept>

namespace {

// Labels are listed beside their fields so that both grey out together. The Raised Floor box
// itself must stay out of the list: once disabled by its own unchecked state, it could not be
// ticked again.
constexpr int kFloorFields[] = {CPropPanelRoomGeom::kFloorHeight,  CPropPanelRoomGeom::kFloorHeightLabel,
                                CPropPanelRoomGeom::kTileSize,     CPropPanelRoomGeom::kTileSizeLabel,
                                CPropPanelRoomGeom::kFloorLeakage, CPropPanelRoomGeom::kFloorLeakageLabel};
// The return duct box depends on the drop ceiling, so it is greyed along with the ceiling's height
// and leakage.
constexpr int kCeilingFields[] = {CPropPanelRoomGeom::kCeilingHeight, CPropPanelRoomGeom::kCeilingHeightLabel,
                                  CPropPanelRoomGeom::kCeilingLeakage, CPropPanelRoomGeom::kCeilingLeakageLabel,
                                  CPropPanelRoomGeom::kReturnDucts};

} // namespace

CPropPanelRoomGeom::CPropPanelRoomGeom(CFernixDoc& doc) : m_doc(doc) {}

CPropPanelRoomGeom::~CPropPanelRoomGeom() = default;

CRoomSettings* CPropPanelRoomGeom::Settings() const
{
    // Gives null when the document has no room settings or they are of another type, so each
    // caller tests the result before using it.
    return dynamic_cast<CRoomSettings*>(m_doc.GetRoomSettings());
}

void CPropPanelRoomGeom::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Dimensions"));
    b.BeginGrid(6);
    dcdlg::BuildSizeRows(b, {kWidthLabel, kWidth, kHeightLabel, kHeight, kDepthLabel, kDepth});
    b.EndGrid();
    b.EndGroup();
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kRaisedFloor, QStringLiteral("Raised Floor"));
    b.BeginGrid(2);
    b.Label(kFloorHeightLabel, QStringLiteral("Height (%s)"));
    b.Edit(kFloorHeight);
    b.Label(kTileSizeLabel, QStringLiteral("Tile Size (%s)"));
    b.Edit(kTileSize);
    b.Label(kFloorLeakageLabel, QStringLiteral("Leakage Area (%)"));
    b.Edit(kFloorLeakage);
    b.EndGrid();
    b.Stretch();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kDropCeiling, QStringLiteral("Drop Ceiling"));
    b.BeginGrid(2);
    b.Label(kCeilingHeightLabel, QStringLiteral("Height Above Floor (%s)"));
    b.Edit(kCeilingHeight);
    b.Label(kCeilingLeakageLabel, QStringLiteral("Leakage Area (%)"));
    b.Edit(kCeilingLeakage);
    b.EndGrid();
    b.CheckBox(kReturnDucts, QStringLiteral("Create Return Ducts for CRACs"));
    b.Stretch();
    b.EndGroup();
    b.EndRow();
    b.Stretch();
    // The raised floor needs its own handler because ticking it may also fill in a height; the
    // ceiling box only switches its fields.
    MapCommand(kRaisedFloor, [this] { OnRaisedFloor(); });
    MapCommand(kDropCeiling, [this] { UpdateLevelFields(); });
}

bool CPropPanelRoomGeom::OnInitDialog()
{
    // Only the labels that show a length unit are here; the two leakage labels have a fixed
    // percent sign. m_labels needs room for every entry, as the loop indexes both arrays together.
    const std::array<int, 6> lengthLabels = {kWidthLabel,     kHeightLabel,   kDepthLabel,
                                             kFloorHeightLabel, kTileSizeLabel, kCeilingHeightLabel};
    for (size_t i = 0; i < lengthLabels.size(); ++i)
        m_labels[i].Attach(this, lengthLabels[i], CUnitsTable::qLength, m_pUnitsTable, GetOwnerListener());
    const bool ok = CDlgPanelBase::OnInitDialog();
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
    return ok;
}

void CPropPanelRoomGeom::LoadFromModel()
{
    // Without a package the size keeps its previous values, and without settings the same holds
    // for the floor and ceiling values below.
    if (const CPackageObj* package = m_doc.GetPackage())
        m_size = package->GetSize();
    if (const CRoomSettings* s = Settings()) {
        m_raisedFloor = s->HasRaisedFloor ? 1 : 0;
        m_floorHeight = s->RaisedFloorHeight;
        m_tileSize = s->TileSize;
        m_floorLeakage = s->FloorLeakage;
        m_dropCeiling = s->HasDropCeiling ? 1 : 0;
        m_ceilingHeight = s->DropCeilingHeight;
        m_ceilingLeakage = s->CeilingLeakage;
        m_returnDucts = s->CreateReturnDucts ? 1 : 0;
    }
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelRoomGeom::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kWidth, m_size.x, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kHeight, m_size.y, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDepth, m_size.z, u, CUnitsTable::qLength);
    DDX_Check(dx, kRaisedFloor, m_raisedFloor);
    DDX_UnitValue(dx, kFloorHeight, m_floorHeight, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kTileSize, m_tileSize, u, CUnitsTable::qLength);
    DDX_Number(dx, kFloorLeakage, m_floorLeakage);
    DDX_Check(dx, kDropCeiling, m_dropCeiling);
    DDX_UnitValue(dx, kCeilingHeight, m_ceilingHeight, u, CUnitsTable::qLength);
    DDX_Number(dx, kCeilingLeakage, m_ceilingLeakage);
    DDX_Check(dx, kReturnDucts, m_returnDucts);
    // When loading, the boxes have just been set from the members, so the enabling has to follow
    // them. When saving, the user's clicks have already updated it.
    if (!dx.m_bSaveAndValidate)
        UpdateLevelFields();
}

void CPropPanelRoomGeom::OnRaisedFloor()
{
    const CRoomSettings* s = Settings();
    // The test is on the height stored in the model, not on the text in the field. A room stored
    // with no floor (height 0) gets the default height on ticking, while a stored height of 0.4
    // leaves the field as it is.
    if (IsDlgButtonChecked(this, kRaisedFloor) && s && s->RaisedFloorHeight == 0)
        SetDlgItemUnitValue(this, kFloorHeight, kDefaultFloorHeight, m_pUnitsTable, CUnitsTable::qLength);
    UpdateLevelFields();
}

// Reads the boxes rather than the members, since a click changes the control before any exchange
// has updated the members. Disabling a field leaves its value in place.
void CPropPanelRoomGeom::UpdateLevelFields()
{
    const bool floor = IsDlgButtonChecked(this, kRaisedFloor);
    const bool ceiling = IsDlgButtonChecked(this, kDropCeiling);
    for (int id : kFloorFields)
        EnableDlgItem(this, id, floor);
    for (int id : kCeilingFields)
        EnableDlgItem(this, id, ceiling);
}

bool CPropPanelRoomGeom::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    constexpr int kLength = CUnitsTable::qLength;
    constexpr int kPercent = CUnitsTable::qDimensionless;
    // Zero is accepted for the floor height because that is what ApplyToModel stores for a room
    // without a raised floor.
    if (!ValidateGreater(m_size.x, 0, u, kLength, this, kWidth) ||
        !ValidateGreater(m_size.y, 0, u, kLength, this, kHeight) ||
        !ValidateGreater(m_size.z, 0, u, kLength, this, kDepth) ||
        !ValidateGreaterOrEqual(m_floorHeight, 0, u, kLength, this, kFloorHeight))
        return false;
    // A floor at or above the room's top leaves no room, and a ceiling at or below the floor
    // (or above the room) turns the room's levels over.
    if (m_raisedFloor && !ValidateLess(m_floorHeight, m_size.y, u, kLength, this, kFloorHeight))
        return false;
    // The tile size must be positive even without a raised floor, because ApplyToModel uses it as
    // the snapping step in either case.
    if (!ValidateGreater(m_tileSize, 0, u, kLength, this, kTileSize) ||
        !CheckValueInRange(m_floorLeakage, 0, 100, u, kPercent, this, kFloorLeakage))
        return false;
    if (m_dropCeiling) {
        // The ceiling height is measured from the raised floor, so the floor takes its share of
        // the room first. In a room 3 high with a floor of 0.5, the ceiling must be below 2.5;
        // with the floor unticked, below 3.
        const double floor = m_raisedFloor ? m_floorHeight : 0.0;
        if (!ValidateGreater(m_ceilingHeight, 0, u, kLength, this, kCeilingHeight) ||
            !ValidateLess(m_ceilingHeight, m_size.y - floor, u, kLength, this, kCeilingHeight))
            return false;
    }
    return CheckValueInRange(m_ceilingLeakage, 0, 100, u, kPercent, this, kCeilingLeakage);
}

void CPropPanelRoomGeom::ApplyToModel()
{
    CRoomSettings* s = Settings();
    if (!s)
        throw std::runtime_error(LoadString(IDP_DC_ROOM_NOT_REBUILT).toStdString());
    // A floor of no height is no floor, and an unchecked floor has no height.
    const double floorHeight = m_raisedFloor ? m_floorHeight : 0.0;
    // A ticked floor of height 0 passes Validate but is stored as no floor, so the box comes up
    // unticked at the next load.
    const bool raised = m_raisedFloor && floorHeight != 0;
    // Has to be read before the new height overwrites it below, as ApplyRoomSettings is given the
    // old height as well.
    const double previousFloorHeight = s->RaisedFloorHeight;
    s->TileSize = m_tileSize;
    s->RaisedFloorHeight = floorHeight;
    s->HasRaisedFloor = raised ? 1 : 0;
    s->HasDropCeiling = m_dropCeiling ? 1 : 0;
    // Unlike the floor height, this is kept when the ceiling is unticked, so the value is shown
    // again at the next load.
    s->DropCeilingHeight = m_ceilingHeight;
    s->CreateReturnDucts = m_returnDucts ? 1 : 0;
    s->FloorLeakage = m_floorLeakage;
    s->CeilingLeakage = m_ceilingLeakage;
    // Objects snap to the tiles across the room and to the floor's height upwards.
    if (CProjectSettings* project = m_doc.GetProjectSettings()) {
        project->m_dSnapStep[0] = m_tileSize;
        // Index 1 is the vertical axis. With tiles of 0.6 and a floor of 0.4 the steps are 0.6,
        // 0.4, 0.6; without a floor all three are 0.6, which keeps the vertical step from becoming
        // 0.
        project->m_dSnapStep[1] = raised ? floorHeight : m_tileSize;
        project->m_dSnapStep[2] = m_tileSize;
    }
    // Comes last because the settings passed in must already hold the new values. A false result
    // is turned into an exception, with the same message as for missing settings, so the caller of
    // this void method learns of the failure.
    if (!ApplyRoomSettings(*s, m_size.x, m_size.y, m_size.z, previousFloorHeight))
        throw std::runtime_error(LoadString(IDP_DC_ROOM_NOT_REBUILT).toStdString());
}
