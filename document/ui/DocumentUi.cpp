/*
 * Binds the document's dialogs to operation codes in CUiOperations, so that a caller names an
 * operation and gets a TUiResult back without knowing the dialog class. RegisterDocumentUi does
 * the whole binding and also fills the slots for the name conflict prompt and the library
 * synchronizer. Modal dialogs go through RegisterDocDialog and modeless windows through
 * RegisterDocToolWindow. Where a node or values are required, the handlers check for them first
 * and decline without showing a dialog.
 */
#include "document/ui/DocumentUi.h"

#include "document/FernixDoc.h"
#include "document/NameConflict.h"
#include "document/ObjLibSync.h"
#include "document/ui/ChangeObjectsPropertiesDlg.h"
#include "document/ui/CloneDlg.h"
#include "document/ui/DistanceMeasureDlg.h"
#include "document/ui/GroupToResistorDlg.h"
#include "document/ui/LocalAxesDlg.h"
#include "document/ui/NameConflictDlg.h"
#include "document/ui/ObjPlacementDlg.h"
#include "document/ui/ObjNotesDlg.h"
#include "document/ui/ObjectSizeDlg.h"
#include "document/ui/SelectedPropertiesDlg.h"
#include "document/ui/SelectedSizeDlg.h"
#include "document/ui/SetRefPointDlg.h"
#include "model/services/UiOperations.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"

namespace {

// A modal dialog of the document: code 1 on OK.
template <class Run>
void RegisterDocDialog(EUiOperation op, Run run)
{
    // The handler keeps its own copy of run, because it is called long after this function has
    // returned. A target that is no CFernixDoc gets the default result, while a dialog that ran
    // and was cancelled gives true with code 0.
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), op, [run](CObject& target, const TUiArgs& args) {
        auto* doc = dynamic_cast<CFernixDoc*>(&target);
        if (!doc)
            return TUiResult{};
        return TUiResult{true, run(*doc, args) == IDOK ? 1 : 0};
    });
}

// A modeless tool window of the document, parented to the main frame; the document adopts it.
template <class Make>
void RegisterDocToolWindow(EUiOperation op, Make make)
{
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), op, [make](CObject& target, const TUiArgs& args) {
        auto* doc = dynamic_cast<CFernixDoc*>(&target);
        if (!doc)
            return TUiResult{};
        auto* window = make(*doc, args);
        // A maker that declines and a window that can't be created both give code 0 and no window,
        // so the caller need not tell them apart.
        if (!window)
            return TUiResult{true, 0, -1, nullptr};
        // Closing must not delete the window, as the receiver of the result still holds the
        // pointer. If creation fails nobody else has it yet, and it is deleted here.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!window->CreateModeless()) {
            delete window;
            return TUiResult{true, 0, -1, nullptr};
        }
        return TUiResult{true, 1, -1, window};
    });
}

// The nodes a multi-object dialog works on, as the dialog's own list.
TGrowArray<CNodeObj*> ListedNodes(const TUiArgs& args)
{
    // Copies the pointers and not the nodes, so the nodes must outlive the dialog. A count of 0
    // gives an empty list.
    TGrowArray<CNodeObj*> nodes;
    for (int32_t i = 0; i < args.nodeCount; ++i)
        nodes.Add(args.nodes[i]);
    return nodes;
}

} // namespace

void RegisterDocumentUi()
{
    TNameConflictPromptSlot::Set(&CNameConflictDlg::Prompt());

    RegisterDocDialog(EUiOperation::EditObjectShift, [](CFernixDoc&, const TUiArgs& args) {
        if (!args.values)
            return IDCANCEL;
        CObjectSizeDlg dialog(args.parent, args.values, false, true);
        return dialog.DoModal();
    });
    RegisterDocDialog(EUiOperation::EditClone, [](CFernixDoc& doc, const TUiArgs& args) {
        // A node passed in by the caller comes before the current one. A null or a related object
        // of another class makes the cast null and falls back to the current node; with neither,
        // the answer is IDCANCEL, so code 0.
        auto* source = dynamic_cast<CNodeObj*>(args.related);
        if (!source)
            source = doc.GetCurrentNode();
        if (!source)
            return IDCANCEL;
        CCloneDlg dialog(doc, *source, args.parent);
        return dialog.DoModal();
    });
    RegisterDocDialog(EUiOperation::EditSelectedProperties, [](CFernixDoc& doc, const TUiArgs& args) {
        TGrowArray<CNodeObj*> nodes = ListedNodes(args);
        CSelectedPropertiesDlg dialog(nodes, &doc, args.parent);
        return dialog.DoModal();
    });
    RegisterDocDialog(EUiOperation::EditSelectedSize, [](CFernixDoc& doc, const TUiArgs& args) {
        const TGrowArray<CNodeObj*> nodes = ListedNodes(args);
        CSelectedSizeDlg dialog(nodes, &doc, args.parent);
        return dialog.DoModal();
    });
    RegisterDocDialog(EUiOperation::EditLocalAxes, [](CFernixDoc& doc, const TUiArgs& args) {
        if (!doc.GetCurrentNode())
            return IDCANCEL;
        CLocalAxesDlg dialog(doc, args.parent);
        return dialog.DoModal();
    });
    TObjLibSynchronizerSlot::Set(&CChangeObjectsPropertiesDlg::Synchronizer());
    // Registered for CNodeNotes and not for the document, which is what the static_cast relies on.
    // Unlike the dialogs above, the code is DoModal's own result, such as IDOK, and not 1 or 0.
    CUiOperations::Register(RUNTIME_CLASS(CNodeNotes), EUiOperation::EditNotes, [](CObject& target, const TUiArgs& args) {
        CObjNotesDlg dialog(static_cast<CNodeNotes&>(target), args.parent);
        return TUiResult{true, dialog.DoModal()};
    });
    RegisterDocToolWindow(EUiOperation::CreateMeasureDlg, [](CFernixDoc& doc, const TUiArgs& args) {
        return new CDistanceMeasureDlg(doc, args.parent);
    });
    RegisterDocToolWindow(EUiOperation::CreateRefPointDlg, [](CFernixDoc& doc, const TUiArgs& args) {
        return new CSetRefPointDlg(&doc, args.parent);
    });
    RegisterDocToolWindow(EUiOperation::CreateDistanceToolkitDlg, [](CFernixDoc& doc, const TUiArgs& args) {
        return new CObjPlacementDlg(&doc, args.parent);
    });
    // The return type is spelled out because the two returns, nullptr and a dialog pointer, would
    // not deduce to one type. Only a related node that is a group gets a window.
    RegisterDocToolWindow(EUiOperation::CreateResistorConversionDlg,
                          [](CFernixDoc& doc, const TUiArgs& args) -> CGroupToResistorDlg* {
                              auto* node = dynamic_cast<CNodeObj*>(args.related);
                              CGroupObj* assembly = node ? node->AsGroupObj() : nullptr;
                              if (!assembly)
                                  return nullptr;
                              return new CGroupToResistorDlg(doc, *assembly, args.parent);
                          });
}
