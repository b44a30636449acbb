/*
 * Gives the parametric dialog tests their shared ground: an active document with an undo store and
 * a notice counter, snapshots of objects, and a check of drawn pictures. A test inserts an object,
 * opens its dialog, drives it, then compares the object with a snapshot taken before. Inserting
 * clears the undo store and the counter, so what a test reads afterwards comes from the dialog
 * alone. Closed dialogs go by deferred deletion, so the pending deletes are flushed before the
 * document is looked at again or let go.
 */
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/PropDlgBase.h"
#include "document/UndoStore.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtCore/QEvent>

#include <cmath>
#include <sstream>

namespace fxtest {

TObjectSnapshot TakeSnapshot(const CParametricObj& object)
{
    TObjectSnapshot s;
    s.name = object.GetName();
    s.layout = CloneLayoutRef(object.GetLayout());
    for (int32_t i = 0; i < object.GetChildCount(); ++i) {
        const CNodeObj* child = object.GetChildAt(i);
        // A child that is no component is stored with null properties; the comparison passes null
        // for it in the same way.
        const CCompObj* comp = child->AsCompObj();
        s.children.push_back({child->GetName(), child->GetSize(), child->GetFlags(),
                              CloneLayoutProps(comp ? comp->GetProps() : nullptr)});
    }
    return s;
}

std::string DimensionDrawingFaults(const QImage& image)
{
    if (image.isNull())
        return "no drawing";
    if (image.width() < 200 || image.height() < 120)
        return "too small to read";
    int white = 0, outline = 0, dimension = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Each test adds 0 or 1 per pixel. At the least size of 200 by 120 there are 24000
            // pixels, so more than 8000 must be pure white. Pure blue (0, 0, 255) counts as
            // dimension line but not as outline, its blue being over 160.
            white += p == Qt::white;
            outline += p.red() < 160 && p.green() < 160 && p.blue() < 160;
            dimension += p.blue() > 150 && p.red() < 80;
        }
    std::string faults;
    if (white <= image.width() * image.height() / 3)
        faults += "not on white; ";
    if (outline <= 100)
        faults += "no outline; ";
    if (dimension <= 100)
        faults += "no dimension lines; ";
    return faults;
}

std::string CompareWithSnapshot(const CParametricObj& object, const TObjectSnapshot& snapshot, bool withName)
{
    std::ostringstream out;
    if (withName && object.GetName() != snapshot.name)
        out << "name " << object.GetName().toStdString() << " for " << snapshot.name.toStdString() << "; ";
    // A missing layout counts as a difference, even when both sides lack one.
    if (!object.GetLayout() || !snapshot.layout || !object.GetLayout()->IsEqual(*snapshot.layout))
        out << "the layout differs; ";
    // Returns early, as the loop below indexes the snapshot by the object's child count.
    if (object.GetChildCount() != static_cast<int32_t>(snapshot.children.size())) {
        out << object.GetChildCount() << " children for " << snapshot.children.size();
        return out.str();
    }
    for (int32_t i = 0; i < object.GetChildCount(); ++i) {
        const CNodeObj* child = object.GetChildAt(i);
        const TObjectSnapshot::TChild& was = snapshot.children[i];
        const TPoint3d size = child->GetSize();
        // Child names are compared even when withName is false, which skips the object's own name
        // only.
        if (child->GetName() != was.name || std::abs(size.x - was.size.x) > 1e-12 ||
            std::abs(size.y - was.size.y) > 1e-12 || std::abs(size.z - was.size.z) > 1e-12 ||
            child->GetFlags() != was.flags ||
            !LayoutPropsEqual(child->AsCompObj() ? child->AsCompObj()->GetProps() : nullptr, was.props.Get()))
            out << "child " << i << " (" << child->GetName().toStdString() << ") differs: flags " << std::hex
                << child->GetFlags() << " for " << was.flags << std::dec << ", size " << size.x << " " << size.y << " "
                << size.z << " for " << was.size.x << " " << was.size.y << " " << was.size.z << "; ";
    }
    return out.str();
}

ParametricDialogTest::ParametricDialogTest()
{
    app.SetUndoDepth(100);
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
    // Joined last, so the notices of setting up the document are not counted.
    doc.GetUpdateListeners().Add(&hints);
}

ParametricDialogTest::~ParametricDialogTest()
{
    // The counter is declared after the document and so destroyed before it; it must leave the
    // listener list first.
    doc.GetUpdateListeners().Remove(&hints);
    doc.DeleteContents(); // an open dialog goes first
    FlushDeletes();
    CDocFacade::SetActive(nullptr);
}

CParametricObj* ParametricDialogTest::Insert(uint32_t command)
{
    doc.OnInsertObject(command);
    CNodeObj* node = doc.GetCurrentNode();
    doc.ResetUndoStore();
    hints.count = 0;
    return node ? node->AsParametricObj() : nullptr;
}

CPropDlgBase* ParametricDialogTest::OpenModeless(CNodeObj* node)
{
    // Object Properties works on the current node, so the node is selected first.
    doc.SetCurrentNode(node, false, true, false);
    doc.OnObjectProperties();
    return dynamic_cast<CPropDlgBase*>(doc.GetPropsDialog());
}

CParametricObj* ParametricDialogTest::LastTopObject() const
{
    CGroupObj* room = doc.GetPackage()->GetInterior();
    CNodeObj* node = room->GetChildCount() ? room->GetChildAt(room->GetChildCount() - 1) : nullptr;
    return node ? node->AsParametricObj() : nullptr;
}

QString ParametricDialogTest::Length(double metres)
{
    return FormatFieldUnitValue(metres, app.GetUnitsTable(), CUnitsTable::qLength);
}

void ParametricDialogTest::RunCheckCase(CParametricObj& object, const std::function<void(CPropDlgBase&)>& enter,
                                        const char* message, const std::function<void(CPropDlgBase&)>& refused)
{
    // Taken before the dialog opens, so it also shows what the opening itself might change.
    const TObjectSnapshot opening = TakeSnapshot(object);
    hints.count = 0;
    CPropDlgBase* d = OpenModeless(&object);
    ASSERT_NE(d, nullptr);
    enter(*d);
    {
        // The scripted prompt lives only for the Apply; the Cancel below runs without it.
        CTestPrompt prompt;
        if (message)
            prompt.QueueAnswer(IDOK, QString::fromUtf8(message));
        d->OnCmdMsg(CPropDlgBase::kApply, 0);
    }
    if (message) {
        refused(*d);
        EXPECT_EQ(CompareWithSnapshot(object, opening, true), "") << "a refused check wrote into the object";
        EXPECT_EQ(hints.count, 0);
    } else {
        EXPECT_EQ(hints.count, 1);
    }
    d->OnCmdMsg(IDC_CANCEL, 0);
    FlushDeletes();
    // Holds for both outcomes: a refused Apply wrote nothing, and an accepted one is taken back by
    // Cancel, name included.
    EXPECT_EQ(CompareWithSnapshot(object, opening, true), "");
    hints.count = 0;
}

int ParametricDialogTest::UndoSteps() const
{
    return doc.GetUndoStore().GetPosition();
}

void ParametricDialogTest::FlushDeletes()
{
    // The null receiver delivers the deferred deletes of all objects at once, without waiting for
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fxtest
