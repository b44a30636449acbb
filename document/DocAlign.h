// Align and equispace: the selected objects line up with the selection anchor, or spread evenly,
// along the screen directions of the active plan view, in one undoable change.
#pragma once

#include "foundation/Arrays.h"

#include <cstdint>

class CFernixDoc;
class CNodeObj;
class IDocActiveView;

namespace fx {

// Kinds: 0 left, 1 right, 2 top, 3 bottom, 4 horizontal centres, 5 vertical centres, 6 equispace
// horizontally, 7 vertically.
int32_t AlignKindOfCommand(uint32_t id);
// Whether the align (or, for 32989 and 32990, equispace) command may run.
bool CanAlign(const CFernixDoc& doc, uint32_t id);
// Commands 32983-32990: who takes part (message 1441 when too few), then AlignObjects.
void OnAlignCommand(CFernixDoc& doc, uint32_t id);
// The move itself in the document's current container: group origins first go to their boxes'
// lower corners (inside the change, so Undo takes them back too); objects on a room side do not
// move along its normal (message 1442). 0x1400 when something moved.
void AlignObjects(CFernixDoc& doc, const IDocActiveView& view, int32_t kind, CNodeObj* reference,
                  const TGrowArray<CNodeObj*>& objects);

} // namespace fx
