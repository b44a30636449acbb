/*
 * Keeps the open libraries of one kind in a list and runs their file commands, with the questions
 * and failure messages that go with them. The file commands name a library by its path, which is
 * looked up afresh; the first exact match counts, and read-only libraries are neither saved nor
 * closed. Saving under a new name and opening share one prompt loop that refuses paths already
 * open, and SaveAllOnExit fills the profile list that ReloadLibraries reads back. The list owns
 * the nodes, so a pointer to one is valid until that library is closed.
 */
#include "document/NodeLibManager.h"

#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

QString MessageWithPath(uint32_t id, const QString& path)
{
    // Plain text replacement, not formatting, so percent signs in the path come through unchanged.
    return LoadString(id).replace(QLatin1String("%s"), path);
}

CLibRootPart& LibraryOf(CLibTreeNode& library)
{
    // The part is not checked: a node in the list must be a library root.
    return *library.GetLibraryPart();
}

const CLibRootPart& LibraryOf(const CLibTreeNode& library)
{
    return *library.GetLibraryPart();
}

} // namespace

CNodeLibManager::CNodeLibManager(const TNodeLibKind& kind) : m_kind(kind) {}

CNodeLibManager::~CNodeLibManager() = default;

TStringArray& CNodeLibManager::GetPathList() const
{
    return GetAppFacade().GetAppProfile().*m_kind.pathList;
}

CLibTreeNode* CNodeLibManager::GetLibraryNode(int32_t index) const
{
    return index >= 0 && index < GetLibraryCount() ? m_libraries[index].get() : nullptr;
}

CLibTreeNode* CNodeLibManager::FindLibraryNode(const QString& path) const
{
    // Only a null string is turned away here; an empty one is still compared.
    if (path.isNull())
        return nullptr;
    for (const auto& library : m_libraries)
        if (LibraryOf(*library).GetPath() == path)
            return library.get();
    return nullptr;
}

bool CNodeLibManager::IsPathOpenElsewhere(const QString& path, const CLibTreeNode* except) const
{
    return std::any_of(m_libraries.begin(), m_libraries.end(), [&](const auto& library) {
        return library.get() != except && LibraryOf(*library).GetPath() == path;
    });
}

CLibTreeNode* CNodeLibManager::FindWritable(const QString& path) const
{
    CLibTreeNode* library = FindLibraryNode(path);
    return library && !library->IsReadOnly() ? library : nullptr;
}

CLibTreeNode* CNodeLibManager::AddStandardLibrary(std::unique_ptr<CLibTreeNode> library)
{
    // Inserting in front shifts the indices of libraries already there; the nodes themselves don't
    // move, so pointers to them stay valid.
    m_libraries.insert(m_libraries.begin(), std::move(library));
    return m_libraries.front().get();
}

CLibTreeNode* CNodeLibManager::NewLibraryNode(const QString& path)
{
    if (FindLibraryNode(path))
        return nullptr;
    m_libraries.push_back(CreateLibrary(path));
    return m_libraries.back().get();
}

void CNodeLibManager::CloseLibrary(const QString& path)
{
    // The built-in library is never closed.
    const auto it = std::find_if(m_libraries.begin(), m_libraries.end(),
                                 [&](const auto& library) { return LibraryOf(*library).GetPath() == path; });
    // Erasing deletes the node, so pointers to it are dead from here on.
    if (it != m_libraries.end() && !(*it)->IsReadOnly())
        m_libraries.erase(it);
}

bool CNodeLibManager::PromptFileName(bool open, QString& path) const
{
    const QString filter = QString::fromLatin1(m_kind.filter);
    const QString chosen =
        open ? GetAppFacade().PromptOpenFileName(filter, path) : GetAppFacade().PromptSaveFileName(filter, path);
    if (chosen.isEmpty())
        return false;
    // Written only on a choice, so after Cancel path still holds the caller's text.
    path = chosen;
    return true;
}

CLibTreeNode* CNodeLibManager::OpenLibraryNode()
{
    QString path;
    if (!PromptFreePath(true, path, nullptr))
        return nullptr;
    // Not null: PromptFreePath has just ruled out an open library with this path.
    CLibTreeNode* library = NewLibraryNode(path);
    if (LibraryOf(*library).LoadFromFile(path))
        return library;
    // Logged before the pop, which destroys the library and its error text.
    GetAppFacade().AppendLogLine(
        QStringLiteral("Library %1 not opened: %2").arg(path, LibraryOf(*library).GetLastError()));
    m_libraries.pop_back(); // nothing of a file that can't be read stays open
    return nullptr;
}

