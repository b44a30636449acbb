/*
 * Checks how a package is reduced to the box of a submodel boundary. Submodel components are
 * removed from all groups, boundary components lying on a face of the box leave the tree, and
 * plates among them come back as wall patches with the axis and side of their face. The last test
 * runs this through AttachSubmodelBoundary, which also shifts the contents to the box's corner and
 * hangs the patches on the enclosure's sides. The steps before it are tested on a bare group
 * without a package.
 */
#include "document/SubmodelBoundary.h"

#include "BoundaryDataFixture.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"
#include "platform/Archive.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// Runs from 0 to 2 on all axes, so a rectangle in the xy plane lies on a face at z = 0 or z = 2.
constexpr TBox3d kBoundary{0, 0, 0, 2, 2, 2};

// A rectangle of the kind, dx by dy in its own xy plane, with its corner at the position.
CCompObj* AddRect(CGroupObj* parent, int32_t kind, const char* name, TPoint3d at, double dx, double dy)
{
    // The local reference ends on return, so the returned pointer lives only as long as the tree
    // holds the component. Do not use it after a conversion has taken the component out.
    fx::RefPtr<CCompObj> comp = CreateCompObj(kind, 0);
    comp->SetName(QString::fromLatin1(name));
    comp->SetSize(dx, dy, 0);
    NodeFrame frame;
    frame.translation = at;
    comp->SetFrame(frame);
    parent->AddChild(comp);
    return comp.Get();
}

// Only the direct children, in tree order; a nested group has to be checked by itself.
QStringList Names(const CGroupObj& group)
{
    QStringList names;
    for (const CNodeObj* child : group.GetChildren())
        names << child->GetName();
    return names;
}

class SubmodelBoundaryTest : public ::testing::Test
{
protected:
    // Declared before the root, so the application exists before the first object and outlives the
    // last one.
    CTestAppFacade m_app;
    fx::RefPtr<CGroupObj> m_root = fx::MakeRef<CGroupObj>();
};

} // namespace

TEST_F(SubmodelBoundaryTest, SubmodelComponentsGoFromEveryGroup)
{
    AddRect(m_root.Get(), kKindSMO, "Sub", {0, 0, 0}, 1, 1);
    AddRect(m_root.Get(), kKindPLT, "Plate", {0, 0, 1}, 1, 1);
    auto* inner = new CGroupObj;
    inner->SetName(QStringLiteral("Inner"));
    m_root->AddChild(fx::RefPtr<CNodeObj>(inner));
    AddRect(inner, kKindSMO, "Sub1", {0, 0, 0}, 1, 1);
    AddRect(inner, kKindSMO, "Sub2", {0, 0, 0}, 1, 1);
    RemoveSubmodelComponents(m_root.Get());
    // The inner group loses both its children but stays in the tree itself.
    EXPECT_EQ(Names(*m_root), (QStringList{QStringLiteral("Plate"), QStringLiteral("Inner")}));
    EXPECT_TRUE(Names(*inner).isEmpty());
}

TEST_F(SubmodelBoundaryTest, ComponentsOnTheBoundaryFacesAreCutAndPlatesBecomeWallPatches)
{
    auto* look = new CVisualPropsSolid(0x123456);
    // Spans x from -1 to 1; cutting at the box leaves 0 to 1, hence the expected 1 by 1 at x = 0.
    CCompObj* wide = AddRect(m_root.Get(), kKindPLT, "Wide", {-1, 0.5, 0}, 2, 1); // half outside, on z-min
    wide->SetVisualProps(look);
    AddRect(m_root.Get(), kKindPLT, "Top", {0.25, 0.5, 2}, 1, 0.5);              // within the z-max face
    AddRect(m_root.Get(), kKindPLT, "Middle", {0, 0, 1}, 1, 1);                  // inside the box
    AddRect(m_root.Get(), kKindFSR, "Source", {0.5, 0.5, 0}, 0.5, 0.5);          // a flow source on z-min
    AddRect(m_root.Get(), kKindPLT, "Off", {0, 0, 0}, 1, 1)->ModifyFlags(0x1, 0);  // disabled
    AddRect(m_root.Get(), kKindHS2, "Heat", {0, 0, 0}, 1, 1);                    // not a boundary kind
    // A group lifted by 1 along z: its plate at local z = 1 lies on the z-max face.
    auto* raised = new CGroupObj;
    raised->SetName(QStringLiteral("Raised"));
    NodeFrame lift;
    lift.translation = {0, 0, 1};
    raised->SetFrame(lift);
    m_root->AddChild(fx::RefPtr<CNodeObj>(raised));
    AddRect(raised, kKindPLT, "Lifted", {1, 1, 1}, 0.5, 0.5);

    std::vector<TBoundaryPatch> patches;
    ConvertBoundaryComponents(m_root.Get(), kBoundary, m_root.Get(), patches);

    // Source is gone from the tree but has no entry among the patches, because only plates turn
    // into one. What stays keeps its order.
    EXPECT_EQ(Names(*m_root), (QStringList{QStringLiteral("Middle"), QStringLiteral("Off"), QStringLiteral("Heat"),
                                           QStringLiteral("Raised")}));
    EXPECT_TRUE(Names(*raised).isEmpty());
    // Positions are in the plane of the face, so z is 0 even for the two patches on the face at z
    // = 2. Lifted is found there although its group is offset, so positions are judged through the
    // group's frame.
    const struct
    {
        const char* name;
        int side;
        TPoint3d size;
        TPoint3d at;
    } want[] = {
        {"Wide", 0, {1, 1, 0}, {0, 0.5, 0}},
        {"Top", 1, {1, 0.5, 0}, {0.25, 0.5, 0}},
        {"Lifted", 1, {0.5, 0.5, 0}, {1, 1, 0}},
    };
    ASSERT_EQ(patches.size(), std::size(want));
    for (size_t i = 0; i < patches.size(); ++i) {
        const CCompObj& patch = *patches[i].patch;
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(patch.GetName(), QString::fromLatin1(want[i].name));
        EXPECT_EQ(patches[i].axis, 2);
        EXPECT_EQ(patches[i].side, want[i].side);
        EXPECT_EQ(patch.GetShapeIndex(), 0);
        // The patches do not belong to a tree yet; placing them on a side is left to the caller.
        EXPECT_EQ(patch.GetParent(), nullptr);
        const TPoint3d size = patch.GetSize();
        EXPECT_NEAR(size.x, want[i].size.x, 1e-12);
        EXPECT_NEAR(size.y, want[i].size.y, 1e-12);
        EXPECT_NEAR(patch.GetFrame().translation.x, want[i].at.x, 1e-12);
        EXPECT_NEAR(patch.GetFrame().translation.y, want[i].at.y, 1e-12);
        EXPECT_NEAR(patch.GetFrame().translation.z, 0, 1e-12);
    }
    // The patch keeps the plate's colour in a look of its own.
    const CVisualProps* patchLook = patches[0].patch->GetVisualProps();
    ASSERT_NE(patchLook, nullptr);
    EXPECT_NE(patchLook, look);
    EXPECT_EQ(patchLook->GetColor(), 0x123456u);
    // Kind 7 once its properties class is there.
    if (const fx::RefPtr<CModelProps> wallPatch(CreateModelProps(kKindEWP)); wallPatch) {
        EXPECT_EQ(patches[0].patch->GetKindIndex(), kKindEWP);
    }
}

