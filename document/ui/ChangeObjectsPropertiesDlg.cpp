/*
 * Finds the project objects that share a node id with a library object but differ from it, lets
 * the user tick them, and copies the library object's size and properties or layout onto the
 * ticked ones. Open fills m_entries before the window exists, and the two lists are only views of
 * it: each row carries an index into the entries or into the shown entry's matches. Ticks live in
 * the model list's check boxes until StoreTicks writes them back, so it runs before the shown
 * entry changes and before OnOK reads them. OnOK, OnCancel and a replaced project all end in
 * Close, which releases the objects and then runs the waiting callback.
 */
#include "document/ui/ChangeObjectsPropertiesDlg.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/ObjLibSync.h"
#include "document/ObjectServices.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTreeWidget>

#include <cstring>

namespace {

class CSynchronizer : public IObjLibSynchronizer
{
public:
    bool TryOpen(CFernixDoc& doc, int mode, std::function<void()> then) override
    {
        // The callback is set before Open, so it is in place as soon as the dialog can close.
        // After a successful Open the dialog deletes itself through PostNcDestroy; after a failed
        // one it is deleted here and the callback is dropped without being run.
        auto* dialog = new CChangeObjectsPropertiesDlg(&doc, mode, GetWindowHost().GetMainFrame());
        dialog->SetOnClose(std::move(then));
        if (dialog->Open())
            return true;
        delete dialog;
        return false;
    }
};

QTreeWidgetItem* AddRow(QTreeWidget* list, const QString& text, int data)
{
    auto* item = new QTreeWidgetItem(list, QStringList(text));
    item->setData(0, Qt::UserRole, data);
    return item;
}

// The comparison is exact, with no tolerance: the smallest difference in one dimension makes the
// sizes differ.
bool SameSize(const CNodeObj& a, const CNodeObj& b)
{
    const TPoint3d sa = a.GetSize();
    const TPoint3d sb = b.GetSize();
    return sa.x == sb.x && sa.y == sb.y && sa.z == sb.z;
}

} // namespace

size_t CChangeObjectsPropertiesDlg::TNodeIdHash::operator()(const TNodeId& id) const
{
    // The random parts of the id spread well enough on their own.
    uint64_t tail = 0;
    // Copying the bytes avoids reading data4 through a pointer of another type, which could break
    // alignment and aliasing rules.
    std::memcpy(&tail, id.data4, sizeof tail);
    // The three leading fields are packed side by side before the XOR: 1, 2 and 3 give
    // 0x0000000100020003. Equal ids give equal hashes, as the map requires.
    return std::hash<uint64_t>()(tail ^ (uint64_t(id.data1) << 32 | uint64_t(id.data2) << 16 | id.data3));
}

IObjLibSynchronizer& CChangeObjectsPropertiesDlg::Synchronizer()
{
    static CSynchronizer synchronizer;
    return synchronizer;
}

