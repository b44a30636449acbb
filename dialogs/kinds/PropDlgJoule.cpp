/*
 * Edits the current, its axis, the resistivity data and the temperature limits of a heat source
 * part. One table drives the building of the fields and the attaching of their unit labels, while
 * loading, exchange, checking and write-back name each value in turn. A new field therefore needs
 * a table row and an entry in those methods. Without a part the dialog shows its members' initial
 * values and ApplyToModel writes nothing.
 */
#include "dialogs/kinds/PropDlgJoule.h"

#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/Props_HSx.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QComboBox>

namespace {

// Ties an edit field to its label, the label's text with %s for the unit, and the quantity that
// selects the unit.
struct TJouleField
{
    int labelId;
    int editId;
    const char* text;
    int quantity;
};

// Row order is the order on screen and also the index into m_labels, which needs at least as many
// elements as there are rows. Each quantity must match the one DoDataExchange uses for the same
// field, or the label would name a different unit from the one the number is shown in.
constexpr TJouleField kJouleFields[] = {
    {11429, CPropDlgJoule::kCurrent, "&Current (%s)", CUnitsTable::qCurrent},
    {10908, CPropDlgJoule::kResistivity, "&Resistivity (%s)", CUnitsTable::qElectricalResistivity},
    {11431, CPropDlgJoule::kCoefficient, "Temperature &Coefficient (%s)", CUnitsTable::qThermalExpansionCoefficient},
    {11433, CPropDlgJoule::kReferenceTemperature, "Reference &Temperature (%s)", CUnitsTable::qTemperature},
    {11435, CPropDlgJoule::kLowTemperature, "Temperature &Low (%s)", CUnitsTable::qTemperature},
    {11437, CPropDlgJoule::kHighTemperature, "Temperature &High (%s)", CUnitsTable::qTemperature},
};

} // namespace

CPropDlgJoule::CPropDlgJoule(CProps_HSx* part, CFernixDoc* doc, QWidget* parent)
    : CPropDlgBase(kTemplateId, doc, parent, EDocRole::kWorkingCopy), m_pPart(part)
{
}

void CPropDlgJoule::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Joule Heating Properties"));
    b.BeginGrid(2);
    for (const TJouleField& f : kJouleFields) {
        b.Label(f.labelId, QString::fromUtf8(f.text));
        b.Edit(f.editId);
        // The direction has no unit and no row of its own. Testing the id rather than the row
        // number keeps it directly below the current even if the rows are reordered.
        if (f.editId == kCurrent) {
            b.Label(IDC_STATIC, QStringLiteral("Current Direction"));
            b.DropList(kDirection);
        }
    }
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgJoule::OnInitDialog()
{
    for (size_t i = 0; i < std::size(kJouleFields); ++i)
        m_labels[i].Attach(this, kJouleFields[i].labelId, kJouleFields[i].quantity, m_pUnitsTable, this);
    // Filled only while empty, so a second initialisation does not list the axes twice. The order
    // x, y, z gives the stored codes 0, 1 and 2.
    if (auto* combo = GetDlgItemAs<QComboBox>(kDirection); combo && combo->count() == 0)
        combo->addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    return CPropDlgBase::OnInitDialog();
}

// The values are read here and not in OnInitDialog, so each call with a part replaces what the
// members hold. The unit texts are renewed even without a part.
void CPropDlgJoule::LoadFromModel()
{
    RefreshUnitTexts();
    if (!m_pPart)
        return;
    m_dCurrent = m_pPart->GetCurrent();
    // A stored direction outside the list shows the first entry, and OK stores what was shown.
    m_nDirection = m_pPart->GetCurrentDirection();
    // A stored 5, for example, becomes 0 and shows x.
    if (m_nDirection < 0 || m_nDirection > 2)
        m_nDirection = 0;
    m_dResistivity = m_pPart->GetResistivity();
    m_dCoefficient = m_pPart->GetResistivityCoefficient();
    m_dReferenceTemperature = m_pPart->GetReferenceTemperature();
    m_dLowTemperature = m_pPart->GetLowerTemperatureLimit();
    m_dHighTemperature = m_pPart->GetUpperTemperatureLimit();
}

void CPropDlgJoule::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kCurrent, m_dCurrent, u, CUnitsTable::qCurrent);
    DDX_CBIndex(dx, kDirection, m_nDirection);
    DDX_UnitValue(dx, kResistivity, m_dResistivity, u, CUnitsTable::qElectricalResistivity);
    // A temperature coefficient of resistivity is a reciprocal temperature, like a thermal
    // expansion coefficient, so it can share that quantity's units.
    DDX_UnitValue(dx, kCoefficient, m_dCoefficient, u, CUnitsTable::qThermalExpansionCoefficient);
    DDX_UnitValue(dx, kReferenceTemperature, m_dReferenceTemperature, u, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kLowTemperature, m_dLowTemperature, u, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kHighTemperature, m_dHighTemperature, u, CUnitsTable::qTemperature);
}

// The && chain stops at the first value refused, so one field at a time is reported. A value of
// exactly 0 passes each of these checks.
bool CPropDlgJoule::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    constexpr int t = CUnitsTable::qTemperature;
    // The limits are not compared with each other: a low limit above the high one is kept.
    return ValidateGreaterOrEqual(m_dCurrent, 0.0, u, CUnitsTable::qCurrent, this, kCurrent) &&
           ValidateGreaterOrEqual(m_dReferenceTemperature, 0.0, u, t, this, kReferenceTemperature) &&
           ValidateGreaterOrEqual(m_dLowTemperature, 0.0, u, t, this, kLowTemperature) &&
           ValidateGreaterOrEqual(m_dHighTemperature, 0.0, u, t, this, kHighTemperature);
}

void CPropDlgJoule::ApplyToModel()
{
    if (!m_pPart)
        return;
    m_pPart->SetCurrent(m_dCurrent);
    // A drop list without a selection has index -1, which is stored as 0, the x axis.
    m_pPart->SetCurrentDirection(m_nDirection < 0 ? 0 : m_nDirection);
    m_pPart->SetResistivity(m_dResistivity);
    m_pPart->SetResistivityCoefficient(m_dCoefficient);
    m_pPart->SetReferenceTemperature(m_dReferenceTemperature);
    m_pPart->SetLowerTemperatureLimit(m_dLowTemperature);
    m_pPart->SetUpperTemperatureLimit(m_dHighTemperature);
}
