// The trailing block that keeps the text of node notes, whose own archive form is empty. It is
// written when a project file, undo snapshot, clipboard block or library file closes, and never in
// the solver's archives. Readers that don't know it fail at its first tag and stop there.
#pragma once

#include <cstdint>

class CArchive;

namespace fx {

// WORD 0x7FFF, DWORD 0xFFFFFFFF: an object reference that no archive can resolve.
inline constexpr uint16_t kNotesBlockTag = 0x7FFF;
inline constexpr uint32_t kNotesBlockMark = 0xFFFFFFFFu;
inline constexpr uint32_t kNotesBlockMagic = 0x45544F4E; // "NOTE"
inline constexpr uint32_t kNotesBlockVersion = 1;

// After the tag and mark: magic, version, a signed 32-bit count, then per notes object its
// archive index (DWORD) and its text. Writes nothing when no notes object written in this
// archive has a text.
void WriteNodeNotesBlock(CArchive& ar);

// At the position where the block may stand: false, consuming nothing, when the next bytes are
// not its tag and mark; otherwise reads it and gives each notes object read before its text.
// A damaged block throws the archive's exceptions: generic for a wrong magic or a negative count,
// bad schema for a newer version, bad index for an index that names no notes object, end of file
// when it ends early.
bool ReadNodeNotesBlock(CArchive& ar);

} // namespace fx
