// The managers of the three user libraries (objects, materials, PCB components): command targets
// that the application holds, each with one open library. They run the library menu's New, Open,
// Close, Save and Save As, ask before unsaved changes are lost, remember the file in the profile
// and announce every change of their library.
#pragma once

#include "document/FernixLib.h"
#include "foundation/AppServices.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class CAppFacade;
class CAppProfile;
// What sets one library's manager apart: its profile entry, its library class, its strings, its
// commands and the hints that announce it.
struct TLibraryManagerKind
{
    // The manager's strings, by index (the table's ids differ per library).
    enum EString : int { kOpenFailed, kSaveFailed, kNotSaved, kOpenTitle, kSaveTitle, kOpenFilter, kSaveFilter, kCount };
    struct TCommands
    {
        uint32_t newLibrary, open, close, save, saveAs;
    };

    QString CAppProfile::*pathSetting;
    std::unique_ptr<CFernixLib> (*createLibrary)();
    uint32_t strings[kCount];
    TCommands commands;
    // Heard by the application when the library is opened or made, closed, saved under a new
    // name; 0 announces nothing.
    uint32_t changedHint, replacedHint, editedHint;
};

class CFernixLibUi : public IAppLibraryManager
{
public:
    using EString = TLibraryManagerKind::EString;
    using enum TLibraryManagerKind::EString;
    using TCommands = TLibraryManagerKind::TCommands;

    CFernixLibUi(CAppFacade& app, const TLibraryManagerKind& kind);
    ~CFernixLibUi() override;
    CFernixLibUi(const CFernixLibUi&) = delete;
    CFernixLibUi& operator=(const CFernixLibUi&) = delete;

    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

    CFernixLib* GetLibrary() const override { return m_library.get(); }
    // The application's calls: at start-up (ReopenLastLibrary) and before the case closes
    // (SaveModified).
    void OpenProfileLibrary() override { ReopenLastLibrary(); }
    bool QuerySaveLibrary() override { return SaveModified(); }

    // Each false when the library stays open: the user chose to save it and the save failed or
    // its file prompt was cancelled (nothing unsaved is thrown away).
    virtual bool OnCloseLibrary();
    virtual bool OnNewLibrary();
    virtual bool OnOpenLibrary();
    // False when the save failed (reported) or was cancelled; true when nothing was to save.
    virtual bool OnSaveLibrary();
    virtual bool OnSaveLibraryAs();
    // Before the project or the program closes: Yes saves, No goes on, Cancel (false) stops.
    bool SaveModified();
    // At start-up: the library of the remembered path; a file that fails is reported and forgotten.
    void ReopenLastLibrary();
    // The file dialog with this manager's title and filter; true when the user chose a path.
    bool PromptLibraryFileName(bool open, QString& path);

protected:
    QString& GetLibraryPathSetting();
    uint32_t GetStringId(EString index) const { return m_kind.strings[index]; }
    const TCommands& GetCommands() const { return m_kind.commands; }
    // Each announces the kind's hint.
    virtual void NotifyLibraryChanged() { NotifyHint(m_kind.changedHint); }
    virtual void NotifyLibraryReplaced() { NotifyHint(m_kind.replacedHint); }
    void NotifyLibraryEdited() { NotifyHint(m_kind.editedHint); }
    void NotifyHint(uint32_t hint)
    {
        if (hint)
            NotifyApplication(hint);
    }
    // The application hears the hint (and through it the document).
    void NotifyApplication(uint32_t hint);
    // The library's work before its base command runs (the object library's synchronisation).
    virtual bool RunBase(uint32_t id);

    CAppFacade& m_app;
    CAppProfile& m_profile;
    const TLibraryManagerKind m_kind;
    std::unique_ptr<CFernixLib> m_library;
};

// The object library (".hdb"): its hints keep the document off a library that closes, and its
// commands offer the project's objects that differ from the library first.
class CObjLibUiManager : public CFernixLibUi
{
public:
    explicit CObjLibUiManager(CAppFacade& app);
    ~CObjLibUiManager() override;
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

protected:
    void NotifyLibraryChanged() override;
    void NotifyLibraryReplaced() override;
};

class CMaterialsLibUiManager : public CFernixLibUi
{
public:
    explicit CMaterialsLibUiManager(CAppFacade& app);
};

class CPcbLibUiManager : public CFernixLibUi
{
public:
    explicit CPcbLibUiManager(CAppFacade& app);
};
