// Meshing a shape and writing it as one STL file, shared by the STEP and board entries.
#pragma once

#include <string>

class Message_ProgressRange;
class TopoDS_Shape;

// Meshes the shape finely enough for its size (a chord error of a thousandth of its box's
// diagonal) and writes it to path over a deleted old file, so a failed write leaves no stale
// solid behind. False when cancelled through range, when nothing meshed or the file fails.
// Without a name the file is binary; with one it is ASCII and its "solid" line carries the name.
bool WriteMeshedStl(const TopoDS_Shape& shape, const char* path, const Message_ProgressRange& range,
                    const std::string& name = {});
