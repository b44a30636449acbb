/*
 * Edits the thermal condition and the surface values of a wall patch. A combo picks one of four
 * conditions, and each has a panel over a shared placeholder; m_nCondition is the combo entry, not
 * the stored code, and is translated on the way in and out. OnInitDialog fills the panels from the
 * properties before creating them, then shows the chosen one. All four panels are exchanged,
 * validated and stored, not only the visible one, so values entered under one condition survive a
 * switch to another.
 */
#include "dialogs/kinds/PropDlgEWP.h"

#include "dialogs/kinds/PropPanelHeatFlux.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_EWP.h"
#include "model/tree/NodeObj.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

namespace {

// Combo entry -> stored condition.
constexpr int kConditionOfItem[] = {CProps_EWP::kSpecifiedTemperature, CProps_EWP::kSpecifiedHeatFlux,
                                    CProps_EWP::kSpecifiedPower, CProps_EWP::kHeatTransferCoefficient};

// Without a component the area is 1, so flux and power have the same number and the reciprocal
// taken in the constructor stays finite.
double PatchArea(const CNodeObj* component)
{
    if (!component)
        return 1.0;
    const TPoint3d size = component->GetSize();
    return size.x * size.y;
}

} // namespace

// m_dArea is declared before the panels in the class, so it is already set when they are built
// from it; moving its declaration below them would hand them an uninitialised value. The flux
// panel gets the area and the power panel its reciprocal: a patch of 2 by 3 gives 6 and 1/6.
CPropDlgEWP::CPropDlgEWP(CProps_EWP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props), m_dArea(PatchArea(component)),
      m_pTemperature(std::make_unique<CPropPanelTemperature>(GetDocument())),
      m_pHeatFlux(std::make_unique<CPropPanelHeatFlux>(GetDocument(), m_dArea)),
      m_pHeatTransfer(std::make_unique<CPropPanelHeatTransferEWP>(GetDocument())),
      // An area of 0 gives no flux: the power panel's buddy stays empty.
      m_pPower(std::make_unique<CPropPanelHeatPower>(GetDocument(), 1.0 / m_dArea))
{
    MapNotify(kCondition, CBN_SELCHANGE, [this] { OnConditionChanged(); });
}

CPropDlgEWP::~CPropDlgEWP() = default;

// The bounds check matters because a combo with nothing selected has the index -1; that is stored
// as a specified temperature.
int CPropDlgEWP::ConditionOfIndex(int index)
{
    return index >= 0 && index < 4 ? kConditionOfItem[index] : CProps_EWP::kSpecifiedTemperature;
}

// The search runs over the same table that ConditionOfIndex reads, so the two stay inverse to each
// other as long as each condition appears there once.
int CPropDlgEWP::IndexOfCondition(int condition)
{
    for (int item = 0; item < 4; ++item)
        if (kConditionOfItem[item] == condition)
            return item;
    return -1;
}

