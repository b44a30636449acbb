// Where the 3-D draw list puts its marks, without a context: flow arrows of cooling pipes, porous
// blocks and flow sources, the fan symbol's flow, rotation and failure, the current object's axes
// and the scale of labels.
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PVR.h"
#include "views/3DMarks.h"
#include "views/DrawList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

void ExpectPoint(const TPoint3d& got, const TPoint3d& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

const TPoint3d kSize{2, 4, 6};
constexpr double kExtent = 10; // d = 0.2 for cooling pipes, L = 0.08 for the others

TEST(Marks3D, ACoolingPipeShowsAnArrowForEachGivenTemperature)
{
    const struct
    {
        bool inlet, outlet;
        int arrows;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const auto& c : cases)
    {
        auto pipe = fx::MakeRef<CProps_CLP>();
        pipe->SetInletGiven(c.inlet);
        pipe->SetOutletGiven(c.outlet);
        const std::vector<T3DArrow> arrows = FlowArrowsOf(kKindCLP, pipe.Get(), kSize, kExtent);
        ASSERT_EQ(static_cast<int>(arrows.size()), c.arrows) << c.inlet << c.outlet;
        for (const T3DArrow& a : arrows)
        {
            ExpectPoint(a.direction, {0, 0, 1}, "up the pipe");
            EXPECT_DOUBLE_EQ(a.shaft, 0.2);
            EXPECT_DOUBLE_EQ(a.headHalfBase, 0.1);
            EXPECT_DOUBLE_EQ(a.headHeight, 0.4);
        }
        if (c.inlet)
        {
            // Under the centre of the bottom face, its tip touching the face.
            ExpectPoint(arrows.front().from, {1, 2, -0.6}, "inlet");
            ExpectPoint(arrows.front().GetTip(), {1, 2, 0}, "inlet tip");
        }
        if (c.outlet)
            ExpectPoint(arrows.back().from, {1, 2, 6}, "outlet from the top face");
    }
}

TEST(Marks3D, APorousBlockShowsItsModesMainFlowAxis)
{
    const struct
    {
        int mode, libraryAxis, filterAxis;
        int axis; // -1: no arrows
    } cases[] = {{0, 1, 2, 1}, {1, 1, 2, 2}, {2, 1, 2, -1}};
    for (const auto& c : cases)
    {
        auto pvr = fx::MakeRef<CProps_PVR>();
        pvr->SetResistanceType(c.mode);
        pvr->SetLibraryFlowDirection(c.libraryAxis);
        pvr->SetCustomFilterFlowDirection(c.filterAxis);
        EXPECT_EQ(MainFlowAxisOf(pvr.Get()), c.axis) << c.mode;
        const std::vector<T3DArrow> arrows = FlowArrowsOf(kKindPVR, pvr.Get(), kSize, kExtent);
        if (c.axis < 0)
        {
            EXPECT_TRUE(arrows.empty()) << c.mode;
            continue;
        }
        ASSERT_EQ(arrows.size(), 2u) << c.mode;
        TPoint3d along;
        along[c.axis] = 1;
        TPoint3d out{1, 2, 3}, in{1, 2, 3};
        out[c.axis] = kSize[c.axis];
        in[c.axis] = 0;
        ExpectPoint(arrows[0].direction, along, "along the main axis");
        ExpectPoint(arrows[0].from, out, "out of the far face");
        ExpectPoint(arrows[1].GetTip(), in, "into the near face");
        EXPECT_DOUBLE_EQ(arrows[1].shaft, 0.08);
        EXPECT_DOUBLE_EQ(arrows[1].headHalfBase, 0.3 * 0.08);
    }
}

TEST(Marks3D, AFlowSourceArrowFollowsItsVelocityAndSign)
{
    const struct
    {
        int spec;
        double mass, volume;
        bool reversed, none;
    } cases[] = {{CProps_FSR::kFlowMass, 0.5, -1, false, false},
                 {CProps_FSR::kFlowMass, -0.5, 1, true, false},
                 {CProps_FSR::kFlowVolumetric, 1, -2, true, false},
                 {CProps_FSR::kFlowVolumetric, 1, 0, false, true}};
    for (const auto& c : cases)
    {
        auto source = fx::MakeRef<CProps_FSR>();
        source->SetFlowSpec(c.spec);
        source->SetMassFlowRate(c.mass);
        source->SetVolumeFlowRate(c.volume);
        source->SetFlowDirection({0, 0, 2});
        const std::vector<T3DArrow> arrows = FlowArrowsOf(kKindFSR, source.Get(), kSize, kExtent);
        if (c.none)
        {
            EXPECT_TRUE(arrows.empty());
            continue;
        }
        ASSERT_EQ(arrows.size(), 1u);
        const TPoint3d centre{1, 2, 0};
        if (c.reversed)
        {
            // A negative flow comes in: the tip touches the face centre.
            ExpectPoint(arrows[0].GetTip(), centre, "reversed tip");
            ExpectPoint(arrows[0].from, {1, 2, 0.16}, "reversed start");
        }
        else
        {
            ExpectPoint(arrows[0].from, centre, "from the centre");
            ExpectPoint(arrows[0].GetTip(), {1, 2, 0.16}, "tip at 2L");
        }
    }
    // Without a direction the arrow stands along +z, as the rotation onto a zero vector does.
    ExpectPoint(MakeFlowArrow({0, 0, 0}, false, 1, {0, 0, 0}).GetTip(), {0, 0, 2}, "zero direction");
}

TEST(Marks3D, AFanShowsItsVelocityVectorRotationAndFailure)
{
    auto fan = fx::MakeRef<CProps_FAN>();
    fan->SetFlowSpec(CProps_FANx::kFlowRate);
    // A fan curve whose values change sign has sign 0: the flow still counts as forward.
    fan->GetFlowRate().SetFunction(fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0, 1}, {10, -1}}).Get());
    fan->SetFlowDirection({0, 0, -1});
    const int sign = FlowSignOf(fan.Get(), kKindFAN);
    EXPECT_EQ(sign, 1);
    TFanMarks marks = FanMarksOf(fan.Get(), sign);
    ExpectPoint(marks.flow, {0, 0, -1}, "along the velocity unit vector");
    EXPECT_EQ(marks.sense, 0);
    EXPECT_FALSE(marks.failed);

    fan->SetFlowSpec(CProps_FANx::kVelocity);
    fan->SetVelocity(-3);
    fan->SetSwirl(-20);
    fan->SetFailed(true);
    marks = FanMarksOf(fan.Get(), FlowSignOf(fan.Get(), kKindFAN));
    ExpectPoint(marks.flow, {0, 0, 1}, "a negative velocity turns the flow round");
    EXPECT_EQ(marks.sense, -1);
    EXPECT_TRUE(marks.failed);
    fan->SetSwirl(5);
    EXPECT_EQ(FanMarksOf(fan.Get(), 0).sense, 1);
    ExpectPoint(FanMarksOf(fan.Get(), 0).flow, {0, 0, 0}, "no flow, no arrow");

    // The cross spans the fan's face, lifted by a fiftieth of its shorter side.
    const auto cross = FailedFanCross({2, 1, 0});
    ExpectPoint(cross[0].a, {0.484, 0.131, 0.02}, "first diagonal");
    ExpectPoint(cross[1].b, {1.516, 0.131, 0.02}, "second diagonal");
    ExpectPoint(cross[3].a, {0.484, 0.869, -0.02}, "below");
}

