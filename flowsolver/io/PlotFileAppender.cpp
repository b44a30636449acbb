/*
 * Grows a plot file in place, without rewriting the frames already kept. Begin writes a whole file
 * through WritePlotFile, or Resume takes up an existing one; either fixes where the frame count
 * stands and how long a frame is, and Append works out each later frame's offset from those two
 * numbers. m_frames counts only kept frames, so the count on disk is one higher while the last
 * frame is provisional.
 */
#include "flowsolver/io/PlotFileAppender.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flowsolver {

namespace {

TPlotField LayoutOf(const TPlotField& field)
{
    TPlotField layout;
    layout.lines = field.lines;
    layout.physics = field.physics;
    layout.objects = field.objects;
    layout.cellKinds = field.cellKinds;
    layout.quantities = field.quantities;
    return layout;
}

bool ReadAt(int descriptor, void* to, size_t size, uint64_t at)
{
    return ::pread(descriptor, to, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
}

bool WriteAt(int descriptor, const char* from, size_t size, uint64_t at)
{
    // pwrite may take fewer bytes than asked or be interrupted, so the loop goes on from the first
    // byte not yet written.
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, from, size, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        from += written;
        size -= static_cast<size_t>(written);
        at += static_cast<uint64_t>(written);
    }
    return true;
}

// Gives 0 when fstat fails, which the size checks in Resume and Append then refuse as too short.
uint64_t FileSize(int descriptor)
{
    struct stat status{};
    return ::fstat(descriptor, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

// Closes the descriptor whatever way the function that opened it returns.
struct TDescriptor
{
    int value;
    ~TDescriptor()
    {
        if (value >= 0)
            ::close(value);
    }
};

} // namespace

bool CPlotFileAppender::Begin(const std::string& path, const TPlotField& field, bool provisional, std::string& error)
{
    // Encoded here for its length alone, which is the offset of the frame count. The members
    // change only after both calls succeed, so a failed Begin leaves the earlier state in use.
    std::string layout;
    if (!EncodePlotLayout(field, layout, error) || !WritePlotFile(path, field, error))
        return false;
    // Three frames with the last one provisional give kept = 2, so the next Append writes over the
    // third.
    const size_t kept = field.frames.size() - (provisional ? 1 : 0);
    m_path = path;
    m_layout = LayoutOf(field);
    m_countAt = layout.size();
    m_frameBytes = PlotFrameBytes(field);
    m_frames = static_cast<int32_t>(kept);
    m_lastIteration = kept > 0 ? field.frames[kept - 1].iteration : -1;
    m_provisional = provisional;
    return true;
}

bool CPlotFileAppender::Resume(const std::string& path, const TPlotField& layout, double time)
{
    std::string expected, error;
    if (!EncodePlotLayout(layout, expected, error))
        return false;
    const TDescriptor file{::open(path.c_str(), O_RDWR | O_CLOEXEC)};
    if (file.value < 0)
        return false;
    const uint64_t frameBytes = PlotFrameBytes(layout), size = FileSize(file.value);
    std::string found(expected.size(), '\0');
    int32_t count = 0;
    // The bytes before the count must match exactly: the frame offsets rest on their length, and a
    // frame carries no names or sizes of its own.
    if (size < expected.size() + 4 || !ReadAt(file.value, found.data(), found.size(), 0) || found != expected ||
        !ReadAt(file.value, &count, 4, expected.size()) || count < 1 || count > kMaxPlotFrames)
        return false;
    const uint64_t framesAt = expected.size() + 4;
    // Up to one frame's bytes may follow the counted frames, as an interrupted Append can leave
    // them. With count = 3, between three and four frames' bytes must follow the count.
    if (size < framesAt + static_cast<uint64_t>(count) * frameBytes ||
        size > framesAt + static_cast<uint64_t>(count + 1) * frameBytes)
        return false;
    int32_t kept = 0, lastIteration = -1;
    // The tolerance is relative above 1 s and absolute below it: a time of 600 s admits frames up
    // to 600.0000006 s.
    const double latest = time + 1e-9 * std::max(1.0, std::abs(time));
    for (int32_t f = 0; f < count; ++f) {
        int32_t iteration = 0;
        double frameTime = 0.0;
        const uint64_t at = framesAt + static_cast<uint64_t>(f) * frameBytes;
        // The negated comparison also stops at a NaN time. The first frame that fails ends the
        // search, so the kept frames are an unbroken run from the start.
        if (!ReadAt(file.value, &iteration, 4, at) || !ReadAt(file.value, &frameTime, 8, at + 4) || !(frameTime <= latest))
            break;
        kept = f + 1;
        lastIteration = iteration;
    }
    if (kept == 0)
        return false;
    // Set before the other members because WriteCount writes at this offset.
    m_countAt = expected.size();
    // Counted down first, then cut: a reader meanwhile finds the kept frames and bytes it passes over.
    if (!WriteCount(file.value, kept, error) ||
        ::ftruncate(file.value, static_cast<off_t>(framesAt + static_cast<uint64_t>(kept) * frameBytes)) != 0 ||
        ::fdatasync(file.value) != 0)
        return false;
    m_path = path;
    m_layout = LayoutOf(layout);
    m_frameBytes = frameBytes;
    m_frames = kept;
    m_lastIteration = lastIteration;
    m_provisional = false;
    return true;
}

bool CPlotFileAppender::Append(const TPlotFrame& frame, bool provisional, std::string& error)
{
    if (!Begun()) {
        error = "no plot file was begun";
        return false;
    }
    if (m_frames == 0) {
        // Only a provisional frame so far: the file is begun again with this one.
        TPlotField whole = m_layout;
        whole.frames.push_back(frame);
        return Begin(m_path, whole, provisional, error);
    }
    if (m_frames >= kMaxPlotFrames) {
        error = "it holds " + std::to_string(kMaxPlotFrames) + " frames, as many as a plot file takes";
        return false;
    }
    std::string bytes;
    if (!EncodePlotFrame(m_layout, frame, static_cast<size_t>(m_frames), bytes, error))
        return false;
    const TDescriptor file{::open(m_path.c_str(), O_RDWR | O_CLOEXEC)};
    if (file.value < 0) {
        error = "cannot open " + m_path + ": " + std::strerror(errno);
        return false;
    }
    // A file that is not the one this run wrote (replaced or cut meanwhile) is left alone.
    const uint64_t at = m_countAt + 4 + static_cast<uint64_t>(m_frames) * m_frameBytes;
    int32_t count = 0;
    // With m_countAt = 1000, m_frameBytes = 16012 and m_frames = 3, at is 1004 + 48036 = 49040.
    // The count on disk must then be 3, or 4 while a provisional frame stands there.
    if (FileSize(file.value) < at || !ReadAt(file.value, &count, 4, m_countAt) ||
        count != m_frames + (m_provisional ? 1 : 0)) {
        error = m_path + " is no longer the plot file this run wrote";
        return false;
    }
    // The provisional frame's bytes are about to be overwritten, so it leaves the count first;
    // otherwise a reader could take a half-written frame as a counted one.
    if (m_provisional && !WriteCount(file.value, m_frames, error))
        return false;
    if (!WriteAt(file.value, bytes.data(), bytes.size(), at) || ::fdatasync(file.value) != 0) {
        error = "cannot write " + m_path + ": " + std::strerror(errno);
        return false;
    }
    if (!WriteCount(file.value, m_frames + 1, error))
        return false;
    m_provisional = provisional;
    // A provisional frame leaves m_frames as it was, so the next Append computes the same offset
    // and replaces it.
    if (!provisional) {
        ++m_frames;
        m_lastIteration = frame.iteration;
    }
    return true;
}

bool CPlotFileAppender::WriteCount(int descriptor, int32_t count, std::string& error) const
{
    char bytes[4];
    std::memcpy(bytes, &count, 4);
    // The sync puts the count on disk before the caller goes on to cut the file or overwrite a
    // frame.
    if (WriteAt(descriptor, bytes, 4, m_countAt) && ::fdatasync(descriptor) == 0)
        return true;
    error = "cannot write " + m_path + ": " + std::strerror(errno);
    return false;
}

} // namespace flowsolver
