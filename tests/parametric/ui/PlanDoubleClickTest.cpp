// A double click on a fin of a heat sink in the plan view opens the heat sink's dialog: the view
// selects the sink and posts Object Properties, which opens the dialog of its fin type.
#include "views/ViewTestSupport.h"

#include "document/DocViewState.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "platform/CommandIds.h"
#include "views/2DView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fxtest;

namespace {

// The first generated part without children of its own below the node: a fin or a pin.
CNodeObj* FirstLeaf(CNodeObj* node)
{
    CGroupObj* group = node->AsGroupObj();
    if (!group || group->GetChildCount() == 0)
        return node;
    return FirstLeaf(group->GetChildAt(group->GetChildCount() - 1));
}

TEST(PlanDoubleClick, ADoubleClickOnAFinOpensItsHeatSinksDialog)
{
    CViewsTestApp app;
    CViewTestDoc doc{app, {1, 1, 1}};
    doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
    doc.OnInsertObject(ID_INSERT_PLATE_FIN_HEAT_SINK);
    auto* sink = dynamic_cast<CHeatSinkPinsObj*>(doc.GetCurrentNode());
    ASSERT_NE(sink, nullptr);
    doc.SetCurrentNode(doc.GetCurrentContainer(), false, true, false);
    CNodeObj* fin = FirstLeaf(sink);
    ASSERT_NE(fin, sink);
    NodeFrame frame;
    ASSERT_TRUE(GetNodeFrameInAncestor(frame, fin, doc.GetPackage()));
    TBox3d box;
    fin->GetBox(box, frame);
    const TPoint3d centre{(box.Min(0) + box.Max(0)) / 2, (box.Min(1) + box.Max(1)) / 2, box.Max(2)};
    const auto view = MakePlanView(doc, 0);
    const QPoint point = PlanPixelOf(*view, centre);
    SendMouse(view->GetCanvas(), QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    ASSERT_NE(std::find(app.posted.begin(), app.posted.end(), 32798u), app.posted.end());
    EXPECT_EQ(doc.GetCurrentNode(), sink);
    doc.OnObjectProperties();
    auto* dialog = dynamic_cast<CPlateFinHeatSinkDlg*>(doc.GetPropsDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetObject(), sink);
    dialog->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
