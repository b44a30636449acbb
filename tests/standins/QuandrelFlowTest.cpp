// Quandrel on fields with flow that the tests write: the quantities offered and the speed made of
// the velocity, the speed slice of a channel and its arrows along the flow, the arrows' thinning
// and scale, solid cells drawn as solid, the output times of a transient file on one scale, the
// user's units, and the export of every quantity read back by VTK.
#include "FieldView.h"
#include "PlotFieldFixtures.h"
#include "QuandrelTestSupport.h"
#include "QuandrelWindow.h"
#include "SliceArrows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <cmath>

using flowsolver::TPlotField;

namespace fxtest {
namespace {

const char* const kAllQuantities[] = {
    flowsolver::kQuantityTemperature,   flowsolver::kQuantityPressure,       flowsolver::kQuantityVelocityX,
    flowsolver::kQuantityVelocityY,     flowsolver::kQuantityVelocityZ,      flowsolver::kQuantityTurbulentEnergy,
    flowsolver::kQuantityEddyViscosity, flowsolver::kQuantityYPlus,          flowsolver::kQuantityHeatFluxX,
    flowsolver::kQuantityHeatFluxY,     flowsolver::kQuantityHeatFluxZ,      flowsolver::kQuantityHeatTransfer,
};
const char* const kUnits[] = {"K", "Pa", "m/s", "m/s", "m/s", "m2/s2", "m2/s", "1", "W/m2", "W/m2", "W/m2", "W/(m2 K)"};

// Every quantity the solver writes, each cell's value its own: 1000 q + the cell's index +
// 0.5 frame.
TPlotField MakeEveryQuantityField(int frames)
{
    TPlotField field = MakeBoxField({4, 3, 2}, {0.4, 0.3, 0.2}, frames);
    for (size_t q = 0; q < std::size(kAllQuantities); ++q)
        AddQuantity(field, kAllQuantities[q], kUnits[q], [&field, q](const std::array<int, 3>& cell, auto&, size_t frame) {
            return 1000.0 * q + field.Index(cell[0], cell[1], cell[2]) + 0.5 * frame;
        });
    AddSolid(field, {1, 1, 0}, {2, 1, 0}, "/Interior/Board");
    AddSolid(field, {3, 2, 1}, {3, 2, 1}, "/Interior/Chip", true);
    return field;
}

class QuandrelFlowTest : public ::testing::Test
{
protected:
    // Shown, so that its toolbar and view are laid out as a user sees them.
    QuandrelFlowTest()
    {
        m_window.resize(1000, 760);
        m_window.show();
    }

