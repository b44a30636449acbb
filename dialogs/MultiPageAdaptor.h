// Pages shown one at a time over one placeholder of a dialog, chosen through a page selector (a
// tab bar). The adaptor also exchanges data with all pages at once, so that OK validates each.
#pragma once

#include <QtWidgets/QTabBar>

#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class CDataExchange;
class CDialogBase;

// The message posted to the owner on a page change (wParam: the new page).
inline constexpr uint32_t kMsgPageChanged = 2143;

class IMultiPageAdaptorItf
{
public:
    // The user chose page n.
    virtual void OnSelectPage(int n) = 0;

protected:
    ~IMultiPageAdaptorItf() = default;
};

class IPageSelectorItf
{
public:
    virtual void AddPageItem(const QString& title) = 0;
    // Selects the item without telling the adaptor.
    virtual void SelectPageItem(int index) = 0;
    virtual void SetAdaptor(IMultiPageAdaptorItf* adaptor) = 0;

protected:
    ~IPageSelectorItf() = default;
};

class CMultiPageAdaptor : public IMultiPageAdaptorItf
{
public:
    CMultiPageAdaptor() = default;
    CMultiPageAdaptor(const CMultiPageAdaptor&) = delete;
    CMultiPageAdaptor& operator=(const CMultiPageAdaptor&) = delete;

    // The pages will take the placeholder's place; with notifyOwner each page change posts 2143.
    void Attach(IPageSelectorItf* selector, CDialogBase* owner, int placeholderId, bool notifyOwner = false);
    // The first page added becomes current and is shown; later pages stay hidden until chosen,
    // still counting in the placeholder's size.
    // The pages are not owned (the owner dialog makes and destroys them).
    void AddPage(const QString& title, CDialogBase* page);

    // Hides the current page, shows page n (-1: none) and posts 2143 when asked; nothing when n
    // is current. An index outside the pages throws std::out_of_range.
    void OnSelectPage(int n) override;
    // OnSelectPage, then the selector shows the same page.
    void SelectPage(int n);

    // From the owner's DoDataExchange. Saving only the current page unless allPages; otherwise
    // each page in turn, made current while it is saved. A page that refuses a field fails the
    // exchange and stays shown; else the page current before is shown again.
    void UpdatePagesData(CDataExchange& dx, bool allPages);

    // Runs `visit` over page n (a check or an exchange) as though n were in front, without
    // showing it unless it has something to say: n comes to the front before a message box the
    // visit shows, and when the visit fails (answers false or throws). A page the visit selects
    // itself before it speaks stays in front. Answers the visit's answer.
    bool VisitPage(int n, const std::function<bool()>& visit);

    int GetCurrentPage() const { return m_current; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CDialogBase* GetPage(int n) const;

private:
    void CheckIndex(int n, bool noneAllowed) const;

    IPageSelectorItf* m_selector = nullptr;
    CDialogBase* m_owner = nullptr;
    int m_current = -1;
    int m_selections = 0; // page changes asked for so far, the current page's own included
    std::vector<QPointer<CDialogBase>> m_pages;
    QPointer<QWidget> m_placeholder;
    int m_placeholderId = 0;
    bool m_notifyOwner = false;
};

// The tab bar of a paged dialog: tabs with titles; the user's choice goes to the adaptor.
class CTabPageSelector : public QTabBar, public IPageSelectorItf
{
public:
    CTabPageSelector();

    void AddPageItem(const QString& title) override;
    void SelectPageItem(int index) override;
    void SetAdaptor(IMultiPageAdaptorItf* adaptor) override { m_adaptor = adaptor; }

private:
    IMultiPageAdaptorItf* m_adaptor = nullptr;
};
