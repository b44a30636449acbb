/*
 * Hosts two pages that work on one live board, beside a clone kept for Cancel. The constructor
 * makes the clone and the page objects, OnInitDialog creates their panels and hands them to the
 * tab adaptor, and values then travel through the adaptor. Applying writes both pages to the board
 * and refreshes its thermal vias; reverting swaps the clone into the tree.
 */
#include "boards/ui/NewPcbPropsDlg.h"

#include "boards/BoardCollectors.h"
#include "boards/NewPcbObj.h"
#include "boards/ui/PropPanelPCB_CompTable.h"
#include "boards/ui/PropPanelPCB_Layers.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

// Shared by all dialogs of this kind and kept while the program runs.
int s_rememberedPage = 0;

} // namespace

int CNewPcbPropsDlg::GetRememberedPage()
{
    return s_rememberedPage;
}

void CNewPcbPropsDlg::SetRememberedPage(int page)
{
    // Keeps the number to an existing page: -1 becomes 0, and 5 becomes 1.
    s_rememberedPage = std::clamp(page, 0, 1);
}

CNewPcbPropsDlg::CNewPcbPropsDlg(CNewPcbObj* board, CFernixDoc* doc, QWidget* parent)
    : CPropDlgBase(kTemplateId, doc, parent), m_board(board)
{
    // Copied before the pages are given the board, so the backup holds none of their edits.
    m_backup = fx::StaticRefCast<CNewPcbObj>(board->Clone());
    m_layers = std::make_unique<CPropPanelPCB_Layers>(*board, this, *doc);
    m_components = std::make_unique<CPropPanelPCB_CompTable>(*board, *doc);
    setWindowTitle(QStringLiteral("Printed Circuit Board"));
}

CNewPcbPropsDlg::~CNewPcbPropsDlg()
{
    // The pages are children of this window: they go first, while the dialog is whole.
    m_components.reset();
    m_layers.reset();
}

void CNewPcbPropsDlg::BuildTemplate(CDlgBuilder& b)
{
    m_selector = b.Add(kTabs, new CTabPageSelector);
    b.Placeholder(kPlaceholder);
    b.BeginRow();
    b.Stretch();
    b.StandardButtons(false);
    b.Button(kApply, QStringLiteral("&Apply"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CNewPcbPropsDlg::OnInitDialog()
{
    // Both panels must exist before the adaptor takes them as pages; if either fails, the dialog
    // does not open.
    if (!m_layers->CreatePanel(CPropPanelPCB_Layers::kTemplateId, this) ||
        !m_components->CreatePanel(CPropPanelPCB_CompTable::kTemplateId, this))
        return false;
    const bool opened = CPropDlgBase::OnInitDialog();
    m_adaptor.Attach(m_selector, this, kPlaceholder);
    m_adaptor.AddPage(LoadString(IDS_BOARD_PAGE_PROPERTIES), m_layers.get());
    m_adaptor.AddPage(LoadString(IDS_BOARD_PAGE_COMPONENTS), m_components.get());
    m_adaptor.SelectPage(s_rememberedPage);
    UpdateData(false);
    return opened;
}

void CNewPcbPropsDlg::DoDataExchange(CDataExchange& dx)
{
    // An exchange that comes before the pages are added has nothing to move, and must not
    // overwrite the remembered page.
    if (m_adaptor.GetPageCount() == 0)
        return;
    m_adaptor.UpdatePagesData(dx, true);
    if (dx.m_bSaveAndValidate)
        SetRememberedPage(m_adaptor.GetCurrentPage());
}

void CNewPcbPropsDlg::LoadFromModel()
{
    m_layers->LoadFromModel();
    m_components->LoadFromModel();
}

bool CNewPcbPropsDlg::Validate()
{
    const int kept = m_adaptor.GetCurrentPage();
    m_adaptor.SelectPage(0);
    // Returning here leaves the first page in front, where the refused value is.
    if (!m_layers->Validate())
        return false;
    m_adaptor.SelectPage(1);
    m_components->Validate();
    // The user's page comes back after the checks; a negative number, for no page, becomes the
    // first.
    m_adaptor.SelectPage(std::max(kept, 0));
    return true;
}

void CNewPcbPropsDlg::ApplyToModel()
{
    m_layers->ApplyToModel();
    m_components->ApplyToModel();
    // Collected after both pages have written their values, so the vias are updated against the
    // board as it now is.
    const TGrowArray<CCompObj*> vias = CollectBoardComponents<CThermalViaCollector>(m_board);
    for (int32_t i = 0; i < vias.GetCount(); ++i)
        m_board->UpdateThermalVias(vias[i]);
    GetAppFacade().NotifyUpdate(nullptr, kApplyHint, 0, nullptr);
}

void CNewPcbPropsDlg::RevertModel()
{
    CGroupObj* parent = m_board->GetParent();
    CFernixDoc* doc = GetDocument();
    if (!parent || !m_backup)
        return;
    // A board that is no longer among its parent's children cannot be swapped, and the tree is
    // left alone.
    const int32_t index = parent->FindChildIndexOf(m_board);
    if (index < 0)
        return;
    // The board taken out stays alive until the dialog goes: its pages still point at it.
    m_taken = parent->ReplaceChild(index, m_backup.Get());
    if (doc) {
        // The selection moves to the backup, since the edited board has left the tree.
        doc->SetCurrentNode(m_backup.Get());
        doc->NotifyUpdate(nullptr, kHintAfterPropsDialog);
    }
}

void CNewPcbPropsDlg::EndEdit(bool committed)
{
    // Both pages learn of the closing before the base class ends the edit.
    m_layers->SetClosing(true);
    m_components->SetClosing(true);
    CPropDlgBase::EndEdit(committed);
}
