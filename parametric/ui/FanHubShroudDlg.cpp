/*
 * Edits an axial fan with hub and shroud on two pages of one dialog. The dialog loads both pages
 * from the working layout, and ApplyToModel writes them back and rebuilds the object. The layout
 * page holds the flow values through CFanFlowFields and asks for the outlet area through a
 * callback that reads the shroud page, so size and hub diameter must be loaded there before the
 * layout page opens. Library picks change only the pages until they are applied, while a resize
 * from the views flows the other way, from the layout into the pages.
 */
#include "parametric/ui/FanHubShroudDlg.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_PLT.h"
#include "parametric/FanHubShroudLayout.h"
#include "parametric/FanHubShroudObj.h"

#include <QtWidgets/QAbstractButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kShroudLength = CUnitsTable::qLength;
constexpr int kShroudConductivityQuantity = CUnitsTable::qThermalConductivity;

// The page shown last, for as long as the program runs.
int s_fanPage = 0;

// Gives 0 for a null set or one that is not a plate. Only the first component is read;
// SetPlateConductivity writes the same value to all three, so a value set there is read back
// unchanged.
double PlateConductivityOf(const CModelProps* props)
{
    const auto* plate = dynamic_cast<const CProps_PLT*>(props);
    return plate ? plate->GetConductivity()[0] : 0.0;
}

void SetPlateConductivity(CModelProps* props, double k)
{
    if (auto* plate = dynamic_cast<CProps_PLT*>(props))
        plate->SetConductivity(k, k, k);
}

} // namespace

// ---- Layout page ---------------------------------------------------------------------------------

CPropPanelFanHubLayout::CPropPanelFanHubLayout(std::function<double()> area) : m_area(std::move(area)), m_fan(this)
{
    // The failed box goes to this page's UpdateControls instead of the shared OnFailedClicked,
    // because the solar, angular velocity and slip fields have to follow the failed state too.
    MapCommand(CFanFlowFields::kFailed, [this] { UpdateControls(); });
    MapCommand(CFanFlowFields::kFlowRateMode, [this] { OnModeClicked(); });
    MapCommand(CFanFlowFields::kVelocityMode, [this] { OnModeClicked(); });
    MapNotify(CFanFlowFields::kVelocity, EN_CHANGE, [this] { OnVelocityChanged(); });
}

void CPropPanelFanHubLayout::BuildTemplate(CDlgBuilder& b)
{
    CFanFlowFields::BuildLines(b);
    b.Label(kAngularVelocityLabel, QStringLiteral("&Angular Velocity (%s)"));
    b.Edit(kAngularVelocity);
    b.Label(kSlipLabel, QStringLiteral("&Slip Factor (%)"));
    b.Edit(kSlip);
    b.Label(kSolarLabel, QStringLiteral("Solar A&bsorptivity"));
    b.Edit(kSolar);
    // Ends the two-column grid that the shared flow lines opened in BuildLines.
    b.EndGrid();
    b.Stretch();
}

void CPropPanelFanHubLayout::Load(const CProps_FAN& fan, const CFernixDoc* doc)
{
    // Only the pointer is kept. OnInitDialog reads the fan through it, and UpdateControls reads
    // its flow direction on each call, so the properties must outlive their use by the page.
    m_pFan = &fan;
    m_pDoc = doc;
    m_angularVelocity = fan.GetSwirl();
    m_slipFactor = fan.GetSlipFactor();
    m_solarAbsorptivity = fan.GetSolarAbsorptivity();
}

