// CPropertySheet: a framework dialog of pages on tabs with the standard row of OK, Cancel, Apply
// and Help, modal (DoModal) or modeless (CreateWindowModeless). Pages that are CPropertyPages
// load when first shown, are read back when left (a refusal keeps the tab) and write on OK in
// sheet order. CPropertySheetWithControls puts
// a row of its own buttons at the bottom right instead of the standard ones (a modeless sheet
// grows to make room for them); their clicks reach the derived sheet's command map.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtCore/QString>

#include <vector>

class CPropertyPage;
class QPushButton;
class QTabWidget;

class CPropertySheet : public CDialogBase
{
public:
    static constexpr int kApply = 0x3021;
    // Wizard mode: the buttons' ids (Finish is also what DoModal answers after it), the flags of
    // SetWizardButtons and the buttons PressButton presses.
    static constexpr int kWizBackId = 0x3023;
    static constexpr int kWizNextId = 0x3024;
    static constexpr int kWizFinishId = 0x3025;
    static constexpr uint32_t kWizBack = 0x1, kWizNext = 0x2, kWizFinish = 0x4;
    enum EWizardButton { kButtonBack = 0, kButtonNext = 1, kButtonFinish = 2, kButtonCancel = 5 };

    CPropertySheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Pages are added before the sheet is run, or while it runs (at the end); the sheet takes
    // ownership.
    void AddPage(QWidget* page, const QString& title);
    void AddPage(CPropertyPage* page);
    QTabWidget* GetTabWidget() const { return m_pTabs; }
    int GetActiveIndex() const;
    int GetPageCount() const;
    QWidget* GetPage(int index) const;
    // Makes the page current as a click on its tab would: false when the current page refuses
    // to be left.
    bool SetActivePage(int index);
    // Makes the page current without asking the current one to be left (a sheet bringing forward
    // a page whose values it refused); false for an index out of range.
    bool ShowPageWithoutLeaving(int index);

    bool OnInitDialog() override;
    // ReadAndApplyPages; the sheet ends only when it succeeds.
    void OnOK() override;

    // Before the sheet is run.
    void SetWizardMode();
    bool IsWizardMode() const { return m_bWizard; }
    // Back shows when asked; Finish takes Next's place when asked.
    void SetWizardButtons(uint32_t flags);
    uint32_t GetWizardButtons() const { return m_wizardButtons; }
    // The button is pressed once the current event is handled, as a click would press it.
    void PressButton(int button);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    // Every page that was shown writes, in sheet order; false keeps the sheet open. A derived
    // sheet wraps the writes (one undoable edit).
    virtual bool ApplyPages();
    // What OK does before it ends the sheet (an Apply's whole work): the current page read back,
    // then ApplyPages; false when either refused.
    bool ReadAndApplyPages();
    // The CPropertyPages that were shown, in sheet order.
    std::vector<CPropertyPage*> ShownPages() const;

private:
    void OnTabChanged(int index);
    bool ActivateCurrent();
    void OnWizardBack();
    void OnWizardNext();
    void OnWizardFinish();
    void ShowWizardButtons();

    struct TPage
    {
        QWidget* page;
        QString title;
    };
    std::vector<TPage> m_pages;
    QTabWidget* m_pTabs = nullptr;
    int m_firstPage;
    int m_current = -1;     // the page shown last, whose leaving is checked
    bool m_bSwitching = false;
    bool m_bWizard = false;
    uint32_t m_wizardButtons = kWizNext;
};

class CPropertySheetWithControls : public CPropertySheet
{
public:
    CPropertySheetWithControls(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);
    ~CPropertySheetWithControls() override;

    // n buttons with their ids and captions (n <= 0 adds none); once, from the derived sheet.
    void AddButtons(int count, const int* ids, const char* const* captions);
    void SetButtonMetrics(int width, int height, int gap);
    int GetButtonCount() const { return m_nButtons; }
    QPushButton* GetExtraButton(int i) const;

    bool OnInitDialog() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    std::vector<QPushButton*> m_buttons;
    std::vector<int> m_ids;
    std::vector<const char*> m_captions;
    int m_nButtons = 0;
    int m_width = 75;
    int m_height = 23;
    int m_gap = 8;
    int m_margin = 14;
    bool m_bPlaced = false;
};
