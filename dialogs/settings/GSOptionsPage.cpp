/*
 * Edits two lower limits, the solver's minimum temperature and the project's minimum object size,
 * the latter in a row of controls that a key combination shows or hides. The constructor copies
 * both limits into members, DoDataExchange converts them to and from the displayed units, and
 * SaveToSettings writes them back. An event filter on the application catches the key combination
 * before the focused field gets it.
 */
#include "dialogs/settings/GSOptionsPage.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

// The -1 ends the list. The group box is included, so the whole block appears and disappears
// together.
constexpr int kSizeRow[] = {CGSOptionsPage::kSize, CGSOptionsPage::kSizeLabel, CGSOptionsPage::kDefaultSize,
                            CGSOptionsPage::kSizeGroup, -1};

} // namespace

// Either object may be null: the page then shows 0.0 for the temperature, or the default size with
// its box ticked, and SaveToSettings skips that object.
CGSOptionsPage::CGSOptionsPage(CSolverSettings* solver, CProjectSettings* project, CGlobalSettingsDlg& sheet)
    : CGSPageBase(kTemplateId, QStringLiteral("Options"), sheet), m_pSolver(solver), m_pProject(project),
      m_dMinTemperature(solver ? solver->m_dMinTemperature : 0.0),
      m_dMinObjectSize(project ? project->GetMinObjectSize() : CProjectSettings::kDefaultMinObjectSize),
      m_bDefaultSize(!project || project->IsDefaultMinObjectSize() ? 1 : 0)
{
    MapCommand(kDefaultSize, [this] { OnDefaultSizeClicked(); });
    // Keys reach the focused field first: the page looks at them on their way.
    qApp->installEventFilter(this);
}

void CGSOptionsPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Minimum Temperature"));
    b.BeginGrid(2);
    b.Label(kTemperatureLabel, QStringLiteral("Minimum &Allowed Temperature (%s)"));
    b.Edit(kTemperature);
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(kSizeGroup, QStringLiteral("Size Limit"));
    b.BeginGrid(2);
    b.Label(kSizeLabel, QStringLiteral("&Minimum Allowed Object Size (%s)"));
    b.Edit(kSize);
    b.EndGrid();
    b.CheckBox(kDefaultSize, QStringLiteral("&Default"));
    b.EndGroup();
    b.Stretch();
}

bool CGSOptionsPage::OnInitDialog()
{
    // The labels are attached before the base call because that call ends by refreshing the unit
    // texts.
    IUnitLabelListener* listener = &GetGlobalSheet();
    m_labels[0].Attach(this, kTemperatureLabel, CUnitsTable::qTemperature, m_pUnitsTable, listener);
    m_labels[1].Attach(this, kSizeLabel, CUnitsTable::qLength, m_pUnitsTable, listener);
    const bool ok = CGSPageBase::OnInitDialog();
    EnableDlgItem(this, kSize, !m_bDefaultSize);
    // The row is hidden, not removed: its controls still take part in the data exchange and its
    // checks.
    ShowDlgItems(this, kSizeRow, false);
    return ok;
}

void CGSOptionsPage::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kSize, m_dMinObjectSize, u, CUnitsTable::qLength);
    DDX_Check(dx, kDefaultSize, m_bDefaultSize);
    DDX_UnitValue(dx, kTemperature, m_dMinTemperature, u, CUnitsTable::qTemperature);
    if (!dx.m_bSaveAndValidate || !IsChecking())
        return;
    Require(dx, ValidateGreaterOrEqual(m_dMinObjectSize, kSmallestObjectSize, u, CUnitsTable::qLength, this, kSize),
            kSize);
    Require(dx, ValidateGreaterOrEqual(m_dMinTemperature, 0.0, u, CUnitsTable::qTemperature, this, kTemperature),
            kTemperature);
}

// The member m_bDefaultSize follows at the next read-back. Ticking the box overwrites a typed size
// with the default; unticking leaves that number as the starting point for editing.
void CGSOptionsPage::OnDefaultSizeClicked()
{
    const auto* box = GetDlgItemAs<QAbstractButton>(kDefaultSize);
    const bool checked = box && box->isChecked();
    EnableDlgItem(this, kSize, !checked);
    if (checked)
        SetDlgItemUnitValue(this, kSize, CProjectSettings::kDefaultMinObjectSize, m_pUnitsTable, CUnitsTable::qLength);
}

bool CGSOptionsPage::IsSizeRowShown() const
{
    // isHidden reports the control's own hidden state, so the answer does not depend on whether
    // this page's tab is in front.
    return HasWindow() && !GetDlgItem(kSize)->isHidden();
}

void CGSOptionsPage::ToggleSizeRow()
{
    ShowDlgItems(this, kSizeRow, !IsSizeRowShown());
}

bool CGSOptionsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !HasWindow() || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees events for the whole application, so only keys going to this page or a
    // widget inside it count.
    if (!widget || widget->window() != window() || (widget != this && !isAncestorOf(widget)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier) && key->key() == Qt::Key_H) {
        ToggleSizeRow();
        // Returning true consumes the key, so the focused field does not receive it.
        return true;
    }
    return false;
}

void CGSOptionsPage::SaveToSettings()
{
    if (m_pProject) {
        // With the box ticked the project is told to use its default, and the number in the field
        // is not passed on.
        if (m_bDefaultSize)
            m_pProject->SetDefaultMinObjectSize();
        else
            m_pProject->SetMinObjectSize(m_dMinObjectSize);
    }
    if (m_pSolver)
        m_pSolver->m_dMinTemperature = m_dMinTemperature;
}
