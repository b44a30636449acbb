/*
 * Runs the editing panels from tables: a field's position in its table is also its position in the
 * stored values and defined flags. Text goes from the edits through DoDataExchange into those SI
 * values, and ApplyToMaterial writes them to a material; LoadFromMaterial takes the opposite
 * route. Clicks on the defined boxes, read-only changes and loads end in EnableFields, which
 * settles which of the box-controlled edits can be typed in. A unit change needs OnUnitChanging
 * before it and OnUnitChanged after it, since the text on screen has meaning only in the units it
 * was written in.
 */
#include "document/ui/MaterialEditPage.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/MaterialObj.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace ids = material_ids;

namespace {

using Q = CUnitsTable::Quantity;
using F = TMaterialField;

// The row order matters twice: the solid panel's BuildTemplate picks rows by number, and the page
// stores values and defined flags by the same number. A row added or moved here must be matched
// there. A zero in the fourth column means the value has no defined box and is written on every
// apply.
constexpr TMaterialField kSolidFields[] = {
    {ids::kConductivityX, kMatPropConductivityX, Q::qThermalConductivity, 0, F::kPositive},
    {ids::kConductivityY, kMatPropConductivityY, Q::qThermalConductivity, 0, F::kPositive},
    {ids::kConductivityZ, kMatPropConductivityZ, Q::qThermalConductivity, 0, F::kPositive},
    {ids::kDensity, kMatPropDensity, Q::qDensity, ids::kDensityDefined, F::kPositive},
    {ids::kHeatCapacity, kMatPropHeatCapacity, Q::qHeatCapacity, ids::kHeatCapacityDefined, F::kPositive},
};
// SetReadOnly switches these controls, so a new field needs its edit listed here, and its defined
// box too. The unit labels are left out and so keep their state on a read-only panel.
constexpr int kSolidReadOnly[] = {ids::kConductivityX, ids::kConductivityY, ids::kConductivityZ, ids::kDensityDefined,
                                  ids::kDensity,       ids::kHeatCapacityDefined, ids::kHeatCapacity};
// Conductivity Y and Z have no entry because the one label on the X row serves all three.
constexpr TMaterialUnitLabel kSolidLabels[] = {{ids::kConductivityLabel, Q::qThermalConductivity},
                                               {ids::kDensityLabel, Q::qDensity},
                                               {ids::kHeatCapacityLabel, Q::qHeatCapacity}};

// Beta is a full field here although the liquid panel hides it, so it is still loaded, checked and
// written back with the others.
constexpr TMaterialField kLiquidFields[] = {
    {ids::kConductivity, kMatPropConductivity, Q::qThermalConductivity, 0, F::kPositive},
    {ids::kDensity, kMatPropDensity, Q::qDensity, ids::kDensityDefined, F::kPositive},
    {ids::kHeatCapacity, kMatPropHeatCapacity, Q::qHeatCapacity, ids::kHeatCapacityDefined, F::kPositive},
    {ids::kViscosity, kMatPropViscosity, Q::qViscosityDynamic, ids::kViscosityDefined, F::kPositive},
    {ids::kBeta, kMatPropBeta, Q::qDimensionless, ids::kBetaDefined, F::kPositive},
};
constexpr int kLiquidReadOnly[] = {ids::kConductivity,     ids::kDensityDefined, ids::kDensity,     ids::kHeatCapacityDefined, ids::kHeatCapacity,
                                   ids::kViscosityDefined, ids::kViscosity,      ids::kBetaDefined, ids::kBeta};
constexpr TMaterialUnitLabel kLiquidLabels[] = {{ids::kConductivityLabel, Q::qThermalConductivity},
                                                {ids::kDensityLabel, Q::qDensity},
                                                {ids::kHeatCapacityLabel, Q::qHeatCapacity},
                                                {ids::kViscosityLabel, Q::qViscosityDynamic}};

// The last two values carry their units in their captions, so they are exchanged as dimensionless
// numbers and get no unit label. None of the gas fields has a defined box, so each one is written
// on apply.
constexpr TMaterialField kGasFields[] = {
    {ids::kMolecularMass, kMatPropMolecularMass, Q::qMolecularMass, 0, F::kPositive},
    {ids::kHeatCapacity, kMatPropHeatCapacity, Q::qHeatCapacity, 0, F::kPositive},
    {ids::kMonatomic, kMatPropMonatomic, Q::qDimensionless, 0, F::kFlag},
    {ids::kCollisionDiameter, kMatPropCollisionDiameter, Q::qDimensionless, 0, F::kPositive},
    {ids::kCharacteristicEnergy, kMatPropCharacteristicEnergy, Q::qDimensionless, 0, F::kPositive},
};
constexpr int kGasReadOnly[] = {ids::kMolecularMass, ids::kHeatCapacity, ids::kMonatomic, ids::kCollisionDiameter, ids::kCharacteristicEnergy};
constexpr TMaterialUnitLabel kGasLabels[] = {{ids::kMolecularMassLabel, Q::qMolecularMass},
                                             {ids::kHeatCapacityLabel, Q::qHeatCapacity}};

// Both are fractions, so DoDataExchange checks them against the range 0 to 1 instead of only
// against a lower bound of 0.
constexpr TMaterialField kSurfaceFields[] = {
    {ids::kEmissivity, kMatPropEmissivity, Q::qDimensionless, 0, F::kFraction},
    {ids::kAbsorptivity, kMatPropAbsorptivity, Q::qDimensionless, 0, F::kFraction},
};
constexpr int kSurfaceReadOnly[] = {ids::kEmissivity, ids::kAbsorptivity};

// The VARIANT form of true.
constexpr int16_t kVariantTrue = -1;

} // namespace

