/*
 * Owns the single document and its main window and runs the file dialogs. New and the open
 * commands first settle unsaved changes, then make the document if there is none yet, and then
 * load or reset that same document object; it is not replaced by a new one. TryOpen does the
 * opening for all callers and separates three outcomes, which the recent list needs to decide
 * whether an entry stays. CloseAll takes the window down before the document it was made for.
 */
#include "app/FXDocManager.h"

#include "app/FileFilter.h"
#include "app/MainFrameWnd.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/RecentFileList.h"
#include "foundation/TextHelpers.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Prompt.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>

#include <cstdint>

namespace {
// Runs the dialog on the filter and the initial name; the files chosen, none on Cancel.
QStringList RunPreparedFileDialog(QFileDialog& dialog, const QString& filter, const QString& initialName)
{
    // The default suffix comes from the first filter only; it is what Qt appends to a typed name
    // that has no extension.
    const QStringList filters = QtFileFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(DefaultSuffixOf(filters.first()));
    }
    const QFileInfo info(initialName);
    if (info.isDir()) {
        // A folder is where the dialog opens, not a name to choose.
        dialog.setDirectory(info.absoluteFilePath());
    } else if (!initialName.isEmpty()) {
        // Only an absolute name moves the dialog to another folder. For /cases/a.x it opens in
        // /cases with a.x selected, while a bare a.x is selected in the dialog's own starting
        // folder. An empty name sets neither.
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (GetModalRunner().RunStandardDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QString RunFileDialog(bool open, const QString& title, const QString& filter, const QString& initialName,
                      QWidget* parent)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList chosen = RunPreparedFileDialog(dialog, filter, initialName);
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList RunOpenFilesDialog(const QString& title, const QString& filter, const QString& initialName, QWidget* parent)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return RunPreparedFileDialog(dialog, filter, initialName);
}

QString RunOpenReadOnlyDialog(const QString& title, const QString& filter, const QString& initialName, bool& readOnly,
                              QWidget* parent)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The platform's own dialog takes no extra control: Qt's dialog carries the box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The box is a child of the dialog, which deletes it. It is created after the native dialog is
    // switched off, because only Qt's own dialog has a widget layout to place it in.
    auto* box = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
    box->setChecked(readOnly);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    const QStringList chosen = RunPreparedFileDialog(dialog, filter, initialName);
    if (chosen.isEmpty())
        return {};
    // Written only once a file is chosen, so Cancel keeps the caller's value.
    readOnly = box->isChecked();
    return chosen.first();
}

CFXDocManager::CFXDocManager(CRecentFileList& recentFiles, TFrameFactory makeFrame)
    : m_recentFiles(recentFiles), m_makeFrame(std::move(makeFrame))
{
}

CFXDocManager::~CFXDocManager()
{
    CloseAll();
}

bool CFXDocManager::EnsureDocument()
{
    if (m_doc)
        return true;
    m_doc = std::make_unique<CFernixDoc>();
    // The document becomes the active one before the window is made, so code run by the factory
    // can already find it through CDocFacade.
    CDocFacade::SetActive(m_doc.get());
    // The factory may be empty; the manager then works without a main window and m_frame stays
    // null.
    if (m_makeFrame)
        m_frame = m_makeFrame(*m_doc);
    return true;
}

bool CFXDocManager::OnFileNew()
{
    if (m_doc && !SaveModified())
        return false;
    EnsureDocument();
    return m_doc->OnNewDocument();
}

bool CFXDocManager::OnFileOpen()
{
    QString path;
    // The file is chosen before TryOpen asks about unsaved changes, so cancelling the file dialog
    // raises no save question.
    if (!DoPromptFileName(path, IDS_OPEN_FILE, true))
        return false;
    return OpenDocumentFile(path) != nullptr;
}

CFernixDoc* CFXDocManager::OpenDocumentFile(const QString& path)
{
    return TryOpen(path) == kOpened ? m_doc.get() : nullptr;
}

// Gives kOpened on success, kKept when the user stopped at the save question or the document is
// still usable after a failed read, and kFailed when the path is no file or the read left no
// model.
CFXDocManager::EOpenResult CFXDocManager::TryOpen(const QString& path)
{
    if (m_doc && !SaveModified())
        return kKept;
    EnsureDocument();
    // The path is made absolute once, so the existence test and the document see the same file
    // whatever the current folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(absolute).isFile()) {
        m_doc->OnOpenDocument(absolute); // says that the file does not exist
        // Here the document is made usable if needed, but the result is kFailed either way: a
        // missing file must leave the recent list even when the old case is still intact.
        if (!m_doc->IsReady())
            m_doc->InitNewDocument();
        return kFailed;
    }
    if (m_doc->OnOpenDocument(absolute))
        return kOpened;
    // A read that failed has emptied the case: the window must not show a document without a
    // model, so it gets a new project (the user was told why the file did not open).
    if (m_doc->IsReady())
        return kKept;
    m_doc->InitNewDocument();
    return kFailed;
}

bool CFXDocManager::OpenRecentFile(int index)
{
    const QString path = m_recentFiles.GetAt(index);
    if (path.isEmpty())
        return false;
    switch (TryOpen(path)) {
    case kOpened: return true;
    case kFailed: m_recentFiles.Remove(index); return false; // gone or unreadable
    default: return false;                                    // the user kept the open case
    }
}

bool CFXDocManager::SaveModified()
{
    // No document or no changes means there is nothing to lose, so the caller may go on without a
    // question.
    if (!m_doc || !m_doc->IsModified())
        return true;
    // A project without a folder has no path to show yet, so the question names its title instead.
    const QString name = m_doc->GetFolder().isEmpty() ? m_doc->GetTitle()
                                                      : QDir::toNativeSeparators(m_doc->GetPathName());
    switch (AfxMessageBox(FillTextPattern(LoadString(IDP_ASK_TO_SAVE), {name}), MB_YESNOCANCEL, IDP_ASK_TO_SAVE)) {
    case IDYES: return m_doc->OnFileSave();
    case IDNO: return true;
    default: return false;
    }
}

bool CFXDocManager::CanCloseApplication(const std::function<bool()>& queryCloseCase)
{
    // The order matters: a refused close question ends the evaluation, so no save question
    // follows. An empty function counts as consent.
    return (!queryCloseCase || queryCloseCase()) && SaveModified();
}

bool CFXDocManager::DoPromptFileName(QString& fileName, uint32_t titleId, bool open)
{
    // Before the first document there is no window, and the dialog then runs without a parent.
    const QString path = RunFileDialog(open, LoadString(titleId), LoadString(open ? IDS_FILTER_OPEN_PROJECT : IDS_FILTER_SAVE_PROJECT),
                                       fileName, m_frame.get());
    if (path.isEmpty())
        return false;
    fileName = path;
    return true;
}

// The window goes first because the factory was given a reference to the document. The active
// document is cleared only if it is this one, so no pointer to the deleted document remains there.
// A second call, such as the destructor's after an explicit one, finds both pointers null and does
// nothing.
void CFXDocManager::CloseAll()
{
    m_frame.reset();
    if (m_doc && CDocFacade::GetActive() == m_doc.get())
        CDocFacade::SetActive(nullptr);
    m_doc.reset();
}
