/*
 * Shows the estimate dialog and recomputes Rjb whenever an input field changes. Compute reads the
 * fields, writes the valid ones into the shared Values and shows the quotient; DoDataExchange
 * fills the fields from the same Values. m_bShowing marks the times when the dialog itself fills
 * the fields, so that the change notices do not start Compute. Around a unit change, the values
 * are first taken in the current unit and then shown again in the new one.
 */
#include "packages/ui/RjbCalculator.h"

#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/Prompt.h"

#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

struct TRjbField
{
    // Rows pair by index with m_labels, and BuildTemplate takes the result's caption from row 4,
    // so the result must stay last.
    int id, label, quantity;
    const char* text;
};
// The template's rows; the inputs are read in the estimate's own order below.
constexpr TRjbField kRjbFields[] = {
    {CRjbCalculator::kWidth, CRjbCalculator::kWidthLabel, CUnitsTable::qLength, "Width (%s)"},
    {CRjbCalculator::kLength, CRjbCalculator::kLengthLabel, CUnitsTable::qLength, "Length (%s)"},
    {CRjbCalculator::kThickness, CRjbCalculator::kThicknessLabel, CUnitsTable::qLength, "Thickness (%s)"},
    {CRjbCalculator::kConductivity, CRjbCalculator::kConductivityLabel, CUnitsTable::qThermalConductivity,
     "Thermal Conductivity (%s)"},
    {CRjbCalculator::kResult, CRjbCalculator::kResultLabel, CUnitsTable::qThermalResistance,
     "R junction to board (%s)"},
};

} // namespace

CRjbCalculator::CRjbCalculator(QWidget* parent) : CUtilDlgBase(kTemplateId, parent)
{
    for (int id : {int(kNumber), int(kThickness), int(kLength), int(kWidth), int(kConductivity)})
        MapNotify(id, EN_CHANGE, [this] {
            // While the fields are being filled, some still show old numbers; computing then would
            // store these in Values before the exchange reaches them.
            if (!m_bShowing)
                Compute();
        });
}

CRjbCalculator::~CRjbCalculator() = default;

TRjbValues& CRjbCalculator::Values()
{
    static TRjbValues values;
    return values;
}

void CRjbCalculator::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Rjb Estimate"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Leads/Pins/Balls"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("Number"));
    b.Edit(kNumber);
    for (const TRjbField& f : kRjbFields) {
        // The result gets its own read-only row below the group.
        if (f.id == kResult)
            continue;
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
    }
    b.EndGrid();
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kResultLabel, QString::fromUtf8(kRjbFields[4].text));
    b.Edit(kResult, EEdit::kReadOnly)->setEnabled(false);
    b.EndGrid();
    b.StandardButtons(false);
}

bool CRjbCalculator::OnInitDialog()
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, kRjbFields[i].label, kRjbFields[i].quantity, m_pUnitsTable, this);
    m_bShowing = true;
    CUtilDlgBase::OnInitDialog();
    m_bShowing = false;
    RefreshUnitTexts();
    Compute();
    return true;
}

void CRjbCalculator::DoDataExchange(CDataExchange& dx)
{
    // Saving only checks that the fields read: the kept values are those above 0 (Compute).
    TRjbValues scratch = Values();
    TRjbValues& v = dx.m_bSaveAndValidate ? scratch : Values();
    const CUnitsTable* u = m_pUnitsTable;
    DDX_Int(dx, kNumber, v.number);
    DDX_UnitValue(dx, kWidth, v.width, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kLength, v.length, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kThickness, v.thickness, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kConductivity, v.conductivity, u, CUnitsTable::qThermalConductivity);
}

void CRjbCalculator::Compute()
{
    TRjbValues& v = Values();
    v.rjb = -1.0;
    const auto showNone = [this] { SetDlgItemText(kResult, QString()); };
    auto* numberEdit = GetDlgItemAs<QLineEdit>(kNumber);
    bool ok = false;
    const int number = numberEdit ? numberEdit->text().trimmed().toInt(&ok) : 0;
    // Text that is empty, not an integer or out of int range leaves ok false; the kept number then
    // stays as it was.
    if (!ok || number <= 0)
        return showNone();
    v.number = number;
    struct TInput
    {
        int id, quantity;
        double* value;
    };
    // The order decides what is kept on failure: if the length does not read, a new thickness is
    // already stored, while width and conductivity keep their earlier values.
    const TInput inputs[] = {{kThickness, CUnitsTable::qLength, &v.thickness},
                             {kLength, CUnitsTable::qLength, &v.length},
                             {kWidth, CUnitsTable::qLength, &v.width},
                             {kConductivity, CUnitsTable::qThermalConductivity, &v.conductivity}};
    for (const TInput& in : inputs) {
        double si = 0.0;
        if (!GetDlgItemUnitValue(this, in.id, &si, m_pUnitsTable, in.quantity) || !(si > 0.0))
            return showNone();
        *in.value = si;
    }
    // Tiny inputs can underflow the product to 0: an infinite quotient is no estimate.
    const double rjb = v.length / (double(v.number) * v.conductivity * v.thickness * v.width);
    // The defaults give 0.001 / (256 * 5 * 0.001 * 0.001) = 0.78125. On failure rjb stays at the
    // -1 set above.
    if (!std::isfinite(rjb) || !(rjb > 0.0))
        return showNone();
    v.rjb = rjb;
    SetDlgItemUnitValue(this, kResult, rjb, m_pUnitsTable, CUnitsTable::qThermalResistance);
}

void CRjbCalculator::OnOK()
{
    // Compute stores the values, since the saving exchange below writes only to a scratch copy.
    // Nothing here requires an estimate, so rjb can be -1 after OK.
    Compute();
    // A field that does not read keeps the dialog open with its message.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

int CRjbCalculator::OnUnitChanging()
{
    Compute();
    return 0;
}

void CRjbCalculator::OnUnitChanged()
{
    RefreshUnitTexts();
    // The fields still hold numbers in the former unit until UpdateData rewrites them from the SI
    // values.
    m_bShowing = true;
    UpdateData(false);
    m_bShowing = false;
    Compute();
}
