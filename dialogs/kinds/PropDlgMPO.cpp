/*
 * Builds the form for a probe's line style, line colour and monitored variables, and carries the
 * values between the controls and the properties object. The variable list is table-driven: a row
 * keeps its mask bit as item data, so setting the check marks and collecting them back need no
 * fixed row order. OnInitDialog reads the stored values into the controls, Validate refuses an
 * empty selection, and ApplyToModel writes straight from the controls, with no copies held in
 * members.
 */
#include "dialogs/kinds/PropDlgMPO.h"

#include "dialogs/ColorButton.h"
#include "dialogs/LineStyleCombo.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/Props_FSR.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QTreeWidget>

namespace {

// Ties a row's text to its bit in the monitored mask; a row whose bit overlapped another's would
// be checked along with it.
struct TVariable
{
    uint32_t nameId;
    int32_t bit;
};
constexpr TVariable kVariableRows[] = {{949, CProps_MPO::kMonitorTemperature},
                                    {950, CProps_MPO::kMonitorPressure},
                                    {951, CProps_MPO::kMonitorVelocity}};

} // namespace

CPropDlgMPO::CPropDlgMPO(CProps_MPO* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
}

void CPropDlgMPO::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Monitor Probe"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("Line &Style"));
    m_pLineStyle = b.Add(kLineStyle, new CLineStyleCombo);
    b.Label(IDC_STATIC, QStringLiteral("Line &Colour"));
    m_pColour = b.Add(kColour, new CColorButton);
    b.EndGrid();
    b.Label(IDC_STATIC, QStringLiteral("Calculated &Variables"));
    m_pVariables = b.ListView(kVariables, {QStringLiteral("Variable")});
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgMPO::OnInitDialog()
{
    // The control pointers stay null until BuildTemplate has run, so the dialog refuses to open
    // without them or without properties.
    if (!m_pProps || !m_pLineStyle || !m_pColour || !m_pVariables)
        return false;
    m_pColour->SetCustomColors(GetAppFacade().GetAppProfile().customColors.data());
    m_pVariables->setRootIsDecorated(false);
    m_pVariables->setHeaderHidden(true);
    for (const TVariable& v : kVariableRows) {
        auto* item = new QTreeWidgetItem(m_pVariables, {LoadString(v.nameId)});
        item->setData(0, Qt::UserRole, v.bit);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once an item has a check state, so the rows get one before the
        // stored mask is read.
        item->setCheckState(0, Qt::Unchecked);
    }
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // A stored style outside the list opens on the first entry, and OK stores what was shown.
    m_pLineStyle->SetLineStyle(m_pProps->GetLineStyle());
    m_pColour->SetColor(m_pProps->GetLineColour());
    for (int i = 0; i < m_pVariables->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_pVariables->topLevelItem(i);
        const int32_t bit = item->data(0, Qt::UserRole).toInt();
        item->setCheckState(0, (m_pProps->GetMonitoredMask() & bit) ? Qt::Checked : Qt::Unchecked);
    }
    // A running solver has already chosen what it records.
    m_pVariables->setEnabled(!GetAppFacade().IsSolverRunning());
    return true;
}

int32_t CPropDlgMPO::CheckedMask() const
{
    // Checked temperature and velocity rows give kMonitorTemperature OR kMonitorVelocity; no
    // checked row gives 0, which Validate refuses.
    int32_t mask = 0;
    for (int i = 0; i < m_pVariables->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = m_pVariables->topLevelItem(i); item->checkState(0) == Qt::Checked)
            mask |= item->data(0, Qt::UserRole).toInt();
    return mask;
}

bool CPropDlgMPO::Validate()
{
    if (CheckedMask() != 0)
        return true;
    AfxMessageBox(IDP_SELECT_ONE_VARIABLE, MB_OK | MB_ICONWARNING);
    m_pVariables->setFocus();
    return false;
}

void CPropDlgMPO::ApplyToModel()
{
    m_pProps->SetLineStyle(m_pLineStyle->GetLineStyle());
    m_pProps->SetLineColour(m_pColour->GetColor());
    m_pProps->SetMonitoredMask(CheckedMask());
}
