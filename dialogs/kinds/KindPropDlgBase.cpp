/*
 * Gives the kind dialogs their shared behaviour: the project switches, the emissivity and solar
 * rules, the material choice, the caption, the window's growth and the focusing of refused fields.
 * The constructor reads the switches from the document, and the rules for enabling and checking
 * fields depend on them. A dialog that calls RememberRadiation and overrides GetRadiationValues
 * gets an update hint from EndEdit when a committed edit has changed those values.
 */
#include "dialogs/kinds/KindPropDlgBase.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/materials/MaterialObj.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

TKindDlgSwitches ReadKindDlgSwitches(const CFernixDoc* doc)
{
    TKindDlgSwitches s;
    const CGlobalSettings* g = doc ? doc->GetGlobalSettings() : nullptr;
    if (g) {
        // Dependent switches count only with their parent: a stored solar flag of 1 while heat
        // transfer is 0 gives solar false, and the advanced model counts only while radiation is
        // on.
        s.heatTransfer = g->m_bHeatTransfer != 0;
        s.radiation = g->m_bRadiation != 0;
        s.advancedRadiation = s.radiation && g->m_nRadiationModel == CGlobalSettings::kRadiationAdvanced;
        s.solar = s.heatTransfer && g->m_bSolar != 0;
    }
    s.transient = doc && doc->IsTransient();
    return s;
}

int ShownEmissivityEnabled(const TKindDlgSwitches& switches, bool storedFlag)
{
    // Outside the advanced model the answer is 1 even for a stored false; only the advanced model
    // lets the stored flag through.
    return !switches.advancedRadiation || storedFlag ? 1 : 0;
}

void ApplyEmissivityRule(CDialogBase& dialog, const TKindDlgSwitches& switches, int& emissivityEnabled)
{
    EnableDlgItem(&dialog, kEmissivityEnabledCheck, switches.radiation && switches.advancedRadiation);
    // While radiation is off the box is not read, so the caller's emissivityEnabled keeps its
    // value although the fields are disabled.
    if (switches.radiation)
        if (auto* box = dialog.GetDlgItemAs<QAbstractButton>(kEmissivityEnabledCheck))
            emissivityEnabled = box->isChecked() ? 1 : 0;
    const bool editable = switches.radiation && emissivityEnabled != 0;
    EnableDlgItem(&dialog, kEmissivityLabel, editable);
    EnableDlgItem(&dialog, kEmissivityEdit, editable);
}

bool ValidateEmissivityAndSolar(CDialogBase& dialog, const TKindDlgSwitches& switches, int emissivityEnabled,
                                double emissivity, double solarAbsorptivity)
{
    // Without the advanced model the emissivity is checked even if the flag is 0; with it, a flag
    // of 0 skips the check. The solar check below does not depend on radiation.
    if (switches.radiation && (emissivityEnabled != 0 || !switches.advancedRadiation) &&
        !CheckValueBetween(emissivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, &dialog, kEmissivityEdit))
        return false;
    if (switches.solar &&
        !CheckValueBetween(solarAbsorptivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, &dialog, kSolarEdit))
        return false;
    return true;
}

CKindPropDlgBase::CKindPropDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component, CFernixDoc* doc,
                                   QWidget* parent, EDocRole role)
    : CPropDlgBase(templateId, doc, parent, role), m_pProps(props), m_pComponent(component),
      m_switches(ReadKindDlgSwitches(GetDocument()))
{
}

CKindPropDlgBase::~CKindPropDlgBase() = default;

void CKindPropDlgBase::BuildSurfaceLines(CDlgBuilder& b, bool withEnableBox)
{
    if (withEnableBox) {
        b.CheckBox(kEmissivityEnabledCheck, QStringLiteral("Enable Emissivity"));
        b.Skip();
    }
    b.Label(kEmissivityLabel, QStringLiteral("&Emissivity"));
    b.Edit(kEmissivityEdit);
    b.Label(kSolarLabel, QStringLiteral("S&olar Absorptivity"));
    b.Edit(kSolarEdit);
}

void CKindPropDlgBase::BuildMaterialRow(CDlgBuilder& b)
{
    b.BeginRow();
    b.Button(kMaterialButton, QStringLiteral("Material..."));
    b.Stretch();
    b.EndRow();
}

bool CKindPropDlgBase::ValidateTurbulence(double level, bool asIntensity, int controlId)
{
    // One field holds either of two quantities: a dimensionless intensity with an upper bound, or
    // a kinematic viscosity that need only be at least 0 and is checked with the units table.
    return asIntensity ? CheckValueInHalfOpenRange(level, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this,
                                                   controlId)
                       : ValidateGreaterOrEqual(level, 0.0, m_pUnitsTable, CUnitsTable::qViscosityKinematic, this,
                                                controlId);
}

int CKindPropDlgBase::CheckedRadio(std::span<const int> ids, int fallback) const
{
    // The answer is a position in ids, not a control id: with the second of three radios checked
    // it is 1. A missing control still takes up a position, so the later ones keep theirs.
    int index = 0;
    for (int id : ids) {
        if (auto* radio = GetDlgItemAs<QAbstractButton>(id); radio && radio->isChecked())
            return index;
        ++index;
    }
    return fallback;
}

void CKindPropDlgBase::SetKindCaption()
{
    const QString name = GetPropsKindName(m_pProps);
    if (!name.isEmpty())
        setWindowTitle(name);
    // Read back from the window, so that a kind without a name keeps the title it already had as
    // its base caption.
    m_baseCaption = windowTitle();
}

