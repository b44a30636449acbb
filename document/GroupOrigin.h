// Moving a group's origin without moving what it holds (Reset Origin, Align's origin step).
#pragma once

class CGroupObj;

// The group's origin moves to the lower corner of its box; its children, and the user lines of
// its grid zone, stay where they were. False when the box is empty or the origin is there already.
bool MoveGroupOriginToBoxCorner(CGroupObj& group);
