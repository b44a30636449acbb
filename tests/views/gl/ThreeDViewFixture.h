// What the 3-D view tests share: a 10 m room whose sides are out of the way, views shown in a
// window of their own, and the texture hook over the current context.
#pragma once

#include "views/ViewTestSupport.h"

#include "document/TreeBuilders.h"
#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/DocViewState.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/StlSolid.h"
#include "views/3DView.h"
#include "views/DrawList.h"
#include "views/TextureGLImpl.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace fxtest {

inline bool WaitExposed(QWidget* widget)
{
    return QTest::qWaitForWindowExposed(widget, 5000);
}

// The client pixel where the view shows a model point.
inline QPoint PixelOf(const C3DView& view, const TPoint3d& model)
{
    const TPoint3d p = view.ProjectToClient(model);
    return QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Whether a pixel within r of the point (a square) passes the test: thin lines may land a pixel
// off their mapped place.
template <class Pred>
bool AnyPixelNear(const QImage& image, QPoint at, int r, Pred pred)
{
    for (int y = at.y() - r; y <= at.y() + r; ++y)
        for (int x = at.x() - r; x <= at.x() + r; ++x)
            if (image.rect().contains(x, y) && pred(image.pixelColor(x, y)))
                return true;
    return false;
}

inline bool IsNear(const QColor& c, int r, int g, int b, int tolerance = 24)
{
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance && std::abs(c.blue() - b) <= tolerance;
}

// Black or the grey a thin smoothed black line leaves: no hue, well below the white background.
inline bool IsInk(const QColor& c)
{
    const int hi = std::max({c.red(), c.green(), c.blue()}), lo = std::min({c.red(), c.green(), c.blue()});
    return hi < 180 && hi - lo < 30;
}

// An axis box from the origin to the size as an imported solid: two triangles a face, unit
// normals outward, as a file gives them.
inline TStlSolid AxisBoxSolid(const TPoint3d& size)
{
    TStlSolid solid;
    const auto quad = [&](TPoint3d a, TPoint3d b, TPoint3d c, TPoint3d d) {
        for (const auto& t : {std::array{a, b, c}, std::array{a, c, d}}) {
            TPolygonRecord f;
            f.vertices[0] = t[0], f.vertices[1] = t[1], f.vertices[2] = t[2];
            f.normal = CrossProduct(t[1] - t[0], t[2] - t[0]);
            f.normal.Normalize();
            solid.triangles.Add(f);
        }
    };
    const double x = size.x, y = size.y, z = size.z;
    quad({0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z});
    quad({0, 0, 0}, {0, y, 0}, {x, y, 0}, {x, 0, 0});
    quad({x, 0, 0}, {x, y, 0}, {x, y, z}, {x, 0, z});
    quad({0, 0, 0}, {0, 0, z}, {0, y, z}, {0, y, 0});
    quad({0, y, 0}, {0, y, z}, {x, y, z}, {x, y, 0});
    quad({0, 0, 0}, {x, 0, 0}, {x, 0, z}, {0, 0, z});
    return solid;
}

// A tool window of the document, stood in for by a plain object while the scope lasts; the
// program's own factory comes back after it.
class CToolWindowScope
{
public:
    CToolWindowScope(CFernixDoc& doc, EDocTool tool, EUiOperation create, uint32_t command)
        : m_doc(doc), m_tool(tool)
    {
        CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), create, [](CObject&, const TUiArgs&) {
            TUiResult result{true, 1};
            result.dialog = new QObject;
            return result;
        });
        doc.OnToolWindowCommand(command);
    }
    ~CToolWindowScope() { delete m_doc.GetToolWindow(m_tool); }
    CToolWindowScope(const CToolWindowScope&) = delete;
    CToolWindowScope& operator=(const CToolWindowScope&) = delete;
    bool IsOpen() const { return m_doc.GetToolWindow(m_tool) != nullptr; }

private:
    CUiOperationsRestorer m_uiOperations;
    CFernixDoc& m_doc;
    EDocTool m_tool;
};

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
