// The marks of the 3-D view under X, checked by the colour where the camera mapping puts them:
// the reference point's axes, the current object's axes, the Measure tool's points and line, the
// sun's rays while Global Conditions is open, the fan's failure cross and flow arrow, a cooling
// pipe's arrow, a flow source's faces and the texture of a cylinder.
#include "views/gl/ThreeDViewFixture.h"

#include "document/GlobalSettings.h"
#include "document/RefPoints.h"
#include "foundation/AppProfile.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr double kQuarter = 1.5707963267948966;

// Looking down -z (x right, y up), or from the side with z up and y into the screen.
const TRotation kTop;
const TRotation kSide{{1, 0, 0}, -kQuarter};

class ThreeDMarksTest : public ThreeDViewTest
{
protected:
    QImage Frame(C3DView& view, const TRotation& rotation)
    {
        view.GetCamera().SetRotation(rotation);
        view.RefreshProjection();
        return view.GrabFrame();
    }
    bool RedDominant(const QColor& c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; }
    bool GreenDominant(const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
    bool BlueDominant(const QColor& c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; }
};

TEST_F(ThreeDMarksTest, TheReferenceAxesCrossAtTheDocumentsReferencePoint)
{
    app.GetAppProfile().misc.showReferencePoint = 1;
    doc.GetRefPoints()->m_refPoint = {2, 3, 8};
    Changed();
    auto view = MakeView();
    const QImage image = Frame(*view, kTop);
    // Colour 14 (0xFF4040): the line along x at y = 3 and the one along y at x = 2.
    const auto reference = [](const QColor& c) { return IsNear(c, 0x40, 0x40, 0xFF, 30); };
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, {7, 3, 8}), 1, reference));
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, {2, 7, 8}), 1, reference));
    // Not through the middle of the room.
    EXPECT_FALSE(AnyPixelNear(image, PixelOf(*view, {7, 5, 5}), 2, reference));
    app.GetAppProfile().misc.showReferencePoint = 0;
    const QImage hidden = Frame(*view, kTop);
    EXPECT_FALSE(AnyPixelNear(hidden, PixelOf(*view, {7, 3, 8}), 1, reference));
}

TEST_F(ThreeDMarksTest, TheCurrentObjectShowsItsAxesFromItsOrigin)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {0.5, 0.5, 0.5});
    Changed();
    auto view = MakeView();
    // The arrows are about 1.3 m long here (a tenth of the room): beyond the block's 0.5 m.
    const TPoint3d alongX{4.9, 4, 4.05}, alongY{4, 4.9, 4.05};
    QImage image = Frame(*view, kTop);
    EXPECT_EQ(image.pixelColor(PixelOf(*view, alongX)), Background());
    doc.SelectNode(block);
    image = Frame(*view, kTop);
    EXPECT_TRUE(RedDominant(image.pixelColor(PixelOf(*view, alongX)))) << image.pixelColor(PixelOf(*view, alongX)).name().toStdString();
    EXPECT_TRUE(GreenDominant(image.pixelColor(PixelOf(*view, alongY)))) << image.pixelColor(PixelOf(*view, alongY)).name().toStdString();
}

TEST_F(ThreeDMarksTest, TheMeasureToolPicksAndMarksPointsAndDrawsItsLine)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {4, 4, 4}, {2, 2, 2});
    Changed();
    auto view = MakeView();
    int corner = -1;
    for (int32_t i = 0; i < block->GetShape()->GetPointCount(); ++i)
        if (TCompGeomPoint p; block->GetShape()->GetPoint(i, p) && p.point == TPoint3d{2, 2, 2})
            corner = i;
    ASSERT_GE(corner, 0);
    const TPoint3d at{6, 6, 6};
    doc.GetRefPoints()->m_measureStart = {3, 2, 8};
    doc.GetRefPoints()->m_measureEnd = {8, 3, 8};
    QImage image = Frame(*view, kTop);
    EXPECT_EQ(image.pixelColor(PixelOf(*view, {3, 2, 8})), Background());

    CToolWindowScope measure(doc, EDocTool::kMeasure, EUiOperation::CreateMeasureDlg, 32944);
    ASSERT_TRUE(doc.IsMeasuring());
    doc.GetRefPoints()->m_measureStart = {3, 2, 8};
    doc.GetRefPoints()->m_measureEnd = {8, 3, 8};
    image = Frame(*view, kTop);
    // The start in red, the end in blue, a dotted black line between them.
    EXPECT_TRUE(IsNear(image.pixelColor(PixelOf(*view, {3, 2, 8})), 255, 0, 0, 8));
    EXPECT_TRUE(IsNear(image.pixelColor(PixelOf(*view, {8, 3, 8})), 0, 0, 255, 8));
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, {5.5, 2.5, 8}), 3, IsInk));

    // The block's corner is a pick of its own, and hovering it marks it in blue.
    const QPoint p = PixelOf(*view, at);
    const T3DPick pick = view->PickAt(p.x(), p.y());
    EXPECT_EQ(pick.node, block);
    EXPECT_EQ(pick.index, corner);
    EXPECT_FALSE(IsNear(image.pixelColor(p), 0, 0, 255, 8));
    view->UpdateHoverAt(p);
    EXPECT_EQ(view->GetMeasureHover(), block);
    image = view->GrabFrame();
    EXPECT_TRUE(IsNear(image.pixelColor(p), 0, 0, 255, 8)) << image.pixelColor(p).name().toStdString();
    // Away from every point the pick names no point.
    const QPoint middle = PixelOf(*view, {5, 5, 6});
    EXPECT_EQ(view->PickAt(middle.x(), middle.y()).index, -1);
}

