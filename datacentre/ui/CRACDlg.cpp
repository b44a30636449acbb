/*
 * Runs the CRAC dialog, whose pages hold plain members between the controls and the dialog's copy
 * of the layout. LoadPages fills the members from the copy, DoDataExchange moves them to and from
 * the controls, and WritePages puts them back into the copy. Two pages lean on others through
 * callbacks: the thermal page can check the flow held by Air Flow, and the inlets page asks
 * General for the unit's sizes. Both therefore work with the pages' current values, not with those
 * the unit was last built from.
 */
#include "datacentre/ui/CRACDlg.h"

#include "datacentre/CRAC.h"
#include "datacentre/CRACLayout.h"
#include "datacentre/DcParts.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

namespace {

constexpr int kQCracLength = CUnitsTable::qLength;
int g_lastCracPage = 0;

} // namespace

// ---- General -----------------------------------------------------------------------------------

CPropPanelCRACGeom::CPropPanelCRACGeom(CCoolMdlPagedDlg& owner) : m_owner(owner)
{
    // Only the check box is read here, not the whole page, so a number still being typed in
    // another field is not parsed when Auto is clicked.
    MapCommand(kDuctAuto, [this] {
        m_ductAuto = IsDlgButtonChecked(this, kDuctAuto) ? 1 : 0;
        UpdateControls();
    });
}

void CPropPanelCRACGeom::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kIsOff, QStringLiteral("Turned off / Failed"));
    b.BeginGrid(2);
    m_pColor = dcdlg::BuildNameRows(b, kName, kNameplate, kColor);
    dcdlg::BuildSizeRows(b, {kWidthLabel, kWidth, kHeightLabel, kHeight, kDepthLabel, kDepth});
    b.EndGrid();
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Duct"));
    b.BeginGrid(2);
    b.Label(kDuctHeightLabel, QStringLiteral("Height (%s)"));
    b.Edit(kDuctHeight);
    b.CheckBox(kDuctAuto, QStringLiteral("Auto"));
    b.Skip();
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Turning Vane"));
    b.CheckBox(kTurningVane, QStringLiteral("Installed"));
    b.EndGroup();
    b.EndRow();
}

bool CPropPanelCRACGeom::OnInitDialog()
{
    // The loop runs over m_labels, so this list needs an id for each of its four entries, or the
    // loop would read past its end.
    const int labels[] = {kWidthLabel, kHeightLabel, kDepthLabel, kDuctHeightLabel};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i], kQCracLength, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    UpdateControls();
    return true;
}

// Only the unit texts are renewed here; the numbers come through Load. Labels not yet attached are
// passed over.
void CPropPanelCRACGeom::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        if (label.IsAttached())
            label.UpdateUnitText();
}

void CPropPanelCRACGeom::Load(const CCRACLayout& layout, bool ductFollowsRoom)
{
    m_isOff = layout.IsOff ? 1 : 0;
    m_width = layout.Width;
    m_height = layout.Height;
    m_depth = layout.Depth;
    m_ductHeight = layout.DuctHeight;
    // Either reason checks the box: a layout with DuctAuto off still gives 1 when the duct follows
    // the room. Write then stores true, as the member does not tell the two apart.
    m_ductAuto = layout.DuctAuto || ductFollowsRoom ? 1 : 0;
    m_turningVane = layout.TurningVane ? 1 : 0;
    m_color = layout.Color;
}

void CPropPanelCRACGeom::Write(CCRACLayout& layout) const
{
    layout.Width = m_width;
    layout.Height = m_height;
    layout.Depth = m_depth;
    layout.DuctHeight = m_ductHeight;
    layout.DuctAuto = m_ductAuto != 0;
    layout.IsOff = m_isOff != 0;
    layout.TurningVane = m_turningVane != 0;
    layout.Color = m_color;
}

void CPropPanelCRACGeom::DoDataExchange(CDataExchange& dx)
{
    m_owner.ExchangeNameplate(dx, kName, kNameplate);
    DDX_Check(dx, kIsOff, m_isOff);
    DDX_UnitValue(dx, kWidth, m_width, m_pUnitsTable, kQCracLength);
    DDX_UnitValue(dx, kHeight, m_height, m_pUnitsTable, kQCracLength);
    DDX_UnitValue(dx, kDepth, m_depth, m_pUnitsTable, kQCracLength);
    DDX_UnitValue(dx, kDuctHeight, m_ductHeight, m_pUnitsTable, kQCracLength);
    DDX_Check(dx, kDuctAuto, m_ductAuto);
    DDX_Check(dx, kTurningVane, m_turningVane);
    dcdlg::DDX_ColorButton(dx, m_pColor, m_color);
}

void CPropPanelCRACGeom::UpdateControls()
{
    EnableDlgItem(this, kDuctHeight, !m_ductAuto);
}

bool CPropPanelCRACGeom::Validate()
{
    if (!m_owner.CheckEditedName(*this, kName))
        return false;
    const CUnitsTable* units = m_pUnitsTable;
    // The chain stops at the first bad field, so later ones are not tested until it is put right.
    // The sizes must be above 0, while a duct height of 0 is accepted.
    return ValidateGreater(m_width, 0, units, kQCracLength, this, kWidth) &&
           ValidateGreater(m_height, 0, units, kQCracLength, this, kHeight) &&
           ValidateGreater(m_depth, 0, units, kQCracLength, this, kDepth) &&
           ValidateGreaterOrEqual(m_ductHeight, 0, units, kQCracLength, this, kDuctHeight);
}

// ---- Air Flow ----------------------------------------------------------------------------------

