/*
 * Edits a thermal via array through members that OnInitDialog copies from the properties and
 * ApplyToModel writes back after Validate. Choosing a plating or fill material sets its
 * conductivity from the material's table row, and the conductivity field can be edited only for
 * the custom row. Refresh keeps those fields in step with the two choices and has the properties
 * recompute their effective values. For imported vias the count is left out of both the exchange
 * and the checks, so the stored number passes through unchanged.
 */
#include "dialogs/kinds/PropDlgTHV.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_THV.h"
#include "model/services/BoardServices.h"
#include "model/tree/NodeObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>

namespace {

// String ids of the material rows. The position in the list is itself the material index that is
// looked up in the tables and stored, so the order here must match that of CProps_THV. Both lists
// end in the same text.
constexpr uint32_t kPlatingNames[] = {1373, 1374, 1715};
constexpr uint32_t kFillNames[] = {1371, 1372, 1715};

// Keeps an index within the three rows of the lists: 2 stays 2, while 3 or -1 becomes 0.
int RowOrFirst(int32_t index)
{
    return index >= 0 && index <= 2 ? index : 0;
}

} // namespace

CPropDlgTHV::CPropDlgTHV(CProps_THV* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    MapNotify(kPlating, CBN_SELCHANGE, [this] { OnPlatingChanged(); });
    MapNotify(kFill, CBN_SELCHANGE, [this] { OnFillChanged(); });
}

void CPropDlgTHV::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Thermal Via"));
    // Three columns: label, field, and the conductivity of a material. Rows without a conductivity
    // call Skip to fill the third cell, or the following controls would move up into it.
    b.BeginGrid(3);
    b.Label(IDC_STATIC, QStringLiteral("&Number of vias"));
    b.Edit(kCount);
    b.Skip();
    b.Label(kDiameterLabel, QStringLiteral("&Diameter (%s)"));
    b.Edit(kDiameter);
    b.Skip();
    b.Label(kPlatingThicknessLabel, QStringLiteral("Plating &Thickness (%s)"));
    b.Edit(kPlatingThickness);
    b.Skip();
    b.Label(kPlatingLabel, QStringLiteral("Plating &Material (%s)"));
    QComboBox* plating = b.DropList(kPlating);
    for (uint32_t id : kPlatingNames)
        plating->addItem(LoadString(id));
    b.Edit(kPlatingConductivity);
    b.Label(IDC_STATIC, QStringLiteral("Percent of &Filled (%)"));
    b.Edit(kFillPercentage);
    b.Skip();
    b.Label(kFillLabel, QStringLiteral("Fill M&aterial (%s)"));
    QComboBox* fill = b.DropList(kFill);
    for (uint32_t id : kFillNames)
        fill->addItem(LoadString(id));
    b.Edit(kFillConductivity);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgTHV::OnInitDialog()
{
    if (!m_pProps)
        return false;
    // One entry for each element of m_labels. The loop below runs to the size of m_labels, so the
    // two have to grow together.
    const std::pair<int, int> labels[] = {{kDiameterLabel, CUnitsTable::qLength},
                                          {kPlatingThicknessLabel, CUnitsTable::qLength},
                                          {kPlatingLabel, CUnitsTable::qThermalConductivity},
                                          {kFillLabel, CUnitsTable::qThermalConductivity}};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);
    const CProps_THV& p = *m_pProps;
    m_dDiameter = p.GetViaDiameter();
    m_dPlatingThickness = p.GetPlatingThickness();
    m_nCount = p.GetViaCount();
    m_dFillPercentage = p.GetFillPercentage();
    // A stored row outside the tables opens on the first, and OK stores what was shown.
    m_nPlating = RowOrFirst(p.GetPlatingMaterialIndex());
    // The stored conductivity is the fallback: it stays when the lookup gives no row, and
    // otherwise the table's value replaces it. The fill below works the same way.
    m_dPlatingConductivity = p.GetPlating().conductivity;
    if (const CProps_THV::TViaMaterial* row = CProps_THV::GetPlatingMaterial(m_nPlating))
        m_dPlatingConductivity = row->conductivity;
    m_nFill = RowOrFirst(p.GetFillMaterialIndex());
    m_dFillConductivity = p.GetFill().conductivity;
    if (const CProps_THV::TViaMaterial* row = CProps_THV::GetFillMaterial(m_nFill))
        m_dFillConductivity = row->conductivity;
    // The members are all set by now, so the controls start from them.
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // DoDataExchange skips the count of imported vias, so the text is set by hand. With a count of
    // 12 the field reads "12 (imported)", which is not a plain integer to exchange.
    if (IsImported()) {
        EnableDlgItem(this, kCount, false);
        SetDlgItemText(kCount, QStringLiteral("%1 (imported)").arg(m_nImportedCount));
    }
    Refresh();
    return true;
}

