// The application's document manager: the one document and its main window, made at the first
// New or Open, and the file operations that replace the open case (New, Open, the recent files,
// files dropped on the window) or close it, each asking to save a modified project first.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <cstdint>
#include <memory>

class CFernixDoc;
class CMainFrameWnd;
class CRecentFileList;
class QWidget;

class CFXDocManager
{
public:
    using TFrameFactory = std::function<std::unique_ptr<CMainFrameWnd>(CFernixDoc& doc)>;

    CFXDocManager(CRecentFileList& recentFiles, TFrameFactory makeFrame);
    ~CFXDocManager();
    CFXDocManager(const CFXDocManager&) = delete;
    CFXDocManager& operator=(const CFXDocManager&) = delete;

    CFernixDoc* GetDocument() const { return m_doc.get(); }
    CMainFrameWnd* GetMainFrame() const { return m_frame.get(); }

    // A new project in place of the open one; false when the user kept the old one.
    bool OnFileNew();
    // Asks for a project file, then opens it.
    bool OnFileOpen();
    // Opens the file in place of the open case; null when the user kept the case or the file
    // could not be read (reported). A case emptied by a failed read becomes a new project.
    CFernixDoc* OpenDocumentFile(const QString& path);
    // The recent file at that index; an entry that no longer opens leaves the list.
    bool OpenRecentFile(int index);

    // "Save changes to %s?" for a modified project: Yes saves (false when the save fails), No
    // goes on, Cancel answers false.
    bool SaveModified();
    // Before the program closes: the application's close question first, then SaveModified.
    bool CanCloseApplication(const std::function<bool()>& queryCloseCase);

    // The file dialog of the document manager: the title of string titleId, the project filter
    // of opening (563) or saving (1438), the project extension as default; the name is edited
    // in place. False on Cancel.
    bool DoPromptFileName(QString& fileName, uint32_t titleId, bool open);

    // Destroys the window and the document (exit).
    void CloseAll();

private:
    enum EOpenResult { kOpened, kKept, kFailed };
    EOpenResult TryOpen(const QString& path);
    // Makes the document and its window the first time.
    bool EnsureDocument();

    CRecentFileList& m_recentFiles;
    TFrameFactory m_makeFrame;
    std::unique_ptr<CFernixDoc> m_doc;
    std::unique_ptr<CMainFrameWnd> m_frame;
};

// A file dialog of the application (Open or Save As with an overwrite question), run through
// the modal runner. filter is in the program's "Name|*.a|" form; an empty answer means Cancel.
QString RunFileDialog(bool open, const QString& title, const QString& filter, const QString& initialName,
                      QWidget* parent);
// The Open dialog choosing any number of existing files.
QStringList RunOpenFilesDialog(const QString& title, const QString& filter, const QString& initialName, QWidget* parent);
// The Open dialog of one existing file with an "Open as read-only" box.
QString RunOpenReadOnlyDialog(const QString& title, const QString& filter, const QString& initialName, bool& readOnly,
                              QWidget* parent);
