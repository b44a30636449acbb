// Quandrel on a flow the solver computes in the test: the run project's room, its block taken out,
// becomes a duct open across both its sides normal to x, the air driven along x by a fan across
// the duct at x = 0.25; run through the Start Solver command and opened as View computed results
// opens it. On the horizontal slice through the duct's middle the arrows point along the flow and,
// towards the outlet, the speed is fastest on the duct's axis and slowest by its walls.
#include "FieldView.h"
#include "QuandrelTestSupport.h"
#include "QuandrelWindow.h"

#include "document/GlobalSettings.h"
#include "model/kinds/Props_FANx.h"
#include "solver/SolverRunsSupport.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QSlider>

#include <cmath>

using namespace fxtest;

namespace {

constexpr double kInflow = 0.05;   // m/s through the fan
constexpr double kViscosity = 0.002; // Pa s

class QuandrelDuctRunTest : public SolverRunsTest
{
protected:
    QuandrelDuctRunTest()
    {
        CGroupObj* interior = m_doc.GetPackage()->GetInterior();
        interior->RemoveChild(m_doc.block);
        m_doc.block = nullptr;
        // A rectangle's plane is its own x and y: turned so that its normal, its own z, is x.
        CCompObj* fan = AddComp(interior, kKindFAN, "Fan", {0.25, 0.0, 0.0}, {1.0, 1.0, 0.0});
        NodeFrame frame = fan->GetFrame();
        frame.map.axis[0] = 2, frame.map.axis[1] = 0, frame.map.axis[2] = 1;
        fan->SetFrame(frame);
        auto* props = dynamic_cast<CProps_FANx*>(fan->GetProps());
        props->SetFlowSpec(CProps_FANx::kVelocity);
        props->SetVelocity(kInflow);
        props->SetFlowDirection({0.0, 0.0, 1.0});
        for (int side = 0; side < 2; ++side)
            OpenSide(side);
        // A fluid a hundred times as viscous as air (a Reynolds number of 30 across the duct): the
        // flow is laminar and its profile settles within the duct's length on the coarse grid.
        m_doc.GetGlobalSettings()->m_viscosity.SetValue(kViscosity);
        // The air flows (the shared run project switches its flow off).
        m_doc.GetGlobalSettings()->m_bFlow = 1;
        m_doc.NotifyUpdate(nullptr, 0x200);
        EXPECT_TRUE(m_doc.DoSave(m_path));
        m_window.resize(1000, 760);
        m_window.show();
    }

    // An opening across the whole of the room's side normal to x.
    void OpenSide(int side)
    {
        CESideObj* group = m_doc.GetPackage()->GetEnclosure()->GetSide(0, side);
        const CNodeObj* wall = group->GetChildAt(0);
        fx::RefPtr<CCompObj> opening = CreateCompObj(kKindEOP, kShapeRect);
        opening->SetName(side == 0 ? QStringLiteral("Inlet") : QStringLiteral("Outlet"));
        const TPoint3d size = wall->GetSize();
        opening->SetSize(size.x, size.y, 0.0);
        opening->SetFrame(wall->GetFrame());
        group->AddChild(opening);
    }

    CQuandrelWindow m_window{TestDisplayUnit};
};

} // namespace

TEST_F(QuandrelDuctRunTest, TheArrowsPointAlongTheDuctAndTheSpeedIsFastestOnItsAxis)
{
    m_prompt.QueueAnswer(IDYES);
    RunToEnd();
    ASSERT_TRUE(Output().contains(">>>>>  Case converged")) << Output().toStdString();
    ASSERT_EQ(m_app.opened.size(), 1u) << "View computed results did not hand a file over";
    QString error;
    ASSERT_TRUE(m_window.OpenFile(m_app.opened.back(), &error)) << error.toStdString();
    QCoreApplication::processEvents();
    auto* fields = m_window.findChild<QComboBox*>(QStringLiteral("field"));
    ASSERT_GE(fields->findText(QStringLiteral("Speed")), 0) << "no velocity in the plot file:\n" << Output().toStdString();
    fields->setCurrentIndex(fields->findText(QStringLiteral("Speed")));
    const flowsolver::TPlotField& field = m_window.Shown()->Field();
    // The horizontal slice through the duct's middle.
    const int layer = field.Cells(2) / 2;
    m_window.findChild<QComboBox*>(QStringLiteral("normal"))->setCurrentIndex(2);
    m_window.findChild<QSlider*>(QStringLiteral("slice"))->setValue(layer);
    CFieldView& view = m_window.View();
    const QImage picture = view.Render();

    // Every arrow on the slice's middle rows points downstream, along x.
    const TSliceArrows& arrows = view.Arrows();
    ASSERT_FALSE(arrows.arrows.empty());
    int middleArrows = 0;
    for (const QLineF& arrow : arrows.arrows) {
        std::array<int, 3> cell{};
        ASSERT_TRUE(view.CellAt(((arrow.p1() + arrow.p2()) / 2).toPoint(), cell));
        if (std::abs(2 * cell[1] + 1 - field.Cells(1)) > field.Cells(1) / 2)
            continue;
        ++middleArrows;
        EXPECT_GT(arrow.dx(), 4 * std::abs(arrow.dy())) << "at cell " << cell[0] << ", " << cell[1];
        // Drawn so: the head, the wider end, lies right of the cell's centre.
        const QPoint centre = view.ViewPointOf(CentreOfCell(field, cell));
        int left = 0, right = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = 1; dx <= static_cast<int>(arrow.length() / 2); ++dx) {
                const auto dark = [&](int x) {
                    const QRgb pixel = picture.pixel(centre.x() + x, centre.y() + dy);
                    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 140;
                };
                left += dark(-dx);
                right += dark(dx);
            }
        EXPECT_GT(right, left) << "at cell " << cell[0] << ", " << cell[1];
    }
    EXPECT_GT(middleArrows, 3);

    // Across the duct at its outlet end: the axis's cells in the scale's fast colours, the cells
    // by the walls in its slow ones, the speed falling from the axis outwards.
    const int column = field.Cells(0) - 2;
    std::vector<int> hues;
    for (int j = 0; j < field.Cells(1); ++j)
        hues.push_back(CommonColourAt(view, {column, j, layer}).hue());
    const int middle = field.Cells(1) / 2;
    EXPECT_LT(hues[static_cast<size_t>(middle)], 60) << "red to yellow on the axis";
    EXPECT_GT(hues.front(), hues[static_cast<size_t>(middle)] + 60) << "slower by the wall at y = 0";
    EXPECT_GT(hues.back(), hues[static_cast<size_t>(middle)] + 60) << "slower by the wall at y = 1";
    for (int j = 1; j < middle - 1; ++j) {
        EXPECT_GE(hues[static_cast<size_t>(j)], hues[static_cast<size_t>(j + 1)]) << "row " << j;
        EXPECT_GE(hues[hues.size() - 1 - static_cast<size_t>(j)], hues[hues.size() - 2 - static_cast<size_t>(j)])
            << "row " << field.Cells(1) - 1 - j;
    }
}