bool CPropPanelFanHubLayout::OnInitDialog()
{
    // Load has to come first; without a fan the page refuses to open.
    if (!m_pFan)
        return false;
    m_fan.Init(*m_pFan, m_pDoc, m_area(), QStringLiteral("&Velocity Magnitude (%s)"), GetOwnerListener());
    m_labels[0].Attach(this, kAngularVelocityLabel, CUnitsTable::qAngularVelocity, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    // Enabling and hiding controls has to wait until the base has opened the page, while Init
    // above supplies the values and bindings it opens with.
    m_fan.AfterInit();
    UpdateControls();
    return true;
}

void CPropPanelFanHubLayout::LoadFromModel()
{
    m_fan.RefreshLabels();
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelFanHubLayout::DoDataExchange(CDataExchange& dx)
{
    // Marks the load, so that showing the velocity does not make OnVelocityChanged write area
    // times velocity over the flow rate. When saving, the flag stays false.
    m_fan.SetLoading(!dx.m_bSaveAndValidate);
    m_fan.Exchange(dx);
    DDX_UnitValue(dx, kAngularVelocity, m_angularVelocity, m_pUnitsTable, CUnitsTable::qAngularVelocity);
    DDX_Number(dx, kSlip, m_slipFactor);
    DDX_Number(dx, kSolar, m_solarAbsorptivity);
    m_fan.SetLoading(false);
    if (!dx.m_bSaveAndValidate) {
        // Outlet changes were ignored during the load, so the factor is set now. SetOutletArea
        // touches only the velocity shown and leaves the flow rate just loaded alone.
        m_fan.SetOutletArea(m_area());
        UpdateControls();
    }
}

bool CPropPanelFanHubLayout::Validate()
{
    if (!m_fan.Validate())
        return false;
    // Slip and solar absorptivity are checked only while they apply, so a stale value in a
    // disabled field cannot block the dialog.
    if (m_bSwirlAllowed &&
        !CheckValueInRange(m_slipFactor, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kSlip))
        return false;
    return !m_fan.Solar() ||
           CheckValueBetween(m_solarAbsorptivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this, kSolar);
}

void CPropPanelFanHubLayout::ApplyToFanProps(CProps_FAN& fan) const
{
    m_fan.Apply(fan);
    fan.SetSwirl(m_angularVelocity);
    fan.SetSlipFactor(m_slipFactor);
    fan.SetSolarAbsorptivity(m_solarAbsorptivity);
}

// Slip factor and solar absorptivity are not taken from the library fan; the page keeps its own.
void CPropPanelFanHubLayout::TakeLibraryFan(const CProps_FAN& fan)
{
    m_fan.TakeFlowOf(fan);
    m_angularVelocity = fan.GetSwirl();
}

bool CPropPanelFanHubLayout::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // When an edit reports that its dependence changed, the enabled states are worked out again
    // and the message ends here. Other messages go on to the base.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        UpdateControls();
        return true;
    }
    return CParametricPage::OnDlgMessage(message, wParam, lParam);
}

void CPropPanelFanHubLayout::OnModeClicked()
{
    // The velocity the flow rate gives is where a switch to velocity mode starts from.
    double shown = 0;
    // Read before the mode changes, since OnModeClicked hides this field and shows the editable
    // one in its place.
    const bool readable = GetDlgItemUnitValue(this, CFanFlowFields::kComputedVelocity, &shown, m_pUnitsTable,
                                              CUnitsTable::qVelocity, false);
    if (!m_fan.OnModeClicked())
        return;
    // Starting from the computed velocity keeps the flow unchanged. With an outlet of 0.01 and a
    // flow rate of 0.02 the field shows 2, and 0.01 x 2 gives 0.02 again. If the computed velocity
    // cannot be read, the velocity field keeps its text.
    if (m_fan.Values().mode == 1 && readable)
        SetDlgItemUnitValue(this, CFanFlowFields::kVelocity, shown, m_pUnitsTable, CUnitsTable::qVelocity);
    UpdateControls();
}

void CPropPanelFanHubLayout::OnVelocityChanged()
{
    m_fan.OnOutletChanged(m_area());
}

