/*
 * Lets the user tick a toolbar's buttons on and off, with the bar itself as the working copy.
 * OnInitDialog turns the bar's buttons into rows and records, each row carrying the index of its
 * record; OnItemChanged passes a tick straight to the bar. Code that sets ticks itself raises
 * m_filling, so that the handler does not act on them. The records keep the opening visibility,
 * which OnCancel puts back.
 */
#include "app/ToolbarConfigDlg.h"

#include "app/ToolBarBase.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

CToolbarConfigDlg::CToolbarConfigDlg(CToolBarBase& bar, QWidget* parent) : CDialogBase(kTemplateId, parent), m_bar(bar)
{
}

void CToolbarConfigDlg::BuildTemplate(CDlgBuilder& b)
{
    QTreeWidget* list = b.ListView(kButtonList, {QString()});
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setMinimumSize(260, 300);
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item); });
    b.BeginRow();
    b.Button(kReset, QStringLiteral("&Reset"));
    b.Stretch();
    b.EndRow();
    b.StandardButtons(false);
    MapCommand(kReset, [this] { OnReset(); });
}

bool CToolbarConfigDlg::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    setWindowTitle(QStringLiteral("%1 Toolbar Configuration").arg(m_bar.windowTitle()));
    auto* list = GetDlgItemAs<QTreeWidget>(kButtonList);
    // Setting up a row already emits itemChanged, before its record exists; without the flag the
    // handler would look up a missing or wrong record.
    m_filling = true;
    list->clear();
    m_records.clear();
    for (int i = 0; i < m_bar.GetButtonCount(); ++i) {
        const uint32_t id = m_bar.GetButtonId(i);
        // A separator reports its index as its id, so the id alone cannot tell it from a command.
        if (m_bar.IsSeparatorAt(i) || m_bar.IsRemovedCommandAt(i) || id == 0)
            continue;
        const QAction* button = m_bar.GetButtonAction(i);
        auto* row = new QTreeWidgetItem(list, {button->toolTip()});
        row->setIcon(0, button->icon());
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, m_bar.IsButtonVisibleAt(i) ? Qt::Checked : Qt::Unchecked);
        // The size before push_back is the index of the record about to be added. It can differ
        // from the button index: with a separator at 3, button 4 gets record 3.
        row->setData(0, Qt::UserRole, static_cast<int>(m_records.size()));
        m_records.push_back({i, id, m_bar.IsButtonVisibleAt(i)});
    }
    m_filling = false;
    return true;
}

void CToolbarConfigDlg::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_filling)
        return;
    const TRecord& record = m_records.at(item->data(0, Qt::UserRole).toInt());
    const bool ticked = item->checkState(0) == Qt::Checked;
    // Equal values mean the bar disagrees with the tick: ticked and hidden needs showing, unticked
    // and not hidden needs hiding. Otherwise nothing is left to do.
    if (ticked != m_bar.IsButtonHiddenAt(record.index))
        return;
    // The second argument means hide, hence the negation.
    m_bar.SetCommandVisible(record.id, !ticked);
    m_bar.HideRedundantSeparators();
}

// Refreshes the ticks from the bar and leaves the records alone, so Cancel after a Reset still
// returns to the opening state.
void CToolbarConfigDlg::OnReset()
{
    m_bar.ApplyResetSteps();
    auto* list = GetDlgItemAs<QTreeWidget>(kButtonList);
    m_filling = true;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const TRecord& record = m_records.at(item->data(0, Qt::UserRole).toInt());
        item->setCheckState(0, m_bar.IsButtonVisibleAt(record.index) ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void CToolbarConfigDlg::OnCancel()
{
    for (const TRecord& record : m_records)
        m_bar.SetCommandVisible(record.id, !record.visibleAtOpening);
    m_bar.HideRedundantSeparators();
    CDialogBase::OnCancel();
}
