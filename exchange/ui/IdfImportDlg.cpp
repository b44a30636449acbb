/*
 * Runs a three-page wizard that turns a board file and its libraries into an object for the model.
 * The files page collects and checks the paths, the progress page fetches them through the sheet
 * and loads libraries first, then the board, into m_model, and the settings page follows. The
 * progress page's m_model decides whether a visit loads or merely shows the earlier result; going
 * back from that page clears it. OnImportIdf adds the object left by SetResult once the wizard has
 * finished.
 */
#include "exchange/ui/IdfImportDlg.h"

#include "dialogs/ProgressBarAdaptor.h"
#include "document/FernixDoc.h"
#include "exchange/ui/IdfImportSettingsPage.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/FileHelpers.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/WindowHost.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace {

// Null when the page sits in a sheet of another type, so callers must test the result.
CIdfImportDlg* SheetOf(const CPropertyPage& page)
{
    return dynamic_cast<CIdfImportDlg*>(page.GetSheet());
}

} // namespace

// ---- Files ---------------------------------------------------------------------------------------

CIdfImportFilesPage::CIdfImportFilesPage() : CPropertyPage(kTemplateId, QStringLiteral("IDF Import: Input Files"))
{
}

void CIdfImportFilesPage::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("&Board File"));
    b.BeginRow();
    b.Edit(kBoardFile)->setMinimumWidth(380);
    b.Button(kBrowse, QStringLiteral("B&rowse..."));
    b.EndRow();
    b.Label(IDC_STATIC, QStringLiteral("Component &Library Files"));
    b.BeginRow();
    b.ListBox(kLibraries);
    b.BeginColumn();
    b.Button(kAdd, QStringLiteral("&Add..."));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    MapCommand(kBrowse, [this] { OnBrowse(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
}

QListWidget* CIdfImportFilesPage::List() const
{
    return GetDlgItemAs<QListWidget>(kLibraries);
}

bool CIdfImportFilesPage::OnInitDialog()
{
    // The last import's files: the board first, then the libraries that still exist.
    const TStringArray& last = GetAppFacade().GetAppProfile().lastImportedIdfFiles;
    // The stored list has the board at index 0 and the libraries from 1 on. With board, a and b
    // stored and b since deleted, m_libraries becomes just a. The board path is taken unchecked,
    // because OnWizardNext tests it.
    m_libraries.clear();
    if (last.GetSize() > 0)
        m_boardPath = last[0];
    for (int32_t i = 1; i < last.GetSize(); ++i)
        if (IsExistingFile(last[i]))
            m_libraries << last[i];
    if (!CPropertyPage::OnInitDialog())
        return false;
    // Filled by hand, since DoDataExchange carries only the board path.
    List()->addItems(m_libraries);
    connect(List(), &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
    return true;
}

bool CIdfImportFilesPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(CPropertySheet::kWizNext);
    return true;
}

void CIdfImportFilesPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kBoardFile, m_boardPath);
}

void CIdfImportFilesPage::OnBrowse()
{
    // Fetches what was typed, so the prompt starts from the text in the field and not from an
    // older path.
    UpdateData(true);
    const QString path = GetAppFacade().PromptOpenFileName(LoadString(IDS_IDF_BOARD_FILTER), m_boardPath,
                                                           LoadString(IDS_SELECT_IDF_BOARD_FILE));
    if (path.isEmpty())
        return;
    m_boardPath = path;
    SetDlgItemText(kBoardFile, path);
}

void CIdfImportFilesPage::OnAdd()
{
    // The same prompt as the board's, in the board's folder: the board itself offered as the
    // choice would be read as a library and refused.
    UpdateData(true);
    const QString from = m_boardPath.isEmpty() ? m_boardPath : QFileInfo(m_boardPath).absolutePath();
    const QString path =
        GetAppFacade().PromptOpenFileName(LoadString(IDS_IDF_LIBRARY_FILTER), from, LoadString(IDS_SELECT_IDF_LIBRARY_FILE));
    if (path.isEmpty())
        return;
    // The string list and the list box must change together: OnRemove uses one row number for
    // both.
    m_libraries << path;
    List()->addItem(path);
    List()->setCurrentRow(List()->count() - 1);
    UpdateButtons();
}

void CIdfImportFilesPage::OnRemove()
{
    // A list can have a current row that is not selected, so both are tested; the Remove button
    // likewise follows the selection.
    const int row = List()->currentRow();
    if (row < 0 || !List()->item(row)->isSelected())
        return;
    m_libraries.removeAt(row);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List()->takeItem(row);
    // Selects the row that moved up, or the new last one: removing row 2 of 3 leaves 2 rows and
    // min(2, 1) selects row 1.
    if (List()->count() > 0)
        List()->setCurrentRow(std::min(row, List()->count() - 1));
    UpdateButtons();
}

