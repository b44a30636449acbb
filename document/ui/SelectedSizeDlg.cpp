/*
 * Sizes a mixed selection group by group. CollectFrom walks the tree and makes one entry for
 * planar components, one for volumetric ones and one per parametric type name, with the size of
 * the first member found in m_sizes at the same index. EditEntry changes that stored size and the
 * chosen axes; ApplyTo later walks the selection again and writes those axes into the matching
 * nodes. Collecting and applying rely on the same component tests, so a change to one needs the
 * same change in the other.
 */
#include "document/ui/SelectedSizeDlg.h"

#include "document/FernixDoc.h"
#include "document/ObjectServices.h"
#include "document/ui/ObjectSizeDlg.h"
#include "document/ui/SelectedPropertiesDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/ListControls.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QListWidget>

namespace {

// False without registered services, in which case a parametric object is walked like a plain
// group.
bool HasLiveLayout(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return node.AsParametricObj() && services && services->HasLiveLayout(node);
}

// Bit n stands for axis n: with x and z editable the result is 0x1 | 0x4 = 0x5.
uint32_t EditableAxes(const CNodeObj& node)
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    uint32_t axes = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (!services || services->IsSizeEditable(node, axis))
            axes |= 1u << axis;
    return axes;
}

// A planar component's size: its x and y, and its thickness as z (0 without one).
TPoint3d PlanarSize(const CCompObj& comp)
{
    // The component's own z is discarded, so a planar one without a thickness shows 0.
    TPoint3d size = comp.GetSize();
    size.z = 0.0;
    fx::RefPtr<IScalarPropConst> thickness;
    if (comp.GetProps() && comp.GetProps()->GetThicknessPropConst(thickness) && thickness)
        size.z = thickness->GetValue();
    return size;
}

// With axes 0x5, (1, 2, 3) and (7, 8, 9) give (7, 2, 9): unmarked axes keep the object's own
// value.
TPoint3d Replaced(TPoint3d size, const TPoint3d& with, uint32_t axes)
{
    for (int axis = 0; axis < 3; ++axis)
        if (axes >> axis & 1)
            size[axis] = with[axis];
    return size;
}

} // namespace

CSelectedSizeDlg::CSelectedSizeDlg(const TGrowArray<CNodeObj*>& nodes, CFernixDoc* doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_nodes(nodes), m_pDoc(doc)
{
    MapCommand(kSize, [this] { OnEditSize(); });
    MapNotify(kList, LBN_DBLCLK, [this] { OnEditSize(); });
}

void CSelectedSizeDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Multiple selected components"));
    b.Label(kCaption, QStringLiteral("Component Geometry"));
    b.BeginRow();
    b.ListBox(kList)->setMinimumSize(240, 160);
    b.BeginColumn();
    b.Button(kSize, QStringLiteral("&Size..."));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.StandardButtons(false);
}

// False ends the whole walk at once, so a selection with one unsuitable node is refused entirely.
bool CSelectedSizeDlg::CollectFrom(CNodeObj* node)
{
    const auto insert = [this](const TGeomEntry& entry, const TPoint3d& size) {
        // In front of the last entry: the entry found first ends up last.
        const auto at = m_entries.empty() ? 0 : static_cast<std::ptrdiff_t>(m_entries.size()) - 1;
        m_entries.insert(m_entries.begin() + at, entry);
        m_sizes.insert(m_sizes.begin() + at, size);
    };
    if (CCompObj* comp = node->AsCompObj()) {
        // A component whose planar or volumetric entry exists returns true at once: the walk goes
        // on, and the first size stays.
        if (!IsComponentEditedTogether(*comp, true) || !comp->GetShape() || FindEntry(*comp) >= 0)
            return true;
        TGeomEntry entry;
        entry.planar = comp->IsPlanar();
        insert(entry, entry.planar ? PlanarSize(*comp) : comp->GetSize());
        return true;
    }
    CGroupObj* group = node->AsGroupObj();
    if (!group) {
        AfxMessageBox(IDP_CANNOT_EDIT_SELECTED_SIZES, MB_OK);
        return false;
    }
    if (HasLiveLayout(*group) && FindEntry(*group) < 0) {
        TGeomEntry entry;
        entry.parametric = true;
        entry.typeName = LoadString(group->GetKindNameId());
        entry.editableAxes = EditableAxes(*group);
        insert(entry, group->GetSize());
        return true;
    }
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        if (!CollectFrom(group->GetChildAt(i)))
            return false;
    return true;
}

