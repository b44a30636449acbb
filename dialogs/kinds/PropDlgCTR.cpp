/*
 * Edits a contact resistance through four panels that share one placeholder, one for each way of
 * modelling it. m_nMode is the single index that ties together the radio buttons, kModeIds,
 * m_panels and the model's contact constants. All four panels are exchanged and validated at all
 * times, and only their visibility changes. When the way changes, Convert turns the old panel's
 * values into one equivalent conductivity and expresses that in the new panel's terms.
 */
#include "dialogs/kinds/PropDlgCTR.h"

#include "dialogs/kinds/PropPanelCTR.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_CTR.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"

#include <QtWidgets/QAbstractButton>

#include <cmath>

namespace {

// Indexed by m_nMode, so the order must be that of the contact constants used to fill m_panels,
// and of the radio buttons in BuildTemplate.
constexpr int kModeIds[] = {CPropDlgCTR::kLeads, CPropDlgCTR::kInterface, CPropDlgCTR::kResistance,
                            CPropDlgCTR::kAirGap};

} // namespace

CPropDlgCTR::CPropDlgCTR(CProps_CTR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    m_panels[CProps_CTR::kContactLeads] = std::make_unique<CPropPanelCTR_Leads>(GetDocument());
    m_panels[CProps_CTR::kContactInterface] = std::make_unique<CPropPanelCTR_Interface>(GetDocument());
    m_panels[CProps_CTR::kContactResistivity] = std::make_unique<CPropPanelCTR_Res>(GetDocument());
    m_panels[CProps_CTR::kContactAirGap] = std::make_unique<CPropPanelCTR_Air>(GetDocument());
    for (int id : kModeIds)
        MapCommand(id, [this] { OnModeClicked(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
}

// Defined here, where CPropPanelCTR is a complete type. The header only declares that class, and a
// unique_ptr cannot delete an incomplete one.
CPropDlgCTR::~CPropDlgCTR() = default;

void CPropDlgCTR::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Contact Resistance"));
    b.BeginRow();
    b.BeginColumn();
    b.Radio(kLeads, QStringLiteral("&Leads/Pins/Balls"), ERadio::kFirstInGroup);
    b.Radio(kInterface, QStringLiteral("&Interface Material"));
    b.Radio(kResistance, QStringLiteral("&Specified Resistance"));
    b.Radio(kAirGap, QStringLiteral("&Air Gap"));
    b.EndColumn();
    b.Placeholder(kPlaceholder);
    b.EndRow();
    BuildMaterialRow(b);
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgCTR::OnInitDialog()
{
    if (!m_pProps)
        return false;
    SetKindCaption();
    // Matched to m_panels by position. A template out of order would give a panel the fields of
    // another way.
    static constexpr uint32_t kPanelTemplates[] = {CPropPanelCTR_Leads::kTemplateId,
                                                   CPropPanelCTR_Interface::kTemplateId,
                                                   CPropPanelCTR_Res::kTemplateId, CPropPanelCTR_Air::kTemplateId};
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->CreateAtPlaceholder(kPanelTemplates[i], kPlaceholder, this, false);
    // A stored model outside the list opens on the first way, and OK stores what was shown.
    m_nMode = m_pProps->GetContactModel();
    if (m_nMode < CProps_CTR::kContactLeads || m_nMode > CProps_CTR::kContactAirGap)
        m_nMode = CProps_CTR::kContactLeads;
    // Every panel gets the area and the resistivity, but the conductivity is set apart below,
    // since the model keeps one for the leads and another for the interface material.
    for (auto& panel : m_panels) {
        panel->m_dArea = m_pProps->GetLeadArea();
        panel->m_dResistivity = m_pProps->GetResistivity();
    }
    GetPanel(CProps_CTR::kContactLeads).m_dConductivity = m_pProps->GetLeadConductivity();
    GetPanel(CProps_CTR::kContactInterface).m_dConductivity = m_pProps->GetInterfaceConductivity();
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ShowMode();
    return true;
}

void CPropDlgCTR::LoadFromModel()
{
    RefreshUnitTexts();
    for (auto& panel : m_panels)
        panel->LoadFromModel();
}

void CPropDlgCTR::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kLeads, m_nMode);
    // Hidden panels take part as well, so values typed under a way that is no longer selected are
    // kept.
    for (auto& panel : m_panels)
        DDX_ChildDialog(dx, *panel);
}

bool CPropDlgCTR::Validate()
{
    // A hidden panel can refuse its value too. RevealPanel exists to bring such a panel to the
    // front.
    for (auto& panel : m_panels)
        if (!panel->Validate())
            return false;
    return true;
}

// Each value is taken from the panel that owns it, as the copies of area and resistivity in the
// other panels may be out of date. Values of the ways not selected are stored too, and the air gap
// has none of its own.
void CPropDlgCTR::ApplyToModel()
{
    CProps_CTR& p = *m_pProps;
    p.SetContactModel(m_nMode);
    p.SetLeadArea(GetPanel(CProps_CTR::kContactLeads).m_dArea);
    p.SetLeadConductivity(GetPanel(CProps_CTR::kContactLeads).m_dConductivity);
    p.SetInterfaceConductivity(GetPanel(CProps_CTR::kContactInterface).m_dConductivity);
    p.SetResistivity(GetPanel(CProps_CTR::kContactResistivity).m_dResistivity);
}

void CPropDlgCTR::ShowMode()
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setVisible(static_cast<int>(i) == m_nMode);
    if (m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kModeIds)))
        if (auto* radio = GetDlgItemAs<QAbstractButton>(kModeIds[m_nMode]))
            radio->setChecked(true);
    // Only these two ways have a conductivity that a material could supply. OnMaterial applies the
    // same test.
    EnableDlgItem(this, kMaterial,
                  m_nMode == CProps_CTR::kContactLeads || m_nMode == CProps_CTR::kContactInterface);
}

