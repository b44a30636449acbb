// Quandrel's window, in this process: a run's plot file as View computed results hands it over,
// the run's line of computed and left-out physics above the field, its slice's pixels at the
// hottest and the coldest cell, the legend in the display unit, the objects' outlines, the value
// under the pointer, the extremes, the .vtr export (physics line included) read back by VTK's own
// Python reader, and files that cannot be shown.
#include "ColourScale.h"
#include "FieldView.h"
#include "QuandrelTestSupport.h"
#include "QuandrelWindow.h"

#include "solver/SolverRunsSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

using namespace fxtest;
using flowsolver::TPlotField;

namespace {

// A run of the test project (a block held at 350 K in a 1 m room whose walls are at 293.15 K) to
// its end through the Start Solver command, answered Yes to view the results.
class QuandrelRunTest : public SolverRunsTest
{
protected:
    QuandrelRunTest() { m_window.resize(1000, 760); }

    void OpenTheRun()
    {
        m_prompt.QueueAnswer(IDYES);
        RunToEnd();
        ASSERT_EQ(m_app.opened.size(), 1u) << "View computed results did not hand a file over";
        QString error;
        ASSERT_TRUE(m_window.OpenFile(m_app.opened.back(), &error)) << error.toStdString();
        std::string reason;
        ASSERT_TRUE(flowsolver::ReadPlotFile(m_app.opened.back().toStdString(), *m_field, reason)) << reason;
    }
    // Shows the layer of the cell along the axis as a user does and answers the colour drawn
    // about the cell's centre.
    QColor ColourAtCell(int axis, const std::array<int, 3>& cell)
    {
        m_window.findChild<QComboBox*>(QStringLiteral("normal"))->setCurrentIndex(axis);
        m_window.findChild<QSlider*>(QStringLiteral("slice"))->setValue(cell[axis]);
        return CommonColourAt(m_window.View(), cell);
    }
    // The temperatures' extremes, as the window finds them.
    TCellPlace Hottest() const { return *m_window.Shown()->Largest(); }
    TCellPlace Coldest() const { return *m_window.Shown()->Smallest(); }

    CQuandrelWindow m_window{TestDisplayUnit};
    std::shared_ptr<TPlotField> m_field = std::make_shared<TPlotField>();
};

} // namespace

TEST_F(QuandrelRunTest, TheHotEndIsDrawnHotTheColdWallColdAndTheLegendRunsFromTheMinimumToTheMaximum)
{
    OpenTheRun();
    const TCellPlace hottest = Hottest(), coldest = Coldest();
    EXPECT_NEAR(hottest.value, 350.0, 1e-9) << "the held block";
    EXPECT_LT(coldest.value, 300.0) << "beside a wall at 293.15 K";
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        ExpectHot(ColourAtCell(axis, hottest.cell));
        ExpectCold(ColourAtCell(axis, coldest.cell));
    }

    CFieldView& view = m_window.View();
    const QStringList labels = view.LegendLabels();
    ASSERT_EQ(labels.size(), CColourScale::kLabelCount);
    EXPECT_EQ(labels.front(), QString::asprintf("%.5g", coldest.value - 273.15));
    EXPECT_EQ(labels.back(), QStringLiteral("76.85"));
    EXPECT_EQ(view.LegendTitle(), QStringLiteral("T [\u00b0C]"));
    // The legend's bar is the scale: hot at its top, cold at its bottom.
    const QImage picture = view.Render();
    const QRect bar = view.LegendBar();
    ExpectHot(picture.pixelColor(bar.center().x(), bar.top() + 1));
    ExpectCold(picture.pixelColor(bar.center().x(), bar.bottom() - 1));

    const QString maximum = Text(m_window, "maximum");
    EXPECT_TRUE(maximum.startsWith(QStringLiteral("Maximum 76.85 \u00b0C in cell (%1, %2, %3)")
                                       .arg(hottest.cell[0] + 1)
                                       .arg(hottest.cell[1] + 1)
                                       .arg(hottest.cell[2] + 1)))
        << maximum.toStdString();
    EXPECT_TRUE(maximum.endsWith(QStringLiteral("/Block"))) << maximum.toStdString();
    EXPECT_TRUE(Text(m_window, "minimum")
                    .contains(QStringLiteral("in cell (%1, %2, %3)")
                                  .arg(coldest.cell[0] + 1)
                                  .arg(coldest.cell[1] + 1)
                                  .arg(coldest.cell[2] + 1)))
        << Text(m_window, "minimum").toStdString();
}