// Matches components by planarity and parametric objects by the loaded type name, so two types
// with the same name share an entry. A plain group matches neither test and gives -1.
int CSelectedSizeDlg::FindEntry(const CNodeObj& node) const
{
    const CCompObj* comp = node.AsCompObj();
    const bool parametric = !comp && HasLiveLayout(node);
    const QString name = parametric ? LoadString(node.GetKindNameId()) : QString();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const TGeomEntry& e = m_entries[i];
        if (comp && !e.parametric && e.planar == comp->IsPlanar())
            return static_cast<int>(i);
        if (parametric && e.parametric && e.typeName == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool CSelectedSizeDlg::CollectEntries()
{
    for (int32_t i = 0; i < m_nodes.GetCount(); ++i)
        if (!CollectFrom(m_nodes[i]))
            return false;
    return true;
}

int CSelectedSizeDlg::DoModal()
{
    if (!CollectEntries())
        return IDCANCEL;
    if (m_entries.empty()) {
        AfxMessageBox(IDP_NO_EDITABLE_SIZES, MB_OK);
        return IDCANCEL;
    }
    if (m_entries.size() == 1) {
        if (!EditEntry(0))
            return IDCANCEL;
        // A single entry skips the list, so OnOK does not run and the size is applied here.
        ApplyEntry(0);
        return IDOK;
    }
    return CDialogBase::DoModal();
}

bool CSelectedSizeDlg::OnInitDialog()
{
    auto* list = GetDlgItemAs<QListWidget>(kList);
    list->clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const TGeomEntry& e = m_entries[i];
        const QString text = e.parametric ? e.typeName
                             : e.planar   ? QStringLiteral("Planar Components")
                                          : QStringLiteral("Volumetric Components");
        // The item data is the index into m_entries that OnEditSize hands to EditEntry.
        AddListBoxItem(list, text, static_cast<intptr_t>(i));
    }
    SetListBoxCurSel(list, 0);
    return CDialogBase::OnInitDialog();
}

// The values array is both the dialog's start and its result. A cancel returns before anything is
// stored, so an earlier accepted size stays in force.
bool CSelectedSizeDlg::EditEntry(int index)
{
    TGeomEntry& e = m_entries[index];
    double values[3] = {m_sizes[index].x, m_sizes[index].y, m_sizes[index].z};
    CObjectSizeDlg dialog(this, values, e.planar, false, e.parametric, e.editableAxes, e.chosenAxes);
    if (dialog.DoModal() != IDOK)
        return false;
    m_sizes[index] = {values[0], values[1], values[2]};
    e.edited = true;
    e.chosenAxes = dialog.GetAxisFlags();
    return true;
}

void CSelectedSizeDlg::OnEditSize()
{
    intptr_t index = -1;
    if (GetListBoxSelData(GetDlgItemAs<QListWidget>(kList), &index) && index >= 0)
        EditEntry(static_cast<int>(index));
}

void CSelectedSizeDlg::ApplyEntry(int entry)
{
    for (int32_t i = 0; i < m_nodes.GetCount(); ++i)
        ApplyTo(m_nodes[i], entry);
}

// Called for the whole selection once per applied entry; a node that does not belong to the entry
// is left alone.
void CSelectedSizeDlg::ApplyTo(CNodeObj* node, int index)
{
    const TGeomEntry& e = m_entries[index];
    const TPoint3d& size = m_sizes[index];
    if (CCompObj* comp = node->AsCompObj()) {
        if (e.parametric || !IsComponentEditedTogether(*comp, true) || !comp->GetShape() || comp->IsPlanar() != e.planar)
            return;
        TPoint3d now = comp->GetSize();
        if (e.planar) {
            // The thickness bit is masked off, as z is no part of a planar size. Chosen axes 0x5
            // give 0x1 here, so x alone is replaced, and 0x4 below writes the thickness.
            now = Replaced(now, {size.x, size.y, 0.0}, e.chosenAxes & 0x3);
            now.z = 0.0;
        } else {
            now = Replaced(now, size, e.chosenAxes);
        }
        comp->SetSize(now.x, now.y, now.z);
        fx::RefPtr<IScalarProp> thickness;
        if (e.planar && (e.chosenAxes & 0x4) && comp->GetProps() && comp->GetProps()->GetThicknessProp(thickness) &&
            thickness)
            thickness->SetValue(size.z);
        return;
    }
    CGroupObj* group = node->AsGroupObj();
    if (!group)
        return;
    // A parametric object of a listed type is sized as a whole, never through its parts.
    if (const int own = FindEntry(*group); own >= 0 && m_entries[own].parametric) {
        // Returns for other entries too, so applying the volumetric entry does not resize the
        // parts of a listed parametric object.
        if (own == index) {
            const TPoint3d now = Replaced(group->GetSize(), size, e.chosenAxes);
            group->SetSize(now.x, now.y, now.z);
        }
        return;
    }
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        ApplyTo(group->GetChildAt(i), index);
}

// Until now the new sizes were in m_sizes alone; entries never accepted in their dialog are
// skipped and leave their members' sizes as they are.
void CSelectedSizeDlg::OnOK()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].edited)
            ApplyEntry(static_cast<int>(i));
    EndDialog(IDOK);
}
