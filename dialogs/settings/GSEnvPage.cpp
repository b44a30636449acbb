/*
 * Edits working copies of the reference temperature, pressure, altitude and gravity, taken from
 * the settings when the page is constructed. DoDataExchange moves them between fields and members,
 * and SaveToSettings writes them back. Two paths reach the settings earlier: typing an altitude,
 * and answering Yes when the page is left with a changed temperature, which also runs
 * CInitialTemperatureSetter over the document's tree. m_bLoading marks the times when the code
 * itself fills the fields, so that such writes are not taken for typing.
 */
#include "dialogs/settings/GSEnvPage.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/Props_EWP.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"

#include <cmath>

namespace {

// The pressure is shown with every digit it has, so that a pressure typed in full reads back.
constexpr int kPressureDigits = 15;

} // namespace

// Returns true for every node, including those that are not components or have no properties, so a
// skipped node looks the same to the traversal as a changed one.
bool CInitialTemperatureSetter::Process(const TNodeVisit& visit)
{
    CCompObj* comp = visit.node ? visit.node->AsCompObj() : nullptr;
    CModelProps* props = comp ? comp->GetProps() : nullptr;
    if (!props)
        return true;
    // Both the result and the handle are tested, so a component without an initial temperature is
    // passed over.
    fx::RefPtr<IScalarProp> handle;
    if (props->GetInitialTemperatureProp(handle) && handle)
        handle->SetValue(m_dTemperature);
    if (auto* patch = dynamic_cast<CProps_EWP*>(props)) {
        patch->ApplyAmbientTemperature();
        patch->GetSpecifiedTemperature().SetConstant(m_dTemperature);
    }
    return true;
}

// m_dTemperatureAtOpen starts equal to m_dTemperature and is the value OnKillActive compares with;
// no exchange touches it.
CGSEnvPage::CGSEnvPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet)
    : CGSPageBase(kTemplateId, QStringLiteral("Environment"), sheet), m_settings(settings),
      m_dTemperature(settings.m_dRefTemperature), m_dPressure(settings.m_dRefPressure), m_gravity(settings.m_gravity),
      m_dAltitude(settings.m_dAltitude), m_dTemperatureAtOpen(settings.m_dRefTemperature)
{
    MapCommand(kPressureGiven, [this] { EnableControls(); });
    MapCommand(kPressureFromAltitude, [this] { EnableControls(); });
    MapNotify(kAltitude, EN_CHANGE, [this] { OnAltitudeEdited(); });
}

void CGSEnvPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kTemperatureLabel, QStringLiteral("&Temperature (%s)"));
    b.Edit(kTemperature);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Pressure"));
    b.Radio(kPressureGiven, QStringLiteral("&Specified Pressure"), ERadio::kFirstInGroup);
    b.Radio(kPressureFromAltitude, QStringLiteral("Pressure from Altitu&de"));
    b.BeginGrid(2);
    b.Label(kPressureLabel, QStringLiteral("&Pressure (%s)"));
    b.Edit(kPressure);
    b.Label(kAltitudeLabel, QStringLiteral("&Altitude (%s)"));
    b.Edit(kAltitude);
    b.EndGrid();
    b.EndGroup();
    b.Label(kGravityLabel, QStringLiteral(" Gravity Vector (%s)"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&X"));
    b.Edit(kGravityX);
    b.Label(IDC_STATIC, QStringLiteral("&Y"));
    b.Edit(kGravityY);
    b.Label(IDC_STATIC, QStringLiteral("&Z"));
    b.Edit(kGravityZ);
    b.EndGrid();
    b.Stretch();
}

bool CGSEnvPage::OnInitDialog()
{
    IUnitLabelListener* listener = &GetGlobalSheet();
    m_labels[0].Attach(this, kTemperatureLabel, CUnitsTable::qTemperature, m_pUnitsTable, listener);
    m_labels[1].Attach(this, kPressureLabel, CUnitsTable::qPressure, m_pUnitsTable, listener);
    m_labels[2].Attach(this, kGravityLabel, CUnitsTable::qAcceleration, m_pUnitsTable, listener);
    m_labels[3].Attach(this, kAltitudeLabel, CUnitsTable::qLength, m_pUnitsTable, listener);
    // Set ahead of the base call so that the exchange finds the right radio index in
    // m_nAltitudeMode.
    m_nAltitudeMode = m_settings.m_bPressureFromAltitude ? 1 : 0;
    // Filling the altitude field can raise EN_CHANGE; without the flag OnAltitudeEdited would
    // recompute the pressure and replace a specified one just by opening the page.
    m_bLoading = true;
    const bool ok = CGSPageBase::OnInitDialog();
    m_bLoading = false;
    EnableControls();
    return ok;
}

void CGSEnvPage::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kTemperature, m_dTemperature, u, CUnitsTable::qTemperature, true);
    {
        // The scope ends with the block, so the gravity and altitude below keep the usual number
        // of digits.
        fx::NumberPrecisionScope digits(kPressureDigits);
        DDX_UnitValue(dx, kPressure, m_dPressure, u, CUnitsTable::qPressure, true);
    }
    DDX_UnitValue(dx, kGravityX, m_gravity.x, u, CUnitsTable::qAcceleration, true);
    DDX_UnitValue(dx, kGravityY, m_gravity.y, u, CUnitsTable::qAcceleration, true);
    DDX_UnitValue(dx, kGravityZ, m_gravity.z, u, CUnitsTable::qAcceleration, true);
    DDX_UnitValue(dx, kAltitude, m_dAltitude, u, CUnitsTable::qLength, true);
    DDX_Radio(dx, kPressureGiven, m_nAltitudeMode);
    if (!dx.m_bSaveAndValidate || !IsChecking())
        return;
    // A temperature of exactly 0 passes, while the pressure has to be above 0.
    Require(dx, ValidateGreaterOrEqual(m_dTemperature, 0.0, u, CUnitsTable::qTemperature, this, kTemperature),
            kTemperature);
    Require(dx, ValidateGreater(m_dPressure, 0.0, u, CUnitsTable::qPressure, this, kPressure), kPressure);
}

