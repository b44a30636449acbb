// The interactive property edit: Object Properties opens the current object's modeless property
// dialog inside one change of the document, which the dialog's end closes.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/DocMonitorData.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QObject>

bool CFernixDoc::CanEditObjectProperties() const
{
    const CNodeObj* node = GetCurrentNode();
    if (IsEditInProgress() || IsEditorLocked() || !node || !node->HasEditableProps())
        return false;
    if (node->HasFlags(kNodeNoPropsDialog))
        return false;
    // The walls of a submodel come from its boundary data.
    const CPackageObj* package = GetPackage();
    if (HasSubmodelBoundary() && package && IsNodeInSubtree(node, package->GetEnclosure()))
        return false;
    return GetMode() != kModeGrid || node->AsCompObj() != nullptr;
}

void CFernixDoc::OnObjectProperties()
{
    CNodeObj* node = GetCurrentNode();
    if (IsEditInProgress() || !node || !node->HasEditableProps() || IsEditorLocked())
        return;
    // With its snapshot the change can tell at its end whether the dialog changed anything.
    auto change = std::make_unique<CDocEditScope>(*this, 0, EEditRollback::kSnapshot);
    QObject* dialog = node->CreatePropsDialog(this, nullptr);
    if (!dialog)
        return; // the change closes unstored
    m_interactiveEdit = std::move(change);
    m_propsDialog = dialog;
    SetEditInProgress(true);
}

void CFernixDoc::CommitInteractiveEdit(const QObject* dialog)
{
    if (!m_interactiveEdit || !dialog || dialog != m_propsDialog.data() || m_creatingObject)
        return;
    // The applied values become a step of their own, so Cancel, which drops the change it ends,
    // can no longer lose them without trace.
    m_interactiveEdit->CommitIfChanged();
    m_interactiveEdit = std::make_unique<CDocEditScope>(*this, 0, EEditRollback::kSnapshot);
}

void CFernixDoc::EndInteractiveEdit(bool commit)
{
    if (!m_interactiveEdit)
        return;
    std::unique_ptr<CDocEditScope> change = std::move(m_interactiveEdit);
    if (!commit && m_creatingObject) {
        // The new object is taken out again; a new objects array gives its object back.
        if (CNodeObj* created = GetCurrentNode(); created && !UnwrapCreatedArray(created))
            NotifyUpdate(nullptr, DetachNode(created, true) | kHintTreeStructure);
    }
    SetEditInProgress(false);
    m_creatingObject = false;
    m_propsDialog = nullptr;
    if (commit)
        change->CommitIfChanged(); // the modified flag, then the step; nothing when nothing changed
    change.reset();
    ClearMultiEdit();
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return;
    if (m_history)
        m_history->RecordTemplate(node);
    const CCompObj* comp = node->AsCompObj();
    if (comp && comp->GetKindIndex() == kKindMPO)
        if (IDocMonitorData* monitor = AsDocMonitorData(m_monitorData.get()))
            monitor->RefreshMonitor();
}

void CFernixDoc::AbandonInteractiveEdit()
{
    if (QObject* dialog = m_propsDialog.data()) {
        m_propsDialog = nullptr;
        delete dialog; // it holds the objects of the trees about to go
    }
    m_interactiveEdit.reset();
    m_constructEdit.reset();
    m_constructed = nullptr;
    m_creatingObject = false;
    SetEditInProgress(false);
    ClearMultiEdit();
}
