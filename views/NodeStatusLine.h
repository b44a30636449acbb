// The status line's three text panes for the model: an object's Min and Max corners in the
// current container's frame, in the user's length unit, and its path (the plan views show the
// object under the pointer, the objects manager the one just picked), or the main grid's cell
// counts in grid mode. The main window keeps a CStatusLineSubject that writes them again after
// each change of the model, so they never show an object that went or a size it no longer has.
#pragma once

#include <cstdint>
#include <functional>

class CFernixDoc;
class CNodeObj;

// interest gives the corners, under the path (shown below interest); null clears the panes.
void ShowNodeInStatusLine(CFernixDoc& doc, CNodeObj* interest, CNodeObj* under);
// Pane 0: the main grid's cell counts; panes 1 (for the cell under the pointer) and 2 are emptied.
void ShowCellCountsInStatusLine(CFernixDoc& doc);

// What the panes show about the model, kept by the main window (one at a time): after a change
// of the model it writes them again as the model now is, and forgets them when what they showed
// is gone; a covered pane that anything else writes makes it forget too.
class CStatusLineSubject
{
public:
    // Writes the panes again; false when there is nothing left to show (the panes are empty).
    using TRewrite = std::function<bool()>;

    // The one the helpers above tell, until it goes.
    CStatusLineSubject();
    ~CStatusLineSubject();
    CStatusLineSubject(const CStatusLineSubject&) = delete;
    CStatusLineSubject& operator=(const CStatusLineSubject&) = delete;

    // The panes first to last were just written from the model; rewrite writes them again.
    void Follow(int firstPane, int lastPane, TRewrite rewrite);
    // A pane was written: one of the covered panes, by anything but the rewrite, ends the follow.
    void OnPaneWritten(int pane);
    // The document's hints: a change of its model, settings, mode or grid writes the panes again.
    void OnDocUpdate(uint32_t hints);

private:
    TRewrite m_rewrite;
    int m_firstPane = 0;
    int m_lastPane = -1;
    bool m_rewriting = false;
};
