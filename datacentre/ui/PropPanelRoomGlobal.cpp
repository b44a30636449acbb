/*
 * Edits the room's air, gravity, run kind and turbulence model through member copies of the
 * document's settings. LoadFromModel fills the members, DoDataExchange moves them to and from the
 * controls, Validate checks them as last read, and ApplyToModel writes them back. Until that last
 * step the document is untouched, so the page can be dropped at no cost. The turbulence model is
 * not held as such but as a button index, which both LoadFromModel and ApplyToModel translate.
 */
#include "datacentre/ui/PropPanelRoomGlobal.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

namespace {

// These are positions in the turbulence group, counted from kAlgebraic in the order BuildTemplate
// adds the buttons. Reordering the buttons without changing these would store the wrong model.
constexpr int kAlgebraicChoice = 0;
constexpr int kEddyViscosityChoice = 1;

} // namespace

CPropPanelRoomGlobal::CPropPanelRoomGlobal(CFernixDoc& doc) : m_doc(doc) {}

CPropPanelRoomGlobal::~CPropPanelRoomGlobal() = default;

void CPropPanelRoomGlobal::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kAltitudeLabel, QStringLiteral("Altitude (%s)"));
    b.Edit(kAltitude);
    b.Label(kTemperatureLabel, QStringLiteral("Reference Temperature (%s)"));
    b.Edit(kTemperature);
    // This percent sign is literal text: no CUnitLabel is attached to the humidity, which is the
    // same in each unit system.
    b.Label(IDC_STATIC, QStringLiteral("Relative Humidity (%)"));
    b.Edit(kHumidity);
    b.EndGrid();
    b.Label(kGravityLabel, QStringLiteral(" Gravity Vector (%s)"));
    b.BeginGrid(6);
    b.Label(IDC_STATIC, QStringLiteral("g_&x"));
    b.Edit(kGravityX);
    b.Label(IDC_STATIC, QStringLiteral("g_&y"));
    b.Edit(kGravityY);
    b.Label(IDC_STATIC, QStringLiteral("g_&z"));
    b.Edit(kGravityZ);
    b.EndGrid();
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Temporal Behavior"));
    b.Radio(kSteady, QStringLiteral("Steady"), ERadio::kFirstInGroup);
    b.Radio(kTransient, QStringLiteral("Transient"));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Turbulence Model"));
    b.Radio(kAlgebraic, QStringLiteral("Algebraic"), ERadio::kFirstInGroup);
    b.Radio(kEddyViscosity, QStringLiteral("Eddy Viscosity"));
    b.EndGroup();
    b.EndRow();
    // The field is hidden in OnInitDialog, but it has to exist, because DoDataExchange passes the
    // level through it in both directions.
    b.Edit(kTurbulenceLevel);
    b.Stretch();
}

bool CPropPanelRoomGlobal::OnInitDialog()
{
    const std::array<std::pair<int, int>, 3> labels = {{{kAltitudeLabel, CUnitsTable::qLength},
                                                        {kTemperatureLabel, CUnitsTable::qTemperature},
                                                        {kGravityLabel, CUnitsTable::qAcceleration}}};
    for (size_t i = 0; i < labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    // The level is the turbulence model's own; the page keeps it as it is.
    ShowDlgItem(this, kTurbulenceLevel, false);
    const bool ok = CDlgPanelBase::OnInitDialog();
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
    return ok;
}

void CPropPanelRoomGlobal::LoadFromModel()
{
    // Without global settings the members keep the values they had, which are the header's
    // defaults on a first load.
    if (const CGlobalSettings* g = m_doc.GetGlobalSettings()) {
        m_altitude = g->m_dAltitude;
        m_temperature = g->m_dRefTemperature;
        m_humidity = g->m_dRelativeHumidity;
        m_gravity = g->m_gravity;
        m_turbulenceLevel = g->m_dTurbulenceLevel;
        switch (g->m_nTurbulenceModel) {
        case CGlobalSettings::kTurbAlgebraic: m_turbulence = kAlgebraicChoice; break;
        case CGlobalSettings::kTurbEddyWallFunctions: m_turbulence = kEddyViscosityChoice; break;
        // With -1 no turbulence button is checked, and ApplyToModel takes an unchanged -1 as leave
        // the model alone.
        default: m_turbulence = -1; break;
        }
    }
    if (const CSolverSettings* solver = m_doc.GetSolverSettings())
        m_transient = solver->IsTransient() ? 1 : 0;
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelRoomGlobal::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kAltitude, m_altitude, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kTemperature, m_temperature, u, CUnitsTable::qTemperature);
    DDX_Number(dx, kHumidity, m_humidity);
    DDX_UnitValue(dx, kGravityX, m_gravity.x, u, CUnitsTable::qAcceleration, true);
    DDX_UnitValue(dx, kGravityY, m_gravity.y, u, CUnitsTable::qAcceleration, true);
    DDX_UnitValue(dx, kGravityZ, m_gravity.z, u, CUnitsTable::qAcceleration, true);
    DDX_Number(dx, kTurbulenceLevel, m_turbulenceLevel);
    // Both radio exchanges name the first button of their group and carry an index: 0 is steady
    // and 1 is transient here.
    DDX_Radio(dx, kSteady, m_transient);
    DDX_Radio(dx, kAlgebraic, m_turbulence);
}

bool CPropPanelRoomGlobal::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    // The checks stop at the first refusal, so one field is reported at a time. Gravity has no
    // check, so components of either sign pass.
    return ValidateGreaterOrEqual(m_altitude, 0, u, CUnitsTable::qLength, this, kAltitude) &&
           ValidateGreaterOrEqual(m_temperature, 0, u, CUnitsTable::qTemperature, this, kTemperature) &&
           CheckValueInRange(m_humidity, 0, 100, u, CUnitsTable::qDimensionless, this, kHumidity);
}

void CPropPanelRoomGlobal::ApplyToModel()
{
    if (CGlobalSettings* g = m_doc.GetGlobalSettings()) {
        g->m_dAltitude = m_altitude;
        g->m_dRefTemperature = m_temperature;
        g->m_dRelativeHumidity = m_humidity;
        g->m_gravity = m_gravity;
        g->m_dTurbulenceLevel = m_turbulenceLevel;
        // A model without a button here (Spalart-Allmaras, say) stays unless one was chosen.
        if (m_turbulence == kEddyViscosityChoice)
            g->m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
        else if (m_turbulence == kAlgebraicChoice)
            g->m_nTurbulenceModel = CGlobalSettings::kTurbAlgebraic;
        // The flag is set whatever it was before, so applying this page ties the pressure to the
        // altitude. The updates come after the fields are stored because they work on the settings
        // object itself; run earlier, they would see the old altitude and temperature.
        g->m_bPressureFromAltitude = 1;
        g->UpdatePressureFromAltitude();
        g->UpdateGasProperties();
        g->UpdateSolarDirection();
    }
    // Just the index 1 gives a transient run; any other value, an unset -1 included, gives a
    // steady one.
    if (CSolverSettings* solver = m_doc.GetSolverSettings())
        solver->m_nRunKind = m_transient == 1 ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
}