void CIdfImportFilesPage::OnRemoveAll()
{
    m_libraries.clear();
    List()->clear();
    UpdateButtons();
}

// Has to run after each change of the list's content, because only selection changes are signalled
// to it.
void CIdfImportFilesPage::UpdateButtons()
{
    if (QWidget* remove = GetDlgItem(kRemove))
        remove->setEnabled(!List()->selectedItems().isEmpty());
    if (QWidget* removeAll = GetDlgItem(kRemoveAll))
        removeAll->setEnabled(List()->count() > 0);
}

// Returning -1 keeps the wizard on this page and 0 lets it go on. The board must exist as a file
// and at least one library must be listed; whether the libraries exist is not tested here.
int CIdfImportFilesPage::OnWizardNext()
{
    if (!UpdateData(true))
        return -1;
    if (!IsExistingFile(m_boardPath)) {
        AfxMessageBox(IDP_IDF_NO_BOARD_FILE, MB_OK | MB_ICONEXCLAMATION);
        FocusControl(kBoardFile, true);
        return -1;
    }
    if (m_libraries.isEmpty()) {
        AfxMessageBox(IDP_IDF_NO_LIBRARY_FILE, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // A reference into the profile, so the edits take effect there directly. It is rewritten only
    // after the checks passed, board first, in the order OnInitDialog expects.
    TStringArray& last = GetAppFacade().GetAppProfile().lastImportedIdfFiles;
    last.RemoveAll();
    last.Add(m_boardPath);
    for (const QString& path : m_libraries)
        last.Add(path);
    return 0;
}

// ---- Progress ------------------------------------------------------------------------------------

CIdfImportProgressPage::CIdfImportProgressPage()
    : CPropertyPage(kTemplateId, QStringLiteral("IDF Import: In Progress"))
{
}

void CIdfImportProgressPage::BuildTemplate(CDlgBuilder& b)
{
    m_pBar = b.ProgressBar(kProgress);
    m_pLog = b.MultiLineEdit(kLog, EEdit::kReadOnly);
}

bool CIdfImportProgressPage::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return false;
    m_pBar->setRange(0, 100);
    m_model.reset();
    return true;
}

// With a model already loaded, as on return from the settings page, both buttons are enabled and
// nothing is read again. Otherwise only Back is offered until StartLoading succeeds. The load is
// queued so that this function returns first, and Qt drops the queued call if the page is
// destroyed before it runs.
bool CIdfImportProgressPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;
    CPropertySheet* sheet = GetSheet();
    if (m_model) {
        if (sheet)
            sheet->SetWizardButtons(CPropertySheet::kWizBack | CPropertySheet::kWizNext);
        return true;
    }
    if (sheet)
        sheet->SetWizardButtons(CPropertySheet::kWizBack);
    // The reading starts once the page is shown.
    QMetaObject::invokeMethod(this, [this] { StartLoading(); }, Qt::QueuedConnection);
    return true;
}

int CIdfImportProgressPage::OnWizardBack()
{
    // Changed files are read again.
    m_model.reset();
    return 0;
}

// Loading occupies the event loop, so ordinary paint events would wait until it ends. repaint
// draws the bar and the log at once.
bool CIdfImportProgressPage::OnYield()
{
    m_pBar->repaint();
    m_pLog->repaint();
    return true;
}

QString CIdfImportProgressPage::GetLogText() const
{
    return m_pLog ? m_pLog->toPlainText() : QString();
}

void CIdfImportProgressPage::AppendLogMessage(const QString& text)
{
    // insertPlainText writes at the cursor, which a click in the log may have moved, so it is put
    // at the end first.
    m_pLog->moveCursor(QTextCursor::End);
    m_pLog->insertPlainText(text + QLatin1Char('\n'));
    m_pLog->ensureCursorVisible();
}

// Does the whole load in one call. Success enables Next; any failure leaves m_model empty and the
// reason in the log, so the next visit to the page tries again.
void CIdfImportProgressPage::StartLoading()
{
    CIdfImportDlg* sheet = SheetOf(*this);
    if (!sheet || !m_pLog)
        return;
    m_pLog->clear();
    m_pBar->setValue(0);
    repaint();
    const CIdfImportFilesPage& files = sheet->GetFilesPage();
    std::unique_ptr<IIdfModelLoader> loader =
        GetAppFacade().GetModelLoaderClsid(nullptr) ? CreateIdfModelLoader() : nullptr;
    if (!loader) {
        AppendLogMessage(LoadString(IDP_IDF_INIT_FAILED));
        return;
    }
    CProgressBarAdaptor adaptor(m_pBar, this);
    // Both start at zero because each loading step first adds the previous scale to the offset;
    // the first step must add nothing.
    adaptor.m_fBandOffset = 0.0f;
    adaptor.m_fBandScale = 0.0f;
    // Created before loading, since both loaders write into it. It is partly filled while they run
    // and is reset below if either fails.
    m_model.emplace();
    m_allDefined = true;
    // Libraries must come first: LoadBoard looks up each placement among the definitions they
    // added. If they fail, the board is not read.
    if (LoadLibraries(*loader, files.GetLibraryPaths(), adaptor) && LoadBoard(*loader, files.GetBoardPath(), adaptor)) {
        AppendLogMessage(LoadString(IDS_IDF_FILES_LOADED));
        sheet->SetWizardButtons(CPropertySheet::kWizBack | CPropertySheet::kWizNext);
        // Moves on by itself only when each placement had a definition; otherwise the page stays
        // so that the undefined components in the log can be read.
        if (m_allDefined)
            sheet->PressButton(CPropertySheet::kButtonNext);
    } else {
        m_model.reset();
    }
}

