#include "solver/ui/MonitorView.h"

#include "foundation/AppFacade.h"
#include "foundation/ColorRef.h"
#include "foundation/FontLookupTable.h"
#include "foundation/UnitsTable.h"
#include "platform/StringTable.h"
#include "solver/ui/MonitorWnd.h"

const std::array<TMonitorVariable, kMonitorVariableCount> MonitorVariableTable = {{
    {949, 1, CUnitsTable::qTemperature},
    {950, 2, CUnitsTable::qPressure},
    {951, 4, CUnitsTable::qVelocity},
}};

const TMonitorVariable* FindMonitorVariable(int variable)
{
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
    : initializing(LoadString(634)), iterations(LoadString(636)), residuals(LoadString(639)),
      restartNumber(LoadString(640)), secondsPerIteration(LoadString(641)), timeStepNumber(LoadString(962)),
      currentModelTime(LoadString(637)), iterationNumber(LoadString(635)), variables(LoadString(645)),
      pressure(LoadString(627)), xVelocity(LoadString(631)), yVelocity(LoadString(632)), zVelocity(LoadString(633)),
      temperature(LoadString(629)), iteration(LoadString(626)), modelTime(LoadString(630)), variable(LoadString(952))
{
}

QString FormatModelTimeTitle(const QString& format, const CUnitsTable* units)
{
    return QString(format).replace(QStringLiteral("%s"), units ? units->GetCurrentUnitName(CUnitsTable::qTime) : QString());
}

namespace {

constexpr int kLabelFont = 5;

} // namespace

CMonitorView::CMonitorView(CMonitorWnd& window, QWidget* parent) : QWidget(parent), m_window(window)
{
    const CAppFacade& app = GetAppFacade();
    for (int id = kFirstColor; id <= kLastColor; ++id)
        m_colors[id - kFirstColor] = QColorFromColorRef(app.GetColor(id));
    const IFontLookupTable* fonts = window.GetFonts();
    const QFont* label = fonts ? fonts->GetFont(kLabelFont) : nullptr;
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

QColor CMonitorView::GetColor(int id) const
{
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
    m_variable = variable;
    const TMonitorVariable* row = FindMonitorVariable(variable);
    m_variableName = row ? LoadString(row->nameId) : QString();
}