void CKindPropDlgBase::RequestCaptionRefresh()
{
    if (m_bCaptionPending)
        return;
    // Requests made before the event loop runs again end in one refresh. The flag is cleared
    // before RefreshCaption, so a request made during the refresh queues another.
    m_bCaptionPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bCaptionPending = false;
        if (!IsWindowDestroyed())
            RefreshCaption();
    });
}

void CKindPropDlgBase::RefreshCaption()
{
    setWindowTitle(m_baseCaption);
}

void CKindPropDlgBase::RevealPanel(CDlgPanelBase& panel)
{
    panel.show();
}

void CKindPropDlgBase::showEvent(QShowEvent* event)
{
    CPropDlgBase::showEvent(event);
    GrowToContents();
}

void CKindPropDlgBase::GrowToContents()
{
    // Before the window shows, the panels' layouts do not know their sizes yet: showEvent comes.
    if (!isVisible())
        return;
    // Activating the layout first lets sizeHint take in panels that have just been shown or
    // hidden.
    if (layout())
        layout()->activate();
    // The window grows but does not shrink here: a hint of 400 x 300 for a window of 500 x 250
    // gives 500 x 300.
    const QSize wanted = sizeHint().expandedTo(size());
    if (wanted != size())
        resize(wanted);
}

bool CKindPropDlgBase::AcceptModeChange(const std::function<void()>& restore)
{
    // Cleared first, so that only a reveal during these checks counts. If one happened, restore is
    // not called and the revealed panel stays; otherwise a refusal puts the old mode back.
    m_bPanelRevealed = false;
    if (UpdateData(true) && Validate())
        return true;
    if (!m_bPanelRevealed)
        restore();
    return false;
}

void CKindPropDlgBase::RememberRadiation(int emissivityEnabled, double emissivity)
{
    m_bRadiationRemembered = true;
    m_nOpeningEmissivityEnabled = emissivityEnabled;
    m_dOpeningEmissivity = emissivity;
}

bool CKindPropDlgBase::GetRadiationValues(int&, double&) const
{
    // False tells EndEdit that there are no values to compare, so no hint is sent unless a derived
    // dialog overrides this.
    return false;
}

void CKindPropDlgBase::EndEdit(bool committed)
{
    int enabled = 0;
    double emissivity = 0;
    // The comparison is exact, so even a tiny change of emissivity counts. A cancelled edit sends
    // nothing, nor does a dialog that never remembered its opening values.
    if (committed && m_bRadiationRemembered && GetRadiationValues(enabled, emissivity) &&
        (enabled != m_nOpeningEmissivityEnabled || emissivity != m_dOpeningEmissivity))
        GetAppFacade().NotifyUpdate(nullptr, 0, kHintHighRadiation, nullptr);
    CPropDlgBase::EndEdit(committed);
}

bool CKindPropDlgBase::SelectMaterials(TSolidValues& solid, double* emissivity, double* absorptivity, uint32_t mask)
{
    // The probes carry the dialog's present values into the selection. The surface half takes part
    // only when both emissivity and absorptivity are given.
    CMaterialSolid probeSolid;
    probeSolid.Init(nullptr, solid.kx, solid.ky, solid.kz, solid.density, solid.heatCapacity, kCategoryOthers);
    CMaterialSurface probeSurface;
    const bool withSurface = emissivity && absorptivity;
    if (withSurface)
        probeSurface.Init(nullptr, *emissivity, *absorptivity);
    const CMaterialObj* surface = nullptr;
    static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
    const CMaterialObj* chosen =
        GetWindowHost().SelectMaterials(this, withSurface ? &surface : nullptr, withSurface, kSolids, &probeSolid,
                                       withSurface ? &probeSurface : nullptr, mask);
    if (chosen) {
        // GetMaterialPropDouble leaves the value alone for a property the material lacks.
        GetMaterialPropDouble(chosen, kMatPropConductivityX, solid.kx);
        GetMaterialPropDouble(chosen, kMatPropConductivityY, solid.ky);
        GetMaterialPropDouble(chosen, kMatPropConductivityZ, solid.kz);
        const bool transient = m_switches.transient;
        // For a material without a density, a transient project sets 0 instead of keeping the
        // previous material's value: an old 2700 becomes 0, while in a steady project it stays
        // 2700. The heat capacity follows the same rule.
        if (!GetMaterialPropDouble(chosen, kMatPropDensity, solid.density) && transient)
            solid.density = 0.0;
        if (!GetMaterialPropDouble(chosen, kMatPropHeatCapacity, solid.heatCapacity) && transient)
            solid.heatCapacity = 0.0;
    }
    if (surface && withSurface) {
        GetMaterialPropDouble(surface, kMatPropEmissivity, *emissivity);
        GetMaterialPropDouble(surface, kMatPropAbsorptivity, *absorptivity);
    }
    // False means that neither half was chosen and the caller's values are unchanged.
    return chosen || surface;
}

bool CKindPropDlgBase::FocusControl(int controlId, bool selectAll)
{
    // Qt gives no focus to a disabled widget, so the field is enabled before the base call, along
    // with any label that has it as buddy.
    if (QWidget* control = GetDlgItem(controlId)) {
        control->setEnabled(true);
        for (QWidget* item : GetControls())
            if (auto* label = qobject_cast<QLabel*>(item); label && label->buddy() == control)
                label->setEnabled(true);
    }
    return CPropDlgBase::FocusControl(controlId, selectAll);
}
