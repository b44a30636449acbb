/*
 * Lays out four panel views in one of several arrangements, or shows a single one under a tab bar
 * when maximised. Every change of layout, size or view ends in Arrange, which computes the
 * rectangles, sets visibility and moves the views; paintEvent then draws the dividers in the gaps
 * from the same split values. Activation takes a detour: ActivatePanel only gives a view the
 * focus, and m_active changes in OnDocUpdate when the document reports its active view.
 */
#include "app/MultiPanelWnd.h"

#include "app/SwitchBar.h"
#include "document/FernixDoc.h"
#include "foundation/WindowLayout.h"
#include "views/PanelView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

constexpr uint32_t kHintViewState = 0x4;
constexpr uint32_t kHintDocumentReplaced = 0x20;
// Fallback for each panel when a stored projection is out of range.
constexpr int kBuiltInProjections[CMultiPanelWnd::kPanelCount] = {2, 6, 6, 6};

} // namespace

CMultiPanelWnd::CMultiPanelWnd(const CWindowLayout& layout, CFernixDoc* doc, const IFontLookupTable* fonts,
                               QWidget* parent)
    : QWidget(parent), m_doc(doc), m_layout(layout.panelLayout), m_defaultLayout(layout.defaultPanelLayout)
{
    setObjectName(QStringLiteral("%1").arg(kControlId));
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kPanelCount; ++i) {
        m_defaultProjections[i] = SanitizedProjection(i, layout.defaultPanelProjections[i]);
        m_views[i] = MakeView(SanitizedProjection(i, layout.panelProjections[i]));
    }
    m_switchBar = new CSwitchBar(fonts, this);
    m_switchBar->hide();
    m_switchBar->SetTabCount(GetPanelCount(m_layout));
    m_switchBar->SetActivateHandler([this](int tab) { ActivatePanel(tab); });
    // Key events go to the focused view, not to this parent, so the panel keys are caught at the
    // application.
    qApp->installEventFilter(this);
    // Comes last because Arrange uses both the views and the tab bar.
    Arrange();
}

CMultiPanelWnd::~CMultiPanelWnd()
{
    qApp->removeEventFilter(this);
}

int CMultiPanelWnd::GetPanelCount(int layout)
{
    if (layout >= 0 && layout <= 2)
        return 4;
    if (layout == 3 || layout == 4)
        return 2;
    return 1;
}

// For example, a stored -1 becomes 2 for panel 0 and 6 for the other panels.
int CMultiPanelWnd::SanitizedProjection(int panel, int projection)
{
    if (projection >= 0 && projection < IPanelView::kProjectionCount)
        return projection;
    return kBuiltInProjections[panel];
}

IPanelView* CMultiPanelWnd::MakeView(int projection)
{
    IPanelView* view = CreatePanelView(projection, m_doc, this);
    if (view) {
        // The name follows the projection, not the panel: projection 2 is named "3", and two
        // panels with the same projection share a name.
        view->GetWidget()->setObjectName(QStringLiteral("%1").arg(projection + 1));
        view->GetWidget()->show();
    }
    return view;
}

IPanelView* CMultiPanelWnd::GetPanelView(int index) const
{
    return index >= 0 && index < kPanelCount ? m_views[index] : nullptr;
}

int CMultiPanelWnd::GetPanelProjection(int index) const
{
    const IPanelView* view = GetPanelView(index);
    return view ? view->GetProjection() : -1;
}

int CMultiPanelWnd::GetDefaultProjection(int index) const
{
    return index >= 0 && index < kPanelCount ? m_defaultProjections[index] : -1;
}

void CMultiPanelWnd::SetDefaultProjection(int index, int projection)
{
    if (index >= 0 && index < kPanelCount && projection >= 0 && projection < IPanelView::kProjectionCount)
        m_defaultProjections[index] = projection;
}

IPanelView* CMultiPanelWnd::Get3DView() const
{
    for (IPanelView* view : m_views)
        if (view && view->GetProjection() == IPanelView::kPerspective)
            return view;
    return nullptr;
}

void CMultiPanelWnd::ActivatePanel(int index)
{
    if (IPanelView* view = GetPanelView(index)) {
        // A hidden view (maximised mode) cannot take the focus: it shows first, and the
        // view-state notification then hides the others.
        view->GetWidget()->show();
        view->GetWidget()->setFocus(Qt::OtherFocusReason);
        ShowViews();
    }
    m_switchBar->SelectTab(index);
}