CChangeObjectsPropertiesDlg::CChangeObjectsPropertiesDlg(CFernixDoc* doc, int mode, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_pDoc(doc), m_nMode(mode)
{
    MapNotify(kLibraryList, LVN_ITEMCHANGED, [this] { OnLibrarySelChanged(); });
    MapNotify(kLibraryList, NM_DBLCLK, [this] {
        QTreeWidgetItem* row = GetLibraryList()->currentItem();
        if (row && m_pDoc)
            m_pDoc->SelectNode(m_entries[row->data(0, Qt::UserRole).toInt()].libraryObject.Get());
    });
    // The row's index counts within the shown entry's matches, so it means nothing unless an entry
    // is shown.
    MapNotify(kModelList, NM_DBLCLK, [this] {
        QTreeWidgetItem* row = GetModelList()->currentItem();
        if (row && m_pDoc && m_nShownEntry >= 0)
            m_pDoc->SetCurrentNode(m_entries[m_nShownEntry].matches[row->data(0, Qt::UserRole).toInt()].node.Get(),
                                   true, true, true);
    });
    MapCommand(kSelectAll, [this] { TickAll(true); });
    MapCommand(kUnselectAll, [this] { TickAll(false); });
}

CChangeObjectsPropertiesDlg::~CChangeObjectsPropertiesDlg()
{
    // Close has usually removed the listener already; this covers a dialog destroyed without it,
    // so that no update reaches a dead object. It also runs for a dialog whose Open failed before
    // Add.
    GetAppFacade().GetUpdateListeners().Remove(this);
}

void CChangeObjectsPropertiesDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Synchronize"));
    setMinimumSize(kMinWidth, kMinHeight);
    setSizeGripEnabled(true);
    b.BeginRow();
    b.BeginColumn();
    b.Label(IDC_STATIC, QStringLiteral("Library Objects:"));
    QTreeWidget* library = b.ListView(kLibraryList, {QStringLiteral("-")});
    library->setHeaderHidden(true);
    library->setFixedWidth(200);
    b.EndColumn();
    b.BeginColumn();
    b.Label(IDC_STATIC, QStringLiteral("Model Objects:"));
    QTreeWidget* model = b.ListView(kModelList, {QStringLiteral("-")});
    model->setHeaderHidden(true);
    b.EndColumn();
    b.BeginColumn();
    b.Button(kSelectAll, QStringLiteral("&Select All"));
    b.Button(kUnselectAll, QStringLiteral("&Unselect All"));
    b.CheckBox(kSizeOnly, QStringLiteral("Size &Only"));
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndColumn();
    b.EndRow();
}

QTreeWidget* CChangeObjectsPropertiesDlg::GetLibraryList() const
{
    return GetDlgItemAs<QTreeWidget>(kLibraryList);
}

QTreeWidget* CChangeObjectsPropertiesDlg::GetModelList() const
{
    return GetDlgItemAs<QTreeWidget>(kModelList);
}

bool CChangeObjectsPropertiesDlg::IsDifferingCopy(const CNodeObj& model, const CNodeObj& library)
{
    // A copy is of the library object's class: a load-time updater may have turned it into
    // another kind, and properties or layouts compare and copy within one class only.
    if (model.GetNodeId() != library.GetNodeId() || model.GetRuntimeClass() != library.GetRuntimeClass())
        return false;
    if (const CCompObj* source = library.AsCompObj()) {
        const CCompObj* copy = model.AsCompObj();
        const CModelProps* a = source->GetProps();
        const CModelProps* b = copy ? copy->GetProps() : nullptr;
        // Missing properties on either side count as no difference. OnOK relies on this: it
        // dereferences both property pointers of a listed match without a test.
        if (!a || !b || a->GetRuntimeClass() != b->GetRuntimeClass())
            return false;
        return !SameSize(model, library) || !a->IsEqual(*b);
    }
    // What is not a component must be parametric, and its layout can be compared only while the
    // services are installed and both layouts are of one class.
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    if (!library.AsParametricObj() || !services ||
        services->GetLayoutClass(model) != services->GetLayoutClass(library))
        return false;
    return !SameSize(model, library) || services->LayoutsDiffer(library, model);
}

bool CChangeObjectsPropertiesDlg::FindEntries()
{
    m_entries.clear();
    CGroupObj* root = m_pDoc ? m_pDoc->GetLibraryRoot() : nullptr;
    if (!root)
        return false;
    // The project's objects by node id, once, in the order of the three trees' walks: a search
    // per library object would walk the whole project each time.
    TCopiesIndex copies;
    // Casting a null root gives null, so a project without a package leaves two empty slots, which
    // the loop passes over.
    auto* package = dynamic_cast<CPackageObj*>(m_pDoc->GetPackageRoot());
    CNodeObj* trees[] = {package ? package->GetInterior() : nullptr, package ? package->GetEnclosure() : nullptr,
                         m_pDoc->GetComponentsRoot()};
    for (CNodeObj* tree : trees)
        if (tree)
            IndexCopies(tree, copies);
    // Children are taken from last to first, so library children A, B, C give entries in the order
    // C, B, A. OnOK walks the entries backwards to make up for it.
    for (int32_t i = root->GetChildCount() - 1; i >= 0; --i)
        FindCandidates(root->GetChildAt(i), copies);
    return !m_entries.empty();
}