void CPropPanelFanHubLayout::UpdateControls()
{
    // The box is copied into the shared values before they are used, so the shared controls and
    // this page's own act on the same state. Without the box the earlier state stays.
    if (auto* box = GetDlgItemAs<QAbstractButton>(CFanFlowFields::kFailed))
        m_fan.Values().failed = box->isChecked() ? 1 : 0;
    m_fan.UpdateControls();
    const bool failed = m_fan.Values().failed != 0;
    EnableDlgItem(this, kSolar, m_fan.Solar() && !failed);
    EnableDlgItem(this, kSolarLabel, m_fan.Solar() && !failed);
    // Angular velocity and slip belong to a fan blowing along its axis.
    const TPoint3d direction = m_pFan ? m_pFan->GetFlowDirection() : TPoint3d{0, 0, 1};
    // The directions (0, 0, 1) and (0, 0, -1) both pass; (1, 0, 0) does not, and then the angular
    // velocity field is set to 0 and both inputs are disabled. Validate relies on this flag as
    // well.
    m_bSwirlAllowed = direction.x == 0 && direction.y == 0;
    if (!m_bSwirlAllowed)
        SetDlgItemText(kAngularVelocity, QStringLiteral("0"));
    for (int id : {kAngularVelocityLabel, kAngularVelocity, kSlipLabel, kSlip})
        EnableDlgItem(this, id, m_bSwirlAllowed && !failed);
}

// ---- Shroud page ---------------------------------------------------------------------------------

CPropPanelFanHubShroud::CPropPanelFanHubShroud()
{
    // Each handler passes a reference to its own member, so OnMaterial serves both buttons and
    // puts the chosen conductivity where it belongs.
    MapCommand(kHubMaterial, [this] { OnMaterial(m_hubConductivity); });
    MapCommand(kShroudMaterial, [this] { OnMaterial(m_shroudConductivity); });
}

void CPropPanelFanHubShroud::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kShroudDepthLabel, QStringLiteral("&Shroud Depth (%s)"));
    b.Edit(kShroudDepth);
    b.Label(kShroudConductivityLabel, QStringLiteral("&Thermal Conductivity (%s)"));
    b.Edit(kShroudConductivity);
    b.Skip();
    b.Button(kShroudMaterial, QStringLiteral("Material..."));
    b.EndGrid();
    b.BeginGroup(kHubGroup, QStringLiteral("Hub"));
    b.BeginGrid(2);
    b.Label(kHubDiameterLabel, QStringLiteral("&Hub Diameter (%s)"));
    b.Edit(kHubDiameter);
    b.Label(kHubConductivityLabel, QStringLiteral("Thermal &Conductivity (%s)"));
    b.Edit(kHubConductivity);
    b.Skip();
    b.Button(kHubMaterial, QStringLiteral("Material..."));
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
}

void CPropPanelFanHubShroud::Load(const CFanHubShroudLayout& layout)
{
    m_sizeX = layout.size.x;
    m_sizeY = layout.size.y;
    m_hubDiameter = layout.hubDiameter;
    m_hubConductivity = PlateConductivityOf(layout.hubProps.Get());
    m_shroudDepth = layout.shroudDepth;
    m_shroudConductivity = PlateConductivityOf(layout.shroudProps.Get());
}

// The face size is written only after a library pick. Otherwise the layout keeps its own, which
// the views may have resized. Hub and shroud values are always written.
void CPropPanelFanHubShroud::ApplyToLayout(CFanHubShroudLayout& layout) const
{
    if (m_bSizePicked)
        layout.size = {m_sizeX, m_sizeY};
    layout.hubDiameter = m_hubDiameter;
    SetPlateConductivity(layout.hubProps.Get(), m_hubConductivity);
    layout.shroudDepth = m_shroudDepth;
    SetPlateConductivity(layout.shroudProps.Get(), m_shroudConductivity);
}

// The rectangular face less the hub's disc: a face of 0.1 x 0.1 with a hub of 0.04 leaves 0.01 -
// 3.1416 x 0.02 x 0.02, about 0.00874. Validate limits the hub to the shorter side, so on a face
// with a size the area stays positive.
double CPropPanelFanHubShroud::OutletArea() const
{
    const double r = m_hubDiameter / 2;
    return m_sizeX * m_sizeY - std::numbers::pi * r * r;
}

