/*
 * Edits one quantity's unit list in place and keeps a copy so that Cancel can undo it. Picking a
 * unit runs OnSelChange, which makes it the current one and loads it through the three value
 * members into the fields. Add and Update go the other way through ReadFields, and Add, Remove and
 * Update then rebuild the list with FillList. The copy must be taken in OnInitDialog before a
 * handler runs, because OnCancel empties the quantity and refills it from there.
 */
#include "foundation/ui/UnitsEditDlg.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "platform/Prompt.h"

#include <QtWidgets/QListWidget>

#include <algorithm>

CUnitsEditDlg::CUnitsEditDlg(CUnitsQuantity* quantity, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_quantity(quantity), m_copy(std::make_unique<CUnitsQuantity>())
{
    setWindowTitle(QStringLiteral("Edit Units"));
    MapNotify(kUnitList, LBN_SELCHANGE, [this] { OnSelChange(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
}

CUnitsEditDlg::~CUnitsEditDlg() = default;

void CUnitsEditDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&Units"));
    b.Label(kQuantityName, QStringLiteral("<Variable Name>"));
    b.Stretch();
    b.EndRow();
    b.BeginRow();
    b.ListBox(kUnitList);
    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name:"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Scale:"));
    b.Edit(kScale);
    b.Label(IDC_STATIC, QStringLiteral("&Offset:"));
    b.Edit(kOffset);
    b.EndGrid();
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kUpdate, QStringLiteral("U&pdate"));
    b.EndRow();
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.StandardButtons(true);
}

// Serves both directions: UpdateData(false) in LoadFields writes the members to the controls,
// UpdateData(true) in ReadFields reads them back.
void CUnitsEditDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Number(dx, kScale, m_scale);
    DDX_Number(dx, kOffset, m_offset);
}

bool CUnitsEditDlg::OnInitDialog()
{
    if (!m_quantity)
        return false;
    // Taken before anything else, since the handlers write straight into m_quantity.
    m_copy->ClearUnits();
    m_copy->CopyFrom(*m_quantity);
    SetDlgItemText(kQuantityName, m_quantity->GetName());
    LoadFields(m_quantity->GetCurrentIndex());
    FillList(m_quantity->GetCurrentIndex());
    EnableDlgItem(this, kRemove, true);
    EnableDlgItem(this, kUpdate, true);
    return true;
}

void CUnitsEditDlg::LoadFields(int unit)
{
    // An index outside the list leaves the fields as they were.
    if (unit < 0 || unit >= m_quantity->GetUnitCount())
        return;
    const CUnitsUnit* u = m_quantity->GetUnit(unit);
    m_name = u->m_name;
    m_scale = u->m_factor;
    m_offset = u->m_offset;
    UpdateData(false);
}

void CUnitsEditDlg::FillList(int select)
{
    auto* list = GetDlgItemAs<QListWidget>(kUnitList);
    BeginListBoxRefill(list);
    for (int i = 0; i < m_quantity->GetUnitCount(); ++i)
        AddListBoxItem(list, m_quantity->GetUnit(i)->m_name, i);
    // The test also protects std::clamp, whose upper bound would be -1, below the lower one, for
    // an empty list. After the last of four units is removed, FillList(3) selects 2.
    if (m_quantity->GetUnitCount() > 0)
        SelectListBoxItemByData(list, std::clamp(select, 0, m_quantity->GetUnitCount() - 1));
    EndRedrawAndInvalidate(list);
}

int CUnitsEditDlg::SelectedUnit() const
{
    intptr_t unit = -1;
    return GetListBoxSelData(GetDlgItemAs<QListWidget>(kUnitList), &unit) ? static_cast<int>(unit) : -1;
}

bool CUnitsEditDlg::ReadFields()
{
    // Must come first: it fills the m_scale that is checked below.
    if (!UpdateData(true))
        return false;
    // The table divides by the scale, and a negative one would flip every value shown.
    return ValidateGreater(m_scale, 0.0, nullptr, -1, this, kScale);
}

void CUnitsEditDlg::OnSelChange()
{
    const int unit = SelectedUnit();
    if (unit < 0)
        return;
    // Merely moving through the list already changes the quantity's current unit, not just the
    // fields shown.
    m_quantity->SetCurrentIndex(unit);
    LoadFields(unit);
    // Index 0 is the unit that OnRemove refuses as well.
    EnableDlgItem(this, kRemove, unit != 0);
    EnableDlgItem(this, kUpdate, unit != 0);
}

void CUnitsEditDlg::OnAdd()
{
    if (!ReadFields())
        return;
    // The raw pointer is handed to the quantity and not freed here. The next line counts on the
    // unit being appended: with three units before, the count is now 4 and the new index 3.
    m_quantity->AddUnit(new CUnitsUnit(m_name, m_scale, m_offset));
    const int added = m_quantity->GetUnitCount() - 1;
    m_quantity->SetCurrentIndex(added);
    FillList(added);
}

void CUnitsEditDlg::OnRemove()
{
    const int unit = SelectedUnit();
    if (unit <= 0)
        return; // the first unit is never removed
    m_quantity->RemoveUnit(unit);
    FillList(unit); // the item now at that place, or the last
    // The selection now stands on another unit, so the current index, the fields and the buttons
    // are brought into line with it.
    OnSelChange();
}

void CUnitsEditDlg::OnUpdate()
{
    const int unit = SelectedUnit();
    if (unit < 0 || !ReadFields())
        return;
    m_quantity->GetUnit(unit)->Set(m_name, nullptr, m_scale, m_offset);
    // The name may have changed, so the items are built again.
    FillList(unit);
}

void CUnitsEditDlg::OnCancel()
{
    // Without a quantity OnInitDialog took no copy, so there is nothing to put back.
    if (m_quantity) {
        m_quantity->ClearUnits();
        m_quantity->CopyFrom(*m_copy);
    }
    CDialogBase::OnCancel();
}