// Only what lies below the root is indexed, not the root itself. Objects with a null id are left
// out, since they would all share one key and pass for copies of each other. The index holds plain
// pointers and lives only as long as FindEntries runs; the entries take counted references.
void CChangeObjectsPropertiesDlg::IndexCopies(CNodeObj* root, TCopiesIndex& copies)
{
    CGroupObj* group = root->AsGroupObj();
    if (!group)
        return;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        CNodeObj* child = group->GetChildAt(i);
        // Plain groups are entered; a parametric object's parts are its own.
        if (child->AsGroupObj() && !child->AsParametricObj())
            IndexCopies(child, copies);
        else if (!child->GetNodeId().IsNull())
            copies[child->GetNodeId()].push_back(child);
    }
}

void CChangeObjectsPropertiesDlg::FindCandidates(CNodeObj* node, const TCopiesIndex& copies)
{
    // The walk stops at a component or parametric object whether or not it has copies, so its own
    // parts are never offered separately.
    if (node->AsCompObj() || node->AsParametricObj()) {
        const auto found = copies.find(node->GetNodeId());
        if (found == copies.end())
            return;
        TEntry entry;
        entry.libraryObject = fx::RefPtr<CNodeObj>(node);
        for (CNodeObj* copy : found->second)
            if (IsDifferingCopy(*copy, *node))
                entry.matches.push_back({fx::RefPtr<CNodeObj>(copy), false});
        if (!entry.matches.empty())
            m_entries.push_back(std::move(entry));
        return;
    }
    if (CGroupObj* group = node->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            FindCandidates(group->GetChildAt(i), copies);
}

bool CChangeObjectsPropertiesDlg::Open()
{
    if (!FindEntries())
        return false;
    if (!CreateWindowModeless())
        return false;
    // Updates are listened to only once the window exists, because an update may call Close.
    GetAppFacade().GetUpdateListeners().Add(this);
    return true;
}

bool CChangeObjectsPropertiesDlg::OnInitDialog()
{
    QTreeWidget* library = GetLibraryList();
    library->clear();
    CGroupObj* root = m_pDoc->GetLibraryRoot();
    for (size_t i = 0; i < m_entries.size(); ++i)
        AddRow(library, GetNodePath(m_entries[i].libraryObject.Get(), root, true), static_cast<int>(i));
    if (auto* sizeOnly = GetDlgItemAs<QCheckBox>(kSizeOnly))
        sizeOnly->hide();
    if (library->topLevelItemCount() > 0)
        library->setCurrentItem(library->topLevelItem(0));
    // Selecting the first row may already have filled the model list through the notification.
    // Filling it twice does no harm, because StoreTicks saves the same ticks that FillModelList
    // then restores.
    OnLibrarySelChanged();
    return CDialogBase::OnInitDialog();
}

void CChangeObjectsPropertiesDlg::StoreTicks()
{
    QTreeWidget* list = GetModelList();
    if (m_nShownEntry < 0 || m_nShownEntry >= static_cast<int>(m_entries.size()))
        return;
    std::vector<TMatch>& matches = m_entries[m_nShownEntry].matches;
    // A list that does not match the shown entry row for row, such as one not filled yet, must not
    // overwrite the ticks.
    if (list->topLevelItemCount() != static_cast<int>(matches.size()))
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        matches[item->data(0, Qt::UserRole).toInt()].ticked = item->checkState(0) == Qt::Checked;
    }
}

void CChangeObjectsPropertiesDlg::OnLibrarySelChanged()
{
    // The ticks belong to the entry shown until now, so they are saved before m_nShownEntry moves
    // on; FillModelList then clears the list and their check boxes are gone.
    StoreTicks();
    QTreeWidgetItem* row = GetLibraryList()->currentItem();
    m_nShownEntry = row ? row->data(0, Qt::UserRole).toInt() : -1;
    FillModelList();
}