void CGSEnvPage::EnableControls()
{
    // Read from the radio buttons themselves, because m_nAltitudeMode changes only with an
    // exchange and lags behind a click.
    const bool fromAltitude = GetRadioGroupIndex(this, kPressureGiven) == 1;
    EnableDlgItem(this, kPressure, !fromAltitude);
    EnableDlgItem(this, kAltitude, fromAltitude);
}

void CGSEnvPage::OnAltitudeEdited()
{
    if (m_bLoading)
        return;
    double altitude = 0;
    // Text that does not read as a length, such as a half-typed number, leaves the settings and
    // the shown pressure as they were.
    if (!GetDlgItemUnitValue(this, kAltitude, &altitude, m_pUnitsTable, CUnitsTable::qLength, true))
        return;
    // Written at once, so the views and the derived pressure follow the typing; Cancel keeps it.
    m_dAltitude = altitude;
    // The altitude has to be stored before the update, which works on the settings and leaves its
    // result in m_dRefPressure.
    m_settings.m_dAltitude = altitude;
    m_settings.UpdatePressureFromAltitude();
    m_dPressure = m_settings.m_dRefPressure;
    fx::NumberPrecisionScope digits(kPressureDigits);
    SetDlgItemUnitValue(this, kPressure, m_dPressure, m_pUnitsTable, CUnitsTable::qPressure);
}

bool CGSEnvPage::OnKillActive()
{
    if (!ReadBack())
        return false;
    // With 293.15 at opening, 293.1505 differs by 0.0005 and leaves without a question, while 300
    // asks.
    if (std::abs(m_dTemperature - m_dTemperatureAtOpen) <= kTemperatureTolerance)
        return true;
    switch (AfxMessageBox(IDP_RESET_INITIAL_TEMPERATURE, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: FocusControl(kTemperature, true); return false;
    case IDYES: ResetInitialTemperatures(); return true;
    // No leaves m_dTemperatureAtOpen alone, so the question comes again the next time the page is
    // left with a differing temperature.
    default: return true;
    }
}

void CGSEnvPage::ResetInitialTemperatures()
{
    CFernixDoc& doc = GetGlobalSheet().GetDocument();
    // Inside the sheet's own change: the whole session stays one undo step.
    CDocEditScope change(doc, 1);
    // The settings are written before the traversal, since a wall patch takes the document's
    // ambient temperature while it is visited.
    m_settings.m_dRefPressure = m_dPressure;
    m_settings.m_dRefTemperature = m_dTemperature;
    CInitialTemperatureSetter setter(m_dTemperature);
    NodeTraversal(&setter, true).Run(doc.GetPackageRoot());
    change.Notify(kHintOtherObjects);
    change.Commit();
    // The new temperature becomes the one compared with, so leaving the page again without a
    // further change asks nothing.
    m_dTemperatureAtOpen = m_dTemperature;
}

void CGSEnvPage::ShowValues()
{
    m_bLoading = true;
    CGSPageBase::ShowValues();
    m_bLoading = false;
}

void CGSEnvPage::SaveToSettings()
{
    m_settings.m_dRefTemperature = m_dTemperature;
    m_settings.m_dRefPressure = m_dPressure;
    m_settings.m_gravity = m_gravity;
    m_settings.m_dAltitude = m_dAltitude;
    // The radio index becomes the flag: 1 is pressure from altitude, 0 is a specified pressure.
    m_settings.m_bPressureFromAltitude = m_nAltitudeMode == 1 ? 1 : 0;
}