// The spans only refer to the tables, which must outlive the page; the constant arrays above do.
// The two vectors are sized from the field table and never resized, so one index is good for all
// three. The defined flags start at 0, so box-controlled fields begin blank and disabled whatever
// the initial value is.
CMaterialEditPage::CMaterialEditPage(uint32_t templateId, std::span<const TMaterialField> fields,
                                     std::span<const int> readOnlyIds, std::span<const TMaterialUnitLabel> labels,
                                     double initialValue)
    : m_nTemplateId(templateId), m_fields(fields), m_readOnlyIds(readOnlyIds), m_labelSpecs(labels),
      m_values(fields.size(), initialValue), m_defined(fields.size(), 0)
{
    // The index is captured by value, so each box keeps its own row after the loop ends. Rows
    // without a box get no handler, which lets OnDefinedClicked take a nonzero defined id for
    // granted.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].definedId)
            MapCommand(m_fields[i].definedId, [this, i] { OnDefinedClicked(i); });
}

CMaterialEditPage::~CMaterialEditPage() = default;

bool CMaterialEditPage::Create(int placeholderId, CDialogBase* owner, IUnitLabelListener* unitListener)
{
    // Stored before the window is made because OnInitDialog passes it to each unit label it
    // attaches.
    m_pUnitListener = unitListener;
    return CreateAtPlaceholder(m_nTemplateId, placeholderId, owner, false);
}

std::unique_ptr<CMaterialObj> CMaterialEditPage::CreateMaterial() const
{
    // The derived panel names the class, so the new object matches the fields this page edits. The
    // caller owns the result, and a null from CreateObject comes back as an empty pointer.
    CObject* object = GetMaterialClass()->CreateObject();
    return std::unique_ptr<CMaterialObj>(dynamic_cast<CMaterialObj*>(object));
}

// Each path fills exactly three cells, the width of the grid the panels open with BeginGrid(3). A
// path that added two or four would shift the rows after it.
void CMaterialEditPage::AddFieldRow(CDlgBuilder& b, const TMaterialField& field, int labelId, const QString& label)
{
    // A flag's caption belongs to its own check box, so the edit and unit cells are left empty.
    if (field.kind == F::kFlag) {
        b.CheckBox(field.id, label);
        b.Skip();
        b.Skip();
        return;
    }
    // The defined box doubles as the row's caption. Hiding that box and the edit therefore removes
    // all the text of a row that has no unit label.
    if (field.definedId)
        b.CheckBox(field.definedId, label);
    else
        b.Label(IDC_STATIC, label);
    b.Edit(field.id);
    if (labelId)
        b.Label(labelId, QStringLiteral("%s"));
    else
        b.Skip();
}

