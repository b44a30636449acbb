/*
 * Runs the menu commands of one open library per manager and keeps its path in the profile. A
 * command id passes through OnCommand to RunBase, which picks the operation, and each operation
 * that replaces the library first goes through OnCloseLibrary, where unsaved work is offered for
 * saving. What differs between the libraries comes from the TLibraryManagerKind given to the
 * constructor. The object library's manager puts a synchronisation step before most commands and
 * hands its library pointer to the application, so it must withdraw that pointer before the
 * library is destroyed.
 */
#include "document/FernixLibUi.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/MaterialsLib.h"
#include "document/ObjLib.h"
#include "document/ObjLibSync.h"
#include "document/PcbLib.h"
#include "model/tree/GroupObj.h"
#include "foundation/AppFacade.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The extension that a filter proposes: after its first "|*." up to the next "|" or ";".
QString DefaultExtension(const QString& filter)
{
    // For "Objects|*.hdb;*.bak|" the match is at the bar after "Objects". Three characters on, the
    // scan starts at "h" and stops at the semicolon, which gives "hdb". A filter without the
    // pattern gives an empty string, and then no extension is added.
    const qsizetype start = filter.indexOf(QStringLiteral("|*."));
    if (start < 0)
        return {};
    const qsizetype from = start + 3;
    qsizetype end = from;
    while (end < filter.size() && filter[end] != '|' && filter[end] != ';')
        ++end;
    return filter.mid(from, end - from);
}

} // namespace

CFernixLibUi::CFernixLibUi(CAppFacade& app, const TLibraryManagerKind& kind)
    : m_app(app), m_profile(app.GetAppProfile()), m_kind(kind)
{
}

QString& CFernixLibUi::GetLibraryPathSetting()
{
    // The member pointer picks this library's entry, and the result refers to the profile's own
    // string, so assigning to it or clearing it changes the profile directly.
    return m_profile.*m_kind.pathSetting;
}

CFernixLibUi::~CFernixLibUi() = default;

void CFernixLibUi::NotifyApplication(uint32_t hint)
{
    m_app.NotifyUpdate(nullptr, hint, 0, nullptr);
}

bool CFernixLibUi::RunBase(uint32_t id)
{
    // The result tells whether the id belongs to this manager, not whether the operation
    // succeeded: a cancelled Open still returns true.
    const TCommands& c = GetCommands();
    if (id == c.newLibrary)
        OnNewLibrary();
    else if (id == c.open)
        OnOpenLibrary();
    else if (id == c.close)
        OnCloseLibrary();
    else if (id == c.save)
        OnSaveLibrary();
    else if (id == c.saveAs)
        OnSaveLibraryAs();
    else
        return false;
    return true;
}

bool CFernixLibUi::OnCommand(uint32_t id)
{
    return RunBase(id);
}

bool CFernixLibUi::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    const TCommands& c = GetCommands();
    if (id == c.newLibrary || id == c.open)
        state = {true, false};
    else if (id == c.close || id == c.saveAs)
        state = {m_library != nullptr, false};
    else if (id == c.save)
        state = {m_library && m_library->IsModified(), false};
    else
        return false;
    return true;
}

bool CFernixLibUi::OnCloseLibrary()
{
    if (m_library) {
        if (m_library->IsModified() && AfxMessageBox(GetStringId(kNotSaved), MB_YESNO) == IDYES && !OnSaveLibrary())
            return false; // the save failed or was cancelled: the work stays open
        // The order matters: listeners are told while the library still exists, so they can let go
        // of its objects, and are told again once the manager holds none.
        NotifyLibraryReplaced();
        m_library.reset();
        NotifyLibraryChanged();
    }
    // Forgotten even when no library was open, so a caller that still needs the path must copy it
    // before closing.
    GetLibraryPathSetting().clear();
    return true;
}

bool CFernixLibUi::OnNewLibrary()
{
    if (!OnCloseLibrary())
        return false;
    m_library = m_kind.createLibrary();
    m_library->NewLibrary();
    GetLibraryPathSetting().clear();
    NotifyLibraryChanged();
    return true;
}

bool CFernixLibUi::OnOpenLibrary()
{
    // A copy, because OnCloseLibrary clears the setting. The prompt comes first in the test below,
    // so cancelling it leaves the open library untouched.
    QString path = GetLibraryPathSetting();
    if (!PromptLibraryFileName(true, path) || !OnCloseLibrary())
        return false;
    m_library = m_kind.createLibrary();
    if (m_library->Load(path)) {
        GetLibraryPathSetting() = path;
        NotifyLibraryChanged();
        return true;
    }
    // Logged before the reset, since the reason is kept in the library that is about to be
    // destroyed. The former library is already closed by now, so after a failure none is open.
    m_app.AppendLogLine(QStringLiteral("Library %1 not opened: %2").arg(path, m_library->GetLastError()));
    m_library.reset(); // no half-read library stays open
    NotifyLibraryChanged();
    AfxMessageBox(GetStringId(kOpenFailed));
    return false;
}

