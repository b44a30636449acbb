// The scope of an undoable edit of the document: change level, modified flag and one batched
// broadcast of its hints, closed on every return path and on an exception. (The update batch
// scope, CDocUpdateBatch, is the facade's.)
#pragma once

#include "model/services/DocFacade.h"

#include <QtCore/QByteArray>

#include <cstdint>

class CFernixDoc;
class CObjLib;

// Whether the scope can put the model back as it found it (Rollback): it then takes a snapshot
// of its own when it opens, whether undo is on or not.
enum class EEditRollback { kNone, kSnapshot };

// One undoable edit. Hints given to Notify are broadcast once, in one batch, when the edit
// commits; an edit left without Commit() closes its change with FALSE and sends nothing. An edit
// of the current object where that lies in the open object library goes on the library's history
// and modified flag instead of the document's; an edit of both trees is always the document's.
class CDocEditScope
{
public:
    // A create command with the current object in the open object library opens the library's
    // change and the document's: the new object's tree decides at the commit which keeps a step.
    static constexpr int32_t kLibraryAndDocument = -1;

    // bothTrees non-zero when the edit may touch both trees (Paste, drag and drop).
    explicit CDocEditScope(CFernixDoc& doc, int32_t bothTrees = 0, EEditRollback rollback = EEditRollback::kNone);
    ~CDocEditScope();
    CDocEditScope(const CDocEditScope&) = delete;
    CDocEditScope& operator=(const CDocEditScope&) = delete;

    void Notify(uint32_t hintLow) { m_hints |= hintLow; }
    // Sets the modified flag, broadcasts the hints (if any) in one batch and commits the change.
    void Commit();
    // The same, but the change keeps no undo step of its own: it follows a step just kept (a
    // Cancel's take-back after an Apply), and the next Undo stores the state it leaves first.
    void CommitWithoutStep();
    // Closes the change first and broadcasts the hints after it (create commands).
    void CommitBeforeNotify();
    // With both changes open: the library's change keeps the step and its modified flag is set
    // when intoLibrary, else the document's; the other closes without one.
    void CommitInto(bool intoLibrary);
    // Both changes are open.
    bool HoldsLibraryAndDocument() const { return m_library && m_withDocument; }
    // Puts the model back as it was when the scope opened, as Undo does (the objects are
    // replaced), and closes the change unstored. Only for a scope opened with kSnapshot; a
    // snapshot that cannot be read again throws and leaves the model as it is.
    void Rollback();
    // For a scope opened with kSnapshot: Commit (CommitWithoutStep unless keepStep) when the model
    // differs from the state the scope opened on; otherwise the change closes with no undo step and
    // no modified flag, as nothing changed. The hints go out either way: an edit may have put equal
    // objects in the place of others. Other scopes always commit.
    void CommitIfChanged(bool keepStep = true);
    bool IsOpen() const { return m_open; }

private:
    void Send();
    void Broadcast();
    void End(bool commit, bool keepStep = true);
    bool IsUnchanged();

    CFernixDoc& m_doc;
    CObjLib* m_library; // the open object library when the edit is one of its objects
    bool m_withDocument = false; // the document's change is open beside the library's
    uint32_t m_hints = 0;
    bool m_open = true;
    bool m_canRollback = false;
    bool m_rollbackFromChange = false; // the document's open change holds the rollback's snapshot
    QByteArray m_rollback;
};
