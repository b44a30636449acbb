// The base of the convergence monitor's views: the colours 100-117 and label font of the
// application's tables, the cursors, the label texts, the variable the view shows, the probe
// operations the window forwards, and the way a view reaches its window and the data.
#pragma once

#include "foundation/CommandRouter.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <array>
#include <cstdint>

class CAppProfile;
class CMonitorData;
class CMonitorWnd;
class CNodeObj;
class CUnitsTable;

// The kinds of view the window shows (the window's view kind).
enum EMonitorViewKind : int {
    kMonitorEmptyView = 0,
    kMonitorInitialView = 1,
    kMonitorSteadyView = 2,
    kMonitorTransientView = 3,
    kMonitorProbeView = 4,
};

// One row of the monitor variables, the row number is the variable index.
struct TMonitorVariable
{
    uint32_t nameId;   // the string of the name
    uint32_t probeBit; // tested against a probe's variable mask
    int quantity;      // of the units table
};
inline constexpr int kMonitorVariableCount = 3;
extern const std::array<TMonitorVariable, kMonitorVariableCount> MonitorVariableTable;
// The variable of that index, or null outside the table.
const TMonitorVariable* FindMonitorVariable(int variable);

// The monitor's cursors; the ids are the program's cursor resources.
enum EMonitorCursor : int { kCursorZoom = 126, kCursorPan = 141, kCursorPanDrag = 142, kCursorArrow = 117 };
Qt::CursorShape MonitorCursorShape(int cursorId);

// The label texts of the views, loaded once.
struct TMonitorTexts
{
    TMonitorTexts();

    QString initializing;        // "Initializing: %.1f%%"
    QString iterations;          // axis title
    QString residuals;           // axis title and legend heading
    QString restartNumber;
    QString secondsPerIteration;
    QString timeStepNumber;
    QString currentModelTime;    // "Current model time (%s)"
    QString iterationNumber;
    QString variables;
    QString pressure;
    QString xVelocity;
    QString yVelocity;
    QString zVelocity;
    QString temperature;
    QString iteration;           // copied column title
    QString modelTime;           // copied column title
    QString variable;
};

// "Current model time (%s)" filled with the name of the current time unit.
QString FormatModelTimeTitle(const QString& format, const CUnitsTable* units);

class CMonitorView : public QWidget, public ICommandTarget
{
public:
    static constexpr int kFirstColor = 100;
    static constexpr int kLastColor = 117;

    explicit CMonitorView(CMonitorWnd& window, QWidget* parent = nullptr);
    ~CMonitorView() override;

    CMonitorWnd& GetMonitorWnd() const { return m_window; }
    // The data when this view is still the window's view; null otherwise (draw nothing then).
    // Asked first by every paint and before any read or change of the data.
    CMonitorData* ValidateView();
    // The same answer for a read that must not queue the switch to the fitting view.
    const CMonitorData* GetViewData() const;

    // Colour id 100-117 of the application's table (black outside).
    QColor GetColor(int id) const;
    // Font 5 of the application's font table, else the widget's font.
    const QFont& GetLabelFont() const { return m_labelFont; }
    const TMonitorTexts& GetTexts() const { return m_texts; }
    CAppProfile& GetSettings() const;
    CUnitsTable* GetUnits() const;

    int GetVariable() const { return m_variable; }
    // The variable's name becomes a text of the view (empty for -1).
    void SetVariable(int variable);
    const QString& GetVariableName() const { return m_variableName; }

    // What the window forwards when the document's probes change; only the probe view acts.
    virtual void OnProbesChanged(bool /*rebuild*/, CNodeObj* /*probe*/, bool /*resetAxis*/, bool /*notifyLegend*/) {}
    virtual void Refresh() { update(); }
    virtual int ReplaceProbe(CNodeObj* /*oldProbe*/, CNodeObj* /*newProbe*/) { return -1; }
    virtual void AddProbe(CNodeObj* /*probe*/) {}

    // The toolbar's commands reach the view through the application's router; a view that
    // answers none leaves them disabled.
    bool OnCommand(uint32_t /*id*/) override { return false; }
    bool OnUpdateCommand(uint32_t /*id*/, TCommandState& /*state*/) override { return false; }

private:
    CMonitorWnd& m_window;
    std::array<QColor, kLastColor - kFirstColor + 1> m_colors;
    QFont m_labelFont;
    TMonitorTexts m_texts;
    int m_variable = -1;
    QString m_variableName;
};