TEST_F(QuandrelRunTest, TheRunsLineOfComputedAndLeftOutPhysicsStandsAboveTheFieldAndItsLegend)
{
    OpenTheRun();
    const QLabel* physics = m_window.findChild<QLabel*>(QStringLiteral("physics"));
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->isVisibleTo(&m_window));
    EXPECT_EQ(physics->text().toStdString(), m_field->physics);
    EXPECT_TRUE(physics->text().contains(QLatin1String("left out: air flow"))) << physics->text().toStdString();
    // The same line the solver's output says.
    EXPECT_TRUE(QString::fromUtf8(Output()).contains(physics->text()));
    m_window.show();
    QCoreApplication::processEvents();
    const QPoint labelBottom = physics->mapTo(&m_window, QPoint(0, physics->height()));
    const QPoint viewTop = m_window.View().mapTo(&m_window, QPoint(0, 0));
    EXPECT_LE(labelBottom.y(), viewTop.y()) << "the line stands above the view that holds the legend";
}

TEST_F(QuandrelRunTest, TheBlocksOutlineIsDrawnAndThePointerTellsTheCellAndItsValue)
{
    OpenTheRun();
    const TCellPlace hottest = Hottest();
    ColourAtCell(2, hottest.cell);

    // The block's left edge (x 0.3) on the z slice through it: black within a pixel.
    CFieldView& view = m_window.View();
    const QImage picture = view.Render();
    const QPoint edge = view.ViewPointOf({0.3, 0.5, view.SliceCoordinate()});
    EXPECT_LT(DarkestBeside(picture, edge), 120) << "no outline at the block's edge";

    MoveOver(view, view.ViewPointOf(hottest.centre));
    EXPECT_TRUE(Text(m_window, "pointer")
                    .startsWith(QStringLiteral("76.85 \u00b0C in cell (%1, %2, %3)")
                                    .arg(hottest.cell[0] + 1)
                                    .arg(hottest.cell[1] + 1)
                                    .arg(hottest.cell[2] + 1)))
        << Text(m_window, "pointer").toStdString();
    MoveOver(view, QPoint(2, 2));
    EXPECT_TRUE(Text(m_window, "pointer").isEmpty()) << "off the slice: " << Text(m_window, "pointer").toStdString();
}

// A user who works in millimetres reads the slice's place, the pointer's and the extremes' in
// millimetres too, as the temperatures in their own unit.
TEST_F(QuandrelRunTest, PlacesStandInTheUsersLengthUnit)
{
    OpenTheRun();
    const CUnitsUnit millimetres(QStringLiteral("mm"), 0.001, 0.0);
    CQuandrelWindow window{[&](int quantity) { return quantity == CUnitsTable::qLength ? millimetres : TestDisplayUnit(quantity); }};
    window.resize(1000, 760);
    QString error;
    ASSERT_TRUE(window.OpenFile(m_app.opened.back(), &error)) << error.toStdString();
    const TCellPlace hottest = *window.Shown()->Largest();
    const auto mm = [](double metres) { return QString::number(metres * 1000.0, 'g', 5); };

    const QString plane = Text(window, "plane");
    EXPECT_TRUE(plane.contains(QStringLiteral("= %1 mm (layer").arg(mm(window.View().SliceCoordinate()))))
        << plane.toStdString();
    const QString where = QStringLiteral("at x %1, y %2, z %3 mm").arg(mm(hottest.centre[0]), mm(hottest.centre[1]),
                                                                     mm(hottest.centre[2]));
    EXPECT_TRUE(Text(window, "maximum").contains(where)) << Text(window, "maximum").toStdString();
    MoveOver(window.View(), window.View().ViewPointOf(hottest.centre));
    EXPECT_TRUE(Text(window, "pointer").contains(QStringLiteral("\u00b0C in cell"))) << Text(window, "pointer").toStdString();
    // The window in the file's units says metres.
    EXPECT_TRUE(Text(m_window, "plane").contains(QStringLiteral(" m (layer"))) << Text(m_window, "plane").toStdString();
}

