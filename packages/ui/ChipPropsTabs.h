// The package pages: small panels, one for each part of a package, grouped per package type in a
// tab panel that loads from a layout, checks across its pages, stores into a layout, goes
// read-only and follows unit changes. Each panel class remembers the tab it was left on for the
// rest of the run, so a dialog opened again starts there.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "dialogs/MultiPageAdaptor.h"
#include "packages/ui/ChipPagesPanel.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CChipObjLayout;

// A page of a package panel: a child of the owner dialog (so its unit labels report to it),
// shown over the panel's page area.
class CChipEditPage : public CDlgPanelBase
{
public:
    // The page's template id (its BuildTemplate's).
    explicit CChipEditPage(uint32_t templateId);

    // Created hidden as a child of the owner; the in-library flag is set when the owner is the
    // library dialog.
    bool CreatePage(QWidget* owner);
    // The fields to the members, then into the layout when it is of the page's type; no checks.
    virtual bool SaveToLayout(CChipObjLayout& layout) = 0;
    // A layout of the page's type is taken and shown; another changes nothing.
    virtual void LoadFromLayout(CChipObjLayout& layout) = 0;
    // As LoadFromLayout for a page not in front, after Apply, when the layout holds what the
    // page's fields last gave: a page that can leaves its fields to be written when it is next
    // shown (read before then, they give the same values). By default the page loads in full.
    virtual void LoadFromLayoutBehind(CChipObjLayout& layout) { LoadFromLayout(layout); }
    virtual void SetReadOnly(bool readOnly);
    virtual void RefreshUnitLabels();
    // A refused field the user cannot reach (hidden, disabled) is shown and enabled with its
    // label before it takes the focus.
    bool FocusControl(int controlId, bool selectAll) override;
    // The owner's "Material..." for this page; none by default.
    virtual void OnMaterial() {}
    // Runs a child dialog, which may change the units: the owner's fields (the page's, when the
    // owner does not listen to unit changes) are read first, and nothing runs when one does not
    // read; after it every label and value shows in the current units. False when nothing ran.
    bool RunChildDialog(const std::function<void()>& child);

    bool IsInLibrary() const { return m_bInLibrary; }
    bool IsReadOnly() const { return m_bReadOnly; }
    uint32_t GetPageTemplateId() const { return m_templateId; }

protected:
    // The controls SetReadOnly disables: edits with their captions, lists, buttons.
    void SetEditableControls(std::vector<int> ids) { m_editableIds = std::move(ids); }
    // The fields show the members in an older form (as typed, before Apply): they are written
    // when the page is next shown.
    void MarkFieldsBehind() { m_bFieldsBehind = true; }
    void showEvent(QShowEvent* event) override;

private:
    uint32_t m_templateId;
    bool m_bFieldsBehind = false;
    bool m_bInLibrary = false;
    bool m_bReadOnly = false;
    std::vector<int> m_editableIds;
};

// The tab panel of one package type. Derived panels add their pages in tab order from their
// constructor (AddPageClass) and give the cross-page checks.
class CChipPropsTabs : public CDlgPanelBase, public IChipPagesPanel
{
public:
    static constexpr uint32_t kTemplateId = 4931;
    enum : int { kTabs = 12917, kPageArea = 13099 };

    ~CChipPropsTabs() override;

    bool Create(int placeholderId, QWidget* owner) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void ReloadAfterApply(CChipObjLayout& layout) override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;
    void RefreshUnits() override;
    void Show(bool show) override;
    bool UpdateData(bool saveAndValidate) override { return CDlgPanelBase::UpdateData(saveAndValidate); }
    // Whether the owner's "Material..." applies to the current page.
    virtual bool CurrentPageHasMaterial() const { return false; }
    // The owner's "Material..." goes to the current page.
    void OnMaterialCommand();

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CChipEditPage* GetPage(int index) const;
    int GetCurrentPage() const { return m_adaptor.GetCurrentPage(); }
    void SelectPage(int index) { m_adaptor.SelectPage(index); }
    CTabPageSelector* GetTabs() const { return m_pTabs; }
    bool IsReadOnly() const { return m_bReadOnly; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

protected:
    // lastPage: the panel class's own program-wide last page index.
    explicit CChipPropsTabs(int& lastPage);
    // The page with its tab title's string id; the panel owns it.
    void AddPageClass(std::unique_ptr<CChipEditPage> page, uint32_t titleId);
    void BuildTemplate(CDlgBuilder& builder) override;

    // The validation walk every panel shares: page by page in tab order, its own Validate, then
    // crossChecks(page), each page visited as though in front (a page that speaks comes to the
    // front); the first failure leaves its page in front. When all pass the page current before
    // is shown.
    template <class CrossChecks>
    bool ValidatePages(CrossChecks&& crossChecks)
    {
        const int remembered = GetCurrentPage();
        for (int i = 0; i < GetPageCount(); ++i)
            if (!m_adaptor.VisitPage(i, [&] { return GetPage(i)->Validate() && crossChecks(i); }))
                return false;
        SelectPage(remembered < 0 ? 0 : remembered);
        return true;
    }

private:
    int& m_lastPage;
    QWidget* m_pOwnerDialog = nullptr;
    CTabPageSelector* m_pTabs = nullptr;
    CMultiPageAdaptor m_adaptor;
    std::vector<std::unique_ptr<CChipEditPage>> m_pages;
    std::vector<uint32_t> m_titleIds;
    bool m_bReadOnly = false;
};

// A warning with the message, then the page's control gets the focus (nothing when either is
// missing).
void WarnAndFocus(CChipEditPage* page, uint32_t stringId, int controlId);

// The material pick of a conductivity field (and an emissivity field when given): the page's
// fields read and checked first; the chosen solid's conductivity and the chosen surface's
// emissivity then shown. False when a field did not read or check, or the page did not show.
bool PickMaterialValues(CChipEditPage& page, double& conductivity, double* emissivity);
