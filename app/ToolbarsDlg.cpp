/*
 * Shows and hides the frame's toolbars and opens their button configuration. BuildTemplate lays
 * out all kRowCount rows, and OnInitDialog hides those beyond the bars present. Null entries in
 * m_bars get no row, so OnCheck and OnConfigure find a row's bar by counting the non-null entries.
 * Changes act on the bars at once.
 */
#include "app/ToolbarsDlg.h"

#include "app/ToolBarBase.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

CToolbarsDlg::CToolbarsDlg(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_frame(frame), m_bars(bars)
{
    setWindowTitle(QStringLiteral("Toolbars"));
    for (CToolBarBase* bar : m_bars)
        if (bar)
            ++m_count;
}

void CToolbarsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    for (int row = 0; row < kRowCount; ++row) {
        b.CheckBox(kFirstCheckBox + row, QString());
        b.Button(kConfigureButtons[row], QStringLiteral("Configure..."));
        // The row is captured by value, since the loop variable is gone when the command runs.
        MapCommand(kFirstCheckBox + row, [this, row] { OnCheck(row); });
        MapCommand(kConfigureButtons[row], [this, row] { OnConfigure(row); });
    }
    b.EndGrid();
    b.Add(kSeparatorLine, new QFrame)->setFrameShape(QFrame::HLine);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("Close"), EButton::kDefault);
    b.EndRow();
}

// The taller of the two controls plus the spacing; a missing control counts as 0, and a negative
// layout spacing is raised to 0.
int CToolbarsDlg::GetRowHeight() const
{
    const QWidget* check = GetDlgItem(kFirstCheckBox);
    const QWidget* button = GetDlgItem(kConfigureButtons[0]);
    const int spacing = layout() ? std::max(0, layout()->spacing()) : 0;
    return std::max(check ? check->sizeHint().height() : 0, button ? button->sizeHint().height() : 0) + spacing;
}

bool CToolbarsDlg::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    // Rows past the toolbars go, and the dialog shrinks by what they took.
    const int removed = kRowCount - m_count;
    // With six bars, 16 - 6 = 10 rows go.
    const int shrink = removed * GetRowHeight();
    for (int row = m_count; row < kRowCount; ++row) {
        for (int id : {kFirstCheckBox + row, kConfigureButtons[row]})
            if (QWidget* control = GetDlgItem(id)) {
                control->hide();
                control->setEnabled(false);
            }
    }
    int row = 0;
    for (CToolBarBase* bar : m_bars) {
        if (!bar)
            continue;
        auto* check = GetDlgItemAs<QCheckBox>(kFirstCheckBox + row);
        check->setText(bar->windowTitle());
        // isHidden reflects the bar's own state, whereas isVisible would also be false while the
        // frame is not shown.
        const bool visible = !bar->isHidden();
        check->setChecked(visible);
        GetDlgItem(kConfigureButtons[row])->setEnabled(visible);
        ++row;
    }
    adjustSize();
    if (shrink > 0 && height() > shrink)
        resize(width(), sizeHint().height());
    return true;
}

void CToolbarsDlg::OnCheck(int row)
{
    if (row >= m_count)
        return;
    CToolBarBase* bar = nullptr;
    // Null entries do not advance seen: with bars {A, null, B}, row 1 finds B.
    for (int i = 0, seen = 0; i < static_cast<int>(m_bars.size()); ++i)
        if (m_bars[i] && seen++ == row)
            bar = m_bars[i];
    const bool ticked = GetDlgItemAs<QCheckBox>(kFirstCheckBox + row)->isChecked();
    // Only a shown bar can be configured.
    GetDlgItem(kConfigureButtons[row])->setEnabled(ticked);
    if (bar)
        bar->setVisible(ticked);
}

void CToolbarsDlg::OnConfigure(int row)
{
    for (int i = 0, seen = 0; i < static_cast<int>(m_bars.size()); ++i)
        if (m_bars[i] && seen++ == row)
            m_bars[i]->OpenConfiguration();
}