using fxtest::BoundaryData;

TEST_F(SubmodelBoundaryTest, TheRoomIsCutAtTheBoundaryAndPlatesOnItsFacesBecomeWallPatches)
{
    fx::RefPtr<CPackageObj> package = fx::MakeRef<CPackageObj>();
    package->CreateRoom({4, 3, 2.5});
    CGroupObj* interior = package->GetInterior();
    // A plate standing in the plane x = 1, the boundary's minimum x face.
    CCompObj* plate = AddRect(interior, kKindPLT, "Wall plate", {1, 0.5, 0.5}, 1, 1);
    NodeFrame standing = plate->GetFrame();
    // Turns the plate out of the xy plane so that it has no extent along x; the check on its box
    // confirms this before the test relies on it.
    standing.RotateQuarterTurns(1, 3);
    plate->SetFrame(standing);
    TBox3d plateBox;
    plate->GetBox(plateBox, plate->GetFrame());
    ASSERT_NEAR(plateBox.Size(0), 0, 1e-12);
    AddRect(interior, kKindFSR, "Source", {1.5, 0.5, 0}, 0.5, 0.5); // on the z-min face
    AddRect(interior, kKindSMO, "Sub", {1.5, 0.5, 1}, 0.5, 0.5);
    CCompObj* kept = AddRect(interior, kKindPLT, "Inside", {2, 1, 1}, 0.2, 0.2);

    const fx::RefPtr<CSmBoundaryData> data = BoundaryData();
    const TPoint3d shift = AttachSubmodelBoundary(package.Get(), data.Get());

    // The boundary's minimum corner becomes the origin, so the kept plate goes from x = 2 to x =
    // 1.
    EXPECT_EQ(shift, (TPoint3d{-1, 0, 0}));
    EXPECT_EQ(package->GetBoundaryData(), data.Get());
    EXPECT_TRUE(package->HasFlags(kNodeSizeFixed));
    EXPECT_EQ(Names(*interior), QStringList{QStringLiteral("Inside")});
    EXPECT_EQ(kept->GetFrame().translation, (TPoint3d{1, 1, 1}));
    const CESideObj* xMin = package->GetEnclosure()->GetSide(0, 0);
    // The patch is added after the component the side already has, which is why it is read at
    // index 1.
    ASSERT_EQ(xMin->GetChildCount(), 2); // its boundary component, then the patch
    const CCompObj* patch = xMin->GetChildAt(1)->AsCompObj();
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->GetName(), QStringLiteral("Wall plate"));
    // On an x side the patch's own x runs along z and its own y along y. The box was taken before
    // the shift, but the shift is only along x, so its z and y values still hold.
    const double du = plateBox.Size(2), dv = plateBox.Size(1);
    EXPECT_NEAR(patch->GetSize().x, du, 1e-12);
    EXPECT_NEAR(patch->GetSize().y, dv, 1e-12);
    EXPECT_NEAR(patch->GetFrame().translation.x, plateBox.Min(2), 1e-12);
    EXPECT_NEAR(patch->GetFrame().translation.y, plateBox.Min(1), 1e-12);
    // The other five sides have only their own component: the source on the z-min face must not
    // have left a patch.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
            if (axis || side) {
                EXPECT_EQ(package->GetEnclosure()->GetSide(axis, side)->GetChildCount(), 1) << axis << side;
            }

    // Without data the package only lets go of the data it had.
    EXPECT_EQ(AttachSubmodelBoundary(package.Get(), nullptr), TPoint3d{});
    EXPECT_EQ(package->GetBoundaryData(), nullptr);
    EXPECT_EQ(Names(*interior), QStringList{QStringLiteral("Inside")});
}
