/*
 * Edits a ventilation duct: its flow, given as a rate or a velocity, its direction and the outside
 * temperature. Direction is the subtle part. The model keeps a z component in the duct's own axes,
 * while the dialog offers outlet or inlet, and TakeSigns finds the two signs that translate
 * between them. OnInitDialog and ApplyToModel use the same signs, so an unchanged choice is stored
 * with the direction it was read with. The flow mode decides which of the two flow fields is open
 * and validated.
 */
#include "dialogs/kinds/PropDlgEFN_DC.h"

#include "dialogs/kinds/PropDlgFANx.h"
#include "platform/StringIds.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

#include <cmath>

CPropDlgEFN_DC::CPropDlgEFN_DC(CProps_EFN* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    m_flowRateEdit.Bind(this, kFlowRate, kFlowCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, false);
    CPropDlgFANx::EnableFanCurve(m_flowRateEdit);
    AddCmdTarget(&m_flowRateEdit);
    MapCommand(kFlowRateMode, [this] { OnFlowModeClicked(); });
    MapCommand(kVelocityMode, [this] { OnFlowModeClicked(); });
    TakeSigns();
}

// Finds which side of the enclosure holds the duct and whether the duct's z axis is reversed
// against the root of the tree. On an early return both signs keep their initial values.
void CPropDlgEFN_DC::TakeSigns()
{
    // Without a room side to stand on, the duct's own axes are the room's.
    CNodeObj* comp = GetComponent();
    CGroupObj* side = comp ? comp->GetParent() : nullptr;
    CESideObj* roomSide = side ? side->AsESideObj() : nullptr;
    auto* enclosure = roomSide ? dynamic_cast<CEnclosureObj*>(roomSide->GetParent()) : nullptr;
    if (!enclosure)
        return;
    // Runs through the six sides as three pairs. Index 4 is the first side of the last pair and
    // gives -1, index 5 is its partner and gives 1.
    for (int index = 0; index < 6; ++index)
        if (enclosure->GetSide(index / 2, index % 2) == roomSide)
            m_nSideSign = index % 2 == 1 ? 1 : -1;
    const CNodeObj* root = comp;
    while (root->GetParent())
        root = root->GetParent();
    NodeFrame frame;
    if (GetNodeFrameInAncestor(frame, comp, root))
        m_nAxisSign = frame.map.sign[2] < 0 ? -1 : 1;
}

void CPropDlgEFN_DC::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Ventilation Duct"));
    b.BeginGroup(11361, QStringLiteral("Flow"));
    CPropDlgFANx::BuildFlowLines(b);
    // Closes the grid that BuildFlowLines leaves open, so the direction buttons can sit in a row
    // of their own.
    b.EndGrid();
    b.BeginRow();
    // Starts a new radio group, separate from the flow mode buttons. Being first makes the outlet
    // 0 and the inlet 1 in m_nDirection.
    b.Radio(kOutlet, QStringLiteral("&Outlet"), ERadio::kFirstInGroup);
    b.Radio(kInlet, QStringLiteral("&Inlet"));
    b.Stretch();
    b.EndRow();
    b.EndGroup();
    b.BeginGrid(2);
    COutsideTemperatureEdit::BuildLine(b);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgEFN_DC::OnInitDialog()
{
    if (!m_pProps)
        return false;
    m_flowRateLabel.Attach(this, kFlowRateLabel, CUnitsTable::qVolumetricFlowRate, m_pUnitsTable, this);
    m_velocityLabel.Attach(this, kVelocityLabel, CUnitsTable::qVelocity, m_pUnitsTable, this);
    // A positive product means outlet. On a side of sign -1 with an unreversed axis, a stored z of
    // -1 gives 1 and so opens as an outlet. A z of 0 opens as an inlet.
    m_nDirection = m_nSideSign * m_pProps->GetFlowDirection().z * m_nAxisSign > 0 ? 0 : 1;
    m_dVelocity = m_pProps->GetVelocity();
    // A stored flow mode outside the two opens on the flow rate, and OK stores what was shown.
    m_nFlowMode = m_pProps->GetFlowSpec() == CProps_FANx::kVelocity ? 1 : 0;
    auto* comp = dynamic_cast<CCompObj*>(GetComponent());
    // The surface area counts both faces, so half of it carries the flow. A surface of 0.08 leaves
    // a face of 0.04 and a factor of 25, turning a flow rate of 0.1 into a velocity of 2.5.
    // Without a shape the face counts as 1.
    const double face = comp && comp->GetShape() ? comp->GetShape()->GetSurfaceArea() / 2.0 : 1.0;
    // A face of area 0 gives no factor: the velocity stays empty.
    m_flowRateEdit.BindBuddy(kComputedVelocity, IDS_COLUMN_VELOCITY, CUnitsTable::qVelocity, 1.0 / face, true);
    m_flowRateEdit.SetAltitudeOptions(true, m_pProps->GetDensityRatio(), m_pProps->IsDensityCorrected());
    m_flowRateEdit.GetPlainValue().Assign(m_pProps->GetFlowRate());
    m_flowRateEdit.BuildCommandMap();
    m_temperature.Attach(this, this, m_pProps->GetAmbientTemperature(), GetSwitches().transient);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // Run by hand once the fields are set up, so that the computed velocity matches the loaded
    // flow rate before anything is typed.
    m_flowRateEdit.OnEditChange();
    ShowMode();
    return true;
}