TEST(Marks3D, TheCurrentObjectsAxesKeepTheirScreenSizeWithinTheZoomLimits)
{
    // a = 20 / 50 / (400 / 400) = 0.4, r = a * zoom * 0.95.
    EXPECT_DOUBLE_EQ(CurrentAxesRadius(20, 50, 400, 1), 0.4 * 0.95);
    EXPECT_DOUBLE_EQ(CurrentAxesRadius(20, 50, 800, 0.5), 0.2 * 0.5 * 0.95);
    EXPECT_DOUBLE_EQ(CurrentAxesRadius(20, 50, 0, 1), 0.4 * 0.95); // no height: f = 1
    // An object of no size takes the model's.
    EXPECT_DOUBLE_EQ(CurrentAxesRadius(0, 50, 400, 1), 1.0 * 0.95);
    for (double zoom : {10.5, 1e-7, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(CurrentAxesRadius(20, 50, 400, zoom), 0) << zoom;
    }
    EXPECT_EQ(CurrentAxesRadius(0, 0, 400, 1), 0);
}

TEST(Marks3D, TheCurrentObjectsAxesFollowItsFrameAwayFromTheRootBound)
{
    const TBox3d root{0, 0, 0, 10, 10, 10};
    NodeFrame frame;
    frame.translation = {2, 3, 4};
    std::vector<TAxisArrow> arrows = CurrentAxesOf(frame, root, 0.2);
    ASSERT_EQ(arrows.size(), 3u);
    const uint32_t colours[3] = {0x191980, 0x198019, 0x801919};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(arrows[k].rootAxis, k);
        EXPECT_EQ(arrows[k].direction, 1);
        EXPECT_EQ(arrows[k].colour, colours[k]);
        // L = 1: a shaft of 3/4 and half width r/2, a head of 1/4 and half width r.
        EXPECT_DOUBLE_EQ(arrows[k].shaft.Min(k), frame.translation[k]);
        EXPECT_DOUBLE_EQ(arrows[k].shaft.Max(k), frame.translation[k] + 0.75);
        EXPECT_DOUBLE_EQ(arrows[k].head.Max(k), frame.translation[k] + 1);
        EXPECT_NEAR(arrows[k].shaft.Size((k + 1) % 3), 0.2, 1e-12);
        EXPECT_NEAR(arrows[k].head.Size((k + 1) % 3), 0.4, 1e-12);
    }

    // Turned a quarter about z: local x lies along root y, local y along root -x, so its arrow
    // runs towards the root box's minimum.
    frame.map = QuarterTurnMap(2, 1);
    arrows = CurrentAxesOf(frame, root, 0.2);
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(arrows[0].rootAxis, 1);
    EXPECT_EQ(arrows[0].direction, 1);
    EXPECT_EQ(arrows[1].rootAxis, 0);
    EXPECT_EQ(arrows[1].direction, -1);
    EXPECT_DOUBLE_EQ(arrows[1].shaft.Max(0), 2);
    EXPECT_DOUBLE_EQ(arrows[1].head.Min(0), 1);
    EXPECT_DOUBLE_EQ(arrows[1].head.Max(0), 1.25);

    // An origin beyond the bound its axis points to: the arrow turns back into the box.
    frame.SetIdentity();
    frame.translation = {12, 3, 4};
    EXPECT_EQ(CurrentAxesOf(frame, root, 0.2)[0].direction, -1);
    EXPECT_TRUE(CurrentAxesOf(frame, root, 0).empty());
}

