// The convergence monitor on a run that computes flow, fed from the progress file's bytes as the
// solver writes them: the reader hands the heat residual, the pressure and the three velocity
// residuals and each probe's temperature, pressure and speed to the monitor data; the steady
// view draws the five curves a decade apart with their last values in its legend, and the probe
// views draw each probe's pressure and speed.
#include "MonitorTestSupport.h"
#include "ProbeTestSupport.h"

#include "foundation/UnitsTable.h"
#include "solver/MonitorData.h"
#include "solver/ProgressReader.h"
#include "solver/ui/CurveLayout.h"
#include "solver/ui/MonitorProbeView.h"
#include "solver/ui/MonitorSteadyLegend.h"
#include "solver/ui/MonitorSteadyView.h"
#include "solver/ui/MonitorWnd.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace fxtest {
namespace {

constexpr uint32_t kProbeColour = 0x0000C8; // 0x00BBGGRR

// One progress record as the solver writes it: the iteration word, values 0 to 4 (the heat
// residual, then pressure, X, Y and Z velocity), the probe count, and per probe its index and
// its temperature, pressure and speed.
void PutRecord(QByteArray& bytes, int32_t iteration, const std::array<float, 5>& values,
               const std::vector<std::array<float, 3>>& probes)
{
    const auto put = [&](const void* value) { bytes.append(static_cast<const char*>(value), 4); };
    put(&iteration);
    for (const float& value : values)
        put(&value);
    const int32_t count = static_cast<int32_t>(probes.size());
    put(&count);
    for (int32_t p = 0; p < count; ++p) {
        put(&p);
        for (const float& value : probes[static_cast<size_t>(p)])
            put(&value);
    }
}

// The residuals of iteration i: each equation's falls by 5 % an iteration, a decade below the
// one before it in the legend's order (pressure first), and the heat's a decade below the last.
std::array<float, 5> Residuals(int i)
{
    const double fall = std::pow(0.95, i);
    return {float(1e-4 * fall), float(1.0 * fall), float(0.1 * fall), float(0.01 * fall), float(1e-3 * fall)};
}

// The probe P1 at iteration i (T, p, |V|), then the run's Min and Max as the solver reports them.
std::vector<std::array<float, 3>> Probes(int i)
{
    return {{300.0f + 0.1f * i, -2.0f + 0.05f * i, 0.2f + 0.01f * i}, {295.0f, -3.0f, 0.0f}, {330.0f, 4.0f, 1.5f}};
}

class MonitorFlowCurvesTest : public ::testing::Test
{
protected:
    MonitorFlowCurvesTest() : window(&fonts)
    {
        app.runDocument = &history.doc;
        app.GetUnitsTable()->GetQuantity(CUnitsTable::qPressure)->SetCurrentIndex(0);
        app.GetUnitsTable()->GetQuantity(CUnitsTable::qVelocity)->SetCurrentIndex(0);
        AddMonitorProbe(history.doc, QStringLiteral("P1"), 7, kProbeColour);
        history.SetFlags(true, true);
        history.StartSteady(200, 1e-6);
        // The solver's progress file of 60 iterations, read as a local run reads it.
        QByteArray bytes;
        for (int i = 1; i <= kIterations; ++i)
            PutRecord(bytes, i, Residuals(i), Probes(i));
        QFile file(dir.filePath(QStringLiteral("residuals.dat")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        CProgressReader reader;
        const std::vector<TProgressRecord> records = reader.ReadNew(file.fileName());
        EXPECT_EQ(records.size(), size_t(kIterations));
        for (const TProgressRecord& record : records)
            history.Data().AddRecord(record.iterationWord, record.values, record.probeValues.data(),
                                     static_cast<int32_t>(record.probeValues.size()));
    }
    QImage Show(int kind, int variable)
    {
        EXPECT_TRUE(window.SwitchView(kind, variable) || window.GetVariable() == variable);
        window.show();
        window.GetView()->resize(800, 500);
        window.GetView()->grab();
        return window.GetView()->grab().toImage();
    }

    static constexpr int kIterations = 60;
    QTemporaryDir dir;
    CMonitorTestApp app;
    CMonitorTestFonts fonts{13};
    CMonitorHistory history;
    CMonitorWnd window;
};

// Whether the colour lies on the column within a pixel of the row.
bool DrawnNear(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        if ((image.pixel(x, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
            return true;
    return false;
}

} // namespace

TEST_F(MonitorFlowCurvesTest, TheSteadyViewDrawsTheFourFlowCurvesAndTheHeatCurve)
{
    const QImage image = Show(kMonitorSteadyView, -1);
    const auto& view = *dynamic_cast<CMonitorSteadyView*>(window.GetView());
    const TSteadyLayout& layout = view.GetLayout();
    ASSERT_TRUE(layout.curves);
    // Values 1 to 4 are the pressure and the velocity's; value 0 the heat's.
    const int valueOf[5] = {1, 2, 3, 4, 0};
    for (int equation = 0; equation < 5; ++equation) {
        SCOPED_TRACE(equation);
        for (const int iteration : {10, 30, 50}) {
            const double residual = Residuals(iteration)[static_cast<size_t>(valueOf[equation])];
            const int x = MapToPixelX(iteration, layout.visible.x, layout.plot);
            const int y = MapToPixelY(std::log10(residual), layout.visible.y, layout.plot);
            EXPECT_TRUE(DrawnNear(image, x, y, MonitorTestRgb(kSteadyCurveColors[equation])))
                << "iteration " << iteration << " at " << x << ", " << y;
        }
        EXPECT_GT(CountPixels(image, MonitorTestRgb(kSteadyCurveColors[equation])), 200);
    }
    // The legend's rows: the three counts, then the five residuals of the last iteration.
    const std::vector<TLegendRow>& rows = layout.legendRows;
    ASSERT_EQ(rows.size(), 8u);
    const char* const names[5] = {"pressure", "X velocity", "Y velocity", "Z velocity", "temperature"};
    for (int equation = 0; equation < 5; ++equation) {
        EXPECT_EQ(rows[3 + equation].label, QString::fromLatin1(names[equation]));
        EXPECT_EQ(rows[3 + equation].value,
                  QString::asprintf("%2.2e", double(Residuals(kIterations)[static_cast<size_t>(valueOf[equation])])));
    }
}

TEST_F(MonitorFlowCurvesTest, TheProbeViewsDrawEachProbesPressureAndSpeed)
{
    const struct
    {
        int variable;
        const char* title;
        size_t value; // of the probe's three
    } cases[] = {{0, "Temperature", 0}, {1, "Pressure", 1}, {2, "Velocity", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QImage image = Show(kMonitorProbeView, c.variable);
        const auto& view = *dynamic_cast<CMonitorProbeView*>(window.GetView());
        const TProbeLayout& layout = view.GetLayout();
        EXPECT_EQ(layout.yTitle, QString::fromLatin1(c.title));
        const CUnitsTable& units = *app.GetUnitsTable();
        const int quantity = c.variable == 0 ? CUnitsTable::qTemperature
                             : c.variable == 1 ? CUnitsTable::qPressure
                                               : CUnitsTable::qVelocity;
        EXPECT_EQ(layout.unitTitle, QStringLiteral("(%1)").arg(units.GetCurrentUnitName(quantity)));
        for (const int iteration : {10, 30, 50}) {
            const double value = units.FromSI(quantity, Probes(iteration)[0][c.value], false);
            const int x = MapToPixelX(iteration, layout.visible.x, layout.plot);
            const int y = MapToPixelY(value, layout.visible.y, layout.plot);
            EXPECT_TRUE(DrawnNear(image, x, y, qRgb(0xC8, 0, 0))) << "iteration " << iteration << " at " << x << ", " << y;
        }
    }
}

} // namespace fxtest