bool CPropPanelFanHubShroud::OnInitDialog()
{
    const std::pair<int, int> labels[] = {{kHubDiameterLabel, kShroudLength},
                                          {kShroudDepthLabel, kShroudLength},
                                          {kHubConductivityLabel, kShroudConductivityQuantity},
                                          {kShroudConductivityLabel, kShroudConductivityQuantity}};
    // The array above must hold an entry for each element of m_labels, because the loop runs to
    // that size.
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    // The hub comes from a library fan only; its fields show when a check refuses one.
    for (int id : {kHubGroup, kHubDiameter, kHubDiameterLabel, kHubConductivity, kHubConductivityLabel, kHubMaterial})
        ShowDlgItem(this, id, false);
    return true;
}

void CPropPanelFanHubShroud::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelFanHubShroud::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kHubDiameter, m_hubDiameter, m_pUnitsTable, kShroudLength);
    DDX_UnitValue(dx, kShroudDepth, m_shroudDepth, m_pUnitsTable, kShroudLength);
    DDX_UnitValue(dx, kHubConductivity, m_hubConductivity, m_pUnitsTable, kShroudConductivityQuantity);
    DDX_UnitValue(dx, kShroudConductivity, m_shroudConductivity, m_pUnitsTable, kShroudConductivityQuantity);
}

bool CPropPanelFanHubShroud::Validate()
{
    // The checks stop at the first failure, so one field is reported at a time. The hub is finally
    // held against the shorter side of the face: on a face of 0.08 x 0.1 it may be at most 0.08.
    return ValidateGreaterOrEqual(m_hubConductivity, 0.0, m_pUnitsTable, kShroudConductivityQuantity, this, kHubConductivity) &&
           ValidateGreaterOrEqual(m_shroudConductivity, 0.0, m_pUnitsTable, kShroudConductivityQuantity, this,
                                  kShroudConductivity) &&
           ValidateGreaterOrEqual(m_hubDiameter, 0.0, m_pUnitsTable, kShroudLength, this, kHubDiameter) &&
           ValidateGreaterOrEqual(m_shroudDepth, 0.0, m_pUnitsTable, kShroudLength, this, kShroudDepth) &&
           ValidateLessOrEqual(m_hubDiameter, std::min(m_sizeX, m_sizeY), m_pUnitsTable, kShroudLength, this,
                               kHubDiameter);
}

void CPropPanelFanHubShroud::OnMaterial(double& conductivity)
{
    // The typed values are saved and checked before the material choice, because the
    // UpdateData(false) after it rewrites the whole page from the members and would otherwise
    // discard them.
    if (UpdateData(true) && Validate() && SelectSolidConductivity(this, conductivity))
        UpdateData(false);
}

// ---- Dialog --------------------------------------------------------------------------------------

CFanHubShroudDlg::CFanHubShroudDlg(CFanHubShroudObj* fan, CFernixDoc* doc, QWidget* parent)
    : CParametricPagedDlg(kTemplateId, fan, doc, parent, kTabs, kPlaceholder, s_fanPage),
      m_layoutPanel([this] { return m_shroudPanel.OutletArea(); })
{
    setWindowTitle(QStringLiteral("Axial Fan"));
    AddPage(1452, CPropPanelFanHubLayout::kTemplateId, &m_layoutPanel);
    AddPage(1473, CPropPanelFanHubShroud::kTemplateId, &m_shroudPanel);
    MapCommand(kReverse, [this] { OnReverse(); });
    MapCommand(kLibrary, [this] { OnLibrary(); });
}

void CFanHubShroudDlg::BuildTemplate(CDlgBuilder& b)
{
    BuildPagesArea(b);
    BuildButtons(b, {{kReverse, "&Reverse"}, {kLibrary, "&Library"}});
}