TEST_F(QuandrelRunTest, ShowTurnsTheSliceToTheLayerOfTheExtreme)
{
    OpenTheRun();
    const TCellPlace coldest = Coldest();
    auto* slider = m_window.findChild<QSlider*>(QStringLiteral("slice"));
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        m_window.findChild<QComboBox*>(QStringLiteral("normal"))->setCurrentIndex(axis);
        slider->setValue(coldest.cell[axis] == 0 ? 1 : 0);
        QTest::mouseClick(m_window.findChild<QPushButton*>(QStringLiteral("show minimum")), Qt::LeftButton);
        EXPECT_EQ(slider->value(), coldest.cell[axis]);
        EXPECT_EQ(m_window.View().SliceIndex(), coldest.cell[axis]);
    }
}

TEST_F(QuandrelRunTest, TheExportIsReadBackByVtksOwnReaderWithTheSameCellsAndValues)
{
    OpenTheRun();
    const QString vtr = Beside("Fan.vtr");
    QString error;
    ASSERT_TRUE(m_window.ExportFile(vtr, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(vtr + QStringLiteral(".part")));

    TVtkGrid grid;
    std::string reason;
    ASSERT_TRUE(ReadVtkGrid(vtr, grid, reason)) << reason;
    EXPECT_TRUE(QString::fromStdString(grid.physics).startsWith(QLatin1String("Physics: computed heat conduction")))
        << grid.physics;
    EXPECT_EQ(grid.physics, m_field->physics);
    EXPECT_EQ(grid.cells, static_cast<long long>(m_field->CellCount()));
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(grid.dimensions[a], m_field->Cells(a) + 1);
        EXPECT_EQ(grid.coordinates[a], m_field->lines[a]) << "axis " << a;
    }
    EXPECT_EQ(grid.iteration, m_field->LastFrame().iteration);
    const TVtkArray& temperatures = grid.arrays["Temperature"];
    EXPECT_EQ(temperatures.components, 1);
    EXPECT_EQ(temperatures.values, m_field->Temperatures()) << "cells whose temperature changed in the export";
    // The held block's cells are marked solid (2, held at its temperature), the air's fluid.
    const TVtkArray& solid = grid.arrays["Solid"];
    ASSERT_EQ(solid.values.size(), m_field->CellCount());
    for (size_t c = 0; c < m_field->CellCount(); ++c) {
        EXPECT_EQ(solid.values[c], static_cast<double>(m_field->cellKinds[c])) << "cell " << c;
    }
    const TCellPlace hottest = Hottest();
    EXPECT_EQ(solid.values[m_field->Index(hottest.cell[0], hottest.cell[1], hottest.cell[2])], 2.0);
}