// Switches to the given panel without calling Convert, so what was typed there stays as it is. A
// panel that does not belong to this dialog changes nothing.
void CPropDlgCTR::RevealPanel(CDlgPanelBase& panel)
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i].get() == &panel) {
            m_nMode = static_cast<int>(i);
            MarkPanelRevealed();
            ShowMode();
        }
}

void CPropDlgCTR::OnModeClicked()
{
    const int previous = m_nMode;
    const int clicked = CheckedRadio(kModeIds, previous);
    if (clicked == previous)
        return;
    // A refused field shows its own way, converting nothing.
    if (!AcceptModeChange([&] { m_nMode = previous; })) {
        ShowMode();
        return;
    }
    m_nMode = clicked;
    Convert(previous, clicked);
    ShowMode();
}

double CPropDlgCTR::LayerArea() const
{
    // The dialog's own component; the document's current object only when there is none.
    const CNodeObj* node = GetComponent();
    if (!node && GetDocument())
        node = GetDocument()->GetCurrentNode();
    const CCompObj* comp = node ? node->AsCompObj() : nullptr;
    const CCompGeom* shape = comp ? comp->GetShape() : nullptr;
    if (!shape)
        return 0.0;
    // A flat layer's surface counts both its sides; the leads share one of them, as in the
    // solver's mixing of leads and fluid.
    return dynamic_cast<const CGeom_Rect*>(shape) ? shape->GetSurfaceArea() / 2.0 : shape->GetSurfaceArea();
}

// Falls back on the value of freshly made global settings when there is no document.
double CPropDlgCTR::AirConductivity() const
{
    const CGlobalSettings* g = GetDocument() ? GetDocument()->GetGlobalSettings() : nullptr;
    return g ? g->GetFluidConductivity() : CGlobalSettings().GetFluidConductivity();
}

double CPropDlgCTR::EquivalentConductivity(int mode) const
{
    const double kAir = AirConductivity();
    switch (mode) {
    case CProps_CTR::kContactLeads: {
        const CPropPanelCTR& leads = GetPanel(CProps_CTR::kContactLeads);
        // The area is 0 when no shape is found. The test below then treats the leads as filling
        // the layer, which also avoids a division by that 0.
        const double area = LayerArea();
        if (area <= leads.m_dArea)
            return leads.m_dConductivity;
        // Leads and air share the layer in proportion to area. With leads of 50 over area 2, a
        // layer area of 10 and air at 0.03, this gives 49.97 * 0.2 + 0.03 = 10.024.
        return (leads.m_dConductivity - kAir) * leads.m_dArea / area + kAir;
    }
    case CProps_CTR::kContactInterface:
        return GetPanel(CProps_CTR::kContactInterface).m_dConductivity;
    case CProps_CTR::kContactResistivity:
        // A thickness of 0.001 with a resistivity of 0.0001 gives 10. The thickness comes from the
        // model, as this dialog has no field for it.
        return m_pProps->GetThickness() / GetPanel(CProps_CTR::kContactResistivity).m_dResistivity;
    default:
        return kAir;
    }
}

void CPropDlgCTR::Convert(int from, int to)
{
    // The air gap has no value to receive. It can still be the source, giving the conductivity of
    // air.
    if (from == to || to == CProps_CTR::kContactAirGap)
        return;
    const double k = EquivalentConductivity(from);
    CPropPanelCTR& receiving = GetPanel(to);
    double* target = nullptr;
    double value = 0;
    switch (to) {
    case CProps_CTR::kContactLeads: {
        const double kAir = AirConductivity();
        const double area = LayerArea();
        target = &receiving.m_dConductivity;
        // Solves the area mixing of EquivalentConductivity for the leads: (10.024 - 0.03) * 10 / 2
        // + 0.03 brings back the 50 of the example there. A lead area of 0 under a larger layer
        // divides by zero and is caught by the finite test below.
        value = area <= receiving.m_dArea ? k : (k - kAir) * area / receiving.m_dArea + kAir;
        break;
    }
    case CProps_CTR::kContactInterface:
        target = &receiving.m_dConductivity;
        value = k;
        break;
    case CProps_CTR::kContactResistivity:
        target = &receiving.m_dResistivity;
        value = m_pProps->GetThickness() / k;
        break;
    default:
        return;
    }
    // A way that divides by a zero it accepts gives nothing to carry over: the value stays.
    if (!std::isfinite(value))
        return;
    *target = value;
    // Refreshes the receiving panel alone, since no other value has changed.
    receiving.UpdateData(false);
}

void CPropDlgCTR::OnMaterial()
{
    if (m_nMode != CProps_CTR::kContactLeads && m_nMode != CProps_CTR::kContactInterface)
        return;
    if (!UpdateData(true) || !Validate())
        return;
    CPropPanelCTR& panel = GetPanel(m_nMode);
    const double k = panel.m_dConductivity;
    // The panel has a single conductivity, so it is offered for all three axes, and only kx is
    // read back afterwards.
    TSolidValues solid{k, k, k, 0, 0};
    const bool chosen = SelectMaterials(solid, nullptr, nullptr, kConductivityMask);
    (void)UpdateData(true);
    if (!chosen)
        return;
    panel.m_dConductivity = solid.kx;
    UpdateData(false);
}
