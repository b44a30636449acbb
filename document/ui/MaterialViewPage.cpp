/*
 * Shows a material's values in read-only edits, with one table per phase driving everything.
 * Values() picks the table, BuildTemplate lays out its rows, OnInitDialog attaches the unit labels
 * and ShowValues fills the edits. The labels are stored in table order, and SetUnitQuantities
 * depends on that order to find each one's value again.
 */
#include "document/ui/MaterialViewPage.h"

#include "document/ui/MaterialEditPage.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/materials/MaterialObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLabel>

namespace ids = material_ids;

CMaterialViewPage::CMaterialViewPage(EPhase phase) : m_phase(phase) {}

CMaterialViewPage::~CMaterialViewPage() = default;

// The tables are static, so the returned span stays valid after the call. Any phase other than
// solid and liquid gets the gas table.
std::span<const CMaterialViewPage::TValue> CMaterialViewPage::Values() const
{
    static constexpr TValue kSolidValues[] = {
        {ids::kConductivityX, kMatPropConductivityX, "Conductivity X", ids::kConductivityLabel},
        {ids::kConductivityY, kMatPropConductivityY, "Conductivity Y", 0},
        {ids::kConductivityZ, kMatPropConductivityZ, "Conductivity Z", 0},
        {ids::kDensity, kMatPropDensity, "Density", ids::kDensityLabel},
        {ids::kHeatCapacity, kMatPropHeatCapacity, "Heat Capacity", ids::kHeatCapacityLabel},
    };
    static constexpr TValue kLiquidValues[] = {
        {ids::kConductivity, kMatPropConductivity, "Conductivity", ids::kConductivityLabel},
        {ids::kDensity, kMatPropDensity, "Density", ids::kDensityLabel},
        {ids::kHeatCapacity, kMatPropHeatCapacity, "Heat Capacity", ids::kHeatCapacityLabel},
        {ids::kViscosity, kMatPropViscosity, "Viscosity", ids::kViscosityLabel},
        {ids::kBeta, kMatPropBeta, "Beta:", 0},
    };
    static constexpr TValue kGasValues[] = {
        {ids::kHeatCapacity, kMatPropHeatCapacity, "Heat Capacity", ids::kHeatCapacityLabel},
        {ids::kMolecularMass, kMatPropMolecularMass, "Molecular Mass", ids::kMolecularMassLabel},
        {ids::kCollisionDiameter, kMatPropCollisionDiameter, "Collision Diameter (Angstrom)", 0},
        {ids::kCharacteristicEnergy, kMatPropCharacteristicEnergy, "Characteristic Energy (K)", 0},
        {ids::kMonatomic, kMatPropMonatomic, "Monatomic", 0},
    };
    switch (m_phase) {
    case kSolid: return kSolidValues;
    case kLiquid: return kLiquidValues;
    default: return kGasValues;
    }
}

// The phase indexes kTemplateIds, so it must be one of the three real phases; kPhaseCount would
// read past the end.
bool CMaterialViewPage::Create(int placeholderId, CDialogBase* owner, IUnitLabelListener* unitListener)
{
    m_pUnitListener = unitListener;
    return CreateAtPlaceholder(kTemplateIds[m_phase], placeholderId, owner, false);
}

// Each row fills the three grid cells, with an empty one where the value has no unit label.
void CMaterialViewPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    for (const TValue& value : Values()) {
        b.Label(IDC_STATIC, QString::fromLatin1(value.label));
        b.Edit(value.id, EEdit::kReadOnly);
        if (value.unitLabelId)
            b.Label(value.unitLabelId, QStringLiteral("%s"));
        else
            b.Skip();
    }
    b.EndGrid();
    b.Stretch();
}

bool CMaterialViewPage::OnInitDialog()
{
    for (const TValue& value : Values()) {
        if (!value.unitLabelId)
            continue;
        auto label = std::make_unique<CUnitLabel>();
        // The quantity comes from the property itself, so the label and the number that ShowValue
        // writes beside it use the same one.
        if (label->Attach(this, value.unitLabelId, GetMaterialPropUnit(value.prop), m_pUnitsTable, m_pUnitListener))
            m_labels.push_back(std::move(label));
    }
    // The captions all share the id IDC_STATIC, so beta's caption cannot be looked up by id and is
    // found as the label whose buddy is the beta edit. The edit still exists, so ShowValues can go
    // on writing to it.
    if (m_phase == kLiquid) {
        // The liquid's beta is kept but not shown.
        QWidget* beta = GetDlgItem(ids::kBeta);
        for (QLabel* label : findChildren<QLabel*>())
            if (beta && label->buddy() == beta)
                label->hide();
        if (beta)
            beta->hide();
    }
    return CDlgPanelBase::OnInitDialog();
}

// Pairs labels with values by position, advancing only on rows that have a label. For a solid,
// labels 0, 1 and 2 go to Conductivity X, Density and Heat Capacity, with Y and Z passed over. The
// units argument is not used.
void CMaterialViewPage::SetUnitQuantities(const CUnitsTable*)
{
    size_t next = 0;
    for (const TValue& value : Values())
        if (value.unitLabelId && next < m_labels.size())
            m_labels[next++]->SetQuantity(GetMaterialPropUnit(value.prop));
}

void CMaterialViewPage::ShowValues(const CMaterialObj* material, const CUnitsTable* units)
{
    // Kept for later ShowValue calls, so the table must outlive its use here. Null makes ShowValue
    // fall back to the panel's own units table.
    m_pShownUnits = units;
    for (const TValue& value : Values())
        ShowValue(value.id, material, value.prop);
}

void CMaterialViewPage::ShowValue(int controlId, const CMaterialObj* material, int32_t index)
{
    TMaterialVariant v;
    // The starting text stands for a null material, for a property that is not set, and for a
    // variant that is neither a flag nor a number.
    QString text = LoadString(IDS_NOT_DEFINED);
    if (material && material->GetPropValue(index, v)) {
        if (v.vt == TMaterialVariant::Bool) {
            // Tested against 0 and not 1, because a true variant flag is -1.
            text = LoadString(v.boolVal != 0 ? IDS_YES : IDS_NO);
        } else if (v.vt == TMaterialVariant::Double) {
            const CUnitsTable* units = m_pShownUnits ? m_pShownUnits : m_pUnitsTable;
            SetDlgItemUnitValue(this, controlId, v.dblVal, units, GetMaterialPropUnit(index));
            // The number is already in the control, and going on would overwrite it with the text
            // above.
            return;
        }
    }
    SetDlgItemText(controlId, text);
}