// Each file gets an equal band. With 4 libraries the scale is 0.5 / 4 = 0.125 and the offsets are
// 0, 0.125, 0.25 and 0.375; LoadBoard then adds the last 0.125 and starts at 0.5.
bool CIdfImportProgressPage::LoadLibraries(IIdfModelLoader& loader, const QStringList& paths,
                                           CProgressBarAdaptor& adaptor)
{
    // The libraries share the first half of the bar.
    const float scale = paths.isEmpty() ? 0.0f : 0.5f / static_cast<float>(paths.size());
    // The first library that throws ends the loop. Standard exceptions become two log lines, a
    // general one and the detail, and the function returns false.
    try {
        for (const QString& path : paths) {
            adaptor.m_fBandOffset += adaptor.m_fBandScale;
            adaptor.m_fBandScale = scale;
            const TIdfLibraryPtr library = loader.LoadLibrary(path, &adaptor);
            for (const TIdfComponentPtr& component : library->GetComponents())
                m_model->AddDefinition(component);
        }
        return true;
    } catch (const CIdfError& error) {
        AppendLogMessage(LoadString(IDP_IDF_LIBRARY_NOT_LOADED));
        AppendLogMessage(error.Describe());
    } catch (const std::exception& error) {
        AppendLogMessage(LoadString(IDP_IDF_LIBRARY_NOT_LOADED));
        AppendLogMessage(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

// A placement without a definition is no failure: it is logged, clears m_allDefined and the check
// goes on, so the log names each one. Only an exception makes this return false.
bool CIdfImportProgressPage::LoadBoard(IIdfModelLoader& loader, const QString& path, CProgressBarAdaptor& adaptor)
{
    try {
        adaptor.m_fBandOffset += adaptor.m_fBandScale;
        adaptor.m_fBandScale = 0.5f;
        m_model->board = loader.LoadBoard(path, &adaptor);
        for (const TIdfPlacementPtr& placement : m_model->board->GetPlacements())
            if (!m_model->FindDefinition(*placement)) {
                AppendLogMessage(LoadIdfText(IDS_IDF_UNDEFINED_COMPONENT, {placement->GetRefDes()}));
                m_allDefined = false;
            }
        return true;
    } catch (const CIdfError& error) {
        AppendLogMessage(LoadString(IDP_IDF_BOARD_NOT_LOADED));
        AppendLogMessage(error.Describe());
    } catch (const std::exception& error) {
        AppendLogMessage(LoadString(IDP_IDF_BOARD_NOT_LOADED));
        AppendLogMessage(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

// ---- The sheet -----------------------------------------------------------------------------------

CIdfImportDlg::CIdfImportDlg(QWidget* parent)
    : CPropertySheet(LoadString(IDS_IDF_IMPORT), parent), m_pFiles(new CIdfImportFilesPage),
      m_pProgress(new CIdfImportProgressPage), m_pSettings(new CIdfImportSettingsPage)
{
    // The order of the AddPage calls is the order of the wizard's pages.
    SetWizardMode();
    AddPage(m_pFiles);
    AddPage(m_pProgress);
    AddPage(m_pSettings);
}

CIdfImportDlg::~CIdfImportDlg() = default;

void CIdfImportDlg::SetResult(CNodeObj* object, const QStringList& notices)
{
    m_result.Store(object);
    m_notices = notices;
}

// Needs both the finish code and a stored object, so cancelling adds nothing even if a result was
// set. The wizard lives to the end of the function and keeps its reference while the object is
// added. Notices are shown only after the document has accepted the object.
void OnImportIdf(CFernixDoc& doc)
{
    CIdfImportDlg wizard(GetWindowHost().GetMainFrame());
    if (wizard.DoModal() != CPropertySheet::kWizFinishId || !wizard.GetResult())
        return;
    if (!doc.AddImported(wizard.GetResult().Get()))
        return;
    if (!wizard.GetNotices().isEmpty())
        AfxMessageBox(wizard.GetNotices().join(QLatin1Char('\n')), MB_OK | MB_ICONWARNING);
}
