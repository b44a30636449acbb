// Grids of projects read from files: damaged generation settings give a bounded grid, and the
// legacy grid data of old projects reach the package's object grid.
#include "GridTestSupport.h"

#include "document/LegacyFixture.h"
#include "document/SolverSettings.h"
#include "grid/GridPersistentData.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

// One NaN or infinity on any axis fails the whole grid. The test has to be isfinite, because a
// plain range comparison says nothing useful about a NaN.
bool AllFinite(const CSolverGrid& grid)
{
    for (int axis = 0; axis < 3; ++axis)
        for (const double x : Lines(grid, axis))
            if (!std::isfinite(x))
                return false;
    return true;
}

class GridFromFiles : public ::testing::Test
{
protected:
    // The same name is used for each save, so every case of a test overwrites the file of the one
    // before; the temporary directory goes with the fixture.
    QString Path() const { return dir.filePath(QStringLiteral("case.hqd")); }
    CGridTestApp app;
    QTemporaryDir dir;
};

// Each case damages the settings in memory, saves them and opens the file in a second document, so
// the bad values take the same way as those of a damaged project.
TEST_F(GridFromFiles, DamagedSettingsOpenWithABoundedGrid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        // Only a lambda that captures nothing converts to this pointer type. That is why the NaN
        // cases ask numeric_limits again and do not use the local nan.
        void (*damage)(CGridGenSettings&, CSolverSettings&);
    };
    const Case cases[] = {
        {"change factor 0", [](CGridGenSettings& s, CSolverSettings&) { s.m_distribution[0].changeFactor = 0; }},
        {"cell size -1", [](CGridGenSettings& s, CSolverSettings&) { s.m_distribution[1].cellSize = -1; }},
        {"sensitivity 7", [](CGridGenSettings& s, CSolverSettings&) { s.m_distribution[2].sensitivity = 7; }},
        {"aspect ratio 0", [](CGridGenSettings& s, CSolverSettings&) { s.m_dMaxAspectRatio = 0; }},
        {"aspect ratio 1", [](CGridGenSettings& s, CSolverSettings&) { s.m_dMaxAspectRatio = 1; }},
        {"minimum cells 10^9",
         [](CGridGenSettings& s, CSolverSettings&) { s.m_nMinCellsInChannels = s.m_nMinCellsInSolids = 1000000000; }},
        {"NaN tolerances", [](CGridGenSettings& s, CSolverSettings&) {
             for (double& t : s.m_dAnchorTolerance)
                 t = std::numeric_limits<double>::quiet_NaN();
         }},
        {"grid-zone ratio 0", [](CGridGenSettings&, CSolverSettings& v) { v.m_dGridZoneRatio = 0; }},
        {"stretch ratio NaN", [](CGridGenSettings& s, CSolverSettings&) {
             // The default flag is cleared along with the ratio, so the file holds a NaN ratio
             // that is not marked as the default one.
             s.m_bStretchRatioDefault = 0;
             s.m_dMaxStretchRatio = std::numeric_limits<double>::quiet_NaN();
         }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below. A failed ASSERT leaves the whole test, so the
        // cases after it do not run.
        SCOPED_TRACE(c.what);
        {
            // The inner scope ends the writer before the reader opens the file, so the two
            // documents share nothing but the file and the app.
            CGridDoc writer(app);
            // The zone gives the project a nested grid besides the package grid. Its core spans
            // 0.3 to 0.5 and the block 0.6 to 0.7, so a channel of 0.1 lies between them.
            CGroupObj* zone = AddZoneGroup(writer.Interior(), "zone");
            AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
            AddComp(writer.Interior(), kKindSBL, "block", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
            c.damage(*writer.PackageGrid()->GetSettings(), *writer.GetSolverSettings());
            writer.PackageGrid()->GetAxis(0)->AddNode(nan); // and a user line that is no number
            ASSERT_TRUE(writer.SaveToFile(Path()));
        }
        CGridDoc reader(app);
        QString error;
        ASSERT_TRUE(reader.LoadFromFile(Path(), &error)) << error.toStdString();
        CSolverGrid* grid = reader.Generated();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(AllFinite(*grid));
        for (int axis = 0; axis < 3; ++axis) {
            // A ceiling, not an expected count. A minimum of 10^9 cells taken literally would go
            // far beyond it.
            EXPECT_LT(grid->GetAxis(axis).GetCount(), 5000) << axis;
        }
    }
}

TEST_F(GridFromFiles, LegacyGridDataReachThePackagesObjectGrid)
{
    // The package grid of old projects: settings and three line lists, made manual by the oldest
    // files' line arrays.
    CGridDoc doc(app);
    auto data = fx::MakeRef<CGridPersistentData>();
    // Axis 1 is left without lines on purpose: its list must arrive empty and must not pick up a
    // neighbour's lines.
    data->GetNodes(0)->m_coords.Add(0.25);
    data->GetNodes(2)->m_coords.Add(0.5);
    data->GetNodes(2)->m_coords.Add(0.75);
    CGridGenSettings& settings = *data->GetSettings();
    settings.m_bAutomatic = 0;
    settings.m_bDoNotJoinComponents = 1;
    settings.m_dMaxAspectRatio = 50;
    settings.m_dAnchorTolerance[1] = 0.003;
    settings.m_bAnchorToleranceIsotropic = 0;
    settings.m_nZoneKind = 1; // not copied
    doc.GetGridPipeline().ApplyPersistentData(data.Get());
    CObjectGrid& grid = *doc.PackageGrid();
    // Exact comparison of doubles works here because the coordinates are handed over without
    // arithmetic.
    EXPECT_EQ(UserLines(grid, 0), (std::vector<double>{0.25}));
    EXPECT_EQ(UserLines(grid, 1), (std::vector<double>{}));
    EXPECT_EQ(UserLines(grid, 2), (std::vector<double>{0.5, 0.75}));
    EXPECT_EQ(grid.GetSettings()->m_bAutomatic, 0);
    EXPECT_EQ(grid.GetSettings()->m_bDoNotJoinComponents, 1);
    EXPECT_EQ(grid.GetSettings()->m_dMaxAspectRatio, 50);
    EXPECT_EQ(grid.GetSettings()->m_dAnchorTolerance[1], 0.003);
    EXPECT_EQ(grid.GetSettings()->m_bAnchorToleranceIsotropic, 0);
    // The source holds 1, so a 0 here shows that the zone kind was left alone while the fields
    // around it were copied.
    EXPECT_EQ(grid.GetSettings()->m_nZoneKind, 0);
    // The manual grid keeps them as its user lines.
    CSolverGrid* solver = doc.Generated();
    // The mask leaves out the anchors at the ends of the room. Since the grid is manual, the user
    // lines are the only editable ones.
    EXPECT_EQ(Lines(*solver, 0, kGridNodeEditable), (std::vector<double>{0.25}));
    EXPECT_EQ(Lines(*solver, 2, kGridNodeEditable), (std::vector<double>{0.5, 0.75}));

    // The oldest bodies: user lines (flag bit 0 clear) in millimetres.
    LegacyBodySpec body;
    // Sizes are in millimetres too, so the enclosure is 1 m a side and the lines below fall inside
    // it.
    body.enclosure.size[0] = body.enclosure.size[1] = body.enclosure.size[2] = 1000.0f;
    // Flags 0 and 2 have bit 0 clear and stay, flag 1 has it set and is dropped. So x keeps 100
    // and 300, which become 0.1 and 0.3; the 2 shows that the other bits do not matter.
    body.gridLines[0] = {{100.0f, 0}, {200.0f, 1}, {300.0f, 2}};
    body.gridLines[1] = {{50.0f, 0}};
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LegacyFileBytes(body));
    // Closing flushes the buffered bytes; the load below opens the same path and needs the
    // complete file.
    file.close();
    CGridDoc legacy(app);
    QString error;
    ASSERT_TRUE(legacy.LoadFromFile(Path(), &error)) << error.toStdString();
    const std::vector<double> x = UserLines(*legacy.PackageGrid(), 0);
    // Has to be an ASSERT, since the next lines index into the vector.
    ASSERT_EQ(x.size(), 2u);
    EXPECT_DOUBLE_EQ(x[0], 0.1);
    EXPECT_DOUBLE_EQ(x[1], 0.3);
    EXPECT_EQ(UserLines(*legacy.PackageGrid(), 1), (std::vector<double>{0.05}));
    // Nothing set in the body above asks for a manual grid; the line arrays bring it about.
    EXPECT_EQ(legacy.PackageGrid()->GetSettings()->m_bAutomatic, 0);
}

} // namespace