void CPropDlgEWP::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Enclosure Wall Patch"));
    QComboBox* condition = b.DropList(kCondition);
    // These texts must keep the order of kConditionOfItem and EConditionItem, as only the index
    // links them.
    condition->addItems({QStringLiteral("Specified Temperature"), QStringLiteral("Specified Heat Flux"),
                         QStringLiteral("Specified Power"), QStringLiteral("Heat Transfer Coefficient")});
    b.Placeholder(kPlaceholder);
    b.BeginGrid(2);
    b.Label(kEmissivityLabel, QStringLiteral("E&missivity"));
    b.Edit(kEmissivityEdit);
    b.Label(kSolarLabel, QStringLiteral("&Solar Absorptivity"));
    b.Edit(kSolarEdit);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgEWP::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    CProps_EWP& p = *m_pProps;
    // A stored condition outside the list opens on its first entry, and OK stores what was shown.
    m_nCondition = IndexOfCondition(p.GetPatchType());
    if (m_nCondition < 0)
        m_nCondition = kItemTemperature;
    m_dEmissivity = p.GetEmissivity();
    m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    // The panels hold their own copies of the values, so editing leaves the properties alone until
    // ApplyToModel.
    m_pHeatTransfer->m_dCoefficient = p.GetHeatTransferCoefficient();
    m_pHeatTransfer->m_nUseGlobalAmbient = p.FollowsAmbient() ? 1 : 0;
    m_pHeatTransfer->GetAmbientEdit().GetPlainValue().Assign(p.GetAmbientTemperature());
    m_pTemperature->GetTemperatureEdit().GetPlainValue().Assign(p.GetSpecifiedTemperature());
    m_pHeatFlux->GetValueEdit().GetPlainValue().Assign(p.GetHeatFlux());
    m_pPower->GetValueEdit().GetPlainValue().Assign(p.GetPower());
    m_pPower->CreateAtPlaceholder(CPropPanelHeatPower::kTemplateId, kPlaceholder, this, false);
    m_pHeatTransfer->CreateAtPlaceholder(CPropPanelHeatTransferEWP::kTemplateId, kPlaceholder, this, false);
    m_pHeatFlux->CreateAtPlaceholder(CPropPanelHeatFlux::kTemplateId, kPlaceholder, this, false);
    m_pTemperature->CreateAtPlaceholder(CPropPanelTemperature::kTemplateId, kPlaceholder, this, false);
    SetKindCaption();
    // The patch radiates whenever radiation is on: its flag is always set.
    RememberRadiation(1, m_dEmissivity);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ShowConditionPanel();
    // The surface fields are greyed out when the model does not calculate radiation or solar
    // heating, but their values are still exchanged and stored, so an unused value is kept.
    EnableDlgItem(this, kEmissivityLabel, s.radiation);
    EnableDlgItem(this, kEmissivityEdit, s.radiation);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    AlignTemperatureField();
    return true;
}

// Lines up two fields that sit in different layouts by widening one of their labels. If the
// emissivity field starts at x = 120 and the temperature field at 100, dx is 20 and the panel's
// label grows by 20; a negative dx widens the dialog's own label instead.
void CPropDlgEWP::AlignTemperatureField()
{
    QWidget* emissivity = GetDlgItem(kEmissivityEdit);
    QWidget* field = m_pTemperature->GetDlgItem(CPropPanelTemperature::kTemperature);
    auto* panelLabel = m_pTemperature->GetDlgItemAs<QLabel>(CPropPanelTemperature::kLabel);
    auto* ownLabel = GetDlgItemAs<QLabel>(kEmissivityLabel);
    if (!emissivity || !field || !panelLabel || !ownLabel || !layout())
        return;
    // Both label columns start from their natural width, then the narrower one widens by the
    // difference, so the two fields share one left edge.
    panelLabel->setMinimumWidth(0);
    // The reset lets the labels shrink again; without it, widths set for an earlier, longer unit
    // name would stay.
    ownLabel->setMinimumWidth(0);
    for (int pass = 0; pass < 2; ++pass) {
        // Both layouts are activated first so that the positions compared below reflect the
        // current label widths. The second pass measures again after the first correction and
        // makes up what is still missing.
        layout()->activate();
        m_pTemperature->layout()->activate();
        const int dx = emissivity->mapTo(this, QPoint()).x() - field->mapTo(this, QPoint()).x();
        if (dx == 0)
            return;
        QLabel* narrower = dx > 0 ? panelLabel : ownLabel;
        narrower->setMinimumWidth(narrower->width() + std::abs(dx));
    }
}

void CPropDlgEWP::LoadFromModel()
{
    RefreshUnitTexts();
    // The casts give the list one element type, since the four panels are of different classes.
    for (CDlgPanelBase* panel : {static_cast<CDlgPanelBase*>(m_pTemperature.get()),
                                 static_cast<CDlgPanelBase*>(m_pHeatFlux.get()),
                                 static_cast<CDlgPanelBase*>(m_pHeatTransfer.get()),
                                 static_cast<CDlgPanelBase*>(m_pPower.get())})
        panel->LoadFromModel();
    // The test skips the alignment while the temperature panel has no field yet.
    if (m_pTemperature->GetDlgItem(CPropPanelTemperature::kTemperature))
        AlignTemperatureField(); // a unit's name may have changed the label's width
}

