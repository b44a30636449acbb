/*
 * Edits one tile through member copies of its layout, with the flow held in a field object that
 * has its own value or curve. LoadFields fills the members from the working layout at opening or
 * from a library pick, DoDataExchange moves them to and from the controls, and UpdateTypeFields
 * enables the fields that the chosen type uses. A pick is held aside until ApplyToModel makes it
 * the working layout, writes the members over it and rebuilds the tile. In view-only mode checking
 * is skipped and the saved layout is put back.
 */
#include "datacentre/ui/TileDlg.h"

#include "datacentre/DcParts.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

CTileDlg::CTileDlg(CTile* tile, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CParametricPropDlgBase(kTemplateId, tile, doc, parent, dcdlg::RoleOf(tile, doc)), m_pTile(tile),
      m_bReadOnly(readOnly)
{
    m_flow.Bind(this, kFlow, kFlowCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, true);
    m_flow.EnableTable(IDS_PPR_CURVE, IDS_COLUMN_FLOW_RATE, IDS_COLUMN_PRESSURE_DROP, CUnitsTable::qPressure, false);
    AddCmdTarget(&m_flow);
    MapCommand(dcdlg::kApply, [this] { OnApply(); });
    MapCommand(dcdlg::kLibrary, [this] { OnLibrary(); });
    // The choices only: a half-typed number elsewhere must not stop the click.
    for (int id : {kSolid, kPerforated, kWithCutout, kCustom, kMissing, kDamper, kFloor, kCeiling})
        MapCommand(id, [this] {
            const auto checked = [this](int button) { return IsDlgButtonChecked(this, button); };
            // The position in this list becomes the tile type, so the order must match both the
            // radio buttons in BuildTemplate and the type values of CTileLayout. With kWithCutout
            // checked, for example, m_type becomes 2.
            const int types[] = {kSolid, kPerforated, kWithCutout, kCustom, kMissing};
            for (int i = 0; i < 5; ++i)
                if (checked(types[i]))
                    m_type = i;
            m_hasDamper = checked(kDamper) ? 1 : 0;
            // When neither button is checked the placement stays as it was, so a -1 for no
            // placement survives a click on another choice.
            if (checked(kFloor) || checked(kCeiling))
                m_placement = checked(kCeiling) ? CTileLayout::kCeiling : CTileLayout::kFloor;
            UpdateTypeFields();
        });
}

CTileDlg::~CTileDlg() = default;

void CTileDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Tile"));
    b.BeginGrid(2);
    m_pColor = dcdlg::BuildNameRows(b, kName, 0, kColor);
    b.EndGrid();
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Type"));
    b.Radio(kSolid, QStringLiteral("Solid Tile"), ERadio::kFirstInGroup);
    b.Radio(kPerforated, QStringLiteral("Perforated Tile"));
    b.Radio(kWithCutout, QStringLiteral("Tile with Cutout"));
    b.Radio(kCustom, QStringLiteral("Custom Tile"));
    b.Radio(kMissing, QStringLiteral("Missing Tile"));
    b.EndGroup();
    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(kPercentOpenLabel, QStringLiteral("Tile Percent Open"));
    b.Edit(kPercentOpen);
    b.CheckBox(kDamper, QStringLiteral("Damper"));
    b.Skip();
    b.Label(kDamperPercentLabel, QStringLiteral("Damper Percent Open"));
    b.Edit(kDamperPercent);
    b.Label(kCutoutAreaLabel, QStringLiteral("Area (%s)"));
    b.Edit(kCutoutArea);
    b.Label(kFlowLabel, QStringLiteral("Flow Rate (%s)"));
    b.BeginRow();
    b.Edit(kFlow);
    b.CheckBox(kFlowCurve, QStringLiteral("Curve"));
    // The button's id is derived from the flow field's id, so it moves along if kFlow is
    // renumbered.
    b.Button(kFlow + CDependentPropEdit::kTableButtonOffset, QStringLiteral("Edit Table..."));
    b.EndRow();
    b.Label(kPressureDropLabel, QStringLiteral("Pressure Drop (%s)"));
    b.Edit(kPressureDrop);
    b.EndGrid();
    b.EndColumn();
    b.EndRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Placement"));
    b.BeginRow();
    b.Radio(kFloor, QStringLiteral("Floor"), ERadio::kFirstInGroup);
    b.Radio(kCeiling, QStringLiteral("Ceiling"));
    b.EndRow();
    b.EndGroup();
    dcdlg::BuildButtons(b);
}

