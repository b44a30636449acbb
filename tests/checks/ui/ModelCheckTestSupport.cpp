/*
 * Builds the document for the dialog's tests and drives the dialog as a user would. Open sends the
 * command and keeps the window in a guarded pointer, which the item and click helpers then use, so
 * Open must come first. Clicks are made by finding a point on the item and passing it to the
 * dialog's own click handler.
 */
#include "ModelCheckTestSupport.h"

#include "checks/ui/ChecksUiRegistration.h"
#include "document/DocToolWindows.h"
#include "document/UndoStore.h"
#include "foundation/ui/ListControls.h"
#include "model/kinds/ObjKinds.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QTreeWidget>

namespace fxtest {

ModelCheckFixture::ModelCheckFixture()
{
    app.SetUndoDepth(100);
    // The remembered rectangle outlives a dialog, so one left by an earlier test is cleared.
    CModelErrorsDlg::RememberedRect() = QRect();
    RegisterChecksUi();
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
}

ModelCheckFixture::~ModelCheckFixture()
{
    doc.CloseToolWindow(EDocTool::kModelCheck);
    // Carries out deferred deletions now, while the document and application members still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ModelCheckFixture::AddCloseBlocks()
{
    AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
    AddComp(doc.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
    doc.Changed();
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
}

CModelErrorsDlg* ModelCheckFixture::Open()
{
    doc.OnCommand(32870);
    dialog = dynamic_cast<CModelErrorsDlg*>(doc.GetToolWindow(EDocTool::kModelCheck));
    return dialog.data();
}

int ModelCheckFixture::Entry(uint32_t category) const
{
    // This is the tree's order from top to bottom, so 2048 gives 3 and 1024 gives 4. An unlisted
    // category gives -1.
    const uint32_t order[] = {1, 2, 4, 2048, 1024, 16, 128, 256, 512};
    for (int i = 0; i < 9; ++i)
        if (order[i] == category)
            return i;
    return -1;
}

QTreeWidgetItem* ModelCheckFixture::Item(uint32_t category) const
{
    return dialog ? dialog->GetItem(Entry(category)) : nullptr;
}

namespace {

QPoint ImagePoint(QTreeWidget* tree, QTreeWidgetItem* item, bool image)
{
    const QRect rect = tree->visualItemRect(item);
    // The image comes first in the item, its label after it.
    for (int x = rect.left(); x < rect.right(); ++x) {
        const QPoint p(x, rect.center().y());
        uint32_t flags = 0;
        TreeHitTestIcon(tree, p, &flags, nullptr);
        if ((image && (flags & TVHT_ONITEMICON)) || (!image && (flags & TVHT_ONITEMLABEL)))
            return p;
    }
    ADD_FAILURE() << "no " << (image ? "image" : "label") << " on the item";
    return rect.center();
}

} // namespace

bool ModelCheckFixture::ClickImage(uint32_t category)
{
    QTreeWidget* tree = dialog->GetTree();
    // The item must be in view before its rectangle is used.
    tree->scrollToItem(Item(category));
    return dialog->OnTreeClick(ImagePoint(tree, Item(category), true));
}

bool ModelCheckFixture::ClickLabel(uint32_t category)
{
    QTreeWidget* tree = dialog->GetTree();
    tree->scrollToItem(Item(category));
    return dialog->OnTreeClick(ImagePoint(tree, Item(category), false));
}

int ModelCheckFixture::UndoSteps() const
{
    return doc.GetUndoStore().GetPosition();
}

} // namespace fxtest
