/*
 * Shows the suggested gaps of closely spaced grid zones and lets the user choose whether
 * components are to be left unjoined. BuildTemplate creates the controls, OnInitDialog fills the
 * list from the zones given to the constructor, and DoDataExchange links the check box with
 * m_bDoNotJoin. The list is for display: nothing is read back from it.
 */
#include "checks/ui/AnchorTolUpdateDlg.h"

#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

CAnchorTolUpdateDlg::CAnchorTolUpdateDlg(CFernixDoc&, const CUnitsTable* units, const std::vector<TCloseSpcZone>& zones,
                                         bool doNotJoin, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_pUnits(units), m_zones(zones), m_bDoNotJoin(doNotJoin ? 1 : 0)
{
    setWindowTitle(QStringLiteral("Fix Closely Spaced Grids"));
    SetHelpSection(QStringLiteral("model-check"));
}

void CAnchorTolUpdateDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("&Suggested Grid Settings"));
    QTreeWidget* list = b.ListView(kList, {LoadString(IDS_GRID_ZONE_CAPTION), LoadString(IDS_ANCHOR_GRID_TOLERANCES)});
    list->header()->resizeSection(0, 85);
    list->header()->resizeSection(1, 170);
    b.EndGroup();
    b.CheckBox(kDoNotJoin, QStringLiteral("&Do Not Join Components"));
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(ID_HELP, QStringLiteral("&Help"));
    b.EndRow();
}

bool CAnchorTolUpdateDlg::OnInitDialog()
{
    if (auto* list = GetDlgItemAs<QTreeWidget>(kList)) {
        const int q = CUnitsTable::qLength;
        const QString unit = m_pUnits ? m_pUnits->GetCurrentUnitName(q) : QStringLiteral("m");
        // Gaps are held in SI units. Without a units table they are shown unconverted and in
        // metres, for example "(0.5, 0.25, 0.1) m".
        const auto shown = [&](double gap) { return m_pUnits ? m_pUnits->FromSI(q, gap, true) : gap; };
        // Each item is created with the list as its parent, which then owns and deletes it.
        for (const TCloseSpcZone& zone : m_zones)
            new QTreeWidgetItem(list, {zone.zoneName, QString::asprintf("(%-.10g, %-.10g, %-.10g) ", shown(zone.gap[0]),
                                                                       shown(zone.gap[1]), shown(zone.gap[2])) +
                                                          unit});
    }
    return CDialogBase::OnInitDialog();
}

void CAnchorTolUpdateDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kDoNotJoin, m_bDoNotJoin);
}