TEST_F(ThreeDMarksTest, TheSunsRaysShowWhileGlobalConditionsIsOpen)
{
    CGlobalSettings* settings = doc.GetGlobalSettings();
    settings->m_bRadiation = 1;
    settings->m_bSolar = 1;
    settings->m_dSunElevation = kQuarter;
    settings->UpdateSolarDirection();
    Changed();
    auto view = MakeView();
    // The sun stands 9 m above the room's centre (5, 5, 5), along +y.
    const auto orange = [](const QColor& c) { return IsNear(c, 250, 159, 69, 20); };
    const QPoint ray = PixelOf(*view, {5, 9.5, 5});
    EXPECT_FALSE(AnyPixelNear(view->GrabFrame(), ray, 1, orange));
    {
        CToolWindowScope sheet(doc, EDocTool::kGlobalConditions, EUiOperation::CreateGlobalSettingsSheet, 32868);
        ASSERT_TRUE(sheet.IsOpen());
        EXPECT_TRUE(AnyPixelNear(view->GrabFrame(), ray, 1, orange));
    }
    EXPECT_FALSE(AnyPixelNear(view->GrabFrame(), ray, 1, orange));
}

TEST_F(ThreeDMarksTest, AFailedFanIsCrossedOutAndAWorkingOneShowsItsFlowAlongItsVelocity)
{
    CCompObj* fan = AddComp(Interior(), kKindFAN, "fan", {3, 3, 5}, {4, 4, 0}, kShapeRect);
    auto* props = dynamic_cast<CProps_FANx*>(fan->GetProps());
    ASSERT_NE(props, nullptr);
    props->SetFlowSpec(CProps_FANx::kFlowRate);
    props->GetFlowRate().SetValue(0.1);
    props->SetFlowDirection({0, 0, -1});
    Changed();
    auto view = MakeView();
    // The arrow runs from the face's centre down the velocity vector (0.6 m with the head).
    QImage image = Frame(*view, kSide);
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, {5, 5, 4.7}), 1, IsInk));
    EXPECT_FALSE(AnyPixelNear(image, PixelOf(*view, {5, 5, 5.3}), 1, IsInk));
    image = Frame(*view, kTop);
    EXPECT_FALSE(RedDominant(image.pixelColor(PixelOf(*view, {5, 5, 5}))));

    props->SetFailed(true);
    doc.NotifyUpdate(nullptr, 0x800);
    image = Frame(*view, kTop);
    const QColor centre = image.pixelColor(PixelOf(*view, {5, 5, 5}));
    EXPECT_TRUE(IsNear(centre, 255, 0, 0, 8)) << centre.name().toStdString();
    // A failed fan shows no flow.
    image = Frame(*view, kSide);
    EXPECT_FALSE(AnyPixelNear(image, PixelOf(*view, {5, 5, 4.7}), 1, IsInk));
}

