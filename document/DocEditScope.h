// The scope of an undoable edit of the document: change level, modified flag and one batched
// broadcast of its hints, closed on every return path and on an exception. (The update batch
// scope, CDocUpdateBatch, is the facade's.)
#pragma once

#include "model/services/DocFacade.h"

#include <cstdint>

class CFernixDoc;
class CObjLib;

// One undoable edit. Hints given to Notify are broadcast once, in one batch, when the edit
// commits; an edit left without Commit() closes its change with FALSE and sends nothing. An edit
// of the current object where that lies in the open object library goes on the library's history
// and modified flag instead of the document's; an edit of both trees is always the document's.
class CDocEditScope
{
public:
    // bothTrees non-zero when the edit may touch both trees (Paste, drag and drop).
    explicit CDocEditScope(CFernixDoc& doc, int32_t bothTrees = 0);
    ~CDocEditScope();
    CDocEditScope(const CDocEditScope&) = delete;
    CDocEditScope& operator=(const CDocEditScope&) = delete;

    void Notify(uint32_t hintLow) { m_hints |= hintLow; }
    // Sets the modified flag, broadcasts the hints in one batch and commits the change.
    void Commit();
    bool IsOpen() const { return m_open; }

private:
    void End(bool commit);

    CFernixDoc& m_doc;
    CObjLib* m_library; // the open object library when the edit is one of its objects
    uint32_t m_hints = 0;
    bool m_open = true;
};