// The values themselves were taken over in OnInitDialog; only the unit texts are renewed here, so
// edits in progress are not overwritten from the properties.
void CPropDlgTHV::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgTHV::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    // Must follow the same condition as the text set in OnInitDialog; m_nCount then keeps the
    // number read from the properties.
    if (!IsImported())
        DDX_Int(dx, kCount, m_nCount);
    DDX_UnitValue(dx, kDiameter, m_dDiameter, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kPlatingThickness, m_dPlatingThickness, u, CUnitsTable::qLength);
    DDX_CBIndex(dx, kPlating, m_nPlating);
    DDX_UnitValue(dx, kPlatingConductivity, m_dPlatingConductivity, u, CUnitsTable::qThermalConductivity);
    DDX_Number(dx, kFillPercentage, m_dFillPercentage);
    DDX_CBIndex(dx, kFill, m_nFill);
    DDX_UnitValue(dx, kFillConductivity, m_dFillConductivity, u, CUnitsTable::qThermalConductivity);
}

// Runs at opening and after each change of material. It relies on m_nPlating and m_nFill being
// current, so the handlers update them first.
void CPropDlgTHV::Refresh()
{
    EnableDlgItem(this, kPlatingConductivity, m_nPlating == CProps_THV::kPlatingCustom);
    EnableDlgItem(this, kFillConductivity, m_nFill == CProps_THV::kFillCustom);
    RecomputeEffective();
}

// Works on the values held by the properties, not on the dialog's members, and needs a component
// for its size. Outside a board a null pointer is passed in place of the board's values.
void CPropDlgTHV::RecomputeEffective()
{
    CNodeObj* comp = GetComponent();
    if (!comp)
        return;
    const TPoint3d size = comp->GetSize();
    TBoardEffectiveProps board;
    const bool inBoard = GetEnclosingBoardProps(comp, board);
    m_pProps->ComputeEffectiveProps(size.x, size.y, size.z, inBoard ? &board : nullptr);
}

void CPropDlgTHV::OnPlatingChanged()
{
    // With no row selected the index is -1, and the previous choice is kept.
    if (auto* combo = GetDlgItemAs<QComboBox>(kPlating); combo && combo->currentIndex() >= 0)
        m_nPlating = combo->currentIndex();
    // Member and field are set together, so the next exchange reads back the value just taken from
    // the table. If the lookup gives no row, the conductivity shown stays as a starting point for
    // editing.
    if (const CProps_THV::TViaMaterial* row = CProps_THV::GetPlatingMaterial(m_nPlating)) {
        m_dPlatingConductivity = row->conductivity;
        SetDlgItemUnitValue(this, kPlatingConductivity, m_dPlatingConductivity, m_pUnitsTable,
                            CUnitsTable::qThermalConductivity);
    }
    Refresh();
}

