/*
 * Draws a captioned empty pane and ties keyboard focus to the document's active view. Gaining the
 * focus registers the pane in the view state, and the destructor takes it out again if it is still
 * registered, so the document has to outlive the pane. Without a document it still paints and
 * takes the focus, but is never active.
 */
#include "views/PlaceholderView.h"

#include "document/FernixDoc.h"

#include <QtGui/QPainter>

namespace {

constexpr uint32_t kHintDocumentReplaced = 0x20;

} // namespace

CPlaceholderView::CPlaceholderView(int32_t projection, CFernixDoc* doc, QWidget* parent)
    : QWidget(parent), m_projection(projection), m_doc(doc)
{
    setObjectName(QStringLiteral("panel-view-%1").arg(projection));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

CPlaceholderView::~CPlaceholderView()
{
    // The view state must not keep a view that is gone.
    if (m_doc && m_doc->GetViewState().GetActiveView() == this)
        m_doc->GetViewState().SetActiveView(nullptr);
}

QString CPlaceholderView::ProjectionName(int32_t projection)
{
    static const char* const kNames[] = {"Front", "Rear", "Top", "Bottom", "Left", "Right", "Perspective"};
    // The names stand in projection order and must match kProjectionCount; a number out of range
    // gives an empty string.
    return projection >= 0 && projection < kProjectionCount ? QString::fromLatin1(kNames[projection]) : QString();
}

bool CPlaceholderView::IsActiveView() const
{
    return m_doc && m_doc->GetViewState().GetActiveView() == this;
}

void CPlaceholderView::OnDocUpdate(const void* /*sender*/, uint32_t hintLow, uint32_t /*hintHigh*/,
                                   CObject* /*object*/)
{
    if (hintLow & kHintDocumentReplaced) {
        ++m_refills;
        update();
    }
}

void CPlaceholderView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_doc && !IsActiveView())
        m_doc->GetViewState().SetActiveView(this);
    update();
}

void CPlaceholderView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
    // shrunk to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, ProjectionName(m_projection));
}