TEST_F(ThreeDMarksTest, ACoolingPipeShowsItsInletArrowUnderItsBottomFace)
{
    CCompObj* pipe = AddComp(Interior(), kKindCLP, "pipe", {4, 4, 4}, {2, 2, 2});
    auto* props = dynamic_cast<CProps_CLP*>(pipe->GetProps());
    ASSERT_NE(props, nullptr);
    props->SetInletGiven(true);
    props->SetOutletGiven(false);
    Changed();
    auto view = MakeView();
    // d = 0.2 m: the line from z = 3.4 to 3.6, the head on to the face at z = 4.
    const QImage image = Frame(*view, kSide);
    EXPECT_TRUE(AnyPixelNear(image, PixelOf(*view, {5, 5, 3.5}), 1, IsInk));
    EXPECT_FALSE(AnyPixelNear(image, PixelOf(*view, {5, 5, 6.5}), 1, IsInk));
}

TEST_F(ThreeDMarksTest, AFlowSourceShowsItsOutletFaceAndDisc)
{
    CCompObj* source = AddComp(Interior(), kKindFSR, "source", {3, 3, 5}, {4, 4, 0}, kShapeRect);
    auto* props = dynamic_cast<CProps_FSR*>(source->GetProps());
    ASSERT_NE(props, nullptr);
    props->SetMassFlowRate(0);
    props->SetVolumeFlowRate(0);
    Changed();
    auto view = MakeView();
    const QImage image = Frame(*view, kTop);
    // The outlet face in colour 216 (0x64FAC0) around a disc of a quarter of the half size in 227 (blue).
    const QColor disc = image.pixelColor(PixelOf(*view, {5, 5, 5}));
    const QColor face = image.pixelColor(PixelOf(*view, {3.5, 3.5, 5}));
    EXPECT_TRUE(BlueDominant(disc)) << disc.name().toStdString();
    EXPECT_TRUE(face.green() > face.blue() + 40 && face.red() > face.blue()) << face.name().toStdString();
}

TEST_F(ThreeDMarksTest, ACylindersTextureCoversBothCapsAndItsSide)
{
    CCompObj* cylinder = AddComp(Interior(), kKindSBL, "cylinder", {3, 3, 3}, {4, 4, 4}, kShapeCylinder);
    // Four upright stripes: red, green, blue, yellow from left to right.
    QImage stripes(8, 8, QImage::Format_RGB888);
    {
        QPainter p(&stripes);
        const QColor colours[4] = {QColor(230, 0, 0), QColor(0, 230, 0), QColor(0, 0, 230), QColor(230, 230, 0)};
        for (int i = 0; i < 4; ++i)
            p.fillRect(2 * i, 0, 2, 8, colours[i]);
    }
    fx::RefPtr<CPictureTexture> texture(new CPictureTexture(stripes));
    texture->SetMode(true, 1);
    auto* look = dynamic_cast<CVisualPropsSolid*>(cylinder->GetVisualProps());
    ASSERT_NE(look, nullptr);
    look->SetColor(0x808080);
    look->SetTexture(texture.Get(), 0);
    doc.SetCustomColours(cylinder);
    Changed();
    auto view = MakeView();
    // The stripe a pixel shows: 0 red, 1 green, 2 blue, 3 yellow; -1 none of them.
    const auto stripe = [](const QColor& c) {
        if (c.red() > 60 && c.green() > 60 && c.blue() < c.red() / 2)
            return 3;
        if (c.red() > c.green() + 40 && c.red() > c.blue() + 40)
            return 0;
        if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
            return 1;
        if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40)
            return 2;
        return -1;
    };
    const auto stripeAt = [&](const QImage& image, const TPoint3d& p) { return stripe(image.pixelColor(PixelOf(*view, p))); };
    // The top cap: across x from the first stripe to the last.
    QImage image = Frame(*view, kTop);
    EXPECT_EQ(stripeAt(image, {3.5, 5, 7}), 0);
    EXPECT_EQ(stripeAt(image, {6.5, 5, 7}), 3);
    // The bottom cap, seen from below.
    image = Frame(*view, TRotation{{0, 1, 0}, 2 * kQuarter});
    const int left = stripeAt(image, {3.5, 5, 3}), right = stripeAt(image, {6.5, 5, 3});
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);
    EXPECT_NE(left, right);
    // The side, seen from -y, takes the bottom face's mapping: the picture runs round against
    // the arc from +x, so 225 degrees round is the second stripe and 315 the first.
    image = Frame(*view, kSide);
    EXPECT_EQ(stripeAt(image, {3.6, 3.6, 5}), 1);
    EXPECT_EQ(stripeAt(image, {6.4, 3.6, 5}), 0);
}

} // namespace
