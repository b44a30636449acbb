// What the 3-D view tests share: a 10 m room whose sides are out of the way, views shown in a
// window of their own, and the texture hook over the current context.
#pragma once

#include "views/ViewTestSupport.h"

#include "document/TreeBuilders.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "views/3DView.h"
#include "views/DrawList.h"
#include "views/TextureGLImpl.h"

#include <QtGui/QColor>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace fxtest {

inline bool WaitExposed(QWidget* widget)
{
    return QTest::qWaitForWindowExposed(widget, 5000);
}

class ThreeDViewTest : public ::testing::Test
{
protected:
    ThreeDViewTest()
    {
        InstallViewsTextureGL();
        doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
    }

    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    // The model changed: the room's sides are hidden and every view follows.
    void Changed()
    {
        CPreprocModelData* data = doc.GetCurrentModelData().AsPreprocModelData();
        for (int32_t i = 0; data && i < data->GetObjectCount(); ++i)
            if (CNodeObj* node = data->GetObjectRecord(i)->m_pComp; node && !IsNodeInSubtree(node, Interior()))
                node->SetFlags(node->GetFlags() | kNodeHidden);
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
    }
    std::unique_ptr<C3DView> MakeView(QSize size = {300, 300})
    {
        auto view = std::make_unique<C3DView>(false, &doc);
        view->resize(size);
        view->show();
        EXPECT_TRUE(WaitExposed(view.get()));
        view->GrabFrame();
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        return view;
    }
    QColor Background() const { return ColorOfRef(GetAppFacade().GetColor(0)); }

    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
};

} // namespace fxtest
