// A plot file that grows by one frame at a time, so a transient run holds one frame in memory and
// writes each frame once. The file is begun whole, as WritePlotFile writes it; each later frame's
// bytes go after the last frame and reach the disk before the frame count counts them, so the
// file is at every moment a whole field of the frames counted (and at most one frame's bytes
// after them, which the reader passes over). The bytes are those EncodePlotFile gives for all
// the frames at once.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <cstdint>
#include <string>

namespace flowsolver {

class CPlotFileAppender
{
public:
    // Writes the field (its frames the file's first) over whatever is at the path. A provisional
    // frame (the present fields, asked for between output times) is replaced by the next frame.
    bool Begin(const std::string& path, const TPlotField& field, bool provisional, std::string& error);
    // Takes up the file at the path when everything before its frame count is this field's (the
    // same grid, physics line, objects, cell kinds and quantities), keeping its leading frames of a
    // model time up to `time`; false, and nothing changed, when it is another field's, damaged or
    // holds no such frame.
    bool Resume(const std::string& path, const TPlotField& layout, double time);
    // One more frame, of the field's grid and quantities.
    bool Append(const TPlotFrame& frame, bool provisional, std::string& error);

    bool Begun() const { return !m_path.empty(); }
    // The frames kept, a provisional one not among them.
    int32_t Frames() const { return m_frames; }
    int32_t LastIteration() const { return m_lastIteration; }

private:
    bool WriteCount(int descriptor, int32_t count, std::string& error) const;

    std::string m_path;
    TPlotField m_layout;    // the field without its frames
    uint64_t m_countAt = 0; // where the frame count stands in the file
    uint64_t m_frameBytes = 0;
    int32_t m_frames = 0;
    int32_t m_lastIteration = -1;
    bool m_provisional = false;
};

} // namespace flowsolver
