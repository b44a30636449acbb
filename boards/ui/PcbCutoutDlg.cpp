/*
 * Edits one cutout on copies, so the caller's object changes only after the input has passed its
 * checks. The constructor fills m_name and m_rect from the cutout, DoDataExchange moves them to
 * and from the fields, and OnOK copies them back before it closes with IDOK.
 */
#include "boards/ui/PcbCutoutDlg.h"

#include "boards/PcbBoard.h"
#include "boards/ui/PcbSheetMessages.h"
#include "boards/ui/PcbSheetControls.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

constexpr TPcbRectFieldIds kRectIds = {CPcbCutoutDlg::kXMin, CPcbCutoutDlg::kXMax, CPcbCutoutDlg::kYMin,
                                       CPcbCutoutDlg::kYMax};

} // namespace

CPcbCutoutDlg::CPcbCutoutDlg(CPcbBoardCutout_Rect& cutout, QWidget* parent)
    : CUtilDlgBase(IDD_PCB_CUTOUT, parent), m_cutout(cutout), m_name(cutout.name), m_rect(cutout)
{
    setWindowTitle(LoadString(IDD_PCB_CUTOUT));
}

void CPcbCutoutDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.EndRow();
    b.BeginGroup(kPosition, QStringLiteral("Position (%s)"));
    BuildRectFields(b, kRectIds);
    b.EndGroup();
    b.StandardButtons(false);
}

bool CPcbCutoutDlg::OnInitDialog()
{
    SetUnitText(kPosition, QStringLiteral("Position (%s)"), CUnitsTable::qLength);
    return CUtilDlgBase::OnInitDialog();
}

void CPcbCutoutDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_PcbRect(dx, kRectIds, m_rect, GetUnitsTable());
    // An empty name is refused only when the fields are read; showing a cutout that has no name
    // yet is allowed.
    if (dx.m_bSaveAndValidate && m_name.isEmpty())
        DDX_FailWithMessage(dx, kName, IDP_PCB_VALID_NAME);
}

void CPcbCutoutDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_cutout.name = m_name;
    // The cast assigns the rectangle base alone, so the name set just above is left as it is.
    static_cast<TPcbRect&>(m_cutout) = m_rect;
    EndDialog(IDOK);
}
