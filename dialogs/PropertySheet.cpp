/*
 * Runs a dialog whose pages sit on tabs or follow one another as a wizard. Pages wait in m_pages
 * until BuildTemplate hands them to the tab widget, which is the one list from then on.
 * ActivateCurrent loads the page in front and records it in m_current, so that the next tab change
 * knows which page to ask before leaving it. m_bSwitching marks moves the code makes itself, which
 * OnTabChanged must ignore. OK reads the current page and then lets the shown pages write; the
 * wizard buttons make their own checks.
 */
#include "dialogs/PropertySheet.h"

#include "dialogs/PropertyPage.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/Prompt.h"

#include <QtWidgets/QLayout>
#include <QtCore/QMetaObject>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <algorithm>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : CDialogBase(0, parent), m_firstPage(firstPage)
{
    setWindowTitle(caption);
}

void CPropertySheet::AddPage(QWidget* page, const QString& title)
{
    if (m_pTabs)
        m_pTabs->addTab(page, title);
    else
        m_pages.push_back({page, title});
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->SetSheet(this);
    AddPage(page, page->GetTitle());
}

int CPropertySheet::GetActiveIndex() const
{
    return m_pTabs ? m_pTabs->currentIndex() : m_firstPage;
}

int CPropertySheet::GetPageCount() const
{
    return m_pTabs ? m_pTabs->count() : static_cast<int>(m_pages.size());
}

QWidget* CPropertySheet::GetPage(int index) const
{
    if (m_pTabs)
        return m_pTabs->widget(index);
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)].page : nullptr;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!m_pTabs || index < 0 || index >= m_pTabs->count())
        return false;
    // currentChanged is emitted inside this call, so OnTabChanged may already have put the old tab
    // back when it returns; comparing the index afterwards reveals a refusal.
    m_pTabs->setCurrentIndex(index);
    return m_pTabs->currentIndex() == index;
}

bool CPropertySheet::ShowPageWithoutLeaving(int index)
{
    if (!m_pTabs || index < 0 || index >= m_pTabs->count())
        return false;
    // With the flag up OnTabChanged returns at once: the old page is not asked, and the new one is
    // not activated either, so ActivateCurrent has to be called here.
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
    return ActivateCurrent();
}

std::vector<CPropertyPage*> CPropertySheet::ShownPages() const
{
    std::vector<CPropertyPage*> pages;
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CPropertyPage*>(GetPage(i)); page && page->HasWindow())
            pages.push_back(page);
    return pages;
}

bool CPropertySheet::ActivateCurrent()
{
    m_current = m_pTabs->currentIndex();
    auto* page = dynamic_cast<CPropertyPage*>(m_pTabs->currentWidget());
    // Without tabs the caption names the page.
    if (m_bWizard && page)
        setWindowTitle(page->GetTitle());
    return !page || page->OnSetActive();
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_bSwitching)
        return;
    // A page that refuses its values keeps its tab (its field already has the focus).
    if (auto* left = dynamic_cast<CPropertyPage*>(m_pTabs->widget(m_current));
        left && m_current != index && left->HasWindow() && !left->OnKillActive()) {
        // Going back emits currentChanged again, which the flag keeps from being handled as a new
        // move. m_current still names the refusing page: a click from tab 0 to tab 2 returns to 0,
        // and page 2 is not activated.
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_current);
        m_bSwitching = false;
        return;
    }
    ActivateCurrent();
}

void CPropertySheet::OnOK()
{
    if (m_bWizard) {
        // Enter presses the button that leads on.
        if (m_wizardButtons & kWizFinish)
            OnWizardFinish();
        else if (m_wizardButtons & kWizNext)
            OnWizardNext();
        return;
    }
    if (ReadAndApplyPages())
        EndDialog(IDOK);
}

bool CPropertySheet::ReadAndApplyPages()
{
    // Only the current page is read here, since a tab change has already read the page it left.
    // Nothing is written unless this page and the sheet's own controls are both accepted.
    if (auto* page = dynamic_cast<CPropertyPage*>(m_pTabs ? m_pTabs->currentWidget() : nullptr);
        page && page->HasWindow() && !page->OnKillActive())
        return false;
    return UpdateData(true) && ApplyPages();
}

bool CPropertySheet::ApplyPages()
{
    // A page that was never shown has not loaded its members, so it must not write them over the
    // model.
    for (CPropertyPage* page : ShownPages())
        page->ApplyChanges();
    return true;
}