bool CNodeLibManager::SaveLibraryAs(const QString& path)
{
    CLibTreeNode* library = FindWritable(path);
    if (!library)
        return false;
    QString chosen = LibraryOf(*library).GetPath();
    // The library itself is exempt from the path check, so it can be saved over its own file.
    return PromptFreePath(false, chosen, library) && SaveReported(*library, &chosen);
}

bool CNodeLibManager::SaveLibrary(const QString& path)
{
    CLibTreeNode* library = FindWritable(path);
    if (!library)
        return false;
    return LibraryOf(*library).IsUntitled() ? SaveLibraryAs(path) : SaveReported(*library, nullptr);
}

bool CNodeLibManager::PromptFreePath(bool open, QString& path, const CLibTreeNode* except) const
{
    for (;;) {
        if (!PromptFileName(open, path))
            return false;
        if (!IsPathOpenElsewhere(path, except))
            return true;
        // The refused choice stays in path and is handed to the dialog again in the next round.
        AfxMessageBox(MessageWithPath(m_kind.pathOpenMessage, path), MB_OK, m_kind.pathOpenMessage);
    }
}

bool CNodeLibManager::SaveReported(CLibTreeNode& library, const QString* path)
{
    CLibRootPart& root = LibraryOf(library);
    const QString target = path ? *path : root.GetPath();
    if (root.SaveToFile(path))
        return true;
    AfxMessageBox(QStringLiteral("%1\n%2\n%3").arg(LoadString(m_kind.saveFailedMessage), target, root.GetLastError()),
                  MB_OK | MB_ICONERROR, m_kind.saveFailedMessage);
    return false;
}

int CNodeLibManager::AskToSave(const CLibTreeNode& library) const
{
    return AfxMessageBox(MessageWithPath(m_kind.notSavedMessage, LibraryOf(library).GetPath()),
                         MB_YESNOCANCEL | MB_ICONWARNING, m_kind.notSavedMessage);
}

bool CNodeLibManager::SaveAnswered(CLibTreeNode& library, QString* path)
{
    // Save As may give the library a new path.
    if (!SaveLibrary(LibraryOf(library).GetPath()))
        return false;
    *path = LibraryOf(library).GetPath();
    return true;
}

bool CNodeLibManager::QueryCloseLibrary(const QString& path)
{
    CLibTreeNode* library = FindWritable(path);
    if (!library)
        return true;
    // CloseLibrary finds by path, and saving an untitled library may change it: after a save as
    // b.kcl, the old path would no longer find the library.
    QString closing = path;
    if (LibraryOf(*library).IsModified()) {
        switch (AskToSave(*library)) {
        case IDCANCEL: return false;
        case IDYES:
            // A save that failed or was cancelled keeps the library and its changes.
            if (!SaveAnswered(*library, &closing))
                return false;
            break;
        default: break;
        }
    }
    CloseLibrary(closing);
    return true;
}

bool CNodeLibManager::SaveAllOnExit()
{
    TStringArray& paths = GetPathList();
    paths.RemoveAll();
    // Libraries opened as A, B, C give the list C, B, A, and ReloadLibraries, walking from its
    // end, opens A, B, C again.
    for (auto it = m_libraries.rbegin(); it != m_libraries.rend(); ++it) {
        CLibTreeNode& library = **it;
        if (library.IsReadOnly())
            continue;
        const CLibRootPart& root = LibraryOf(library);
        if (!root.IsModified()) {
            paths.Add(root.GetPath());
            continue;
        }
        switch (AskToSave(library)) {
        case IDCANCEL: return false;
        case IDYES: {
            QString saved;
            if (!SaveAnswered(library, &saved))
                return false;
            paths.Add(saved);
            break;
        }
        default: break;
        }
    }
    return true;
}

void CNodeLibManager::ReloadLibraries()
{
    // A copy, so the loop is not affected if the profile's list changes while a message box is up.
    const TStringArray paths = GetPathList();
    for (int32_t i = paths.GetCount() - 1; i >= 0; --i) {
        const QString& path = paths[i];
        // This check also drops a path listed twice, and ensures that NewLibraryNode below returns
        // a library.
        if (path.isEmpty() || FindLibraryNode(path))
            continue;
        CLibTreeNode* library = NewLibraryNode(path);
        if (LibraryOf(*library).LoadFromFile(path))
            continue;
        GetAppFacade().AppendLogLine(
            QStringLiteral("Library %1 not reopened: %2").arg(path, LibraryOf(*library).GetLastError()));
        // The failed library is the one just appended, so the last entry is the right one to drop.
        m_libraries.pop_back();
        AfxMessageBox(MessageWithPath(m_kind.openFailedMessage, path), MB_OK, m_kind.openFailedMessage);
    }
}