// The counterpart of OnPlatingChanged for the fill material, with the same handling of a missing
// selection or row.
void CPropDlgTHV::OnFillChanged()
{
    if (auto* combo = GetDlgItemAs<QComboBox>(kFill); combo && combo->currentIndex() >= 0)
        m_nFill = combo->currentIndex();
    if (const CProps_THV::TViaMaterial* row = CProps_THV::GetFillMaterial(m_nFill)) {
        m_dFillConductivity = row->conductivity;
        SetDlgItemUnitValue(this, kFillConductivity, m_dFillConductivity, m_pUnitsTable,
                            CUnitsTable::qThermalConductivity);
    }
    Refresh();
}

// Stops at the first value refused. The diameter comes first because later checks build on it: a
// diameter of 1.0 allows a plating thickness above 0 and below 0.5.
bool CPropDlgTHV::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    const int k = CUnitsTable::qThermalConductivity;
    if (!ValidateGreater(m_dDiameter, 0.0, u, CUnitsTable::qLength, this, kDiameter))
        return false;
    // An imported count cannot be edited, so neither it nor its fit on the component is checked.
    if (!IsImported()) {
        // A single via is refused too; 2 is the smallest count accepted.
        if (m_nCount <= 1) {
            AfxMessageBox(IDP_ENTER_NUMBER_GREATER_THAN_1, MB_OK | MB_ICONERROR);
            FocusControl(kCount, true);
            return false;
        }
        if (const CNodeObj* comp = GetComponent()) {
            const TPoint3d size = comp->GetSize();
            if (m_nCount * 0.25 * m_dDiameter * m_dDiameter > size.x * size.y) {
                AfxMessageBox(IDP_VIAS_EXCEED_AREA, MB_OK | MB_ICONERROR);
                FocusControl(kCount, true);
                return false;
            }
        }
    }
    // The properties take no plating that fills the hole: refused here, rather than dropped on OK.
    if (!ValidateGreater(m_dPlatingThickness, 0.0, u, CUnitsTable::qLength, this, kPlatingThickness) ||
        !ValidateLess(m_dPlatingThickness, m_dDiameter / 2.0, u, CUnitsTable::qLength, this, kPlatingThickness) ||
        !ValidateGreater(m_dPlatingConductivity, 0.0, u, k, this, kPlatingConductivity) ||
        !CheckValueInRange(m_dFillPercentage, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this,
                           kFillPercentage))
        return false;
    // The fill conductivity matters only for a custom material that is actually used. At 0 percent
    // filled, a custom fill passes even with a conductivity of 0.
    if (m_dFillPercentage > 0.0 && m_nFill == CProps_THV::kFillCustom &&
        !ValidateGreater(m_dFillConductivity, 0.0, u, k, this, kFillConductivity))
        return false;
    return true;
}

void CPropDlgTHV::ApplyToModel()
{
    CProps_THV& p = *m_pProps;
    // Diameter and thickness go in one call, as the pair that Validate checked against each other.
    p.SetViaGeometry(m_dDiameter, m_dPlatingThickness);
    // For imported vias this writes back the count that OnInitDialog read.
    p.SetViaCount(m_nCount);
    p.SetFillPercentage(m_dFillPercentage);
    p.SetPlatingMaterialIndex(m_nPlating);
    // For a table row the index alone is stored. For the custom row the current material is copied
    // and only its conductivity replaced, so its other values survive.
    if (m_nPlating == CProps_THV::kPlatingCustom) {
        CProps_THV::TViaMaterial plating = p.GetPlating();
        plating.conductivity = m_dPlatingConductivity;
        p.SetPlating(plating);
    }
    p.SetFillMaterialIndex(m_nFill);
    if (m_nFill == CProps_THV::kFillCustom) {
        CProps_THV::TViaMaterial fill = p.GetFill();
        fill.conductivity = m_dFillConductivity;
        p.SetFill(fill);
    }
    // Comes last, since the effective values are computed from what the setters above have stored.
    RecomputeEffective();
}