void CMultiPanelWnd::SetLayout(int layout, bool defaultOnly)
{
    // The default layout is only remembered for SaveTo; the panels on screen stay as they are.
    if (defaultOnly) {
        m_defaultLayout = layout;
        return;
    }
    // While maximised a new layout is not taken over; the call only arranges the views again.
    if (!m_maximized) {
        m_layout = layout;
        if (m_switchBar->GetTabCount() != GetPanelCount(m_layout))
            m_switchBar->SetTabCount(GetPanelCount(m_layout));
    }
    Arrange();
    update();
}

void CMultiPanelWnd::ToggleMaximized()
{
    // The flag must flip before SetLayout, which reads it; passing the current layout keeps the
    // arrangement to return to.
    m_maximized = !m_maximized;
    SetLayout(m_layout);
}

bool CMultiPanelWnd::SetPanelProjection(int panel, int projection)
{
    if (panel < 0 || panel >= kPanelCount || projection < 0 || projection >= IPanelView::kProjectionCount)
        return false;
    IPanelView* old = m_views[panel];
    const bool wasActive = old && old->IsActiveView();
    // Moves the activation off the old view before it is replaced. In a two-panel layout, panel 0
    // hands over to panel 1, and panel 1 wraps round to panel 0.
    if (wasActive) {
        const int next = panel + 1 < GetPanelCount(m_layout) ? panel + 1 : 0;
        ActivatePanel(next);
    }
    IPanelView* view = MakeView(projection);
    if (!view)
        return false;
    m_views[panel] = view;
    // Must follow the assignment above, because OnDocUpdate finds the active panel by looking for
    // the view in m_views.
    if (wasActive)
        ActivatePanel(panel);
    Arrange();
    if (m_doc)
        m_doc->NotifyUpdate(nullptr, kHintDocumentReplaced);
    // The old view may be handling the click that chose the projection (its caption's menu): it
    // goes once that handler has returned.
    if (old) {
        old->GetWidget()->hide();
        old->GetWidget()->deleteLater();
    }
    return true;
}

void CMultiPanelWnd::SaveTo(CWindowLayout& layout) const
{
    for (int i = 0; i < kPanelCount; ++i) {
        // A panel without a view reports -1, which is saved as its built-in projection. The
        // maximised state is not saved.
        layout.panelProjections[i] = SanitizedProjection(i, GetPanelProjection(i));
        layout.defaultPanelProjections[i] = m_defaultProjections[i];
    }
    layout.panelLayout = m_layout;
    layout.defaultPanelLayout = m_defaultLayout;
}

void CMultiPanelWnd::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t /*hintHigh*/, CObject* /*object*/)
{
    if (sender == static_cast<const IUpdateListener*>(this) || !(hintLow & kHintViewState) || !m_doc)
        return;
    const IDocActiveView* active = m_doc->GetViewState().GetActiveView();
    if (!active)
        return;
    // Only panels of the current layout are searched, so a view the layout leaves out cannot
    // become the active panel.
    const int count = GetPanelCount(m_layout);
    for (int i = 0; i < count; ++i) {
        if (m_views[i] && static_cast<const IDocActiveView*>(m_views[i]) == active) {
            if (i != m_active) {
                m_active = i;
                ShowViews();
                m_switchBar->SelectTab(i);
                update();
            }
            return;
        }
    }
}

// The second remainder keeps backward steps in range, since % keeps the sign in C++: with four
// panels, 0 - 1 gives -1, then -1 + 4 = 3. Forward from 3 gives 4 % 4 = 0.
int CMultiPanelWnd::NextPanel(int from, int step) const
{
    const int count = GetPanelCount(m_layout);
    return ((from + step) % count + count) % count;
}

bool CMultiPanelWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool panelKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F6;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole program, so keys meant for another window, or for an
    // object that is not a widget, pass through untouched.
    if (!ctrl || !panelKey || !widget || widget->window() != window() || !window()->isActiveWindow())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes here as a key press instead of reaching a shortcut
        return true;
    }
    // Qt reports Shift+Tab as Backtab, while Shift+F6 keeps its key and is recognised by the
    // modifier.
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    ActivatePanel(NextPanel(m_active, back ? -1 : 1));
    return true;
}

void CMultiPanelWnd::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The area itself has no use for the focus and hands it on to the active panel.
    if (IPanelView* view = GetPanelView(m_active))
        view->GetWidget()->setFocus(Qt::OtherFocusReason);
}

void CMultiPanelWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0) {
        Arrange();
        update();
    }
}

void CMultiPanelWnd::Arrange()
{
    // Must run before MoveViews, which applies these rectangles.
    ComputeRects();
    ShowViews();
    MoveViews();
}