bool CFernixLibUi::OnSaveLibrary()
{
    // Having nothing to save counts as success, which lets callers go on.
    if (!m_library || !m_library->IsModified())
        return true;
    if (m_library->IsUntitled() || GetLibraryPathSetting().isEmpty())
        return OnSaveLibraryAs();
    if (m_library->Save(GetLibraryPathSetting()))
        return true;
    AfxMessageBox(GetStringId(kSaveFailed));
    return false;
}

bool CFernixLibUi::OnSaveLibraryAs()
{
    if (!m_library)
        return false;
    // The chosen path stays in this local copy until the file is written, so a cancelled or failed
    // Save As keeps the remembered path.
    QString path = GetLibraryPathSetting();
    if (!PromptLibraryFileName(false, path))
        return false;
    if (!m_library->Save(path)) {
        AfxMessageBox(GetStringId(kSaveFailed));
        return false;
    }
    GetLibraryPathSetting() = path;
    NotifyLibraryEdited();
    return true;
}

bool CFernixLibUi::SaveModified()
{
    if (!m_library || !m_library->IsModified())
        return true;
    switch (AfxMessageBox(GetStringId(kNotSaved), MB_YESNOCANCEL)) {
    case IDCANCEL: return false;
    case IDYES: return OnSaveLibrary();
    default: return true;
    }
}

void CFernixLibUi::ReopenLastLibrary()
{
    const QString path = GetLibraryPathSetting();
    if (path.isEmpty())
        return;
    // Start-up has no earlier library to ask about, so this skips OnCloseLibrary. The path was
    // copied above and is cleared from the profile only if loading fails.
    m_library = m_kind.createLibrary();
    if (m_library->Load(path))
        return;
    m_library.reset();
    AfxMessageBox(GetStringId(kOpenFailed));
    GetLibraryPathSetting().clear();
}

bool CFernixLibUi::PromptLibraryFileName(bool open, QString& path)
{
    const QString filter = LoadString(GetStringId(open ? kOpenFilter : kSaveFilter));
    QString chosen = open ? m_app.PromptOpenFileName(filter, path) : m_app.PromptSaveFileName(filter, path);
    if (chosen.isEmpty())
        return false;
    const QString extension = DefaultExtension(filter);
    // With a filter for "*.hdb", saving as "parts" gives "parts.hdb". Opening never adds anything,
    // because the name must be that of an existing file.
    if (!open && !extension.isEmpty() && !chosen.contains('.', Qt::CaseSensitive))
        chosen += QLatin1Char('.') + extension;
    path = chosen;
    return true;
}

// ---- Objects --------------------------------------------------------------------------------

CObjLibUiManager::CObjLibUiManager(CAppFacade& app)
    : CFernixLibUi(app, {&CAppProfile::objectsLibrary, [] { return std::unique_ptr<CFernixLib>(new CObjLib); },
                         {IDP_OPEN_LIBRARY_FAILED, IDP_SAVE_LIBRARY_FAILED, IDP_OBJECTS_LIBRARY_NOT_SAVED, IDS_OPEN_OBJECTS_LIBRARY,
                          IDS_SAVE_OBJECTS_LIBRARY, IDS_FILTER_OPEN_LIBRARY, IDS_FILTER_SAVE_LIBRARY},
                         {ID_OBJECTS_LIBRARY_NEW, ID_OBJECTS_LIBRARY_OPEN, ID_OBJECTS_LIBRARY_CLOSE, ID_OBJECTS_LIBRARY_SAVE,
                          ID_OBJECTS_LIBRARY_SAVE_AS},
                         /*changed*/ 0x80000, /*replaced*/ kHintLibraryClosing, /*edited*/ 0x200})
{
}

CObjLibUiManager::~CObjLibUiManager()
{
    // Withdrawn only if the application still holds this manager's library. The library itself is
    // destroyed later, with the base class, so the pointer never outlives it here.
    if (m_app.GetObjectsLibrary() == m_library.get())
        m_app.SetObjectsLibrary(nullptr);
}

