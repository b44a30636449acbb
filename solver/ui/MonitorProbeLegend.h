// CMonitorProbeLegend: the probe view's collapsible legend in its top-right corner. It names the
// variable and its unit, shows the latest iteration or model time, and lists the view's probes,
// five rows at a time: a check box that shows or hides a curve, the name (a click selects the
// probe, a double click opens its properties, resting on it shows its path), a sample of the
// line and the latest value.
#pragma once

#include "solver/ui/MonitorProbeRows.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <vector>

class CMonitorProbeTip;
class CUnitsTable;
class QScrollBar;

// What the view hands the legend when it makes it.
struct TProbeLegendStyle
{
    QColor arrows;     // 111
    QColor strip;      // 112
    QColor body;       // 113
    QColor labels;     // 115
    QColor values;     // 114
    QColor separators; // 116
    QCursor cursor;
    QFont font;
    QString iterationText; // "Iteration number"
    QString modelTimeText; // "Current model time (%s)"
    QString variableText;  // "Variable"
    QString variableName;
    int unitQuantity = -1; // of the variable, in the units table
};

// One text of the legend at its top-left corner.
struct TProbeLegendText
{
    QString text;
    QPoint topLeft;
    QColor colour;
};

struct TProbeLegendRow
{
    int row = 0; // in the view's probe list
    int top = 0;
    bool shown = false;
    QString name; // cut to its column
    QString value;
    TProbeLine line;
};

// Everything the legend draws, computed before drawing.
struct TProbeLegendLayout
{
    bool collapsed = false;
    std::vector<TProbeLegendText> texts; // the two header rows
    std::vector<int> separators;         // their heights
    std::vector<TProbeLegendRow> rows;   // the visible probes
};

class CMonitorProbeLegend : public QWidget
{
public:
    static constexpr int kWidth = 240;
    static constexpr int kExpandedHeight = 158;
    static constexpr int kCollapsedHeight = 12;
    static constexpr int kVisibleRows = 5;
    static constexpr int kFirstRowTop = 62;
    static constexpr int kRowHeight = 19;
    static constexpr int kHitTop = 57;        // rows are hit from here down
    static constexpr int kScrollBarTop = 56;
    static constexpr int kCheckRight = 27;    // the check boxes end here
    static constexpr int kNameLeft = 28;
    static constexpr int kNameRight = 116;
    static constexpr int kNameLimit = 88;     // a wider name is cut
    static constexpr int kTipTop = 76;        // the tip's row offset below a row's hit top

    // rows is the view; it outlives the legend.
    CMonitorProbeLegend(IMonitorProbeRows& rows, const CUnitsTable* units, QWidget* parent);
    ~CMonitorProbeLegend() override;

    void SetStyle(const TProbeLegendStyle& style);
    // 0 iterations, 1 model time: the header row's text and format.
    void SetXKind(int xKind);
    // The iteration or model time (s) of the last record.
    void SetCurrentX(double value);
    // The view's probe list was rebuilt: its first rows shown.
    void Reset();
    // A probe left the list: its first rows shown, the tip emptied.
    void OnProbeRemoved();

    bool IsCollapsed() const { return m_collapsed; }
    // 12 collapsed, 158 expanded.
    int CurrentHeight() const { return m_collapsed ? kCollapsedHeight : kExpandedHeight; }
    int GetFirstVisibleRow() const { return m_firstVisible; }
    // -1 without probes.
    int GetLastVisibleRow() const;
    int GetXKind() const { return m_xKind; }
    double GetCurrentX() const { return m_currentX; }
    QScrollBar* GetScrollBar() const { return m_scrollBar; }
    CMonitorProbeTip* GetTip() const { return m_tip; }
    // Picture 0 a shown probe, 1 a hidden one.
    const QPixmap& GetCheckPicture(int index) const { return m_checks[index == 0 ? 0 : 1]; }

    TProbeLegendLayout ComputeLayout();
    // The name as its column shows it: cut with "..." when wider than 88 pixels.
    static QString FitName(const QString& name, const QFontMetrics& metrics);
    // The legend as it paints.
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Draw(QPainter& painter);
    void SetUpScrollBar();
    // The rows' count is the view's list size, also when the view changed it untold.
    void SyncCount();
    void ShowRows(int first);
    void OnScrollAction(int action);
    // The visible row under a client point, or -1.
    int RowAt(const QPoint& point);
    void HideTip();
    void ToggleCollapsed();
    QString FormatCurrentX() const;

    IMonitorProbeRows& m_rows;
    const CUnitsTable* m_units;
    TProbeLegendStyle m_style;
    bool m_collapsed = false;
    int m_count = 0;
    int m_firstVisible = 0;
    double m_currentX = 0.0;
    int m_xKind = 0;
    QScrollBar* m_scrollBar = nullptr;
    QPixmap m_checks[2];
    CMonitorProbeTip* m_tip = nullptr;
};
