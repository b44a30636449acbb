#include "dialogs/PropertySheet.h"

#include "foundation/ui/DlgBuilder.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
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

int CPropertySheet::GetActiveIndex() const
{
    return m_pTabs ? m_pTabs->currentIndex() : m_firstPage;
}

void CPropertySheet::BuildTemplate(CDlgBuilder& b)
{
    m_pTabs = b.Add(IDC_STATIC, new QTabWidget);
    for (const TPage& p : m_pages)
        m_pTabs->addTab(p.page, p.title);
    m_pages.clear();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kApply, QStringLiteral("&Apply"));
    b.Button(IDC_HELP, QStringLiteral("Help"));
    b.EndRow();
}

bool CPropertySheet::OnInitDialog()
{
    if (m_pTabs && m_firstPage >= 0 && m_firstPage < m_pTabs->count())
        m_pTabs->setCurrentIndex(m_firstPage);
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
        m_captions.push_back(captions[i]);
    }
}

void CPropertySheetWithControls::SetButtonMetrics(int width, int height, int gap)
{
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
    const int strip = m_margin + m_gap + m_height - 6;
    // The pages end above the strip the buttons take.
    if (QLayout* l = layout()) {
        QMargins margins = l->contentsMargins();
        margins.setBottom(margins.bottom() + strip);
        l->setContentsMargins(margins);
    }
    if (IsModelessWindow()) {
        resize(width(), height() + strip); // the sheet grows at the bottom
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