TEST(Marks3D, NoLabelWhileTheGlyphMetricsAreNotPositive)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        TPoint3d size;
        int n;
        float w, h;
        bool drawn;
        double scale;
    } cases[] = {
        {{2, 1, 1}, 4, 0.5f, 2, true, 0.5},     // height-limited: min(2 / 2, 1 / 2)
        {{2, 1, 0}, 4, 0.5f, 2, true, 1},       // flat: the width alone
        {{-2, 1, 0}, 4, 0.5f, 2, true, 1},      // a mirrored size counts by its magnitude
        {{2, 1, 1}, 4, 0, 2, false, 0},         // no advance: 2 / 0
        {{2, 1, 0}, 4, 0.5f, 0, false, 0},      // no height, even on a flat object
        {{2, 1, 1}, 4, -0.5f, 2, false, 0},
        {{2, 1, 1}, 4, nan, 2, false, 0},
        {{2, 1, 1}, 0, 0.5f, 2, false, 0},      // no characters
        {{0, 1, 1}, 4, 0.5f, 2, false, 0},      // no width: a label of no size
    };
    for (const auto& c : cases)
    {
        double scale = -1;
        EXPECT_EQ(ComputeLabelScale(c.size, c.n, c.w, c.h, scale), c.drawn) << c.size.x << " " << c.w << " " << c.h;
        if (c.drawn)
        {
            EXPECT_DOUBLE_EQ(scale, c.scale);
        }
    }
}

} // namespace
