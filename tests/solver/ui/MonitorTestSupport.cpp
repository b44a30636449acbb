/*
 * Sets up the document and font that the monitor's tests run on, and checks the pictures they
 * grab. CMonitorHistory makes its own document the active one for its lifetime; its Start methods
 * write the run settings before starting the run, and records are then added against a tick
 * counter that moves only through Wait. The colour functions give the exact pixel value to look
 * for, and the counting and column checks search for it with the alpha byte masked off.
 */
#include "MonitorTestSupport.h"

#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "solver/MonitorData.h"

#include <QtGui/QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace fxtest {

uint32_t MonitorTestColor(int32_t id)
{
    // Ids 100 and 113 share a value, as do 101 and 115, so a pixel cannot tell those pairs apart.
    // The default puts the id in the low byte and id % 7 in the high one: 103 gives 0x0A3067.
    switch (id) {
    case 100:
    case 113: return 0xF0F0F0; // background and legend body
    case 101:
    case 115: return 0x101010; // labels
    case 102: return 0x202020; // axes
    case 109: return 0x303030; // precision line
    case 116: return 0x404040;
    case 117: return 0x505050; // markers
    default: break;
    }
    // The curve colours and the rest: one of their own each.
    return 0x000001u * uint32_t(id) + 0x003000u + (uint32_t(id % 7) << 17);
}

QRgb MonitorTestRgb(int32_t id)
{
    const uint32_t c = MonitorTestColor(id); // 0x00BBGGRR
    // Red is the low byte here but the first argument of qRgb, so 0x0A3067 becomes red 0x67, green
    // 0x30, blue 0x0A.
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

CMonitorTestFonts::CMonitorTestFonts(int height)
{
    // Sizes are tried upwards, so the first one tall enough wins; if none is, the font keeps the
    // last size tried, 63.
    for (int size = 4; size < 64; ++size) {
        m_font = QFont(QStringLiteral("DejaVu Sans"));
        m_font.setPixelSize(size);
        if (QFontMetrics(m_font).height() >= height)
            break;
    }
}

// doc is declared before m_previous, so it is already constructed when it is made active here. The
// tick source captures this, so the object must stay where it was built.
CMonitorHistory::CMonitorHistory() : m_previous(CDocFacade::SetActive(&doc))
{
    doc.InitNewDocument();
    Data().SetTickSource([this] { return m_ticks; });
    SetFlags(true, true);
}

CMonitorHistory::~CMonitorHistory()
{
    // The contents go while this document is still the active one; the earlier document returns
    // only afterwards.
    doc.DeleteContents();
    CDocFacade::SetActive(m_previous);
}

CMonitorData& CMonitorHistory::Data() const
{
    return *dynamic_cast<CMonitorData*>(doc.GetMonitorData());
}

void CMonitorHistory::SetFlags(bool flow, bool heat)
{
    CGlobalSettings* global = doc.GetGlobalSettings();
    global->m_bFlow = flow ? 1 : 0;
    global->m_bHeatTransfer = heat ? 1 : 0;
}

void CMonitorHistory::StartSteady(int32_t maxIterations, double precision, bool restart)
{
    CSolverSettings& settings = *doc.GetSolverSettings();
    settings.m_nRunKind = CSolverSettings::kRunSteady;
    settings.m_nMaxIterations = maxIterations;
    settings.m_dConvergencePrecision = precision;
    settings.m_bRestart = restart ? 1 : 0;
    Data().StartRun(&doc);
}

void CMonitorHistory::StartTransient(double interval, double step, bool restart)
{
    CSolverSettings& settings = *doc.GetSolverSettings();
    settings.m_nRunKind = CSolverSettings::kRunTransient;
    settings.m_dTimeInterval = interval;
    settings.m_timeStep.SetConstant(step);
    settings.m_bRestart = restart ? 1 : 0;
    Data().StartRun(&doc);
}

void CMonitorHistory::Prepare(float progress)
{
    const float values[5] = {progress, 0, 0, 0, 0};
    Data().AddRecord(static_cast<int32_t>(CMonitorData::kPreparationBit), values, nullptr, 0);
}

void CMonitorHistory::Add(int32_t iteration, std::initializer_list<float> values, std::vector<float> probes)
{
    // Values not given stay zero and those past the fifth are dropped, so {0.5f} is recorded as
    // 0.5, 0, 0, 0, 0.
    float v[5] = {0, 0, 0, 0, 0};
    int i = 0;
    for (float value : values)
        if (i < 5)
            v[i++] = value;
    Data().AddRecord(iteration, v, probes.empty() ? nullptr : probes.data(), static_cast<int32_t>(probes.size()));
}

void CMonitorHistory::AddSteady(int32_t iteration, float residual)
{
    Add(iteration, {residual, residual, residual, residual, residual});
}

int CountPixels(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                ++count;
    return count;
}

namespace {

// Per column of the area, the highest and lowest row of a colour ({-1, -1} where it is absent);
// indexed by the image's columns.
std::vector<std::pair<int, int>> ColorSpans(const QImage& image, QRgb color, const QRect& area)
{
    std::vector<std::pair<int, int>> spans(image.width(), {-1, -1});
    const QRect inside = area & image.rect();
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) {
                // Rows are scanned downwards, so the first hit is the highest row and each later
                // hit moves the lowest.
                if (spans[x].first < 0)
                    spans[x].first = y;
                spans[x].second = y;
            }
    return spans;
}

} // namespace

int ExpectColumnsWithinOnePixel(const QImage& drawn, const QImage& reference, QRgb color, const QRect& area)
{
    const std::vector<std::pair<int, int>> a = ColorSpans(drawn, color, area);
    const std::vector<std::pair<int, int>> b = ColorSpans(reference, color, area);
    const QRect inside = area & reference.rect() & drawn.rect();
    int compared = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        if (b[x].first < 0)
            continue;
        ++compared;
        EXPECT_GE(a[x].first, 0) << "column " << x;
        // A column missing from the drawn image has no rows to compare, and stopping here reports
        // it once instead of for each column after it.
        if (a[x].first < 0)
            return compared;
        EXPECT_LE(std::abs(a[x].first - b[x].first), 1) << "column " << x;
        EXPECT_LE(std::abs(a[x].second - b[x].second), 1) << "column " << x;
    }
    return compared;
}

std::vector<QString> TickLabels(const std::vector<TTickMark>& ticks)
{
    std::vector<QString> labels;
    for (const TTickMark& t : ticks)
        if (!t.label.isEmpty())
            labels.push_back(t.label);
    return labels;
}

} // namespace fxtest