    // Writes the field to a plot file and opens it as a user does.
    void Open(const TPlotField& field, const char* name = "Field.plt")
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        std::string reason;
        ASSERT_TRUE(flowsolver::WritePlotFile(path.toStdString(), field, reason)) << reason;
        QString error;
        ASSERT_TRUE(m_window.OpenFile(path, &error)) << error.toStdString();
        QCoreApplication::processEvents();
    }
    void Choose(const char* list, const QString& entry)
    {
        auto* combo = m_window.findChild<QComboBox*>(QString::fromLatin1(list));
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setCurrentIndex(index);
    }
    void ChooseField(const char* name) { Choose("field", QString::fromLatin1(name)); }
    void ShowSlice(int axis, int layer)
    {
        m_window.findChild<QComboBox*>(QStringLiteral("normal"))->setCurrentIndex(axis);
        m_window.findChild<QSlider*>(QStringLiteral("slice"))->setValue(layer);
    }
    QStringList Entries(const char* list) const
    {
        auto* combo = m_window.findChild<QComboBox*>(QString::fromLatin1(list));
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }
    CFieldView& View() { return m_window.View(); }
    // Exports what the window shows and reads it back through VTK.
    void ExportAndRead(const char* name, TVtkGrid& grid)
    {
        const QString vtr = m_dir.filePath(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(m_window.ExportFile(vtr, &error)) << error.toStdString();
        std::string reason;
        ASSERT_TRUE(ReadVtkGrid(vtr, grid, reason)) << reason;
    }

    QTemporaryDir m_dir;
    CQuandrelWindow m_window{TestDisplayUnit};
};

// The arrow drawn about a point: the offset of its dark pixels' centroid from the point (the
// head holds more of them than the tail) and their extents along the picture's axes. Every colour
// of the scale has a channel at full strength; an arrow's black, even where its antialiased edge
// mixes with the white rim or the cell's colour, has none above half.
struct TDrawnArrow
{
    QPointF centroid;
    int width = 0, height = 0;
    int pixels = 0;
};

TDrawnArrow ArrowAbout(const QImage& picture, const QPoint& at, const QSize& reach)
{
    TDrawnArrow arrow;
    int left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    for (int y = at.y() - reach.height(); y <= at.y() + reach.height(); ++y)
        for (int x = at.x() - reach.width(); x <= at.x() + reach.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 140)
                continue;
            ++arrow.pixels;
            arrow.centroid += QPointF(x - at.x(), y - at.y());
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (arrow.pixels > 0) {
        arrow.centroid /= arrow.pixels;
        arrow.width = right - left + 1;
        arrow.height = bottom - top + 1;
    }
    return arrow;
}

} // namespace

TEST(QuandrelQuantities, TheFilesQuantitiesAreOfferedWithTheSpeedBeforeTheVelocity)
{
    const struct
    {
        std::vector<std::string> inFile;
        std::vector<std::string> offered;
    } cases[] = {
        {{std::begin(kAllQuantities), std::end(kAllQuantities)},
         {"Temperature", "Pressure", "Speed", "Velocity X", "Velocity Y", "Velocity Z", "Turbulent kinetic energy",
          "Eddy viscosity", "y+", "Heat flux X", "Heat flux Y", "Heat flux Z", "Heat transfer coefficient"}},
        // Without all three components there is no speed to make.
        {{"Temperature", "Velocity X", "Velocity Y"}, {"Temperature", "Velocity X", "Velocity Y"}},
        {{"Temperature"}, {"Temperature"}},
        // A quantity of another name is offered as it stands.
        {{"Velocity X", "Velocity Y", "Velocity Z", "Humidity"}, {"Speed", "Velocity X", "Velocity Y", "Velocity Z", "Humidity"}},
    };
    for (const auto& c : cases) {
        TPlotField field = MakeBoxField({2, 2, 2}, {1, 1, 1});
        for (const std::string& name : c.inFile)
            AddQuantity(field, name, "", [](auto&, auto&, size_t) { return 0.0; });
        std::vector<std::string> offered;
        for (const TShownQuantity& quantity : ShownQuantities(field))
            offered.push_back(quantity.name);
        EXPECT_EQ(offered, c.offered);
    }
}

TEST_F(QuandrelFlowTest, TheFieldListHoldsEveryQuantityAndTheLegendNamesItInItsUnit)
{
    Open(MakeEveryQuantityField(1));
    EXPECT_EQ(Entries("field").size(), 13);
    EXPECT_EQ(m_window.findChild<QComboBox*>(QStringLiteral("field"))->currentText(), QStringLiteral("Temperature"));
    const struct
    {
        const char* quantity;
        const char* title;
    } cases[] = {
        {"Temperature", "T [\u00b0C]"}, {"Pressure", "p [Pa]"},   {"Speed", "|V| [m/s]"},
        {"Velocity Y", "v [m/s]"},      {"y+", "y+"},             {"Heat flux Z", "qz [W/m2]"},
        {"Eddy viscosity", "\u03bdt [m2/s]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        ChooseField(c.quantity);
        EXPECT_EQ(View().LegendTitle(), QString::fromUtf8(c.title));
    }
    // The speed is made of the components, cell by cell.
    ChooseField("Speed");
    const TPlotField& field = m_window.Shown()->Field();
    for (size_t c = 0; c < field.CellCount(); ++c) {
        if (field.IsSolid(c))
            continue;
        const double u = field.frames[0].values[2][c], v = field.frames[0].values[3][c], w = field.frames[0].values[4][c];
        EXPECT_DOUBLE_EQ(m_window.Shown()->Value(c), std::sqrt(u * u + v * v + w * w)) << "cell " << c;
    }
}

TEST_F(QuandrelFlowTest, TheSpeedSliceOfAChannelIsFastestAtItsCentreAndGreyInThePlates)
{
    Open(MakeChannelField({}));
    ChooseField("Speed");
    ShowSlice(2, 2);
    EXPECT_EQ(View().LegendTitle(), QStringLiteral("|V| [m/s]"));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Between the plates (rows 1 to 8) the profile peaks in rows 4 and 5 and is slowest
        // beside them, in rows 1 and 8.
        ExpectHot(CommonColourAt(View(), {i, 4, 2}));
        ExpectHot(CommonColourAt(View(), {i, 5, 2}));
        ExpectCold(CommonColourAt(View(), {i, 1, 2}));
        ExpectCold(CommonColourAt(View(), {i, 8, 2}));
        EXPECT_EQ(CommonColourAt(View(), {i, 0, 2}).rgb(), CFieldView::kSolidGrey);
        EXPECT_EQ(CommonColourAt(View(), {i, 9, 2}).rgb(), CFieldView::kSolidGrey);
    }
    // The first in file order of the two rows at the centre and of the two beside the plates.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Maximum 0.738281 m/s in cell \(1, [56], 1\))"))
                    .match(Text(m_window, "maximum"))
                    .hasMatch())
        << Text(m_window, "maximum").toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Minimum 0.175781 m/s in cell \(1, [29], 1\))"))
                    .match(Text(m_window, "minimum"))
                    .hasMatch())
        << Text(m_window, "minimum").toStdString();
}