TEST_F(QuandrelRunTest, AFailedExportSaysWhyAndLeavesNothingBehind)
{
    OpenTheRun();
    QString error;
    EXPECT_FALSE(m_window.ExportFile(Beside("no/such/folder/Fan.vtr"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot write"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Beside("no/such/folder")));

    // A folder in the way of the name: the written file cannot replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Taken.vtr")));
    EXPECT_FALSE(m_window.ExportFile(Beside("Taken.vtr"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot replace"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Beside("Taken.vtr.part")));
    EXPECT_TRUE(QFileInfo(Beside("Taken.vtr")).isDir());
}

namespace {

// A small field on uneven grid lines whose every cell has its own temperature: 300 K + i +
// 10 j + 100 k, with a box over cells 1..2 along x, 0 along y, 1..2 along z.
TPlotField MakeSmallField()
{
    TPlotField field;
    field.lines = {std::vector<double>{0.0, 0.1, 0.3, 0.6}, std::vector<double>{0.0, 0.2, 0.4},
                   std::vector<double>{0.0, 0.5, 1.0, 1.25, 2.0}};
    std::vector<double> temperatures;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                temperatures.push_back(300.0 + i + 10 * j + 100 * k);
    field.SetTemperaturesOnly(0, 0.0, std::move(temperatures));
    field.objects.push_back({{1, 0, 1}, {2, 0, 2}, flowsolver::EPlotObjectKind::Solid, "/Interior/Box"});
    return field;
}

} // namespace

TEST(QuandrelView, EveryCellOfEverySliceIsDrawnInItsOwnColourWhereThePointerFindsIt)
{
    auto field = std::make_shared<TPlotField>(MakeSmallField());
    CFieldView view;
    view.resize(700, 500);
    view.SetField(ShowQuantity(field, flowsolver::kQuantityTemperature));
    // Shown in degrees Celsius.
    CColourScale scale;
    scale.SetRange(300.0 - 273.15, 612.0 - 273.15);
    for (int axis = 0; axis < 3; ++axis)
        for (int layer = 0; layer < field->Cells(axis); ++layer) {
            view.SetSlice(axis, layer);
            const QImage picture = view.Render();
            for (size_t c = 0; c < field->CellCount(); ++c) {
                const std::array<int, 3> cell{static_cast<int>(c % 3), static_cast<int>(c / 3 % 2),
                                              static_cast<int>(c / 6)};
                if (cell[axis] != layer)
                    continue;
                SCOPED_TRACE(testing::Message() << "axis " << axis << " cell " << cell[0] << cell[1] << cell[2]);
                const QPoint at = view.ViewPointOf(CentreOfCell(*field, cell));
                std::array<int, 3> found{-1, -1, -1};
                ASSERT_TRUE(view.CellAt(at, found));
                EXPECT_EQ(found, cell);
                EXPECT_EQ(picture.pixel(at), scale.ColourOf(field->Temperatures()[c] - 273.15));
            }
        }
    // The x slice shows y to the right and z upwards; the z slice x to the right, y upwards.
    view.SetSlice(0, 0);
    EXPECT_LT(view.ViewPointOf({0, 0.1, 1}).x(), view.ViewPointOf({0, 0.3, 1}).x());
    EXPECT_GT(view.ViewPointOf({0, 0.1, 0.2}).y(), view.ViewPointOf({0, 0.1, 1.8}).y());
    view.SetSlice(2, 0);
    EXPECT_LT(view.ViewPointOf({0.05, 0.1, 0}).x(), view.ViewPointOf({0.5, 0.1, 0}).x());
    EXPECT_GT(view.ViewPointOf({0.05, 0.1, 0}).y(), view.ViewPointOf({0.05, 0.3, 0}).y());
    // A square of the world is square on the screen.
    const QPoint o = view.ViewPointOf({0, 0, 0}), x = view.ViewPointOf({0.4, 0, 0}), y = view.ViewPointOf({0, 0.4, 0});
    EXPECT_NEAR(x.x() - o.x(), o.y() - y.y(), 1);
}

TEST(QuandrelView, OnlyTheObjectsTheLayerCutsAreOutlined)
{
    auto field = std::make_shared<TPlotField>(MakeSmallField());
    CFieldView view;
    view.resize(700, 500);
    view.SetField(ShowQuantity(field, flowsolver::kQuantityTemperature));
    // The box's corner at x 0.1, y 0: on the z slices of layers 1 and 2 only.
    for (int layer = 0; layer < 4; ++layer) {
        SCOPED_TRACE(layer);
        view.SetSlice(2, layer);
        const QImage picture = view.Render();
        const QPoint edge = view.ViewPointOf({0.1, 0.1, 0});
        EXPECT_EQ(DarkestBeside(picture, edge) < 120, layer == 1 || layer == 2);
    }
}

TEST(QuandrelView, TheColdestAndTheHottestCellAreRingedOnTheLayersThatHoldThem)
{
    auto field = std::make_shared<TPlotField>(MakeSmallField());
    CFieldView view;
    view.resize(700, 500);
    view.SetField(ShowQuantity(field, flowsolver::kQuantityTemperature));
    // The coldest cell (0, 0, 0) and the hottest (2, 1, 3), on z slices.
    const struct
    {
        std::array<int, 3> cell;
        int ringedOn;
    } extremes[] = {{{0, 0, 0}, 0}, {{2, 1, 3}, 3}};
    for (const auto& extreme : extremes)
        for (int layer = 0; layer < 4; ++layer) {
            SCOPED_TRACE(testing::Message() << "cell " << extreme.cell[0] << extreme.cell[1] << extreme.cell[2]
                                            << " layer " << layer);
            view.SetSlice(2, layer);
            std::array<int, 3> cell = extreme.cell;
            cell[2] = layer;
            const QImage picture = view.Render();
            const QPoint centre = view.ViewPointOf(CentreOfCell(*field, cell));
            // The ring's black edges lie 5.5 and 8.5 pixels right of the centre.
            const int darkest =
                std::min(DarkestBeside(picture, centre + QPoint(5, 0)), DarkestBeside(picture, centre + QPoint(9, 0)));
            EXPECT_EQ(darkest < 120, layer == extreme.ringedOn) << darkest;
        }
}

TEST(QuandrelView, AUniformFieldIsOneColourWithOneLabel)
{
    TPlotField uniform = MakeSmallField();
    uniform.SetTemperaturesOnly(0, 0.0, std::vector<double>(uniform.CellCount(), 293.15));
    uniform.objects.clear();
    CFieldView view;
    view.resize(700, 500);
    view.SetField(ShowQuantity(std::make_shared<TPlotField>(uniform), flowsolver::kQuantityTemperature));
    EXPECT_EQ(view.LegendLabels(), QStringList{QStringLiteral("20")});
    const QImage picture = view.Render();
    const QRgb first = picture.pixel(view.ViewPointOf({0.05, 0.1, 0.25}));
    EXPECT_EQ(picture.pixel(view.ViewPointOf({0.5, 0.3, 0.25})), first);
    const QColor middle(first);
    EXPECT_GT(middle.green(), 200) << "the middle of the scale";
}

TEST(QuandrelWindow, AFileThatCannotBeShownIsRefusedWithItsReasonAndTheOpenFieldStays)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("Good.plt"));
    std::string reason;
    ASSERT_TRUE(flowsolver::WritePlotFile(good.toStdString(), MakeSmallField(), reason)) << reason;
    const QString damaged = dir.filePath(QStringLiteral("Damaged.plt"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# plot: x y z T(K)\n");
    file.close();

    CQuandrelWindow window(TestDisplayUnit);
    QString error;
    ASSERT_TRUE(window.OpenFile(good, &error)) << error.toStdString();
    const struct
    {
        QString path;
        const char* reason;
    } cases[] = {{damaged, "FXPLOT03"}, {dir.filePath(QStringLiteral("Missing.plt")), "cannot open"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_FALSE(window.OpenFile(c.path, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(window.FilePath(), good);
        EXPECT_EQ(window.View().LegendLabels().back(), QStringLiteral("338.85"));
    }
}