// Right and bottom edges are exclusive, and neighbouring panels leave a gap of one pixel for the
// divider. The splits are kept in members because paintEvent draws at the same positions.
void CMultiPanelWnd::ComputeRects()
{
    const int L = 0, T = 0, R = width(), B = height();
    const int W = R - L, H = B - T;
    if (m_maximized) {
        const int h = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        m_switchBar->setGeometry(L, T, W, h);
        // All four views get the full area below the tab bar, so switching tabs only changes which
        // one is visible.
        m_rects.fill({L, T + h, R, B});
        return;
    }
    switch (m_layout) {
    case 0:
        // With a width of 801, m_cx is 400: the left panel covers 0 to 399, the divider is at 400
        // and the right panel covers 401 to 800, so both are 400 wide.
        m_cx = L + (W - 1) / 2;
        m_cy = T + (H - 1) / 2;
        m_rects = {TRect{L, T, m_cx, m_cy}, {m_cx + 1, T, R, m_cy}, {L, m_cy + 1, m_cx, B}, {m_cx + 1, m_cy + 1, R, B}};
        break;
    // One large panel on the right, three stacked on the left. For 900 by 602, x0 is 300 and h is
    // 200, so the dividers of the stack lie at y 200 and 400; the last panel runs to the bottom
    // edge and takes up the rounding remainder.
    case 1: {
        const int x0 = R - W * 2 / 3;
        const int h = H / 3;
        m_split = x0;
        m_part = h;
        m_rects = {TRect{x0 + 1, T, R, B}, {L, T, x0, T + h}, {L, T + h + 1, x0, T + 2 * h}, {L, T + 2 * h + 1, x0, B}};
        break;
    }
    // The same scheme turned on its side: the large panel lies below, with the three small ones in
    // a row above it.
    case 2: {
        const int y0 = B - H * 2 / 3;
        const int w = W / 3;
        m_split = y0;
        m_part = w;
        m_rects = {TRect{L, y0 + 1, R, B}, {L, T, L + w, y0}, {L + w + 1, T, L + 2 * w, y0}, {L + 2 * w + 1, T, R, y0}};
        break;
    }
    case 3:
        m_split = L + W / 2;
        // Only two rectangles are set in the two-panel layouts; the others keep old values, which
        // does no harm because their views are hidden.
        m_rects[0] = {L, T, m_split, B};
        m_rects[1] = {m_split + 1, T, R, B};
        break;
    case 4:
        m_split = T + H / 2;
        m_rects[0] = {L, T, R, m_split};
        m_rects[1] = {L, m_split + 1, R, B};
        break;
    default:
        // An unknown layout shows its one panel over the whole area.
        m_rects.fill({L, T, R, B});
        break;
    }
}

void CMultiPanelWnd::ShowViews()
{
    const int shown = GetPanelCount(m_layout);
    for (int i = 0; i < kPanelCount; ++i)
        if (m_views[i])
            m_views[i]->GetWidget()->setVisible(m_maximized ? i == m_active : i < shown);
    m_switchBar->setVisible(m_maximized);
}

void CMultiPanelWnd::MoveViews()
{
    for (int i = 0; i < kPanelCount; ++i)
        if (m_views[i])
            m_views[i]->GetWidget()->setGeometry(m_rects[i].ToQRect());
}

void CMultiPanelWnd::paintEvent(QPaintEvent* /*event*/)
{
    // The maximised view leaves no gaps between panels, so there are no dividers to draw.
    if (m_maximized)
        return;
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    // Each channel is darkened by 64 and stops at 0: 160 becomes 96, 48 becomes 0.
    const QColor dark(std::max(0, shadow.red() - 0x40), std::max(0, shadow.green() - 0x40),
                      std::max(0, shadow.blue() - 0x40));
    const int W = width(), H = height();
    const auto row = [&](int y, int x0, int x1) { p.fillRect(x0, y, x1 - x0, 1, dark); };
    const auto column = [&](int x, int y0, int y1) { p.fillRect(x, y0, 1, y1 - y0, dark); };
    switch (m_layout) {
    case 0: row(m_cy, 0, W); column(m_cx, 0, H); break;
    // The lines must match the gaps left by ComputeRects: m_part and 2 * m_part are where the
    // first and second small panels end. The same holds for layout 2 with the axes swapped.
    case 1: column(m_split, 0, H); row(m_part, 0, m_split); row(2 * m_part, 0, m_split); break;
    case 2: row(m_split, 0, W); column(m_part, 0, m_split); column(2 * m_part, 0, m_split); break;
    case 3: column(m_split, 0, H); break;
    case 4: row(m_split, 0, W); break;
    default: break;
    }
}