bool CMaterialEditPage::OnInitDialog()
{
    // A label that fails to attach is dropped, so m_labels can be shorter than the table and
    // should not be indexed by the table's positions.
    for (const TMaterialUnitLabel& spec : m_labelSpecs) {
        auto label = std::make_unique<CUnitLabel>();
        if (label->Attach(this, spec.id, spec.quantity, m_pUnitsTable, m_pUnitListener))
            m_labels.push_back(std::move(label));
    }
    RefreshUnitLabels();
    const bool shown = CDlgPanelBase::OnInitDialog();
    // The starting values show until a material is loaded (a new one of another type).
    UpdateData(false);
    // Needed at the start too: with the defined flags still 0, this greys the box-controlled edits
    // before the first load.
    EnableFields();
    return shown;
}

// Matches the id of the value's own control, not that of its defined box. The callers must handle
// -1 before using it as an index.
int CMaterialEditPage::IndexOf(int fieldId) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].id == fieldId)
            return static_cast<int>(i);
    return -1;
}

// Returns the stored number, not the text now in the edit, so typing shows up only after an
// exchange. An unknown id gives 0, and an undefined field can still give a remembered number:
// after 2700 is typed and the box cleared, this returns its SI value while IsDefined returns
// false.
double CMaterialEditPage::GetValue(int fieldId) const
{
    const int i = IndexOf(fieldId);
    return i < 0 ? 0.0 : m_values[i];
}

// A field without a box counts as defined at all times; an id not in the table does not.
bool CMaterialEditPage::IsDefined(int fieldId) const
{
    const int i = IndexOf(fieldId);
    return i >= 0 && (m_fields[i].definedId == 0 || m_defined[i] != 0);
}

void CMaterialEditPage::DoDataExchange(CDataExchange& dx)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const TMaterialField& field = m_fields[i];
        // The check box works on an int, so the value goes through 0 or 1 and comes back as
        // exactly 0.0 or 1.0, whichever way the data moves.
        if (field.kind == F::kFlag) {
            int checked = m_values[i] != 0.0 ? 1 : 0;
            DDX_Check(dx, field.id, checked);
            m_values[i] = checked ? 1.0 : 0.0;
            continue;
        }
        if (field.definedId) {
            // The box is exchanged before its edit because its fresh state decides whether the
            // edit is read at all. When it is clear the stored value is left alone, so blank text
            // cannot overwrite a remembered number or fail the checks.
            DDX_Check(dx, field.definedId, m_defined[i]);
            // A value that is not defined is neither shown nor read.
            if (!m_defined[i]) {
                if (!dx.m_bSaveAndValidate)
                    SetDlgItemText(field.id, QString());
                continue;
            }
        }
        DDX_UnitValue(dx, field.id, m_values[i], m_pUnitsTable, field.quantity);
        // Limits apply only to what the user typed; values on their way to the screen are shown as
        // they are.
        if (!dx.m_bSaveAndValidate)
            continue;
        // The limits are compared with the stored SI value, while the units table and quantity go
        // along for the display units. By now the typed number has already replaced the old one in
        // m_values.
        const bool valid = field.kind == F::kFraction
                               ? CheckValueBetween(m_values[i], 0.0, 1.0, m_pUnitsTable, field.quantity, this, field.id)
                               : ValidateGreater(m_values[i], 0.0, m_pUnitsTable, field.quantity, this, field.id);
        // The edit is named first so that the failure is tied to the control that caused it.
        if (!valid) {
            dx.PrepareEditCtrl(field.id);
            dx.Fail();
        }
    }
}

bool CMaterialEditPage::ApplyToMaterial(CMaterialObj& material)
{
    // All the fields are read and checked before the first property is set, so a refusal in the
    // last row cannot leave the material half changed.
    if (!UpdateData(true))
        return false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const TMaterialField& field = m_fields[i];
        // Stays empty for a field whose box is clear, and is still passed on below. Skipping the
        // call instead would leave the material's earlier value in place after the user had
        // cleared the box.
        TMaterialVariant value;
        if (field.kind == F::kFlag)
            value = TMaterialVariant::FromBool(m_values[i] != 0.0 ? kVariantTrue : 0);
        else if (field.definedId == 0 || m_defined[i])
            value = TMaterialVariant::FromDouble(m_values[i]);
        material.SetPropValue(field.prop, value);
    }
    return true;
}