void CPropDlgEWP::DoDataExchange(CDataExchange& dx)
{
    // The panels go first and the dialog's own fields after them. The combo's index reaches
    // m_nCondition only through this exchange or through RevealPanel and the undo step of
    // OnConditionChanged.
    DDX_ChildDialog(dx, *m_pPower);
    DDX_ChildDialog(dx, *m_pHeatTransfer);
    DDX_ChildDialog(dx, *m_pHeatFlux);
    DDX_ChildDialog(dx, *m_pTemperature);
    DDX_CBIndex(dx, kCondition, m_nCondition);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
}

bool CPropDlgEWP::Validate()
{
    // The patch has no emissivity switch: where radiation is on, its emissivity counts.
    return ValidateEmissivityAndSolar(*this, GetSwitches(), 1, m_dEmissivity, m_dSolarAbsorptivity) &&
           m_pHeatTransfer->Validate() && m_pHeatFlux->Validate() && m_pTemperature->Validate() &&
           m_pPower->Validate();
}

void CPropDlgEWP::ApplyToModel()
{
    CProps_EWP& p = *m_pProps;
    // The combo entry is turned back into its stored code here; storing m_nCondition directly
    // would save the wrong condition wherever the two numberings differ.
    p.SetPatchType(ConditionOfIndex(m_nCondition));
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
    p.SetHeatTransferCoefficient(m_pHeatTransfer->m_dCoefficient);
    p.SetFollowsAmbient(m_pHeatTransfer->m_nUseGlobalAmbient != 0);
    p.GetHeatFlux().Assign(m_pHeatFlux->GetValueEdit().GetPlainValue());
    p.GetPower().Assign(m_pPower->GetValueEdit().GetPlainValue());
    p.GetAmbientTemperature().Assign(m_pHeatTransfer->GetAmbientEdit().GetPlainValue());
    p.GetSpecifiedTemperature().Assign(m_pTemperature->GetTemperatureEdit().GetPlainValue());
}

// Reports the flag as 1 in every case, matching what OnInitDialog remembers and what Validate
// passes.
bool CPropDlgEWP::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = 1;
    emissivity = m_dEmissivity;
    return true;
}

CDlgPanelBase* CPropDlgEWP::PanelOfItem(int item) const
{
    switch (item) {
    case kItemTemperature:
        return m_pTemperature.get();
    case kItemHeatFlux:
        return m_pHeatFlux.get();
    case kItemPower:
        return m_pPower.get();
    case kItemHeatTransfer:
        return m_pHeatTransfer.get();
    default:
        return nullptr;
    }
}

void CPropDlgEWP::ShowConditionPanel()
{
    // The loop stays within the four entries, for which PanelOfItem returns a panel; its null
    // result for other values would be dereferenced here.
    for (int item = kItemTemperature; item <= kItemHeatTransfer; ++item)
        PanelOfItem(item)->setVisible(item == m_nCondition);
    GrowToContents();
}

// Brings up the condition that owns the given panel, by moving m_nCondition and the combo
// together. This is needed because Validate also checks hidden panels, and a refused value may lie
// on one of them. A panel that is not one of the four changes nothing.
void CPropDlgEWP::RevealPanel(CDlgPanelBase& panel)
{
    for (int item = kItemTemperature; item <= kItemHeatTransfer; ++item) {
        if (PanelOfItem(item) != &panel)
            continue;
        m_nCondition = item;
        MarkPanelRevealed();
        if (auto* combo = GetDlgItemAs<QComboBox>(kCondition))
            combo->setCurrentIndex(item);
        ShowConditionPanel();
    }
}

void CPropDlgEWP::OnConditionChanged()
{
    // The old entry is kept before the change is tried, because the exchange overwrites
    // m_nCondition with the combo's new index. The callback restores both the member and the
    // combo, and the panel shown afterwards follows whichever entry m_nCondition ends on.
    const int previous = m_nCondition;
    (void)AcceptModeChange([&] {
        m_nCondition = previous;
        if (auto* combo = GetDlgItemAs<QComboBox>(kCondition))
            combo->setCurrentIndex(previous);
    });
    ShowConditionPanel();
}
