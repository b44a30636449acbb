/*
 * Offers control notifications to registered targets before the dialog's own handlers, and keeps
 * the unit names in its texts current. SetUnitText remembers control, format and quantity, so that
 * RefreshUnitTexts can write the texts again after the units change.
 */
#include "dialogs/UtilDlgBase.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/UnitLabel.h"

#include <algorithm>

CUtilDlgBase::CUtilDlgBase(uint32_t templateId, QWidget* parent)
    : CDialogBase(templateId, parent), m_pUnitsTable(GetAppFacade().GetUnitsTable())
{
}

bool CUtilDlgBase::AddCmdTarget(IDlgCommandTarget* target)
{
    if (!target)
        return false;
    for (int32_t i = 0; i < m_cmdTargets.GetCount(); ++i)
        if (m_cmdTargets[i] == target)
            return false;
    m_cmdTargets.Add(target);
    return true;
}

bool CUtilDlgBase::OnCmdMsg(int id, int code)
{
    // A copy: a target may register another one while it handles the command.
    const TGrowArray<IDlgCommandTarget*> targets = m_cmdTargets;
    for (int32_t i = 0; i < targets.GetCount(); ++i)
        if (targets[i]->OnCmdMsg(id, code))
            return true;
    return CDialogBase::OnCmdMsg(id, code);
}

void CUtilDlgBase::SetUnitText(int controlId, const QString& format, int quantity)
{
    // One entry per control: a second call replaces the first, so a later refresh cannot put an
    // older format back.
    const auto same = [controlId](const TUnitText& t) { return t.controlId == controlId; };
    m_unitTexts.erase(std::remove_if(m_unitTexts.begin(), m_unitTexts.end(), same), m_unitTexts.end());
    m_unitTexts.push_back({controlId, format, quantity});
    WriteUnitText(controlId, format, quantity);
}

void CUtilDlgBase::WriteUnitText(int controlId, const QString& format, int quantity)
{
    QString text = format;
    // Only the first "%s" is replaced. Without a units table the unit is empty; a format without
    // "%s" is written as it stands.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    const QString unit = m_pUnitsTable ? m_pUnitsTable->GetCurrentUnitName(quantity) : QString();
    if (at >= 0)
        text.replace(at, 2, unit);
    SetDlgItemText(controlId, text);
}

void CUtilDlgBase::RewriteOwnUnitTexts()
{
    for (const TUnitText& t : m_unitTexts)
        WriteUnitText(t.controlId, t.format, t.quantity);
}

void CUtilDlgBase::RefreshUnitTexts()
{
    // The classes carry no meta-object of their own, so the casts are dynamic.
    for (QLabel* label : findChildren<QLabel*>())
        if (auto* unitLabel = dynamic_cast<CUnitLabel*>(label))
            unitLabel->UpdateUnitText();
    RewriteOwnUnitTexts();
    // findChildren searches the whole subtree, so panels inside panels are reached too. Each
    // rewrites just its own texts, because the loop above has already updated the unit labels at
    // every depth.
    for (QDialog* child : findChildren<QDialog*>())
        if (auto* panel = dynamic_cast<CUtilDlgBase*>(child))
            panel->RewriteOwnUnitTexts();
}
