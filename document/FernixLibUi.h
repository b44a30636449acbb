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
class CFernixLibUi : public IAppLibraryManager
{
public:
    // The manager's strings, by index (the table's ids differ per library).
    enum EString : int { kOpenFailed, kSaveFailed, kNotSaved, kOpenTitle, kSaveTitle, kOpenFilter, kSaveFilter };
    struct TCommands
    {
        uint32_t newLibrary, open, close, save, saveAs;
    };

    explicit CFernixLibUi(CAppFacade& app);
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
    virtual QString& GetLibraryPathSetting() = 0;
    virtual std::unique_ptr<CFernixLib> CreateLibrary() = 0;
    virtual uint32_t GetStringId(EString index) const = 0;
    virtual const TCommands& GetCommands() const = 0;
    virtual void NotifyLibraryChanged() {}
    virtual void NotifyLibraryReplaced() {}
    virtual void NotifyLibraryEdited() {}
    // The application hears the hint (and through it the document).
    void NotifyApplication(uint32_t hint);
    // The library's work before its base command runs (the object library's synchronisation).
    virtual bool RunBase(uint32_t id);

    CAppFacade& m_app;
    CAppProfile& m_profile;
    std::unique_ptr<CFernixLib> m_library;
};

// The object library (".hdb"): its hints keep the document off a library that closes.
class CObjLibUiManager : public CFernixLibUi
{
public:
    static constexpr uint32_t kCmdSynchronize = 33019;
    using CFernixLibUi::CFernixLibUi;
    ~CObjLibUiManager() override;
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

protected:
    QString& GetLibraryPathSetting() override;
    std::unique_ptr<CFernixLib> CreateLibrary() override;
    uint32_t GetStringId(EString index) const override;
    const TCommands& GetCommands() const override;
    void NotifyLibraryChanged() override;
    void NotifyLibraryReplaced() override;
    void NotifyLibraryEdited() override;
};

class CMaterialsLibUiManager : public CFernixLibUi
{
public:
    using CFernixLibUi::CFernixLibUi;
    ~CMaterialsLibUiManager() override;

protected:
    QString& GetLibraryPathSetting() override;
    std::unique_ptr<CFernixLib> CreateLibrary() override;
    uint32_t GetStringId(EString index) const override;
    const TCommands& GetCommands() const override;
    void NotifyLibraryChanged() override;
    void NotifyLibraryEdited() override;
};

class CPcbLibUiManager : public CFernixLibUi
{
public:
    using CFernixLibUi::CFernixLibUi;
    ~CPcbLibUiManager() override;

protected:
    QString& GetLibraryPathSetting() override;
    std::unique_ptr<CFernixLib> CreateLibrary() override;
    uint32_t GetStringId(EString index) const override;
    const TCommands& GetCommands() const override;
    void NotifyLibraryChanged() override;
    void NotifyLibraryReplaced() override;
};