bool CFanHubShroudDlg::OnInitDialog()
{
    const auto* layout = WorkingLayoutAs<CFanHubShroudLayout>();
    const auto* fan = layout ? dynamic_cast<const CProps_FAN*>(layout->fanProps.Get()) : nullptr;
    // A layout that is missing or whose properties are not a CProps_FAN has nothing to show, so
    // the dialog does not open.
    if (!fan)
        return false;
    // Both pages are filled before the base opens the dialog, since the layout page computes its
    // outlet area from the shroud page's members as it opens.
    m_shroudPanel.Load(*layout);
    m_layoutPanel.Load(*fan, GetDocument());
    return CParametricPagedDlg::OnInitDialog();
}

void CFanHubShroudDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CFanHubShroudLayout>();
    auto* fan = layout ? dynamic_cast<CProps_FAN*>(layout->fanProps.Get()) : nullptr;
    if (!fan)
        return;
    m_layoutPanel.ApplyToFanProps(*fan);
    // The reversal is carried out once and the flag cleared, so applying again does not turn the
    // fan back. A z of 1 becomes -1, while x and y stay.
    if (m_bReverse) {
        TPoint3d direction = fan->GetFlowDirection();
        direction.z = -direction.z;
        fan->SetFlowDirection(direction);
        m_bReverse = false;
    }
    m_shroudPanel.ApplyToLayout(*layout);
    // Cleared after ApplyToLayout, which needs it to write the picked size, and before the
    // rebuild, so a resize hint raised by it takes the size from the layout again.
    m_shroudPanel.m_bSizePicked = false;
    RebuildObject();
    // The outlet may have changed with the size or hub diameter, so the velocity shown, or in
    // velocity mode the flow rate, is brought up to date.
    m_layoutPanel.OnVelocityChanged();
}

void CFanHubShroudDlg::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    CParametricPagedDlg::OnDocUpdate(sender, hintLow, hintHigh, object);
    // The destroyed test comes after the base call because handling the update there may have
    // closed the dialog, and its controls must not be touched then.
    if (!(hintLow & kHintMovedResized) || IsWindowDestroyed())
        return;
    // A resize in the views reaches the layout: the outlet and the velocity shown follow it.
    if (const auto* layout = WorkingLayoutAs<CFanHubShroudLayout>(); layout && !m_shroudPanel.m_bSizePicked) {
        m_shroudPanel.m_sizeX = layout->size.x;
        m_shroudPanel.m_sizeY = layout->size.y;
    }
    m_layoutPanel.OnVelocityChanged();
}

void CFanHubShroudDlg::OnReverse()
{
    // Only notes the wish; the direction turns in ApplyToModel. Pressing the button twice before
    // that cancels out.
    m_bReverse = !m_bReverse;
}

void CFanHubShroudDlg::UpdateControls()
{
    m_layoutPanel.UpdateControls();
}

void CFanHubShroudDlg::OnLibrary()
{
    PickFromLibrary(QStringLiteral("Fans.hdb"), RUNTIME_CLASS(CFanHubShroudObj), RUNTIME_CLASS(CFanHubShroudLayout),
                    [this](CParametricObj& picked) {
                        // The cast relies on the layout class passed to PickFromLibrary above
                        // matching the picked object's layout.
                        const auto& from = static_cast<const CFanHubShroudLayout&>(*picked.GetLayout());
                        if (const auto* fan = dynamic_cast<const CProps_FAN*>(from.fanProps.Get()))
                            m_layoutPanel.TakeLibraryFan(*fan);
                        // Dimensions are taken even if the picked layout has no CProps_FAN; the
                        // conductivities and the flow direction stay as they were.
                        m_shroudPanel.m_hubDiameter = from.hubDiameter;
                        m_shroudPanel.m_shroudDepth = from.shroudDepth;
                        // The face's own size: a hub wider than the face would widen the box.
                        m_shroudPanel.m_sizeX = from.size.x;
                        m_shroudPanel.m_sizeY = from.size.y;
                        // Tells ApplyToLayout to write the size and OnDocUpdate not to replace it
                        // in the meantime.
                        m_shroudPanel.m_bSizePicked = true;
                        m_name = picked.GetName();
                    });
}