void CPropPanelCRACFlow::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kFlowLabel, QStringLiteral("Flow Rate (%s)"));
    b.Edit(kFlow);
    b.Label(kAngleLabel, QStringLiteral("Alpha (%s)"));
    b.Edit(kAngle);
    b.EndGrid();
    b.Picture(kPicture, DimensionPicture("crac-outlet-angle"));
}

bool CPropPanelCRACFlow::OnInitDialog()
{
    m_labels[0].Attach(this, kFlowLabel, CUnitsTable::qVolumetricFlowRate, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kAngleLabel, CUnitsTable::qAngle, m_pUnitsTable, GetOwnerListener());
    return CParametricPage::OnInitDialog();
}

void CPropPanelCRACFlow::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        if (label.IsAttached())
            label.UpdateUnitText();
}

void CPropPanelCRACFlow::Load(const CCRACLayout& layout)
{
    m_flow = layout.FlowRate;
    m_angle = layout.OutletAngle;
}

void CPropPanelCRACFlow::Write(CCRACLayout& layout) const
{
    layout.FlowRate = m_flow;
    layout.OutletAngle = m_angle;
}

void CPropPanelCRACFlow::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kFlow, m_flow, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
    DDX_UnitValue(dx, kAngle, m_angle, m_pUnitsTable, CUnitsTable::qAngle);
}

bool CPropPanelCRACFlow::Validate()
{
    const CUnitsTable* units = m_pUnitsTable;
    // The angle is held in radians and must be at least 0 and below kMaxAngle. Ninety degrees is
    // about 1.5707963 and fails the last test; 89 degrees is about 1.5533 and passes. A flow of 0
    // passes here, though the check handed to the thermal page refuses it.
    return ValidateGreaterOrEqual(m_flow, 0, units, CUnitsTable::qVolumetricFlowRate, this, kFlow) &&
           ValidateGreaterOrEqual(m_angle, 0, units, CUnitsTable::qAngle, this, kAngle) &&
           ValidateLess(m_angle, kMaxAngle, units, CUnitsTable::qAngle, this, kAngle);
}

// ---- The dialog --------------------------------------------------------------------------------

CCRACDlg::CCRACDlg(CCRAC* crac, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CCoolMdlPagedDlg(kTemplateId, crac, doc, parent, kTabs, kPlaceholder, g_lastCracPage, readOnly),
      m_general(*this),
      m_thermal([this] {
          // Stricter than the flow page's own check, since 0 is refused. It names that page and
          // its field, so the message belongs to the place where the flow is typed.
          return ValidateGreater(m_flow.m_flow, 0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, &m_flow,
                                 CPropPanelCRACFlow::kFlow);
      }),
      m_inlets([this] { return m_general.GetSizes(); })
{
    // Keep this order in step with EPage, which numbers the pages from 0.
    AddPage(IDS_DC_PAGE_CRAC_GENERAL, CPropPanelCRACGeom::kTemplateId, &m_general);
    AddPage(IDS_DC_PAGE_AIR_FLOW, CPropPanelCRACFlow::kTemplateId, &m_flow);
    AddPage(IDS_DC_PAGE_THERMAL_MODEL, CPropPanelCRACTherm::kTemplateId, &m_thermal);
    AddPage(IDS_DC_PAGE_INLETS_OUTLETS, CPropPanelCRACInlets::kTemplateId, &m_inlets);
    MapCommand(dcdlg::kLibrary, [this] { OnLibrary(); });
}

CCRACDlg::~CCRACDlg() = default;

void CCRACDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("CRAC"));
    BuildPagesArea(b);
    dcdlg::BuildButtons(b);
}

void CCRACDlg::LoadPages()
{
    const CCRACLayout* copy = CopyAs<CCRACLayout>();
    if (!copy)
        return;
    const CRoomSettings* room = GetDocRoomSettings(GetDocument());
    // Both the drop ceiling and its return ducts must be on; without room settings the duct is
    // taken not to follow the room.
    m_general.Load(*copy, room && room->HasDropCeiling && room->CreateReturnDucts);
    m_flow.Load(*copy);
    m_thermal.Load(*copy);
    m_inlets.Load(*copy);
}

void CCRACDlg::WritePages()
{
    CCRACLayout* copy = CopyAs<CCRACLayout>();
    if (!copy)
        return;
    m_general.Write(*copy);
    m_flow.Write(*copy);
    m_thermal.Write(*copy);
    m_inlets.Write(*copy);
}

void CCRACDlg::UpdatePageControls()
{
    m_thermal.UpdateControls();
    m_general.UpdateControls();
}

bool CCRACDlg::Validate()
{
    if (IsReadOnly())
        return true;
    // Each page is brought up before it is checked, so a refused field is on the page in view. On
    // failure that page stays up; only success brings back the one shown before. General comes
    // before the inlets because they are checked against its sizes, and the thermal page goes
    // last, unlike in the tabs.
    const int shown = GetCurrentPage();
    for (CParametricPage* page :
         {static_cast<CParametricPage*>(&m_general), static_cast<CParametricPage*>(&m_flow),
          static_cast<CParametricPage*>(&m_inlets), static_cast<CParametricPage*>(&m_thermal)}) {
        ShowPageOf(*page);
        if (!page->Validate())
            return false;
    }
    SelectPage(shown);
    return true;
}

void CCRACDlg::OnLibrary()
{
    // When nothing is taken from the library, the pages are left as they are, with what was typed
    // in them.
    if (TakeFromLibrary(CCoolMdlLayout::kCRAC, RUNTIME_CLASS(CCRACLayout)))
        ShowCopy();
}