// Replaces the page's whole state, including numbers remembered behind clear boxes. A property the
// material lacks becomes 0 with its flag clear, so checking its box later shows 0 and not the
// previous material's number.
void CMaterialEditPage::LoadFromMaterial(const CMaterialObj& material)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const TMaterialField& field = m_fields[i];
        if (field.kind == F::kFlag) {
            bool flag = false;
            GetMaterialPropBool(&material, field.prop, flag);
            m_values[i] = flag ? 1.0 : 0.0;
            continue;
        }
        double value = 0.0;
        const bool set = GetMaterialPropDouble(&material, field.prop, value);
        m_values[i] = set ? value : 0.0;
        // Set for fields without a box as well, where it has no effect: IsDefined, EnableFields
        // and the exchange look at the flag only when there is a defined id.
        m_defined[i] = set ? 1 : 0;
    }
    UpdateData(false);
    EnableFields();
}

void CMaterialEditPage::SetReadOnly(bool readOnly)
{
    // Must be stored before EnableFields runs, which reads it.
    m_bReadOnly = readOnly;
    for (int id : m_readOnlyIds)
        EnableDlgItem(this, id, !readOnly);
    // The loop treats all listed controls alike, so leaving read-only mode also enables edits
    // whose boxes are clear. This call disables those again; without it an undefined density could
    // be typed in.
    EnableFields();
}

// Covers only the edits behind a box: enabled when the panel is writable and the flag is 1,
// disabled in the other three cases. Other controls are left to SetReadOnly.
void CMaterialEditPage::EnableFields()
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].definedId)
            EnableDlgItem(this, m_fields[i].id, !m_bReadOnly && m_defined[i] != 0);
}

// Moves one value between the edit and its stored copy. Typing 2700 and clearing the box stores
// the number in SI and blanks the edit; checking it again writes 2700 back, or its equivalent if
// the units changed in between. The text must be read before it is blanked.
void CMaterialEditPage::OnDefinedClicked(size_t index)
{
    const TMaterialField& field = m_fields[index];
    const auto* box = GetDlgItemAs<QCheckBox>(field.definedId);
    // A missing box counts as clear.
    const bool checked = box && box->isChecked();
    if (checked) {
        SetDlgItemUnitValue(this, field.id, m_values[index], m_pUnitsTable, field.quantity);
    } else {
        // The typed value is kept for when the box is checked again.
        GetDlgItemUnitValue(this, field.id, &m_values[index], m_pUnitsTable, field.quantity);
        SetDlgItemText(field.id, QString());
    }
    m_defined[index] = checked ? 1 : 0;
    EnableFields();
}

void CMaterialEditPage::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label->UpdateUnitText();
}

// Reads the text while the old units still apply; read afterwards, a typed 1000 would be taken as
// 1000 of the new unit. Gives 1 when the fields were read, and 0 when one was refused or the panel
// is hidden. A hidden panel is not validated, so its unfinished fields raise no complaint.
int CMaterialEditPage::OnUnitChanging()
{
    return isHidden() ? 0 : (UpdateData(true) ? 1 : 0);
}

// The labels follow the new units even on a hidden panel. The edits are rewritten from the SI
// values only when the panel is showing, matching the test in OnUnitChanging.
void CMaterialEditPage::OnUnitChanged()
{
    RefreshUnitLabels();
    if (!isHidden()) {
        UpdateData(false);
        EnableFields();
    }
}

// ---- The four panels --------------------------------------------------------------------------

CMaterialEditPage_Solid::CMaterialEditPage_Solid()
    : CMaterialEditPage(kTemplateId, kSolidFields, kSolidReadOnly, kSolidLabels)
{
}

const CRuntimeClass* CMaterialEditPage_Solid::GetMaterialClass() const
{
    return RUNTIME_CLASS(CMaterialSolid);
}

