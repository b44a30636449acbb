/*
 * Lets a mixed selection be edited in batches. DoModal first files parametric objects in m_groups,
 * which can shorten m_nodes, then walks what is left to list the component kinds in m_kinds.
 * m_props[i] is the working copy for m_kinds[i], so both must stay in step. A kind is edited on
 * that copy and reaches the model through ApplyKind; a group's editor works on the model directly,
 * which is why OnOK and OnCancel treat the two differently.
 */
#include "document/ui/SelectedPropertiesDlg.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/ListControls.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QListWidget>

#include <algorithm>

namespace {

constexpr uint32_t kHintProperties = 0xE00;
// Generated parts of parametric objects are never edited as a type of their own.
constexpr uint32_t kNodeNeverGrouped = 0x100000;

bool IsOnBoard(const CNodeObj& node)
{
    for (const CNodeObj* parent = node.GetParent(); parent; parent = parent->GetParent())
        if (const_cast<CNodeObj*>(parent)->AsNewPcbBoardGrp())
            return true;
    return false;
}

// The size measure that shares out power: the area of the flat shapes, else the volume.
double PowerMeasure(const CCompObj& comp)
{
    const CCompGeom* shape = comp.GetShape();
    if (!shape)
        return 0.0;
    const int32_t index = comp.GetShapeIndex();
    return index == 0 || index == 2 || index == 4 ? shape->GetSurfaceArea() : shape->GetVolume();
}

} // namespace

// The size dialog tests the fixed-size flag alone, so a component on a board can still be sized
// there although the properties dialog skips it.
bool IsComponentEditedTogether(const CNodeObj& node, bool sizeDialog)
{
    if (sizeDialog)
        return !node.HasFlags(kNodeSizeFixed);
    return !node.HasFlags(kNodeNoPropsDialog) && !IsOnBoard(node);
}

CSelectedPropertiesDlg::CSelectedPropertiesDlg(TGrowArray<CNodeObj*>& nodes, CFernixDoc* doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_nodes(nodes), m_pDoc(doc)
{
    MapCommand(kProperties, [this] { OnProperties(); });
    MapNotify(kList, LBN_DBLCLK, [this] { OnProperties(); });
}

CSelectedPropertiesDlg::~CSelectedPropertiesDlg() = default;

void CSelectedPropertiesDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Multiple selected components"));
    b.Label(kCaption, QStringLiteral("Component Types"));
    b.BeginRow();
    b.ListBox(kList)->setMinimumSize(240, 160);
    b.BeginColumn();
    b.Button(kProperties, QStringLiteral("&Properties..."));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.StandardButtons(false);
}

// Several selected parts can lead to the same parent, so a node already listed is not added twice.
void CSelectedPropertiesDlg::AddToGroup(CNodeObj* node)
{
    if (node->HasFlags(kNodeNeverGrouped))
        return;
    std::vector<CNodeObj*>& group = m_groups[node->GetEditKey()];
    if (std::find(group.begin(), group.end(), node) == group.end())
        group.push_back(node);
}

// A node that can be edited together is filed itself; failing that its parent is tried, then the
// first child of a group. Nodes left in m_nodes are walked again by CollectKinds.
bool CSelectedPropertiesDlg::SortOutParametricObjects()
{
    for (int32_t i = 0; i < m_nodes.GetCount();) {
        CNodeObj* node = m_nodes[i];
        if (node->CanEditTogether()) {
            AddToGroup(node);
            ++i;
            continue;
        }
        // A part of a board stands for the board, whose parent is then asked.
        CNodeObj* parent = node->GetParent();
        if (parent && IsOnBoard(*node))
            for (CNodeObj* up = node->GetParent(); up; up = up->GetParent())
                if (up->AsNewPcbBoardGrp()) {
                    // For part P in board B in group G, the parent tried below becomes G.
                    parent = up->GetParent();
                    break;
                }
        if (parent && parent->CanEditTogether()) {
            AddToGroup(parent);
            if (parent->CanCopyProps()) {
                // The next node slides into position i, so advancing here would skip it.
                m_nodes.RemoveAt(i);
                continue;
            }
            ++i;
            continue;
        }
        if (CGroupObj* group = node->AsGroupObj(); group && group->GetChildCount() > 0) {
            CNodeObj* first = group->GetChildAt(0);
            if (first->CanEditTogether())
                AddToGroup(first);
        }
        ++i;
    }
    return true;
}

