// The status line's three text panes for an object: its Min and Max corners in the current
// container's frame, in the user's length unit, and its path. The plan views show the object
// under the pointer, the objects manager the one just picked.
#pragma once

class CFernixDoc;
class CNodeObj;

// interest gives the corners, under the path (shown below interest); null clears the panes.
void ShowNodeInStatusLine(CFernixDoc& doc, CNodeObj* interest, CNodeObj* under);