bool CObjLibUiManager::OnCommand(uint32_t id)
{
    const TCommands& c = GetCommands();
    // New and Open count only while a library is open, since without one there is nothing to
    // compare the project with, and they then run directly.
    const bool libraryCommand = id == c.close || id == c.save || id == c.saveAs || id == ID_SYNCHRONIZE ||
                                ((id == c.newLibrary || id == c.open) && m_library);
    if (!libraryCommand)
        return RunBase(id);
    // Tells the synchronizer which command waits behind it: closing gives 0 and opening gives 4,
    // while -1 is left for Synchronize itself, which has no command to follow.
    const int mode = id == c.close ? 0 : id == c.newLibrary ? 1 : id == c.save ? 2 : id == c.saveAs ? 3 : id == c.open ? 4 : -1;
    CFernixDoc* doc = GetActiveFernixDoc();
    if (doc && doc->IsSyncLocked())
        return true; // Synchronize is open; its own close runs the command it was opened for

    IObjLibSynchronizer* sync = TObjLibSynchronizerSlot::Get();
    // The project objects that differ from their library versions are offered first; the stored
    // command runs when that dialog closes.
    if (doc && sync && sync->TryOpen(*doc, mode, [this, id] {
            // This can run long after OnCommand has returned, so the id is captured by value and
            // the active document is looked up afresh. The lock goes first, so that the stored
            // command runs on an unlocked document. For Synchronize itself RunBase knows no such
            // id and does nothing.
            if (CFernixDoc* active = GetActiveFernixDoc())
                active->SetSyncLock(false);
            RunBase(id);
        })) {
        doc->SetSyncLock(true);
        return true;
    }
    // Reached without a document, without a synchronizer or when it declined to open. Only the
    // explicit Synchronize command tells the user so; the others simply run.
    if (id == ID_SYNCHRONIZE)
        AfxMessageBox(IDP_NOTHING_TO_SYNCHRONIZE, MB_OK | MB_ICONWARNING);
    else
        RunBase(id);
    return true;
}

bool CObjLibUiManager::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    // The Synchronize dialog holds objects of the library and of the project until it closes.
    const TCommands& c = GetCommands();
    const bool libraryCommand = id == ID_SYNCHRONIZE || id == c.newLibrary || id == c.open || id == c.close ||
                                id == c.save || id == c.saveAs;
    // Tested before anything else, so the lock greys all six commands whatever the library's own
    // state is.
    if (const CFernixDoc* doc = GetActiveFernixDoc(); libraryCommand && doc && doc->IsSyncLocked()) {
        state = {false, false};
        return true;
    }
    if (id == ID_SYNCHRONIZE) {
        state = {m_library != nullptr, false};
        return true;
    }
    return CFernixLibUi::OnUpdateCommand(id, state);
}

void CObjLibUiManager::NotifyLibraryChanged()
{
    // Set before the hint goes out, so that listeners asking the application find the new library,
    // or null after a close.
    m_app.SetObjectsLibrary(m_library.get());
    CFernixLibUi::NotifyLibraryChanged();
}

void CObjLibUiManager::NotifyLibraryReplaced()
{
    // A current node in the library's tree would be destroyed with the library, so the selection
    // moves to the package root first. The application's pointer is withdrawn only after the hint,
    // which lets listeners still reach the library while they react.
    if (CFernixDoc* doc = GetActiveFernixDoc(); doc && doc->GetCurrentTreeKind() == kTreeLibrary)
        doc->SelectNode(doc->GetPackageRoot());
    CFernixLibUi::NotifyLibraryReplaced();
    m_app.SetObjectsLibrary(nullptr);
}

// ---- Materials and PCB components --------------------------------------------------------------

CMaterialsLibUiManager::CMaterialsLibUiManager(CAppFacade& app)
    : CFernixLibUi(app, {&CAppProfile::materialsLibrary, [] { return std::unique_ptr<CFernixLib>(new CMaterialsLib); },
                         {544, 545, 704, 380, 382, 559, 559}, {33501, 33502, 33500, 33503, 33504},
                         /*changed*/ 0x4000000, /*replaced*/ 0, /*edited*/ 0x4000000})
{
}

// The zero edited hint makes Save As silent for this library, while closing it sends the replaced
// hint and then the changed one.
CPcbLibUiManager::CPcbLibUiManager(CAppFacade& app)
    : CFernixLibUi(app, {&CAppProfile::pcbComponentsLibrary, [] { return std::unique_ptr<CFernixLib>(new CPcbLib); },
                         {546, 547, 705, 387, 389, 560, 560}, {33301, 33300, 33302, 33303, 33304},
                         /*changed*/ 0x1000000, /*replaced*/ 0x2000000, /*edited*/ 0})
{
}