TEST_F(QuandrelFlowTest, TheArrowsOnASlicePointAlongTheFlow)
{
    const struct
    {
        TChannel channel;
        int normal;
        QPointF onScreen; // the flow's direction in the picture, y downwards
    } cases[] = {
        {{0, 1.0}, 2, {1, 0}},
        {{0, -1.0}, 2, {-1, 0}},
        {{1, 1.0}, 2, {0, -1}},
        {{2, -1.0}, 0, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flow along " << c.channel.flowAxis << " by " << c.channel.sign);
        Open(MakeChannelField(c.channel));
        ChooseField("Speed");
        const int third = 3 - c.channel.flowAxis - ChannelWallAxis(c.channel);
        ASSERT_EQ(c.normal, third) << "the slice through the channel's middle";
        ShowSlice(c.normal, 2);
        const QImage picture = View().Render();
        ASSERT_FALSE(View().Arrows().arrows.empty());
        // At the gap's centre, halfway along: the arrows are as long as the slice's arrows get.
        const double length = View().Arrows().fullLength;
        EXPECT_GT(length, 20.0);
        for (const int across : {4, 5}) {
            std::array<int, 3> cell{};
            cell[c.channel.flowAxis] = 6;
            cell[ChannelWallAxis(c.channel)] = across;
            cell[third] = 2;
            // Along the flow to the arrow's ends, across it a little beyond its head's width.
            const bool horizontal = c.onScreen.x() != 0;
            const QSize reach = horizontal ? QSize(int(length / 2) + 2, 8) : QSize(8, int(length / 2) + 2);
            const TDrawnArrow arrow = ArrowAbout(picture, View().ViewPointOf(CentreOfCell(m_window.Shown()->Field(), cell)),
                                                 reach);
            ASSERT_GT(arrow.pixels, 20) << "no arrow drawn about the cell";
            // Longer along the flow than across it, and its head (the heavier end) downstream.
            const int along = horizontal ? arrow.width : arrow.height, crosswise = horizontal ? arrow.height : arrow.width;
            EXPECT_GT(along, 3 * crosswise) << along << " along, " << crosswise << " across";
            EXPECT_NEAR(along, length, 3.0);
            const double downstream = QPointF::dotProduct(arrow.centroid, c.onScreen);
            EXPECT_GT(downstream, 1.5) << arrow.centroid.x() << ", " << arrow.centroid.y();
        }
    }
}

TEST_F(QuandrelFlowTest, TheArrowsCheckBoxTakesTheArrowsAwayAndBringsThemBack)
{
    Open(MakeChannelField({}));
    auto* arrows = m_window.findChild<QCheckBox*>(QStringLiteral("arrows"));
    ASSERT_TRUE(arrows->isEnabled());
    const QPoint centre = View().ViewPointOf(CentreOfCell(m_window.Shown()->Field(), {6, 4, 2}));
    EXPECT_GT(ArrowAbout(View().Render(), centre, {20, 20}).pixels, 20);
    arrows->setChecked(false);
    EXPECT_TRUE(View().Arrows().arrows.empty());
    EXPECT_EQ(ArrowAbout(View().Render(), centre, {20, 20}).pixels, 0);
    arrows->setChecked(true);
    EXPECT_GT(ArrowAbout(View().Render(), centre, {20, 20}).pixels, 20);

    // A field without velocity has no arrows to offer.
    TPlotField still = MakeBoxField({4, 4, 4}, {1, 1, 1});
    AddQuantity(still, flowsolver::kQuantityTemperature, "K", [](auto&, auto&, size_t) { return 300.0; });
    Open(still, "Still.plt");
    EXPECT_FALSE(arrows->isEnabled());
    EXPECT_TRUE(View().Arrows().arrows.empty());
}

TEST(QuandrelArrows, CellsArePickedAtLeastTheSpacingApart)
{
    const auto identity = [](double x) { return x; };
    const struct
    {
        std::vector<double> lines;
        double spacing;
        std::vector<int> picked;
    } cases[] = {
        {{0, 10, 20, 30, 40, 50}, 10, {0, 1, 2, 3, 4}},
        {{0, 10, 20, 30, 40, 50}, 22, {0, 3}},
        {{0, 10, 20, 30, 40, 50}, 20, {0, 2, 4}},
        // Uneven lines: the centres 1, 3, 6, 15, 35, 60.
        {{0, 2, 4, 8, 22, 48, 72}, 10, {0, 3, 4, 5}},
        {{0, 100}, 22, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedCells(c.lines, identity, c.spacing), c.picked);
    // Along the view's vertical, where the pixels fall as the coordinate grows.
    EXPECT_EQ(PickedCells({0, 10, 20, 30, 40, 50}, [](double y) { return 500 - y; }, 22), (std::vector<int>{0, 3}));
}

TEST(QuandrelArrows, AFineGridsArrowsAreThinnedAndTheFastestIsAsLongAsThePitch)
{
    // 120 x 60 cells of 1 cm, the air still in the first row, faster row by row up to the 31st
    // and at 1 m/s above it.
    TPlotField field = MakeBoxField({120, 60, 1}, {1.2, 0.6, 0.01});
    AddVelocity(field, [](const std::array<int, 3>& cell, auto&, size_t) {
        return std::array{std::min(1.0, cell[1] / 30.0), 0.0, 0.0};
    });
    auto shared = std::make_shared<TPlotField>(field);
    CFieldView view;
    view.resize(900, 500);
    view.SetField(ShowQuantity(shared, "Speed"));
    view.SetSlice(2, 0);
    view.Render();
    const TSliceArrows& arrows = view.Arrows();
    ASSERT_FALSE(arrows.arrows.empty());
    std::vector<double> xs, ys;
    double longest = 0;
    for (const QLineF& arrow : arrows.arrows) {
        const QPointF middle = (arrow.p1() + arrow.p2()) / 2;
        xs.push_back(middle.x());
        ys.push_back(middle.y());
        longest = std::max(longest, arrow.length());
        EXPECT_NEAR(arrow.dy(), 0.0, 1e-9) << "the flow is along x";
        EXPECT_GT(arrow.dx(), 0.0);
    }
    for (auto* positions : {&xs, &ys}) {
        std::sort(positions->begin(), positions->end());
        positions->erase(std::unique(positions->begin(), positions->end()), positions->end());
        ASSERT_GT(positions->size(), 3u);
        double closest = INFINITY;
        for (size_t i = 1; i < positions->size(); ++i)
            closest = std::min(closest, (*positions)[i] - (*positions)[i - 1]);
        // At least the spacing apart, but not a cell more.
        EXPECT_GE(closest, CFieldView::kArrowSpacing);
        EXPECT_LT(closest, CFieldView::kArrowSpacing + 1.0 * 900 / 120);
        EXPECT_NEAR(arrows.fullLength, 0.9 * closest, 1e-6);
    }
    // Every picked row but the still one, and the fastest row's arrows as long as the scale.
    EXPECT_EQ(xs.size() * (ys.size()), arrows.arrows.size());
    EXPECT_LE(longest, arrows.fullLength + 1e-9);
    EXPECT_GT(longest, 0.95 * arrows.fullLength);
}

namespace {

// 10 x 8 x 3 cells of air moving along x past a block held at 350 K (cells 3-5, 2-4, 0-2) whose
// pressure and velocity, 10^6, mean nothing; the air's pressure rises from 0 to 9 Pa along x.
TPlotField MakeBlockField(bool everyCellSolid = false)
{
    TPlotField field = MakeBoxField({10, 8, 3}, {1.0, 0.8, 0.3});
    const auto inBlock = [](const std::array<int, 3>& cell) {
        return cell[0] >= 3 && cell[0] <= 5 && cell[1] >= 2 && cell[1] <= 4;
    };
    AddQuantity(field, flowsolver::kQuantityTemperature, "K",
                [&](const std::array<int, 3>& cell, auto&, size_t) { return inBlock(cell) ? 350.0 : 300.0; });
    AddQuantity(field, flowsolver::kQuantityPressure, "Pa",
                [&](const std::array<int, 3>& cell, auto&, size_t) { return inBlock(cell) ? 1e6 : cell[0]; });
    AddVelocity(field, [&](const std::array<int, 3>& cell, auto&, size_t) {
        return inBlock(cell) ? std::array{1e6, 1e6, 1e6} : std::array{1.0, 0.0, 0.0};
    });
    AddSolid(field, {3, 2, 0}, {5, 4, 2}, "/Interior/Block", true);
    if (everyCellSolid)
        AddSolid(field, {0, 0, 0}, {9, 7, 2}, "/Interior/Everything");
    return field;
}

// The pixels of a cell's inside, 3 pixels clear of its edges where outlines are drawn.
template <typename Check>
void ForInsideOfCell(CFieldView& view, const QImage& picture, const std::array<int, 3>& cell, Check check)
{
    const TPlotField& field = view.Shown()->Field();
    const int h = view.HorizontalAxis(), v = view.VerticalAxis();
    std::array<double, 3> low = CentreOfCell(field, cell), high = low;
    low[h] = field.lines[h][cell[h]], low[v] = field.lines[v][cell[v]];
    high[h] = field.lines[h][cell[h] + 1], high[v] = field.lines[v][cell[v] + 1];
    const QRect inside = QRect(view.ViewPointOf(low), view.ViewPointOf(high)).normalized().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            check(x, y, picture.pixel(x, y));
}

} // namespace

TEST_F(QuandrelFlowTest, SolidCellsAreHatchedOverTheirTemperatureAndGreyWhereTheFlowHasNoValue)
{
    Open(MakeBlockField());
    ShowSlice(2, 1);
    // Pressure: the block's cells grey under dark hatching, with no arrows. The arrows are taken
    // away while the cells' pixels are read.
    ChooseField("Pressure");
    auto* arrows = m_window.findChild<QCheckBox*>(QStringLiteral("arrows"));
    arrows->setChecked(false);
    QImage picture = View().Render();
    for (const std::array<int, 3>& cell : {std::array{3, 2, 1}, std::array{4, 3, 1}, std::array{5, 4, 1}})
        ForInsideOfCell(View(), picture, cell, [](int x, int y, QRgb pixel) {
            EXPECT_EQ(pixel, CFieldView::IsHatchPixel(x, y) ? CFieldView::kHatchOnGrey : CFieldView::kSolidGrey)
                << x << ", " << y;
        });
    // The air's cells are their own colour throughout, unhatched.
    const QRgb air = View().Scale().ColourOf(1.0);
    ForInsideOfCell(View(), picture, {1, 6, 1}, [&](int x, int y, QRgb pixel) { EXPECT_EQ(pixel, air) << x << ", " << y; });
    // The extremes and the scale are the air's: nothing of the block's meaningless 10^6.
    EXPECT_EQ(View().LegendLabels().back(), QStringLiteral("9"));
    EXPECT_TRUE(Text(m_window, "maximum").startsWith(QStringLiteral("Maximum 9 Pa in cell (10, 1, 1)")))
        << Text(m_window, "maximum").toStdString();
    arrows->setChecked(true);
    ASSERT_FALSE(View().Arrows().arrows.empty());
    for (const QLineF& arrow : View().Arrows().arrows) {
        std::array<int, 3> cell{};
        ASSERT_TRUE(View().CellAt(((arrow.p1() + arrow.p2()) / 2).toPoint(), cell));
        EXPECT_FALSE(cell[0] >= 3 && cell[0] <= 5 && cell[1] >= 2 && cell[1] <= 4)
            << "an arrow in the block's cell " << cell[0] << ", " << cell[1];
    }
    EXPECT_NEAR(View().Arrows().arrows.front().length(), View().Arrows().fullLength, 1e-9)
        << "the block's velocity is not the arrows' scale";
    // The pointer over the block says it has no pressure there.
    MoveOver(View(), View().ViewPointOf(CentreOfCell(m_window.Shown()->Field(), {4, 3, 1})));
    EXPECT_TRUE(Text(m_window, "pointer").startsWith(QStringLiteral("No pressure in cell (5, 4, 2) at x 0.45, y 0.35, z 0.15 m, solid, /Interior/Block")))
        << Text(m_window, "pointer").toStdString();

    // Temperature: solids conduct, so the block shows its value, hot, under darker hatching.
    ChooseField("Temperature");
    arrows->setChecked(false);
    picture = View().Render();
    const QRgb hot = View().Scale().ColourOf(350.0 - 273.15);
    ForInsideOfCell(View(), picture, {4, 3, 1}, [&](int x, int y, QRgb pixel) {
        if (CFieldView::IsHatchPixel(x, y)) {
            EXPECT_LT(qRed(pixel), qRed(hot) / 2 + 2) << x << ", " << y;
        } else {
            EXPECT_EQ(pixel, hot) << x << ", " << y;
        }
    });
    MoveOver(View(), View().ViewPointOf(CentreOfCell(m_window.Shown()->Field(), {4, 3, 1})));
    EXPECT_TRUE(Text(m_window, "pointer").startsWith(QStringLiteral("76.85 \u00b0C in cell (5, 4, 2)")))
        << Text(m_window, "pointer").toStdString();
}

TEST_F(QuandrelFlowTest, AQuantityNoCellHasAValueOfShowsNoScaleAndNoExtremes)
{
    Open(MakeBlockField(true));
    ChooseField("Pressure");
    EXPECT_TRUE(View().LegendLabels().isEmpty());
    EXPECT_EQ(Text(m_window, "minimum"), QStringLiteral("Minimum: no cell has a value of pressure"));
    EXPECT_EQ(Text(m_window, "maximum"), QStringLiteral("Maximum: no cell has a value of pressure"));
    EXPECT_FALSE(m_window.findChild<QPushButton*>(QStringLiteral("show minimum"))->isEnabled());
    EXPECT_FALSE(m_window.findChild<QPushButton*>(QStringLiteral("show maximum"))->isEnabled());
    EXPECT_TRUE(View().Arrows().arrows.empty());
    EXPECT_EQ(CommonColourAt(View(), {1, 1, 1}).rgb(), CFieldView::kSolidGrey);
    // The temperature has its values in solids.
    ChooseField("Temperature");
    EXPECT_EQ(View().LegendLabels().size(), CColourScale::kLabelCount);
    EXPECT_TRUE(m_window.findChild<QPushButton*>(QStringLiteral("show maximum"))->isEnabled());
}

TEST_F(QuandrelFlowTest, ATransientFileOffersItsOutputTimesOnOneScale)
{
    // Three output times: T = 300 K + 10 f + i, the air along x at 0.1 (f + 1) m/s.
    TPlotField field = MakeBoxField({6, 4, 2}, {0.6, 0.4, 0.2}, 3);
    AddQuantity(field, flowsolver::kQuantityTemperature, "K",
                [](const std::array<int, 3>& cell, auto&, size_t f) { return 300.0 + 10.0 * f + cell[0]; });
    AddVelocity(field, [](auto&, auto&, size_t f) { return std::array{0.1 * (f + 1), 0.0, 0.0}; });
    Open(field);
    auto* times = m_window.findChild<QComboBox*>(QStringLiteral("time"));
    EXPECT_TRUE(times->isVisibleTo(&m_window));
    EXPECT_EQ(Entries("time"), (QStringList{QStringLiteral("0.5 s (step 10)"), QStringLiteral("1 s (step 20)"),
                                            QStringLiteral("1.5 s (step 30)")}));
    EXPECT_EQ(times->currentIndex(), 2) << "what the run left: its last output time";
    // One scale for every output time, so that they compare.
    const QStringList labels = View().LegendLabels();
    EXPECT_EQ(labels.front(), QStringLiteral("26.85"));
    EXPECT_EQ(labels.back(), QStringLiteral("51.85"));
    EXPECT_TRUE(Text(m_window, "maximum").startsWith(QStringLiteral("Maximum 51.85 \u00b0C"))) << Text(m_window, "maximum").toStdString();
    const double lastLength = View().Arrows().arrows.front().length();
    EXPECT_NEAR(lastLength, View().Arrows().fullLength, 1e-9);
    const QRgb lastColour = CommonColourAt(View(), {5, 2, 0}).rgb();

    times->setCurrentIndex(0);
    EXPECT_EQ(View().LegendLabels(), labels);
    EXPECT_TRUE(Text(m_window, "maximum").startsWith(QStringLiteral("Maximum 31.85 \u00b0C"))) << Text(m_window, "maximum").toStdString();
    EXPECT_NEAR(View().Arrows().arrows.front().length(), lastLength / 3, 1e-9) << "a third of the last speed";
    EXPECT_EQ(CommonColourAt(View(), {5, 2, 0}).rgb(), View().Scale().ColourOf(305.0 - 273.15));
    EXPECT_NE(CommonColourAt(View(), {5, 2, 0}).rgb(), lastColour);

    // The export is of the output time shown.
    TVtkGrid grid;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead("First.vtr", grid));
    EXPECT_EQ(grid.iteration, 10);
    EXPECT_EQ(grid.time, 0.5);
    EXPECT_EQ(grid.arrays["Temperature"].values, field.frames[0].values[0]);

    // A steady file has one moment: no list of times.
    TPlotField steady = MakeBoxField({6, 4, 2}, {0.6, 0.4, 0.2});
    AddQuantity(steady, flowsolver::kQuantityTemperature, "K", [](auto&, auto&, size_t) { return 300.0; });
    Open(steady, "Steady.plt");
    EXPECT_FALSE(times->isVisibleTo(&m_window));
}

TEST_F(QuandrelFlowTest, TheQuantityShownStaysWhenAnotherFileHoldsIt)
{
    Open(MakeChannelField({}));
    ChooseField("Speed");
    Open(MakeChannelField({0, -1.0}), "Second.plt");
    EXPECT_EQ(m_window.Shown()->Quantity().name, kSpeedName);
    TPlotField still = MakeBoxField({4, 4, 4}, {1, 1, 1});
    AddQuantity(still, flowsolver::kQuantityTemperature, "K", [](auto&, auto&, size_t) { return 300.0; });
    Open(still, "Still.plt");
    EXPECT_EQ(m_window.Shown()->Quantity().name, flowsolver::kQuantityTemperature);
}

TEST(QuandrelUnits, TheFlowIsShownInTheUsersUnits)
{
    const CUnitsUnit feetPerMinute(QStringLiteral("ft/min"), 0.00508, 0.0);
    const CUnitsUnit kilopascal(QStringLiteral("kPa"), 1000.0, 0.0);
    CQuandrelWindow window([&](int quantity) {
        return quantity == CUnitsTable::qVelocity ? feetPerMinute
               : quantity == CUnitsTable::qPressure ? kilopascal
                                                    : CUnitsUnit();
    });
    window.resize(1000, 760);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Channel.plt"));
    std::string reason;
    ASSERT_TRUE(flowsolver::WritePlotFile(path.toStdString(), MakeChannelField({}), reason)) << reason;
    QString error;
    ASSERT_TRUE(window.OpenFile(path, &error)) << error.toStdString();
    auto* fields = window.findChild<QComboBox*>(QStringLiteral("field"));
    fields->setCurrentIndex(fields->findText(QStringLiteral("Speed")));
    EXPECT_EQ(window.View().LegendTitle(), QStringLiteral("|V| [ft/min]"));
    EXPECT_EQ(window.View().LegendLabels().back(), QString::asprintf("%.5g", 0.73828125 / 0.00508));
    EXPECT_TRUE(Text(window, "maximum").startsWith(QStringLiteral("Maximum %1 ft/min").arg(0.73828125 / 0.00508, 0, 'g', 6)))
        << Text(window, "maximum").toStdString();
    fields->setCurrentIndex(fields->findText(QStringLiteral("Pressure")));
    EXPECT_EQ(window.View().LegendTitle(), QStringLiteral("p [kPa]"));
    EXPECT_EQ(window.View().LegendLabels().back(), QString::asprintf("%.5g", 2.0 * (1.0 - 0.05 / 1.2) / 1000.0));
    // A temperature without a unit in the table is shown in the file's.
    fields->setCurrentIndex(fields->findText(QStringLiteral("Temperature")));
    EXPECT_EQ(window.View().LegendTitle(), QStringLiteral("T [K]"));
}

TEST_F(QuandrelFlowTest, TheExportHoldsEveryQuantityTheVectorsWholeAndTheSolidCells)
{
    const TPlotField field = MakeEveryQuantityField(2);
    Open(field);
    TVtkGrid grid;
    ASSERT_NO_FATAL_FAILURE(ExportAndRead("Every.vtr", grid));
    std::vector<std::string> names;
    for (const auto& [name, array] : grid.arrays)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Eddy viscosity", "Heat flux", "Heat transfer coefficient", "Pressure",
                                                "Solid", "Temperature", "Turbulent kinetic energy", "Velocity", "y+"}));
    EXPECT_EQ(grid.activeScalars, "Temperature");
    EXPECT_EQ(grid.activeVectors, "Velocity");
    EXPECT_EQ(grid.iteration, 20);
    EXPECT_EQ(grid.time, 1.0);
    const auto& values = field.frames[1].values;
    const auto quantity = [&](const char* name) { return values[static_cast<size_t>(field.QuantityIndex(name))]; };
    for (const char* scalar : {flowsolver::kQuantityTemperature, flowsolver::kQuantityPressure,
                               flowsolver::kQuantityTurbulentEnergy, flowsolver::kQuantityEddyViscosity,
                               flowsolver::kQuantityYPlus, flowsolver::kQuantityHeatTransfer}) {
        EXPECT_EQ(grid.arrays[scalar].components, 1) << scalar;
        EXPECT_EQ(grid.arrays[scalar].values, quantity(scalar)) << scalar;
    }
    const struct
    {
        const char* vector;
        const char* components[3];
    } vectors[] = {
        {"Velocity", {flowsolver::kQuantityVelocityX, flowsolver::kQuantityVelocityY, flowsolver::kQuantityVelocityZ}},
        {"Heat flux", {flowsolver::kQuantityHeatFluxX, flowsolver::kQuantityHeatFluxY, flowsolver::kQuantityHeatFluxZ}},
    };
    for (const auto& v : vectors) {
        const TVtkArray& array = grid.arrays[v.vector];
        ASSERT_EQ(array.components, 3) << v.vector;
        ASSERT_EQ(array.values.size(), 3 * field.CellCount()) << v.vector;
        for (size_t c = 0; c < field.CellCount(); ++c)
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(array.values[3 * c + k], quantity(v.components[k])[c]) << v.vector << " cell " << c;
            }
    }
    const TVtkArray& solid = grid.arrays["Solid"];
    EXPECT_EQ(solid.type, "unsigned_char");
    std::vector<double> kinds(field.CellCount(), 0.0);
    kinds[field.Index(1, 1, 0)] = kinds[field.Index(2, 1, 0)] = 1.0;
    kinds[field.Index(3, 2, 1)] = 2.0;
    EXPECT_EQ(solid.values, kinds);
}

} // namespace fxtest