void CChangeObjectsPropertiesDlg::FillModelList()
{
    QTreeWidget* list = GetModelList();
    list->clear();
    if (m_nShownEntry < 0)
        return;
    const std::vector<TMatch>& matches = m_entries[m_nShownEntry].matches;
    for (size_t i = 0; i < matches.size(); ++i) {
        CNodeObj* node = matches[i].node.Get();
        QTreeWidgetItem* item = AddRow(list, GetNodePath(node, GetTopAssembly(node), true), static_cast<int>(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, matches[i].ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Only the copies of the shown library object are ticked; the other entries keep theirs. The
// matches themselves learn of it at the next StoreTicks.
void CChangeObjectsPropertiesDlg::TickAll(bool tick)
{
    QTreeWidget* list = GetModelList();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
}

void CChangeObjectsPropertiesDlg::OnOK()
{
    // The shown entry's ticks exist only in the check boxes so far; without this call the last
    // changes would be lost.
    StoreTicks();
    bool changed = false;
    {
        // Copies lie under the package and the components root: the step holds both trees.
        CDocEditScope change(*m_pDoc, 1);
        IDocObjectServices* services = TDocObjectServicesSlot::Get();
        // The order shows when two library objects share a node id: a copy may then be listed
        // under both, and if it is ticked in both, the entry higher in the list is applied last
        // and wins.
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
            CNodeObj& source = *entry->libraryObject;
            const TPoint3d size = source.GetSize();
            for (TMatch& match : entry->matches) {
                if (!match.ticked)
                    continue;
                CNodeObj& copy = *match.node;
                if (CCompObj* comp = copy.AsCompObj()) {
                    // IsDifferingCopy admitted this pair only with both property objects present
                    // and of the same class, so neither pointer is tested again.
                    comp->GetProps()->CopyFrom(*source.AsCompObj()->GetProps());
                } else if (services) {
                    services->TakeLayout(copy, source);
                }
                copy.SetSize(size.x, size.y, size.z);
                changed = true;
            }
        }
        if (changed) {
            auto* package = dynamic_cast<CPackageObj*>(m_pDoc->GetPackageRoot());
            // The model data is rebuilt once, after all the copies have changed and before Notify,
            // so listeners that react to the hint find it up to date. With nothing ticked, the
            // rebuild, the notification and the commit are all skipped.
            m_pDoc->GetModelData().Build(package ? package->GetInterior() : nullptr);
            change.Notify(kHintAfterPropsDialog);
            change.Commit();
        }
    }
    // The inner block has ended the edit scope by now, so the step is finished before Close drops
    // the entries and lets the library command go on.
    Close();
}

void CChangeObjectsPropertiesDlg::OnCancel()
{
    Close();
}

void CChangeObjectsPropertiesDlg::Close()
{
    // Several paths lead here, and an update may arrive while the dialog is already closing; the
    // flag lets the teardown and the callback happen once.
    if (m_bClosed)
        return;
    m_bClosed = true;
    GetAppFacade().GetUpdateListeners().Remove(this);
    // The counted references go before the callback runs, so the dialog no longer keeps library
    // objects alive when the command replaces or closes the library.
    m_entries.clear();
    DestroyWindow();
    // The library command the dialog was opened for goes on (it clears the document's lock).
    if (std::function<void()> onClose = std::move(m_onClose))
        onClose();
}

void CChangeObjectsPropertiesDlg::PostNcDestroy()
{
    // Deletion waits for the event loop, so Close can still read m_onClose after DestroyWindow
    // returns. A modal dialog is left to its owner.
    if (IsModelessWindow())
        deleteLater();
}

// Other hints are ignored: the entries stay as Open found them and are not compared again while
// the dialog is up.
void CChangeObjectsPropertiesDlg::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // A project that closes or is replaced closes the dialog as Cancel does.
    if (hintLow & kHintDocReplaced)
        Close();
}
