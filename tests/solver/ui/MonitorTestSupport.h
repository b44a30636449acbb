// What the convergence monitor's tests share: a facade with a colour table of its own and a
// solver run state the test sets, a label font of known metrics, and a document whose monitor
// history is built in code through AddRecord with a tick source the test drives.
#pragma once

#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "foundation/FontLookupTable.h"
#include "solver/ui/CurveLayout.h"

#include <QtGui/QFont>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <cstdint>
#include <initializer_list>
#include <vector>

class CMonitorData;

namespace fxtest {

// Every monitor colour id distinct, so a pixel tells which colour drew it.
uint32_t MonitorTestColor(int32_t id);
// The same as an image's pixel.
QRgb MonitorTestRgb(int32_t id);

class CMonitorTestApp : public CDialogTestApp
{
public:
    uint32_t GetColor(int32_t id) const override { return MonitorTestColor(id); }
    bool IsSolverRunning() const override { return running; }
    CDocFacade* GetSolverRunDocument() const override { return runDocument; }
    bool PostMainWindowCommand(uint32_t commandId) override
    {
        posted.push_back(commandId);
        return true;
    }

    bool running = false;
    CDocFacade* runDocument = nullptr;
    std::vector<uint32_t> posted; // the commands posted to the main window
};

// Font 5 is a pixel-sized font whose line height the test chooses.
class CMonitorTestFonts : public IFontLookupTable
{
public:
    // The smallest pixel size whose metrics give that height (the nearest above when none does).
    explicit CMonitorTestFonts(int height = 13);
    const QFont* GetFont(int32_t index) const override { return index == 5 ? &m_font : nullptr; }
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
};

// The open document with its monitor data; runs and records are added as the solver would.
class CMonitorHistory
{
public:
    CMonitorHistory();
    ~CMonitorHistory();

    CMonitorData& Data() const;
    // A run of that kind (0 steady, 1 transient) with the document's solver flags.
    void StartSteady(int32_t maxIterations = 500, double precision = 0.001, bool restart = false);
    void StartTransient(double interval = 10.0, double step = 1.0, bool restart = false);
    void SetFlags(bool flow, bool heat);
    // A preparation record (bit 31) with its progress fraction.
    void Prepare(float progress);
    // An iteration record: residuals temperature, pressure, X, Y, Z (or the model time first).
    void Add(int32_t iteration, std::initializer_list<float> values, std::vector<float> probes = {});
    void AddSteady(int32_t iteration, float residual);
    // Seconds pass before the next record.
    void Wait(double seconds) { m_ticks += static_cast<uint32_t>(seconds * 1000.0 + 0.5); }

    CFernixDoc doc;

private:
    uint32_t m_ticks = 1000;
    CDocFacade* m_previous = nullptr;
};

// The labelled ticks' texts, in order.
std::vector<QString> TickLabels(const std::vector<TTickMark>& ticks);

// How many pixels of an image have that colour.
int CountPixels(const QImage& image, QRgb color);
// Every column of the area where the reference shows the colour shows it in the drawn image too,
// its highest and lowest rows within one pixel of the reference's (test failures otherwise).
// Answers how many columns were compared.
int ExpectColumnsWithinOnePixel(const QImage& drawn, const QImage& reference, QRgb color, const QRect& area);

} // namespace fxtest