bool CTileDlg::OnInitDialog()
{
    if (!m_pTile || !m_pColor)
        return false;
    const std::array<std::pair<int, int>, 3> labels = {{{kFlowLabel, CUnitsTable::qVolumetricFlowRate},
                                                        {kPressureDropLabel, CUnitsTable::qPressure},
                                                        {kCutoutAreaLabel, CUnitsTable::qArea}}};
    for (size_t i = 0; i < labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);
    // The members are filled before the base class initialises, since LoadFromModel of this dialog
    // brings in no values of its own.
    if (const auto* layout = WorkingLayoutAs<CTileLayout>())
        LoadFields(*layout);
    m_flow.BuildCommandMap();
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    UpdateTypeFields();
    dcdlg::ShowReadOnly(*this, m_bReadOnly);
    return true;
}

// Copies a layout into the members without touching a control; a caller with the dialog already
// open must follow it with UpdateData(false) and UpdateTypeFields, as OnLibrary does.
void CTileDlg::LoadFields(const CTileLayout& layout)
{
    m_type = layout.TileType;
    // Kept apart from m_placement, which may be replaced below by the one level the room offers.
    m_storedPlacement = layout.Placement;
    m_percentOpen = layout.PercentOpen;
    m_damperPercent = layout.DamperPercentOpen;
    m_hasDamper = layout.HasDamper ? 1 : 0;
    m_pressureDrop = layout.PressureDrop;
    m_cutoutArea = layout.CutoutArea;
    // The flow is assigned to the field's own value, so editing it leaves the layout alone until
    // ApplyToModel assigns it back.
    m_flow.GetPlainValue().Assign(layout.TileFlow);
    m_colorValue = layout.Color;
    // The level a room without both floor and ceiling leaves to the tile.
    const CRoomSettings* room = GetDocRoomSettings(GetDocument());
    // Take a room with a raised floor, no drop ceiling and a tile stored at the ceiling: the page
    // shows Floor with both buttons disabled, and ApplyToModel still writes the stored ceiling
    // back. Without room settings the choice stays free.
    m_bPlacementFixed = room && (!room->HasRaisedFloor || !room->HasDropCeiling);
    if (!room || (room->HasRaisedFloor && room->HasDropCeiling))
        m_placement = layout.Placement;
    else if (room->HasRaisedFloor)
        m_placement = CTileLayout::kFloor;
    else if (room->HasDropCeiling)
        m_placement = CTileLayout::kCeiling;
    else
        m_placement = -1;
}

void CTileDlg::LoadFromModel()
{
    // Just the unit texts are refreshed, so typed values and a pending library pick are not
    // overwritten.
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CTileDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Radio(dx, kSolid, m_type);
    DDX_Radio(dx, kFloor, m_placement);
    DDX_Number(dx, kPercentOpen, m_percentOpen);
    DDX_Check(dx, kDamper, m_hasDamper);
    DDX_Number(dx, kDamperPercent, m_damperPercent);
    DDX_UnitValue(dx, kCutoutArea, m_cutoutArea, m_pUnitsTable, CUnitsTable::qArea, true);
    DDX_UnitValue(dx, kPressureDrop, m_pressureDrop, m_pUnitsTable, CUnitsTable::qPressure);
    // The flow field exchanges its own controls outside dx, so its refusal has to be passed on or
    // the bad entry would go unnoticed.
    if (!m_flow.UpdateData(dx.m_bSaveAndValidate))
        dx.Fail();
    dcdlg::DDX_ColorButton(dx, m_pColor, m_colorValue);
}

void CTileDlg::UpdateTypeFields()
{
    // CTileLayout::kPerforated is a type value, while the plain kPerforated of this class is a
    // control id. The two share a name, as do the floor and ceiling constants, so the qualifier
    // matters.
    const bool perforated = m_type == CTileLayout::kPerforated;
    const bool custom = m_type == CTileLayout::kCustom;
    // The damper percentage needs both conditions: a perforated tile without a damper has its open
    // percentage enabled but not this field, and a solid tile has neither, even if the damper box
    // is still checked.
    for (int id : {kDamperPercent, kDamperPercentLabel})
        EnableDlgItem(this, id, perforated && m_hasDamper);
    for (int id : {kPercentOpen, kPercentOpenLabel, kDamper})
        EnableDlgItem(this, id, perforated);
    EnableDlgItem(this, kFlowLabel, custom);
    m_flow.Enable(custom, true);
    // A flow curve gives the pressure drop at every flow: the constant's drop has no use then.
    for (int id : {kPressureDrop, kPressureDropLabel})
        EnableDlgItem(this, id, custom && !m_flow.GetPlainValue().IsFunction());
    for (int id : {kCutoutArea, kCutoutAreaLabel})
        EnableDlgItem(this, id, m_type == CTileLayout::kWithCutout);
    for (int id : {kFloor, kCeiling})
        EnableDlgItem(this, id, !m_bPlacementFixed);
}