void CPropDlgEFN_DC::LoadFromModel()
{
    RefreshUnitTexts();
    m_temperature.RefreshUnitText();
}

void CPropDlgEFN_DC::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kFlowRateMode, m_nFlowMode);
    DDX_Radio(dx, kOutlet, m_nDirection);
    DDX_DependentProp(dx, m_flowRateEdit);
    DDX_UnitValue(dx, kVelocity, m_dVelocity, m_pUnitsTable, CUnitsTable::qVelocity);
    m_temperature.Exchange(dx);
}

bool CPropDlgEFN_DC::Validate()
{
    // Only the quantity of the selected mode is tested. A flow rate is judged by its lowest value,
    // so one that varies is refused if it drops below 0 at some point. The temperature is looked
    // at only once the flow has passed.
    const bool flowOk =
        m_nFlowMode == 1
            ? ValidateGreaterOrEqual(m_dVelocity, 0.0, m_pUnitsTable, CUnitsTable::qVelocity, this, kVelocity)
            : ValidateGreaterOrEqual(m_flowRateEdit.GetCurrent().GetMinValue(), 0.0, m_pUnitsTable,
                                     CUnitsTable::qVolumetricFlowRate, this, kFlowRate);
    return flowOk && m_temperature.Validate();
}

void CPropDlgEFN_DC::ApplyToModel()
{
    CProps_EFN& p = *m_pProps;
    p.GetFlowRate().Assign(m_flowRateEdit.GetCurrent());
    // Reverses the translation made in OnInitDialog. An outlet on a side of sign -1 with an
    // unreversed axis is stored as z = -1. Since both signs are 1 or -1, multiplying by them again
    // on opening restores the choice.
    p.SetFlowDirection(TPoint3d{0.0, 0.0, double((m_nDirection == 1 ? -1 : 1) * m_nSideSign * m_nAxisSign)});
    p.GetAmbientTemperature().Assign(m_temperature.GetValue());
    p.SetFlowSpec(m_nFlowMode == 1 ? CProps_FANx::kVelocity : CProps_FANx::kFlowRate);
    // Stored in either mode, like the flow rate above, so the quantity not in use is kept for a
    // later change of mode.
    p.SetVelocity(m_dVelocity);
    p.SetDensityCorrected(m_flowRateEdit.IsAdjusted());
}

// Serves both mode buttons, and clicking the one already selected does nothing. No exchange is
// run, so text in the fields stays as typed.
void CPropDlgEFN_DC::OnFlowModeClicked()
{
    auto* velocityMode = GetDlgItemAs<QAbstractButton>(kVelocityMode);
    const int mode = velocityMode && velocityMode->isChecked() ? 1 : 0;
    if (mode == m_nFlowMode)
        return;
    m_nFlowMode = mode;
    ShowMode();
}

void CPropDlgEFN_DC::ShowMode()
{
    const bool rate = m_nFlowMode == 0;
    // The computed and the typed velocity take turns being visible. In flow rate mode the computed
    // one is shown but disabled below, which makes it a display that follows the rate.
    ShowDlgItem(this, kComputedVelocity, rate);
    ShowDlgItem(this, kVelocity, !rate);
    m_flowRateEdit.Enable(rate, true);
    EnableDlgItem(this, kFlowRateLabel, rate);
    EnableDlgItem(this, kComputedVelocity, !rate);
    EnableDlgItem(this, kVelocityLabel, !rate);
    EnableDlgItem(this, kVelocity, !rate);
}