// The numbers are positions in kSolidFields, and only the caption and label are chosen here. Y and
// Z pass 0 because they share the unit label on the X row.
void CMaterialEditPage_Solid::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    AddFieldRow(b, kSolidFields[0], ids::kConductivityLabel, QStringLiteral("Conductivity X"));
    AddFieldRow(b, kSolidFields[1], 0, QStringLiteral("Conductivity Y"));
    AddFieldRow(b, kSolidFields[2], 0, QStringLiteral("Conductivity Z"));
    AddFieldRow(b, kSolidFields[3], ids::kDensityLabel, QStringLiteral("&Density"));
    AddFieldRow(b, kSolidFields[4], ids::kHeatCapacityLabel, QStringLiteral("&Heat Capacity"));
    b.EndGrid();
    b.Stretch();
}

CMaterialEditPage_Liquid::CMaterialEditPage_Liquid()
    : CMaterialEditPage(kTemplateId, kLiquidFields, kLiquidReadOnly, kLiquidLabels)
{
}

const CRuntimeClass* CMaterialEditPage_Liquid::GetMaterialClass() const
{
    return RUNTIME_CLASS(CMaterialLiquid);
}

void CMaterialEditPage_Liquid::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    AddFieldRow(b, kLiquidFields[0], ids::kConductivityLabel, QStringLiteral("Conductivity"));
    AddFieldRow(b, kLiquidFields[1], ids::kDensityLabel, QStringLiteral("&Density"));
    AddFieldRow(b, kLiquidFields[2], ids::kHeatCapacityLabel, QStringLiteral("&Heat Capacity"));
    AddFieldRow(b, kLiquidFields[3], ids::kViscosityLabel, QStringLiteral("&Viscosity"));
    AddFieldRow(b, kLiquidFields[4], 0, QStringLiteral("Beta:"));
    b.EndGrid();
    b.Stretch();
}

// The base call comes first so that beta is set up like the other fields before it is hidden. Its
// caption is the text of the defined box and it has no unit label, so hiding two controls clears
// the row. A beta the material holds is loaded and written back unseen.
bool CMaterialEditPage_Liquid::OnInitDialog()
{
    const bool shown = CMaterialEditPage::OnInitDialog();
    ShowDlgItem(this, ids::kBetaDefined, false);
    ShowDlgItem(this, ids::kBeta, false);
    return shown;
}

CMaterialEditPage_Gas::CMaterialEditPage_Gas() : CMaterialEditPage(kTemplateId, kGasFields, kGasReadOnly, kGasLabels)
{
}

const CRuntimeClass* CMaterialEditPage_Gas::GetMaterialClass() const
{
    return RUNTIME_CLASS(CMaterialGas);
}

// Monatomic takes a whole row as a single check box; the last two rows pass 0 because their units
// are in the captions.
void CMaterialEditPage_Gas::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    AddFieldRow(b, kGasFields[0], ids::kMolecularMassLabel, QStringLiteral("Molecular Mass"));
    AddFieldRow(b, kGasFields[1], ids::kHeatCapacityLabel, QStringLiteral("&Heat Capacity"));
    AddFieldRow(b, kGasFields[2], 0, QStringLiteral("&Monatomic"));
    AddFieldRow(b, kGasFields[3], 0, QStringLiteral("Collision Diameter (Angstrom)"));
    AddFieldRow(b, kGasFields[4], 0, QStringLiteral("Characteristic Energy (K)"));
    b.EndGrid();
    b.Stretch();
}

// Starts both fractions at 0.9, inside the 0 to 1 range, so an untouched new surface has usable
// numbers where the other panels start from 0. There are no unit labels, as both values are
// dimensionless.
CMaterialEditPage_Surface::CMaterialEditPage_Surface()
    : CMaterialEditPage(kTemplateId, kSurfaceFields, kSurfaceReadOnly, {}, 0.9)
{
}

const CRuntimeClass* CMaterialEditPage_Surface::GetMaterialClass() const
{
    return RUNTIME_CLASS(CMaterialSurface);
}

void CMaterialEditPage_Surface::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    AddFieldRow(b, kSurfaceFields[0], 0, QStringLiteral("&Emissivity"));
    AddFieldRow(b, kSurfaceFields[1], 0, QStringLiteral("&Absorptivity"));
    b.EndGrid();
    b.Stretch();
}