bool CTileDlg::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // The flow field reports a change of its dependence this way; switching between constant and
    // curve changes whether the pressure drop field is of use.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        UpdateTypeFields();
        return true;
    }
    return CParametricPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

bool CTileDlg::Validate()
{
    // Nothing from a view-only dialog is written, so there is nothing to check.
    if (m_bReadOnly)
        return true;
    if (!dcdlg::CheckName(*this, m_pTile, m_name, kName))
        return false;
    const CUnitsTable* units = m_pUnitsTable;
    // Just the values of the chosen type are checked, so a leftover cutout area of 0 does not stop
    // a perforated tile. Types without values, such as solid and missing, pass by the default
    // case.
    switch (m_type) {
    case CTileLayout::kPerforated:
        if (!CheckValueInRange(m_percentOpen, 0, 100, units, CUnitsTable::qDimensionless, this, kPercentOpen))
            return false;
        return !m_hasDamper ||
               CheckValueInRange(m_damperPercent, 0, 100, units, CUnitsTable::qDimensionless, this, kDamperPercent);
    case CTileLayout::kWithCutout:
        return ValidateGreater(m_cutoutArea, 0, units, CUnitsTable::qArea, this, kCutoutArea);
    case CTileLayout::kCustom: {
        const CDependentPropImpl& flow = m_flow.GetPlainValue();
        // For a curve the smallest flow stands for the whole: one running from 0.1 to 0.5 passes,
        // one that touches 0 is refused. The separate pressure drop is not checked, since the
        // curve supplies it.
        if (flow.IsFunction())
            return ValidateGreater(flow.GetMinValue(), 0, units, CUnitsTable::qVolumetricFlowRate, this, kFlow);
        return ValidateGreater(flow.GetValue(), 0, units, CUnitsTable::qVolumetricFlowRate, this, kFlow) &&
               ValidateGreater(m_pressureDrop, 0, units, CUnitsTable::qPressure, this, kPressureDrop);
    }
    default:
        return true;
    }
}

void CTileDlg::OnOK()
{
    // A true result means the view-only case has been dealt with; otherwise the normal OK runs.
    if (!dcdlg::CloseReadOnly(*this, m_bReadOnly))
        CParametricPropDlgBase::OnOK();
}

void CTileDlg::ApplyToModel()
{
    if (m_bReadOnly) {
        // Nothing of a view-only look reaches the tile, not even the copy it showed.
        m_pTile->SetLayout(GetSavedLayout());
        return;
    }
    // The pick must go in before the fields are written: the other way round it would replace what
    // was typed after picking. Clearing it keeps a second Apply from bringing the stored layout in
    // again.
    if (m_pPicked) {
        ReplaceWorkingLayout(m_pPicked.Get());
        m_pPicked = {};
    }
    // Fetched after the replacement above, so that the pointer is to the layout now in use.
    if (auto* layout = WorkingLayoutAs<CTileLayout>()) {
        layout->TileType = m_type;
        // With no free choice the layout keeps its own placement; after a library pick that is the
        // pick's, because LoadFields stored it.
        layout->Placement = (m_bPlacementFixed || m_placement < 0) ? m_storedPlacement : m_placement;
        layout->PercentOpen = m_percentOpen;
        layout->DamperPercentOpen = m_damperPercent;
        layout->HasDamper = m_hasDamper != 0;
        layout->PressureDrop = m_pressureDrop;
        layout->CutoutArea = m_cutoutArea;
        layout->Color = m_colorValue;
        layout->TileFlow.Assign(m_flow.GetPlainValue());
        // Taken from the flow just assigned, so the plain number and the dependent value agree.
        layout->FlowRate = layout->TileFlow.GetValue();
    }
    // The rebuild comes last so that it sees the complete layout.
    RebuildObject();
}

void CTileDlg::OnLibrary()
{
    QString name;
    fx::RefPtr<CObjLayout> picked =
        dcdlg::PickFromLibrary(*this, CCoolMdlLayout::kTile, RUNTIME_CLASS(CTileLayout), m_pTile, name);
    // An empty pick and a layout of another type both give null here, and the dialog stays as it
    // was.
    const auto* layout = dynamic_cast<const CTileLayout*>(picked.Get());
    if (!layout)
        return;
    m_pPicked = picked;
    m_name = name;
    LoadFields(*layout);
    // The controls must show the pick before the next read from them, which would otherwise put
    // the old entries back into the members.
    UpdateData(false);
    UpdateTypeFields();
}
