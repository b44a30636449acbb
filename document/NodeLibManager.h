// The manager of several open libraries of one kind (IC packages ".kcl", data-centre ".dcl"): the
// built-in read-only library first, then the user's in the order opened. One implementation of
// the list, the file commands and their questions, the reopening at start-up and the question
// before a case closes, over a description of the kind.
#pragma once

#include "document/NodeLibTree.h"
#include "foundation/Arrays.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CAppProfile;

// What sets one kind's manager apart.
struct TNodeLibKind
{
    // The profile's list of the open user libraries' paths.
    TStringArray CAppProfile::*pathList;
    // The file dialogs' filter ("Name (*.ext)|*.ext||"); its extension is the dialogs' default.
    const char* filter;
    // "... becouse library with name %s is open.", "... %s is not saved. Would you like to save
    // it?", "Unable to open ... library %s" (the path in %s), and the failed save.
    uint32_t pathOpenMessage;
    uint32_t notSavedMessage;
    uint32_t openFailedMessage;
    uint32_t saveFailedMessage;
};

class CNodeLibManager : public CObject
{
public:
    explicit CNodeLibManager(const TNodeLibKind& kind);
    ~CNodeLibManager() override;
    CNodeLibManager(const CNodeLibManager&) = delete;
    CNodeLibManager& operator=(const CNodeLibManager&) = delete;

    const TNodeLibKind& GetKind() const { return m_kind; }
    int32_t GetLibraryCount() const { return static_cast<int32_t>(m_libraries.size()); }

    // Paths are compared exactly (case-sensitive) everywhere.
    bool IsPathOpenElsewhere(const QString& path, const CLibTreeNode* except) const;
    // Deletes the first open library with exactly that path; nothing when none has it.
    void CloseLibrary(const QString& path);
    // The file dialog on the library (save-as; a path another open library has is refused with
    // the path-open message and the dialog comes again), then the save. True when it was saved;
    // false for a library that is not open or read-only, Cancel, or a failed save (reported with
    // the failed-save message, the path and the reason; the library stays as it was).
    bool SaveLibraryAs(const QString& path);
    // An untitled library goes to SaveLibraryAs, another is written to its own path.
    bool SaveLibrary(const QString& path);
    // Asks to save a modified library (Yes, No, Cancel), then closes it. False, the library kept,
    // on Cancel and when the chosen save failed or its file dialog was cancelled; true, nothing
    // done, for a library that is not open or is read-only.
    bool QueryCloseLibrary(const QString& path);
    // Before a case closes or the program ends: the profile's list is rebuilt from the open
    // libraries, last to first, read-only ones skipped; a modified one is asked about (Yes saves
    // and lists it, No leaves it out). False at once, the list as far as it was built, on Cancel
    // or when a chosen save did not happen. Nothing closes.
    bool SaveAllOnExit();
    // At start-up: the profile's paths from the last to the first (so they reopen in their former
    // order), empty and already open ones skipped; a file that can't be read is reported with the
    // open-failed message and the others still open.
    void ReloadLibraries();

protected:
    // A new empty library of the kind, named and pathed with the text (untitled, modified).
    virtual std::unique_ptr<CLibTreeNode> CreateLibrary(const QString& path) const = 0;

    CLibTreeNode* GetLibraryNode(int32_t index) const;
    CLibTreeNode* FindLibraryNode(const QString& path) const;
    // Null when a library with that path is open; else the new library, appended.
    CLibTreeNode* NewLibraryNode(const QString& path);
    // The file dialog for an existing file (a path already open is refused with the path-open
    // message and the dialog comes again); the library read from it, last in the list, or null on
    // Cancel or a file that can't be read (then nothing stays open).
    CLibTreeNode* OpenLibraryNode();
    // The built-in library, first in the list (made by the kind's constructor).
    CLibTreeNode* AddStandardLibrary(std::unique_ptr<CLibTreeNode> library);

private:
    // The library at that path when it is open and writable, else null.
    CLibTreeNode* FindWritable(const QString& path) const;
    // The question before unsaved changes may be lost: IDYES, IDNO or IDCANCEL.
    int AskToSave(const CLibTreeNode& library) const;
    // Yes to that question: SaveLibrary; the library's path afterwards in *path.
    bool SaveAnswered(CLibTreeNode& library, QString* path);
    bool PromptFileName(bool open, QString& path) const;
    // The file dialog until it gives a path no open library other than except has (each such
    // path is refused with the path-open message); false on Cancel.
    bool PromptFreePath(bool open, QString& path, const CLibTreeNode* except) const;
    // Writes the library (to path, else its own); a failure is reported with the path and reason.
    bool SaveReported(CLibTreeNode& library, const QString* path);
    TStringArray& GetPathList() const;

    const TNodeLibKind m_kind;
    std::vector<std::unique_ptr<CLibTreeNode>> m_libraries;
};

// The typed face of the manager for one kind's library class.
template <class Library>
class TNodeLibManager : public CNodeLibManager
{
public:
    explicit TNodeLibManager(const TNodeLibKind& kind) : CNodeLibManager(kind) {}

    Library* GetLibrary(int32_t index) const { return static_cast<Library*>(GetLibraryNode(index)); }
    // The first open library whose path equals the text exactly; null for none.
    Library* FindLibrary(const QString& path) const { return static_cast<Library*>(FindLibraryNode(path)); }
    Library* NewLibrary(const QString& path) { return static_cast<Library*>(NewLibraryNode(path)); }
    Library* OpenLibrary() { return static_cast<Library*>(OpenLibraryNode()); }

protected:
    std::unique_ptr<CLibTreeNode> CreateLibrary(const QString& path) const override
    {
        auto library = std::make_unique<Library>();
        library->SetName(path);
        return library;
    }
};
