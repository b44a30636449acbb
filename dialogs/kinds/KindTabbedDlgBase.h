// CKindTabbedDlgBase: a kind dialog whose values lie on tabs, one panel a tab over one
// placeholder. The tabs are made with the dialog's window; each is checked in turn, shown while
// it is, so that a refusal appears on its tab; the tab used last is remembered for the next
// dialog of the class (one index per class, 0-2).
#pragma once

#include "dialogs/MultiPageAdaptor.h"
#include "dialogs/kinds/KindPropDlgBase.h"

#include <initializer_list>
#include <vector>

class CKindTabbedDlgBase : public CKindPropDlgBase
{
public:
    struct TTab
    {
        CKindPanelBase* page;
        uint32_t templateId;
        uint32_t titleId;
    };

    // remembered: the class's own index of the tab used last.
    CKindTabbedDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component, CFernixDoc* doc,
                       QWidget* parent, int& remembered);

    // Every tab's, whichever is shown.
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    // Every tab's values back.
    void ApplyToModel() override;
    // A refused field's tab is selected.
    void RevealPanel(CDlgPanelBase& panel) override;

    CMultiPageAdaptor& GetAdaptor() { return m_adaptor; }

protected:
    // The tab bar and the placeholder the tabs take, as the next rows of the template.
    void BuildTabs(CDlgBuilder& builder, int tabsId, int placeholderId);
    // Before the base OnInitDialog: the tabs made and added in their order; notify: each tab
    // change posts kMsgPageChanged to the dialog. False when a tab could not be made.
    bool CreateTabs(std::initializer_list<TTab> tabs, bool notify);
    // After the base OnInitDialog: the tab used last shown.
    void SelectRememberedTab();

private:
    int& m_nRemembered;
    CTabPageSelector* m_pSelector = nullptr;
    int m_nPlaceholder = 0;
    CMultiPageAdaptor m_adaptor;
    std::vector<CKindPanelBase*> m_pages;
};
