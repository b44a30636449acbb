#include "dialogs/MultiPageAdaptor.h"

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "platform/Prompt.h"

#include <QtWidgets/QGridLayout>

#include <stdexcept>
#include <string>

void CMultiPageAdaptor::Attach(IPageSelectorItf* selector, CDialogBase* owner, int placeholderId, bool notifyOwner)
{
    m_selector = selector;
    m_owner = owner;
    m_placeholderId = placeholderId;
    m_placeholder = owner ? owner->GetDlgItem(placeholderId) : nullptr;
    m_notifyOwner = notifyOwner;
    if (m_selector)
        m_selector->SetAdaptor(this);
}

void CMultiPageAdaptor::AddPage(const QString& title, CDialogBase* page)
{
    if (!page)
        return;
    if (m_selector)
        m_selector->AddPageItem(title);
    m_pages.emplace_back(page);
    // The pages share the placeholder's one cell, and so its rectangle, which has room for the
    // largest: no page squeezes its fields, and a page switch never resizes the dialog.
    KeepSizeWhenHidden(*page);
    if (m_placeholder) {
        if (auto* cell = dynamic_cast<QGridLayout*>(m_placeholder->layout()))
            cell->addWidget(page, 0, 0);
        else
            page->setParent(m_placeholder, Qt::Widget);
    }
    if (m_pages.size() == 1) {
        m_current = 0;
        if (m_selector)
            m_selector->SelectPageItem(0);
        page->show();
    } else {
        page->hide();
    }
}

CDialogBase* CMultiPageAdaptor::GetPage(int n) const
{
    return n >= 0 && n < GetPageCount() ? m_pages[static_cast<size_t>(n)].data() : nullptr;
}

void CMultiPageAdaptor::CheckIndex(int n, bool noneAllowed) const
{
    if ((noneAllowed && n == -1) || (n >= 0 && n < GetPageCount()))
        return;
    throw std::out_of_range("page index " + std::to_string(n) + " of " + std::to_string(GetPageCount()) + " pages");
}

void CMultiPageAdaptor::OnSelectPage(int n)
{
    CheckIndex(n, true);
    ++m_selections;
    if (n == m_current)
        return;
    if (CDialogBase* current = GetPage(m_current))
        current->hide();
    m_current = n;
    if (CDialogBase* page = GetPage(n)) {
        page->show();
        // Hints that changed while the page was behind were never passed up: the layouts from the
        // page's controls to the window ask again, before the page is squeezed into its old size.
        for (QWidget* control : page->findChildren<QWidget*>())
            control->updateGeometry();
        page->updateGeometry();
    }
    if (m_notifyOwner && m_owner)
        m_owner->PostDlgMessage(kMsgPageChanged, n, 0);
}

void CMultiPageAdaptor::SelectPage(int n)
{
    OnSelectPage(n);
    if (m_selector)
        m_selector->SelectPageItem(n);
}

void CMultiPageAdaptor::UpdatePagesData(CDataExchange& dx, bool allPages)
{
    if (dx.m_bSaveAndValidate && !allPages) {
        if (CDialogBase* page = GetPage(m_current))
            DDX_ChildDialog(dx, *page);
        return;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        const int remembered = m_current;
        if (dx.m_bSaveAndValidate)
            SelectPage(i);
        // A refusal leaves page i shown, its tab selected, so the user sees the field.
        DDX_ChildDialog(dx, *GetPage(i));
        if (dx.m_bSaveAndValidate)
            SelectPage(remembered);
    }
}

bool CMultiPageAdaptor::VisitPage(int n, const std::function<bool()>& visit)
{
    CheckIndex(n, false);
    const int selectionsBefore = m_selections;
    // Showing a page costs as much as the checks of all of them: only a page that speaks is shown.
    const auto bringForward = [&] {
        if (m_selections == selectionsBefore)
            SelectPage(n);
    };
    bool passed = false;
    {
        const CPromptPreamble speaking(bringForward);
        try {
            passed = visit();
        } catch (...) {
            bringForward();
            throw;
        }
    }
    if (!passed)
        bringForward();
    return passed;
}

CTabPageSelector::CTabPageSelector()
{
    // Only the user's choices reach the adaptor; SelectPageItem blocks the signal.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (m_adaptor)
            m_adaptor->OnSelectPage(index);
    });
}

void CTabPageSelector::AddPageItem(const QString& title)
{
    const QSignalBlocker quiet(this);
    insertTab(count(), title);
}

void CTabPageSelector::SelectPageItem(int index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}