// Pushes in reverse so that nodes come off the stack in tree order: A and a group of B and C give
// A, B, C.
bool CSelectedPropertiesDlg::CollectComponents(std::vector<CCompObj*>& out) const
{
    std::vector<CNodeObj*> stack;
    for (int32_t i = m_nodes.GetCount() - 1; i >= 0; --i)
        stack.push_back(m_nodes[i]);
    while (!stack.empty()) {
        CNodeObj* node = stack.back();
        stack.pop_back();
        if (CCompObj* comp = node->AsCompObj()) {
            if (IsComponentEditedTogether(*comp, false))
                out.push_back(comp);
        } else if (CGroupObj* group = node->AsGroupObj()) {
            for (int32_t c = group->GetChildCount() - 1; c >= 0; --c)
                stack.push_back(group->GetChildAt(c));
        } else {
            AfxMessageBox(IDP_CANNOT_EDIT_SELECTED_PROPERTIES, MB_OK);
            return false;
        }
    }
    return true;
}

// The working copy of a kind is cloned from the first component found, so its editor opens with
// that component's values.
bool CSelectedPropertiesDlg::CollectKinds()
{
    std::vector<CCompObj*> comps;
    if (!CollectComponents(comps))
        return false;
    std::vector<CModelProps*> firsts;
    for (CCompObj* comp : comps) {
        CModelProps* props = comp->GetProps();
        if (!props || !props->HasEditableProps())
            continue;
        const int32_t kind = props->GetKindIndex();
        if (std::any_of(m_kinds.begin(), m_kinds.end(), [kind](const TKindEntry& e) { return e.kind == kind; }))
            continue;
        // In front of the last entry: the kind found first ends up last.
        const auto at = m_kinds.empty() ? 0 : static_cast<std::ptrdiff_t>(m_kinds.size()) - 1;
        // Finding A, B, C gives A, then B A, then B C A.
        m_kinds.insert(m_kinds.begin() + at, TKindEntry{kind});
        firsts.insert(firsts.begin() + at, props);
    }
    for (CModelProps* props : firsts)
        m_props.push_back(fx::RefPtr<CModelProps>(props->Clone()));
    return true;
}

// The order matters: listing the kinds first would also list those of parts that are then removed
// from the selection.
int CSelectedPropertiesDlg::DoModal()
{
    if (!SortOutParametricObjects() || !CollectKinds())
        return IDCANCEL;
    const size_t entries = m_kinds.size() + m_groups.size();
    if (entries == 0) {
        AfxMessageBox(IDP_NO_EDITABLE_PROPERTIES, MB_OK);
        return IDCANCEL;
    }
    if (entries == 1) {
        if (!m_kinds.empty()) {
            if (!EditKind(0))
                return IDCANCEL;
            // OnOK does not run without the list, so the edit is written here.
            ApplyKind(m_kinds[0], *m_props[0]);
            return IDOK;
        }
        return EditGroup(m_groups.begin()->first) ? IDOK : IDCANCEL;
    }
    return CDialogBase::DoModal();
}

bool CSelectedPropertiesDlg::OnInitDialog()
{
    auto* list = GetDlgItemAs<QListWidget>(kList);
    list->clear();
    for (size_t i = 0; i < m_kinds.size(); ++i)
        AddListBoxItem(list, GetKindName(m_kinds[i].kind), static_cast<intptr_t>(i));
    // Group rows count on from the kinds: two kinds take 0 and 1, three groups 2 to 4.
    // OnProperties splits the index at the same border.
    intptr_t index = static_cast<intptr_t>(m_kinds.size());
    for (const auto& [key, nodes] : m_groups)
        AddListBoxItem(list, LoadString(key), index++);
    SetListBoxCurSel(list, 0);
    return CDialogBase::OnInitDialog();
}

