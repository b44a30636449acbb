/*
 * Supplies what the monitor's views share: the variable table, cursor shapes, label texts, colours
 * and label font. Colours and font are copied when a view is constructed, so later changes in the
 * application's tables do not reach an existing view. Access to the data goes through the window,
 * which is handed the asking view, while settings and units are fetched from the application on
 * each call.
 */
#include "solver/ui/MonitorView.h"

#include "foundation/AppFacade.h"
#include "foundation/ColorRef.h"
#include "foundation/FontLookupTable.h"
#include "foundation/UnitsTable.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/ui/MonitorWnd.h"

// A row's position is its variable index, so reordering rows changes what a stored index means.
// The mask bits are separate powers of two and can be combined.
const std::array<TMonitorVariable, kMonitorVariableCount> MonitorVariableTable = {{
    {949, 1, CUnitsTable::qTemperature},
    {950, 2, CUnitsTable::qPressure},
    {951, 4, CUnitsTable::qVelocity},
}};

const TMonitorVariable* FindMonitorVariable(int variable)
{
    // The result points into the static table, so callers do not own it; -1, the view's initial
    // variable, gives null.
    return variable >= 0 && variable < kMonitorVariableCount ? &MonitorVariableTable[variable] : nullptr;
}

Qt::CursorShape MonitorCursorShape(int cursorId)
{
    switch (cursorId) {
    case kCursorZoom: return Qt::CrossCursor;
    case kCursorPan: return Qt::OpenHandCursor;
    case kCursorPanDrag: return Qt::ClosedHandCursor;
    default: return Qt::ArrowCursor;
    }
}

TMonitorTexts::TMonitorTexts()
    : initializing(LoadString(IDS_MONITOR_INITIALIZING)), iterations(LoadString(IDS_MONITOR_ITERATIONS)), residuals(LoadString(IDS_MONITOR_RESIDUALS)),
      restartNumber(LoadString(IDS_MONITOR_RESTART_NUMBER)), secondsPerIteration(LoadString(IDS_MONITOR_SECONDS_PER_ITERATION)), timeStepNumber(LoadString(IDS_MONITOR_TIME_STEP_NUMBER)),
      currentModelTime(LoadString(IDS_MONITOR_CURRENT_MODEL_TIME)), iterationNumber(LoadString(IDS_MONITOR_ITERATION_NUMBER)), variables(LoadString(IDS_MONITOR_VARIABLES)),
      pressure(LoadString(IDS_MONITOR_PRESSURE)), xVelocity(LoadString(IDS_MONITOR_X_VELOCITY)), yVelocity(LoadString(IDS_MONITOR_Y_VELOCITY)), zVelocity(LoadString(IDS_MONITOR_Z_VELOCITY)),
      temperature(LoadString(IDS_MONITOR_TEMPERATURE)), iteration(LoadString(IDS_MONITOR_ITERATION)), modelTime(LoadString(IDS_MONITOR_MODEL_TIME)), variable(LoadString(IDS_MONITOR_VARIABLE))
{
}

QString FormatModelTimeTitle(const QString& format, const CUnitsTable* units)
{
    // Without a units table the placeholder is still removed, leaving empty parentheses in a title
    // such as "Current model time (%s)".
    return QString(format).replace(QStringLiteral("%s"), units ? units->GetCurrentUnitName(CUnitsTable::qTime) : QString());
}

namespace {

constexpr int kLabelFont = 5;

} // namespace

CMonitorView::CMonitorView(CMonitorWnd& window, QWidget* parent) : QWidget(parent), m_window(window)
{
    const CAppFacade& app = GetAppFacade();
    // Both ends are included: ids 100 to 117 fill indexes 0 to 17 of the array.
    for (int id = kFirstColor; id <= kLastColor; ++id)
        m_colors[id - kFirstColor] = QColorFromColorRef(app.GetColor(id));
    const IFontLookupTable* fonts = window.GetFonts();
    const QFont* label = fonts ? fonts->GetFont(kLabelFont) : nullptr;
    // The font is copied, so the view does not depend on the table's pointer after construction.
    m_labelFont = label ? *label : font();
    // Views paint every pixel themselves, from a picture drawn whole.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(MonitorCursorShape(kCursorArrow));
}

CMonitorView::~CMonitorView() = default;

CMonitorData* CMonitorView::ValidateView()
{
    return m_window.ValidateView(this);
}

const CMonitorData* CMonitorView::GetViewData() const
{
    return m_window.GetViewData(this);
}

QColor CMonitorView::GetColor(int id) const
{
    // The range test keeps the index inside the array; id 110, for example, reads element 10.
    return id >= kFirstColor && id <= kLastColor ? m_colors[id - kFirstColor] : QColor(Qt::black);
}

CAppProfile& CMonitorView::GetSettings() const
{
    return GetAppFacade().GetAppProfile();
}

CUnitsTable* CMonitorView::GetUnits() const
{
    return GetAppFacade().GetUnitsTable();
}

void CMonitorView::SetVariable(int variable)
{
    // The index is stored even when it is outside the table; only the name becomes empty then. No
    // repaint is requested here.
    m_variable = variable;
    const TMonitorVariable* row = FindMonitorVariable(variable);
    m_variableName = row ? LoadString(row->nameId) : QString();
}
