/*
 * Checks two updates on small scenes built in memory: switching off the emissivity of small
 * components, and resizing a package so that its contents follow. Both tests place cubes through
 * one helper, run the update, then read the result back from the nodes. The application facade is
 * created before the model objects and outlives them.
 */
#include "document/ModelUpdates.h"

#include "common/TestAppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

namespace {

// The returned pointer doesn't own the component; parent holds the reference, so use it while
// parent is alive.
CCompObj* AddBlock(CGroupObj* parent, TPoint3d at, double edge)
{
    fx::RefPtr<CCompObj> comp = CreateCompObj(kKindSBL, 1);
    comp->SetSize(edge, edge, edge);
    NodeFrame frame;
    frame.translation = at;
    comp->SetFrame(frame);
    parent->AddChild(comp);
    return comp.Get();
}

} // namespace

TEST(EmissivityUpdater, ComponentsBelowTheThresholdStopRadiatingOnce)
{
    CTestAppFacade app;
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    CCompObj* small = AddBlock(root.Get(), {0, 0, 0}, 0.001);
    CCompObj* large = AddBlock(root.Get(), {1, 0, 0}, 1);
    ASSERT_TRUE(small->GetProps()->HasEmissivity());

    CEmissivityUpdater first(0.01);
    NodeTraversal(&first, false).Run(root.Get());
    EXPECT_TRUE(first.HasChanged());
    EXPECT_FALSE(small->GetProps()->HasEmissivity());
    EXPECT_TRUE(large->GetProps()->HasEmissivity());

    // Nothing left to switch off: no change to report.
    CEmissivityUpdater again(0.01);
    NodeTraversal(&again, false).Run(root.Get());
    EXPECT_FALSE(again.HasChanged());
}

TEST(ResizePackage, TheMaskDecidesWhichAxesTheContentsFollow)
{
    CTestAppFacade app;
    const int32_t alongX[3] = {1, 0, 0};
    const struct
    {
        const char* what;
        const int32_t* mask;
        TPoint3d moved;
    } cases[] = {{"no mask", nullptr, {0, 0, 0}}, {"x only", alongX, {0.5, 0, 0}}};
    for (const auto& c : cases) {
        fx::RefPtr<CPackageObj> package = fx::MakeRef<CPackageObj>();
        package->CreateRoom({4, 3, 2.5});
        CCompObj* block = AddBlock(package->GetInterior(), {1, 1, 1}, 0.1);
        // The package grows by 0.5 in x and y, but the mask {1, 0, 0} lets just x through, so the
        // block goes from (1, 1, 1) to (1.5, 1, 1). Without a mask it stays put, while the package
        // takes the new size either way.
        const TPoint3d delta = ResizePackageContents(package.Get(), {4.5, 3.5, 2.5}, c.mask);
        EXPECT_EQ(delta, c.moved) << c.what;
        EXPECT_EQ(package->GetSize(), (TPoint3d{4.5, 3.5, 2.5})) << c.what;
        EXPECT_EQ(block->GetFrame().translation, (TPoint3d{1, 1, 1} + c.moved)) << c.what;
    }
}
