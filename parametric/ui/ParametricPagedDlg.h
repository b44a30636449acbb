// CParametricPagedDlg: a parametric object's dialog whose body is a tab bar over pages (panels
// of its own), exchanged all at once and checked page by page, the page in question shown. The
// page shown last is remembered for the next opening, for as long as the program runs, in one
// slot per dialog class.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "dialogs/MultiPageAdaptor.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <vector>

class CDlgBuilder;

// A page of a paged parametric dialog: a refused field shows the page first.
class CParametricPage : public CDlgPanelBase
{
public:
    bool FocusControl(int controlId, bool selectAll) override;
    // The message with the error icon, then the field focused; always false.
    bool RefuseField(int controlId, uint32_t messageId);
};

class CParametricPagedDlg : public CParametricPropDlgBase
{
public:
    CParametricPagedDlg(uint32_t templateId, CParametricObj* object, CFernixDoc* doc, QWidget* parent,
                        int tabId, int placeholderId, int& rememberedPage,
                        EDocRole role = EDocRole::kEditsDocument);

    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    // Each page's check in tab order, with its page shown; the page shown before comes back when
    // all pass.
    bool Validate() override;

    int GetCurrentPage() const { return m_adaptor.GetCurrentPage(); }
    void SelectPage(int page) { m_adaptor.SelectPage(page); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Shows the page that holds the panel.
    void ShowPageOf(const CDialogBase& panel);

protected:
    // The pages in tab order, with their titles' string ids; before OnInitDialog.
    void AddPage(uint32_t titleId, uint32_t panelTemplateId, CParametricPage* page);
    // The tab bar over the placeholder, in the template.
    void BuildPagesArea(CDlgBuilder& builder);
    // The pages made and attached, the remembered page shown, then the base's opening.
    bool OnInitDialog() override;

private:
    struct TPage
    {
        uint32_t titleId;
        uint32_t templateId;
        CParametricPage* panel;
    };
    int m_tabId;
    int m_placeholderId;
    int& m_rememberedPage;
    CTabPageSelector* m_selector = nullptr;
    CMultiPageAdaptor m_adaptor;
    std::vector<TPage> m_pages;
};
