/*
 * Keeps two mode bars stacked in one layout and makes at most one of them visible, chosen from the
 * active document each time an update carries a mode or document hint. Focus and idle updates go
 * to the bar that is current, while document updates and the command route go to both.
 */
#include "app/ParametersBar.h"

#include "app/GridModeBar.h"
#include "app/PckgModeBar.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"

#include <QtWidgets/QVBoxLayout>

CParametersBar::CParametersBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; CreatePanel is given this widget, and the layout then places the
    // bars.
    auto* grid = new CGridModeBar;
    auto* package = new CPckgModeBar;
    grid->CreatePanel(CGridModeBar::kTemplateId, this);
    package->CreatePanel(CPckgModeBar::kTemplateId, this);
    // Centred across the pane, from its top edge.
    layout->addWidget(package, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(grid, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    m_gridBar = grid;
    m_packageBar = package;
    // Both start hidden to match m_currentBar, which is kNone at first. Without a document the
    // call below finds nothing to change and would leave them visible.
    m_gridBar->hide();
    m_packageBar->hide();
    OnDocUpdate(nullptr, 0x40, 0, nullptr);
}

CParametersBar::~CParametersBar() = default;

void CParametersBar::SetCommandRoute(ICommandTarget* route)
{
    m_gridBar->SetCommandRoute(route);
    m_packageBar->SetCommandRoute(route);
}

CModeBarBase* CParametersBar::Bar(int index) const
{
    // Any other index, kNone included, gives null, which callers with a current bar have to check.
    return index == kPackageBar ? m_packageBar : index == kGridBar ? static_cast<CModeBarBase*>(m_gridBar) : nullptr;
}

void CParametersBar::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Both bars hear the update before one is chosen, so a bar that is about to appear has already
    // loaded its values.
    m_packageBar->OnDocUpdate(sender, hintLow, hintHigh, object);
    m_gridBar->OnDocUpdate(sender, hintLow, hintHigh, object);
    if (!(hintLow & 0x60))
        return;
    CFernixDoc* doc = GetActiveFernixDoc();
    // Starts from the present bar, so a mode not listed below leaves it in place.
    int bar = m_currentBar;
    if (!doc) {
        bar = kNone;
    } else {
        const int mode = doc->GetMode();
        if (mode == CFernixDoc::kModeGrid)
            bar = kGridBar;
        else if (mode == CFernixDoc::kModePackage || mode == CFernixDoc::kModeComponents)
            bar = kPackageBar;
    }
    // Package and components mode share a bar; switching between them ends here, without a new
    // layout or a higher show count.
    if (bar == m_currentBar)
        return;
    m_currentBar = bar;
    ShowCurrentBar();
}

void CParametersBar::ShowCurrentBar()
{
    ++m_shows;
    for (int i : {kPackageBar, kGridBar})
        Bar(i)->setVisible(i == m_currentBar);
}

void CParametersBar::UpdateCommandButtons()
{
    if (CModeBarBase* bar = Bar(m_currentBar))
        bar->UpdateCommandButtons();
}

void CParametersBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The pane itself has nothing to type into, so focus moves on to the shown bar; with none
    // shown it stays here.
    if (CModeBarBase* bar = Bar(m_currentBar))
        bar->setFocus();
}