void CPropertySheet::BuildTemplate(CDlgBuilder& b)
{
    m_pTabs = b.Add(IDC_STATIC, new QTabWidget);
    for (const TPage& p : m_pages)
        m_pTabs->addTab(p.page, p.title);
    m_pages.clear();
    if (m_bWizard) {
        // One page at a time, named in the caption; the buttons lead from page to page.
        m_pTabs->tabBar()->hide();
        m_pTabs->setDocumentMode(true);
        b.BeginRow();
        b.Stretch();
        b.Button(kWizBackId, QStringLiteral("< &Back"));
        b.Button(kWizNextId, QStringLiteral("&Next >"), EButton::kDefault);
        b.Button(kWizFinishId, QStringLiteral("&Finish"));
        b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
        b.EndRow();
        MapCommand(kWizBackId, [this] { OnWizardBack(); });
        MapCommand(kWizNextId, [this] { OnWizardNext(); });
        MapCommand(kWizFinishId, [this] { OnWizardFinish(); });
        return;
    }
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kApply, QStringLiteral("&Apply"));
    b.Button(IDC_HELP, QStringLiteral("Help"));
    b.EndRow();
}

void CPropertySheet::SetWizardMode()
{
    // BuildTemplate picks the button row from this flag; setting it later would not change the
    // row.
    m_bWizard = true;
}

void CPropertySheet::SetWizardButtons(uint32_t flags)
{
    m_wizardButtons = flags;
    ShowWizardButtons();
}

void CPropertySheet::ShowWizardButtons()
{
    if (!m_bWizard)
        return;
    // Next and Finish take turns as the default button. Flags of kWizBack | kWizFinish (0x5)
    // enable Back, hide Next, and show Finish as the default.
    const bool finish = (m_wizardButtons & kWizFinish) != 0;
    if (QWidget* back = GetDlgItem(kWizBackId))
        back->setEnabled((m_wizardButtons & kWizBack) != 0);
    if (auto* next = dynamic_cast<QPushButton*>(GetDlgItem(kWizNextId))) {
        next->setVisible(!finish);
        next->setEnabled((m_wizardButtons & kWizNext) != 0);
        next->setDefault(!finish);
    }
    if (auto* done = dynamic_cast<QPushButton*>(GetDlgItem(kWizFinishId))) {
        done->setVisible(finish);
        done->setDefault(finish);
    }
}

void CPropertySheet::PressButton(int button)
{
    // Queued with the sheet as context, so the call is dropped if the sheet is destroyed first.
    // The flags are tested when the call runs, not when it is posted; Finish and Cancel do not
    // depend on them.
    QMetaObject::invokeMethod(
        this,
        [this, button] {
            switch (button) {
            case kButtonBack:
                if (m_wizardButtons & kWizBack)
                    OnWizardBack();
                break;
            case kButtonNext:
                if (m_wizardButtons & kWizNext)
                    OnWizardNext();
                break;
            case kButtonFinish: OnWizardFinish(); break;
            case kButtonCancel: OnCancel(); break;
            default: break;
            }
        },
        Qt::QueuedConnection);
}

void CPropertySheet::OnWizardBack()
{
    auto* page = dynamic_cast<CPropertyPage*>(m_pTabs ? m_pTabs->currentWidget() : nullptr);
    const int index = GetActiveIndex();
    // Back does not read the page, so half-typed values cannot hold the user there; only the first
    // index or the page's own answer can.
    if (index <= 0 || (page && page->OnWizardBack() < 0))
        return;
    ShowPageWithoutLeaving(index - 1);
}

void CPropertySheet::OnWizardNext()
{
    auto* page = dynamic_cast<CPropertyPage*>(m_pTabs ? m_pTabs->currentWidget() : nullptr);
    const int index = GetActiveIndex();
    // The page is read before its OnWizardNext is asked, so that hook sees the typed values. On
    // the last of 3 pages index is 2, and 3 >= 3 stays.
    if (index + 1 >= GetPageCount() || (page && (!page->OnKillActive() || page->OnWizardNext() < 0)))
        return;
    // An ordinary tab change would have OnTabChanged call OnKillActive a second time.
    ShowPageWithoutLeaving(index + 1);
}

