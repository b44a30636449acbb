// CObjLib, an object library file (".hdb"): the library header, then the root container of the
// library's objects. Objects of the open library are edited inside the document, with an undo
// history of their own.
#pragma once

#include "document/FernixLib.h"
#include "document/UndoStore.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class CContainerObj;
class CDocFacade;

class CObjLib : public CFernixLib
{
    FX_DECLARE_DYNAMIC(CObjLib)

public:
    // Files before this version get fresh node ids when they are read.
    static constexpr uint32_t kFirstVersionWithNodeIds = 0x07000000;
    // Notified on the active document after Undo or Redo of a library edit.
    static constexpr uint32_t kHintUndoRestored = 0x240;

    // Opens the undo files in the application's private temporary folder; without them the
    // library has no undo.
    CObjLib();
    ~CObjLib() override;

    // Stores the root named with empty brackets; afterwards the root's name shows the archive's file.
    void Serialize(CArchive& ar) override;
    bool NewLibrary() override;
    bool Load(const QString& path) override;
    bool Save(const QString& path) override;
    void DeleteContents() override;
    void CreateContents() override;

    CContainerObj* GetRoot() const { return m_root.Get(); }

    // ---- Undo ---------------------------------------------------------------------------------
    // One level of an undoable change of library objects; the outermost level takes the snapshot
    // and, with commit, keeps it as an undo step. Nothing happens while the library undo depth is 0.
    void BeginChange();
    void EndChange(bool commit);
    // Closes a level without an undo step; at the outermost level the state it leaves is the
    // one the next Undo stores first.
    void EndChangeWithoutStep();
    // The library's state as a snapshot, and putting one back as Undo does (a rolled-back edit).
    QByteArray TakeSnapshot();
    void RestoreSnapshotBytes(const QByteArray& bytes);
    // With probe, only whether the step is possible.
    bool Undo(bool probe);
    bool Redo(bool probe);

    void WriteSnapshot(CArchive& ar);
    void RestoreSnapshot(CArchive& ar);

    const CUndoStore& GetUndoStore() const { return m_undo; }
    int32_t GetChangeDepth() const { return m_depth; }

private:
    void OpenUndoFiles();
    void CloseUndoFiles();
    void RestoreStep();
    static int32_t UndoLimit();

    fx::RefPtr<CContainerObj> m_root;
    CUndoStore m_undo;
    int32_t m_depth = 0;   // nesting of open changes
    QByteArray m_snapshot; // the "before" image of the open change
};

// "Library Objects - [text]".
QString LibraryRootName(const QString& text);

// The object library that the application holds open, or null.
CObjLib* GetOpenObjLib();

// The active document's current node, current container and remembered container as paths below
// the library root with their tree kinds, and back.
void WriteLibraryEditState(CArchive& ar, const CContainerObj* root);
void ReadLibraryEditState(CArchive& ar, CContainerObj* root);

// The stored form of the edit state, and putting it into effect, for readers that must read
// everything before they change anything.
struct TLibraryEditState
{
    QString paths[3]; // current node, current container, remembered container
    int32_t kinds[3] = {};
};
TLibraryEditState ReadLibraryEditStateRecord(CArchive& ar);
void ApplyLibraryEditState(const TLibraryEditState& state, CContainerObj* root);
