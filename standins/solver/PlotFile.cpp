/*
 * Turns a plot field into the bytes of a plot file and back, and moves those bytes to and from
 * disk. The order is the mark, cell counts, grid lines, iteration, time, physics line, objects and
 * temperatures, and EncodePlotFile and DecodePlotFile must keep to the same one. Both use
 * CheckLines and CheckObject, so the grid and the objects meet the same rules on either side.
 * WritePlotFile encodes first and replaces the old file only once the new one is complete;
 * ReadPlotFile loads the whole file before decoding it.
 */
#include "PlotFile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace standin {

// Numbers are copied as they lie in memory, with no swapping of bytes, so another byte order would
// give another format.
static_assert(std::endian::native == std::endian::little, "the plot file is little-endian, as this host");

namespace {

constexpr char kMagic[8] = {'F', 'X', 'P', 'L', 'O', 'T', '0', '2'};
// The first form, without the physics line, which runs before it wrote.
constexpr char kFirstMagic[8] = {'F', 'X', 'P', 'L', 'O', 'T', '0', '1'};
// At 8 bytes a cell this allows 2 GiB of temperatures.
constexpr size_t kMaxCells = size_t{1} << 28;
constexpr int32_t kMaxObjects = 100000;
// Bounds the physics line as well as an object's name.
constexpr int32_t kMaxNameBytes = 4096;
const char* const kAxes[3] = {"x", "y", "z"};

// The template type sets how many bytes go out, which is why callers name int32_t for sizes and
// counts.
template <typename T>
void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Reads values one after another from a string it only refers to, so the string must outlive the
// reader. A read that does not fit answers false and leaves both the position and the output as
// they were.
class CByteReader
{
public:
    explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}
    template <typename T>
    bool Get(T& value)
    {
        // m_at never passes the end, so the subtraction cannot wrap, whereas adding a large count
        // to m_at could.
        if (m_bytes.size() - m_at < sizeof(T))
            return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool GetBytes(size_t count, std::string& out)
    {
        if (m_bytes.size() - m_at < count)
            return false;
        out.assign(m_bytes.data() + m_at, count);
        m_at += count;
        return true;
    }
    size_t Left() const { return m_bytes.size() - m_at; }
    size_t At() const { return m_at; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// Demands finite lines in strictly rising order, which gives every cell a width above zero. The
// message counts lines from 1.
bool CheckLines(const std::vector<double>& lines, int axis, std::string& error)
{
    if (lines.size() < 2) {
        error = std::string("no cell along ") + kAxes[axis];
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (!std::isfinite(lines[i]) || (i > 0 && lines[i] <= lines[i - 1])) {
            error = std::string("grid line ") + std::to_string(i + 1) + " along " + kAxes[axis] +
                    " is not above the one before it";
            return false;
        }
    return true;
}

// Object ranges are 0-based with the last cell included, so on 10 cells the largest last is 9. The
// field's grid lines must be in place, since its cell counts come from them.
bool CheckObject(const TPlotObject& object, const TPlotField& field, size_t index, std::string& error)
{
    for (int a = 0; a < 3; ++a)
        if (object.first[a] < 0 || object.last[a] < object.first[a] || object.last[a] >= field.Cells(a)) {
            error = "object " + std::to_string(index + 1) + " has cells outside the grid along " + kAxes[a];
            return false;
        }
    // HeatSource is taken as the highest kind; one added after it in the enumeration would be
    // refused until this test is changed.
    if (static_cast<uint8_t>(object.kind) > static_cast<uint8_t>(EPlotObjectKind::HeatSource)) {
        error = "object " + std::to_string(index + 1) + " is of unknown kind";
        return false;
    }
    if (object.name.size() > static_cast<size_t>(kMaxNameBytes)) {
        error = "object " + std::to_string(index + 1) + " has a name longer than 4096 bytes";
        return false;
    }
    return true;
}

} // namespace

// Every check comes before the first change to bytes, so a refused field leaves the caller's
// string alone.
bool EncodePlotFile(const TPlotField& field, std::string& bytes, std::string& error)
{
    for (int a = 0; a < 3; ++a)
        if (!CheckLines(field.lines[a], a, error))
            return false;
    if (field.CellCount() > kMaxCells || field.temperatures.size() != field.CellCount()) {
        error = "the temperatures do not match the grid's cells";
        return false;
    }
    if (field.physics.size() > static_cast<size_t>(kMaxNameBytes)) {
        error = "a physics line longer than 4096 bytes";
        return false;
    }
    if (field.objects.size() > static_cast<size_t>(kMaxObjects)) {
        error = "more than 100000 objects";
        return false;
    }
    for (size_t o = 0; o < field.objects.size(); ++o)
        if (!CheckObject(field.objects[o], field, o, error))
            return false;
    bytes.clear();
    // Only a first guess that spares most regrowth; the physics line and objects may go beyond it.
    bytes.reserve(64 + 8 * (field.lines[0].size() + field.lines[1].size() + field.lines[2].size() +
                            field.temperatures.size()));
    bytes.append(kMagic, sizeof kMagic);
    // Cell counts are stored, not line counts; the reader adds one for each axis.
    for (int a = 0; a < 3; ++a)
        Put<int32_t>(bytes, field.Cells(a));
    for (int a = 0; a < 3; ++a)
        for (double line : field.lines[a])
            Put(bytes, line);
    Put<int32_t>(bytes, field.iteration);
    Put(bytes, field.time);
    Put<int32_t>(bytes, static_cast<int32_t>(field.physics.size()));
    bytes += field.physics;
    Put<int32_t>(bytes, static_cast<int32_t>(field.objects.size()));
    // A record is packed without padding: 24 bytes of ranges, 1 of kind, 4 of name length, then
    // the name, so a name of three bytes makes 32.
    for (const TPlotObject& object : field.objects) {
        for (int a = 0; a < 3; ++a) {
            Put<int32_t>(bytes, object.first[a]);
            Put<int32_t>(bytes, object.last[a]);
        }
        Put<uint8_t>(bytes, static_cast<uint8_t>(object.kind));
        Put<int32_t>(bytes, static_cast<int32_t>(object.name.size()));
        bytes += object.name;
    }
    const size_t at = bytes.size();
    bytes.resize(at + 8 * field.temperatures.size());
    std::memcpy(bytes.data() + at, field.temperatures.data(), 8 * field.temperatures.size());
    return true;
}

bool WritePlotFile(const std::string& path, const TPlotField& field, std::string& error)
{
    std::string bytes;
    if (!EncodePlotFile(field, bytes, error))
        return false;
    // Lies beside the target, and so normally on the same file system, which rename needs. Whoever
    // opens the path finds the old file or the whole new one, never half of one.
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // The fsync asks for the data to be on the disk before the rename makes it the current file.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                         ::fsync(fileno(out)) == 0;
    // Kept now because fclose may overwrite errno.
    const int writeError = errno;
    // fclose stands first so that it runs even after a failed write. If the write succeeded, the
    // error is the one fclose has just set.
    if (std::fclose(out) != 0 || !written) {
        error = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeError);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool DecodePlotFile(const std::string& bytes, TPlotField& field, std::string& error)
{
    // The caller's field is emptied at the start and again by fail, so a refused file never leaves
    // a partly filled one.
    field = TPlotField();
    auto fail = [&](const std::string& what) {
        field = TPlotField();
        error = what;
        return false;
    };
    CByteReader in(bytes);
    std::string magic;
    if (!in.GetBytes(sizeof kMagic, magic))
        return fail("not a plot file of the stand-in solver (no FXPLOT02 mark)");
    // The two forms differ in the physics line alone, so one flag is enough; a file of the first
    // form leaves the physics empty.
    const bool first = std::memcmp(magic.data(), kFirstMagic, sizeof kFirstMagic) == 0;
    if (!first && std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a plot file of the stand-in solver (no FXPLOT02 mark)");
    int32_t cells[3] = {0, 0, 0};
    for (int a = 0; a < 3; ++a)
        if (!in.Get(cells[a]))
            return fail("the file ends inside the cell counts");
    size_t total = 1;
    for (int a = 0; a < 3; ++a) {
        if (cells[a] < 1 || static_cast<size_t>(cells[a]) > kMaxCells)
            return fail(std::string("the cell count along ") + kAxes[a] + " is " + std::to_string(cells[a]));
        // Both factors are at most 2^28, so the product stays within 2^56 and cannot overflow 64
        // bits before it is tested.
        total *= static_cast<size_t>(cells[a]);
        if (total > kMaxCells)
            return fail("more than 2^28 cells");
    }
    // The counts are checked against what is left before anything that large is allocated.
    const size_t lineCount = static_cast<size_t>(cells[0]) + cells[1] + cells[2] + 3;
    // A grid of 2 x 3 x 4 cells has 12 lines and 24 cells, so at least 288 bytes must follow.
    if (in.Left() < 8 * (lineCount + total))
        return fail("the file is shorter than its " + std::to_string(total) + " cells need");
    for (int a = 0; a < 3; ++a) {
        field.lines[a].resize(static_cast<size_t>(cells[a]) + 1);
        // The results of Get need no test here, as the length check above covers the lines.
        for (double& line : field.lines[a])
            in.Get(line);
        if (!CheckLines(field.lines[a], a, error))
            return fail(error);
    }
    int32_t objects = 0;
    if (!in.Get(field.iteration) || !in.Get(field.time))
        return fail("the file ends before its object count");
    if (!first) {
        int32_t physicsBytes = 0;
        if (!in.Get(physicsBytes))
            return fail("the file ends before its physics line");
        if (physicsBytes < 0 || physicsBytes > kMaxNameBytes)
            return fail("the physics line is " + std::to_string(physicsBytes) + " bytes long");
        if (!in.GetBytes(static_cast<size_t>(physicsBytes), field.physics))
            return fail("the file ends inside its physics line");
    }
    if (!in.Get(objects))
        return fail("the file ends before its object count");
    if (objects < 0 || objects > kMaxObjects)
        return fail("the object count is " + std::to_string(objects));
    field.objects.reserve(static_cast<size_t>(objects));
    for (int32_t o = 0; o < objects; ++o) {
        TPlotObject object;
        uint8_t kind = 0;
        int32_t nameBytes = 0;
        bool read = true;
        // After the first failed read the chain reads no further, so one test afterwards is enough
        // for the whole record.
        for (int a = 0; a < 3; ++a)
            read = read && in.Get(object.first[a]) && in.Get(object.last[a]);
        read = read && in.Get(kind) && in.Get(nameBytes);
        if (!read)
            return fail("the file ends inside object " + std::to_string(o + 1));
        if (nameBytes < 0 || nameBytes > kMaxNameBytes)
            return fail("object " + std::to_string(o + 1) + " has a name of " + std::to_string(nameBytes) + " bytes");
        if (!in.GetBytes(static_cast<size_t>(nameBytes), object.name))
            return fail("the file ends inside the name of object " + std::to_string(o + 1));
        object.kind = static_cast<EPlotObjectKind>(kind);
        // The kind was cast from an unchecked byte, so this must come before the object is stored.
        if (!CheckObject(object, field, static_cast<size_t>(o), error))
            return fail(error);
        field.objects.push_back(std::move(object));
    }
    // The temperatures must fill the rest of the file exactly; this catches a wrong length earlier
    // on as well as bytes added at the end.
    if (in.Left() != 8 * total)
        return fail(in.Left() < 8 * total ? "the file ends inside the temperatures"
                                          : "the file goes on after its temperatures");
    field.temperatures.resize(total);
    // Copies exactly the bytes the test above has counted, which is why that test must stay before
    // it.
    std::memcpy(field.temperatures.data(), bytes.data() + in.At(), 8 * total);
    for (size_t c = 0; c < total; ++c)
        if (!std::isfinite(field.temperatures[c]))
            return fail("cell " + std::to_string(c + 1) + " has no finite temperature");
    return true;
}

// Puts the path in front of whatever DecodePlotFile reports. An empty file yields no bytes and is
// refused there for want of the mark.
bool ReadPlotFile(const std::string& path, TPlotField& field, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        field = TPlotField();
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!DecodePlotFile(bytes.str(), field, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace standin
