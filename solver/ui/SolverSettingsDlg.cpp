/*
 * Assembles the settings sheet from five pages that are always added and two AMG pages that join
 * after a key chord. The constructor creates all seven and links those that need each other, so
 * the links hold even while the AMG pages are not part of the sheet. On OK, the shown pages write
 * inside one document edit, and a failed write closes the sheet. A file-level index carries the
 * active page from one sheet to the next.
 */
#include "solver/ui/SolverSettingsDlg.h"

#include "dialogs/DocEditWrite.h"
#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/ui/SSAMGPage.h"
#include "solver/ui/SSOutputPages.h"
#include "solver/ui/SSSolMethodPage.h"
#include "solver/ui/SSSteadyPage.h"
#include "solver/ui/SSTransientPanel.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

namespace {

constexpr int kPageCount = 5; // the pages every sheet has; the AMG pages come after them
int g_rememberedPage = 0;

} // namespace

int CSolverSettingsDlg::GetRememberedPage()
{
    return g_rememberedPage;
}

void CSolverSettingsDlg::SetRememberedPage(int index)
{
    g_rememberedPage = index;
}

// The remembered index can be 5 or 6 when the last sheet closed on an AMG page. A new sheet starts
// with pages 0 to 4 only, so any index outside that range opens page 0.
CSolverSettingsDlg::CSolverSettingsDlg(CFernixDoc& doc, QWidget* parent)
    : CPropertySheet(LoadString(IDS_SOLVER_SETTINGS), parent,
                     g_rememberedPage >= 0 && g_rememberedPage < kPageCount ? g_rememberedPage : 0),
      m_doc(doc)
{
    SetHelpSection(QStringLiteral("solving"));
    const bool transient = doc.GetSolverSettings()->IsTransient();
    m_pSteady = new CSSSteadyPage(doc, this, transient);
    m_pSolMethod = new CSSSolMethodPage(doc);
    m_pListing = new CSSListingPage(doc);
    m_pPlot = new CSSPlotPage(doc, m_pSteady);
    m_pRestart = new CSSRestartPage(doc, doc.GetSolverSettings()->m_nRunKind);
    for (int set = 0; set < 2; ++set)
        m_pAmg[set] = new CSSAMGPage(doc, set, m_pSolMethod);
    m_pSolMethod->SetAmgPages(m_pAmg[0], m_pAmg[1]);
    m_pSteady->SetOutputPages(m_pPlot, m_pRestart);
    AddPage(m_pSteady);
    AddPage(m_pSolMethod);
    AddPage(m_pListing);
    AddPage(m_pPlot);
    AddPage(m_pRestart);
    // Keys reach the focused field first: the sheet looks at them on their way.
    qApp->installEventFilter(this);
}

CSolverSettingsDlg::~CSolverSettingsDlg()
{
    qApp->removeEventFilter(this);
    // Until AddAmgPages runs, the two AMG pages belong to no sheet and must be deleted here. Once
    // added they are skipped, like the five regular pages.
    if (!m_bAmgPagesShown)
        for (CSSAMGPage* page : m_pAmg)
            delete page;
}

bool CSolverSettingsDlg::OnInitDialog()
{
    if (!CPropertySheet::OnInitDialog())
        return false;
    // No Apply; Help opens the guide at running the solver.
    if (QWidget* apply = GetDlgItem(kApply))
        apply->hide();
    return true;
}

int CSolverSettingsDlg::DoModal()
{
    const int result = CPropertySheet::DoModal();
    g_rememberedPage = GetActiveIndex();
    m_doc.NotifyUpdate(nullptr, kHintGrid);
    return result;
}

bool CSolverSettingsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of every object, so it drops out
    // early. Once the AMG pages are shown the chord is ignored, which keeps them from being added
    // twice.
    if (event->type() != QEvent::KeyPress || m_bAmgPagesShown)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // With Ctrl and Shift held, H or the keypad's 8 counts; the 8 of the main row lacks the keypad
    // modifier. Returning true keeps the key from the focused field.
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier) &&
        (key->key() == Qt::Key_H || (key->key() == Qt::Key_8 && (mods & Qt::KeypadModifier)))) {
        AddAmgPages();
        return true;
    }
    return false;
}

void CSolverSettingsDlg::AddAmgPages()
{
    // This flag both disarms the key chord and tells the destructor to leave the pages alone.
    m_bAmgPagesShown = true;
    for (CSSAMGPage* page : m_pAmg)
        AddPage(page);
}

bool CSolverSettingsDlg::ApplyPages()
{
    if (WriteAsOneEdit(m_doc, [this] { WritePages(); }, 0))
        return true;
    OnCancel(); // the settings were put back as a new object: the pages cannot stay on them
    return false;
}

void CSolverSettingsDlg::WritePages()
{
    for (CPropertyPage* page : ShownPages())
        page->ApplyChanges();
}

int CSolverSettingsDlg::OnUnitChanging()
{
    // Gives 1 only when the steady page has a window and its fields were read successfully.
    return m_pSteady->HasWindow() && m_pSteady->UpdateData(true) ? 1 : 0;
}

void CSolverSettingsDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    if (!m_pSteady->HasWindow())
        return;
    m_pSteady->GetTransientPanel().RefreshUnits();
    m_pSteady->UpdateData(false);
}