void CPropertySheet::OnWizardFinish()
{
    // This path calls neither OnKillActive nor ApplyPages, so reading and storing values is up to
    // the page's OnWizardFinish.
    auto* page = dynamic_cast<CPropertyPage*>(m_pTabs ? m_pTabs->currentWidget() : nullptr);
    if (page && !page->OnWizardFinish())
        return;
    EndDialog(kWizFinishId);
}

bool CPropertySheet::OnInitDialog()
{
    if (!m_pTabs)
        return CDialogBase::OnInitDialog();
    // m_current is negative until a page has been activated, so a repeated initialisation neither
    // returns to the start page nor connects the signal twice. An m_firstPage out of range leaves
    // the tab widget's own choice.
    if (m_current < 0) {
        m_bSwitching = true;
        if (m_firstPage >= 0 && m_firstPage < m_pTabs->count())
            m_pTabs->setCurrentIndex(m_firstPage);
        m_bSwitching = false;
        connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
    }
    if (!ActivateCurrent())
        return false;
    return CDialogBase::OnInitDialog();
}

// ---- With its own buttons -----------------------------------------------------------------------------

CPropertySheetWithControls::CPropertySheetWithControls(const QString& caption, QWidget* parent, int firstPage)
    : CPropertySheet(caption, parent, firstPage)
{
}

CPropertySheetWithControls::~CPropertySheetWithControls() = default;

void CPropertySheetWithControls::AddButtons(int count, const int* ids, const char* const* captions)
{
    m_nButtons = std::max(0, count);
    for (int i = 0; i < m_nButtons; ++i) {
        m_ids.push_back(ids[i]);
        // Only the pointer is kept, so the caption strings must stay alive until OnInitDialog
        // builds the buttons.
        m_captions.push_back(captions[i]);
    }
}

void CPropertySheetWithControls::SetButtonMetrics(int width, int height, int gap)
{
    // OnInitDialog works out the strip from these once, so they belong before it; a later change
    // only moves the buttons at the next resize.
    m_width = width;
    m_height = height;
    m_gap = gap;
}

QPushButton* CPropertySheetWithControls::GetExtraButton(int i) const
{
    return i >= 0 && i < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(i)] : nullptr;
}

bool CPropertySheetWithControls::OnInitDialog()
{
    const bool ok = CPropertySheet::OnInitDialog();
    if (m_bPlaced)
        return ok;
    m_bPlaced = true;
    // With the defaults this is 14 + 8 + 23 - 6 = 39 pixels, added to the bottom margin and, when
    // modeless, to the sheet's height. m_bPlaced keeps a second run from adding it again.
    const int strip = m_margin + m_gap + m_height - 6;
    // A modeless sheet grows from its own size: the one it was given, else the one showing it
    // would give (a window not laid out yet still has the toolkit's default size).
    const bool modeless = IsModelessWindow();
    if (modeless && !testAttribute(Qt::WA_Resized))
        adjustSize();
    const QSize own = size();
    // The pages end above the strip the buttons take.
    if (QLayout* l = layout()) {
        QMargins margins = l->contentsMargins();
        margins.setBottom(margins.bottom() + strip);
        l->setContentsMargins(margins);
    }
    if (modeless) {
        resize(own.width(), own.height() + strip); // the sheet grows at the bottom
    } else {
        // Modal: the sheet's own buttons give way to these.
        for (const int id : {IDC_OK, IDC_CANCEL, kApply, IDC_HELP})
            if (QWidget* button = GetDlgItem(id))
                button->hide();
    }
    for (int i = 0; i < m_nButtons; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(m_captions[static_cast<size_t>(i)]), this);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setFont(font());
        RegisterControl(m_ids[static_cast<size_t>(i)], button);
        button->show();
        m_buttons.push_back(button);
    }
    PlaceButtons();
    return ok;
}

void CPropertySheetWithControls::PlaceButtons()
{
    // From the right: button i ends i x (width + gap) + margin from the right edge.
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        // In a sheet 400 wide with the default sizes, button 0 spans x 311 to 386 and button 1
        // spans 228 to 303.
        const int right = width() - i * (m_width + m_gap) - m_margin;
        const int bottom = height() - m_margin;
        m_buttons[static_cast<size_t>(i)]->setGeometry(right - m_width, bottom - m_height, m_width, m_height);
    }
}

void CPropertySheetWithControls::resizeEvent(QResizeEvent* event)
{
    CPropertySheet::resizeEvent(event);
    PlaceButtons();
}
