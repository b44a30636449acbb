// Data-centre equipment in the 3-D view under Mesa: a cooling device's box and a hung unit's
// profile are filled, and a unit that is off shows its red cross.
#include "views/gl/ThreeDViewFixture.h"

#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class DatacentreGLTest : public ThreeDViewTest
{
protected:
    template <class Unit>
    Unit* Place(TPoint3d at)
    {
        fx::RefPtr<Unit> unit(new Unit);
        unit->GetFrame().translation = at;
        Interior()->AddChild(unit);
        unit->Rebuild();
        return unit.Get();
    }
    // The picture straight down the z axis.
    QImage AlongZ()
    {
        Changed();
        view = MakeView();
        view->GetCamera().SetRotation(TRotation());
        view->RefreshProjection();
        return view->GrabFrame();
    }

    std::unique_ptr<C3DView> view;
};

TEST_F(DatacentreGLTest, ACoolingDeviceIsFilledAndTheRoomAroundItIsNot)
{
    Place<CCoolDevice>({4, 3, 4});
    const QImage image = AlongZ();
    ASSERT_FALSE(image.isNull());
    // The front face (z max) of the 0.3 x 1.991 unit.
    EXPECT_NE(image.pixelColor(PixelOf(*view, {4.15, 4.0, 4 + 1.069})), Background());
    EXPECT_EQ(image.pixelColor(PixelOf(*view, {4.8, 4.0, 4 + 1.069})), Background());
}

TEST_F(DatacentreGLTest, AHungUnitShowsItsProfileAlongItsWidth)
{
    CCoolDevice* device = Place<CCoolDevice>({3, 3, 3});
    auto* layout = static_cast<CCoolDeviceLayout*>(device->GetLayoutForWrite());
    layout->ModelType = 13;
    layout->ApplyModelPreset();
    device->GetFrame().map.SetIdentity();
    device->GetFrame().RotateQuarterTurns(1, 1); // its width along the view
    device->Rebuild();
    const QImage image = AlongZ();
    ASSERT_FALSE(image.isNull());
    bool filled = false;
    for (const QPoint p : {PixelOf(*view, {3.3, 3.25, 3}), PixelOf(*view, {2.7, 3.25, 3})})
        filled = filled || (image.rect().contains(p) && image.pixelColor(p) != Background());
    EXPECT_TRUE(filled);
}

TEST_F(DatacentreGLTest, ARackThatIsOffShowsItsRedCross)
{
    CRack* rack = Place<CRack>({4, 2, 5});
    static_cast<CRackLayout*>(rack->GetLayoutForWrite())->IsOff = true;
    rack->GetFrame().RotateQuarterTurns(0, 1); // its top towards the viewer
    rack->Rebuild();
    const QImage image = AlongZ();
    ASSERT_FALSE(image.isNull());
    // The top face's centre, in the rack's axes (x across, z behind the front).
    const TPoint3d centre = rack->GetFrame().LocalToParent({0.3048, 1.9812, -0.508});
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, centre), 2,
                             [](const QColor& c) { return IsNear(c, 255, 0, 0, 40); }));
}

} // namespace