// The last page is kept as mode, which is passed in on reopening and tells ApplyKind whether to
// share out power. After a cancel, edited and mode stay as they were.
bool CSelectedPropertiesDlg::EditKind(int entry)
{
    int32_t lastPage = 0;
    TKindEntry& e = m_kinds[entry];
    if (!m_props[entry]->EditModalAtPage(nullptr, m_pDoc, e.mode, lastPage, this))
        return false;
    e.edited = true;
    e.mode = lastPage;
    return true;
}

bool CSelectedPropertiesDlg::EditGroup(uint32_t key)
{
    const std::vector<CNodeObj*>& group = m_groups[key];
    if (group.empty())
        return false;
    TGrowArray<CNodeObj*> nodes;
    for (CNodeObj* node : group)
        nodes.Add(node);
    // The document holds the group while the first object's editor runs, and lets go of it on
    // either answer.
    m_pDoc->SetEditTogetherNodes(nodes);
    const bool ok = group.front()->EditSelectedProps(m_pDoc, this);
    m_pDoc->ClearEditTogetherNodes();
    if (ok)
        m_bGroupEdited = true;
    return ok;
}

void CSelectedPropertiesDlg::OnProperties()
{
    intptr_t index = -1;
    if (!GetListBoxSelData(GetDlgItemAs<QListWidget>(kList), &index) || index < 0)
        return;
    if (index < static_cast<intptr_t>(m_kinds.size())) {
        EditKind(static_cast<int>(index));
        return;
    }
    auto group = m_groups.begin();
    std::advance(group, index - static_cast<intptr_t>(m_kinds.size()));
    EditGroup(group->first);
    // The group's editor changed the model at once, whatever it answered.
    m_pDoc->NotifyUpdate(nullptr, kHintProperties);
}

// Walks the selection again, so it sees the tree as it stands after any group edits.
void CSelectedPropertiesDlg::ApplyKind(const TKindEntry& entry, CModelProps& working)
{
    std::vector<CCompObj*> comps;
    CollectComponents(comps);
    std::vector<CCompObj*> members;
    for (CCompObj* comp : comps) {
        CModelProps* props = comp->GetProps();
        if (!props || !props->HasEditableProps() || props->GetKindIndex() != entry.kind)
            continue;
        props->CopyFrom(working);
        members.push_back(comp);
    }
    if (entry.mode != 1)
        return;
    double total = 0.0;
    for (const CCompObj* comp : members)
        total += PowerMeasure(*comp);
    // Avoids dividing by zero; the members then keep the power just copied.
    if (total <= 0.0)
        return;
    for (CCompObj* comp : members) {
        CModelProps* props = comp->GetProps();
        fx::RefPtr<IDependentProp> power;
        if (!props->HasPower() || !props->GetPowerProp(power) || !power)
            continue;
        // CopyFrom gave the members the same power, so it is scaled by the member's part of the
        // total: measures of 2 and 6 give factors 0.25 and 0.75.
        power->AssignScaled(*power, PowerMeasure(*comp) / total, 1.0);
    }
}

// Kinds whose dialog was not accepted are skipped, so their components keep their differing
// values.
void CSelectedPropertiesDlg::OnOK()
{
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i].edited)
            ApplyKind(m_kinds[i], *m_props[i]);
    EndDialog(IDOK);
}

// Edited kinds are dropped, as their changes exist in working copies alone.
void CSelectedPropertiesDlg::OnCancel()
{
    // The group edits already made are in the model: the command must keep them as a step.
    EndDialog(m_bGroupEdited ? IDOK : IDCANCEL);
}
