/*
 * Turns a plot field into the bytes of a plot file and back. Encoding checks the field, lays down
 * the grid, objects, cell kinds and quantities, then appends the frames; WritePlotFile puts the
 * result on disk through a temporary file. Decoding tells the form by the eight-byte mark, reads
 * the parts in the order they were written, and brings the two earlier forms to the same field.
 * Both directions share the same limits and checks, so a field that is accepted for writing is not
 * refused on reading. Functions that fail return false with a sentence in error.
 */
#include "flowsolver/io/PlotFile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace flowsolver {

// Numbers are copied between memory and file as they lie, with no swapping of bytes, so a build
// for a big-endian host has to stop here.
static_assert(std::endian::native == std::endian::little, "the plot file is little-endian, as this host");

namespace {

// Exactly eight characters with no closing zero, so the marks must be used with their length and
// not as C strings.
constexpr char kMagic[8] = {'F', 'X', 'P', 'L', 'O', 'T', '0', '3'};
// The earlier forms: temperatures alone, with (02) and without (01) the physics line.
constexpr char kSecondMagic[8] = {'F', 'X', 'P', 'L', 'O', 'T', '0', '2'};
constexpr char kFirstMagic[8] = {'F', 'X', 'P', 'L', 'O', 'T', '0', '1'};
// The limits hold for writing and reading alike. On reading they bound what a damaged count can
// ask for: 2^28 cells are already 2 GiB for one quantity.
constexpr size_t kMaxCells = size_t{1} << 28;
constexpr int32_t kMaxObjects = 100000;
constexpr int32_t kMaxNameBytes = 4096;
constexpr int32_t kMaxQuantities = 64;
constexpr int32_t kMaxQuantityNameBytes = 64;
const char* const kAxes[3] = {"x", "y", "z"};
// The lookups return this by reference when there is nothing to return, so a caller gets an empty
// vector that outlives the call instead of a null to test.
const std::vector<double> kNoValues;

// The width in the file is the size of T, so integers are put with the type spelled out: a bare
// size_t would take 8 bytes where the reader expects 4.
template <typename T>
void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Writes the length and then the characters, with no closing zero. The cast relies on the caller
// having held the text to its limit first.
void PutText(std::string& out, const std::string& text)
{
    Put<int32_t>(out, static_cast<int32_t>(text.size()));
    out += text;
}

// A cursor over bytes it does not own; the string must outlive it. Each read either takes its full
// size and moves on, or returns false with the position and the output as they were, so m_at does
// not pass the end.
class CByteReader
{
public:
    explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}
    template <typename T>
    bool Get(T& value)
    {
        // Compares with what is left instead of adding to m_at: the difference cannot wrap while
        // m_at is within the bytes, but a sum with a huge count could.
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
    // count doubles into out, which is resized; false when fewer are left.
    bool GetDoubles(size_t count, std::vector<double>& out)
    {
        // Dividing what is left avoids the overflow that 8 * count could have: 20 bytes hold 2
        // doubles, so a count of 3 fails. The test comes before the resize, so a false count
        // allocates nothing.
        if ((m_bytes.size() - m_at) / 8 < count)
            return false;
        out.resize(count);
        std::memcpy(out.data(), m_bytes.data() + m_at, 8 * count);
        m_at += 8 * count;
        return true;
    }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

bool CheckLines(const std::vector<double>& lines, int axis, std::string& error)
{
    // A row of n cells has n + 1 lines, so fewer than two lines bound no cell.
    if (lines.size() < 2) {
        error = std::string("no cell along ") + kAxes[axis];
        return false;
    }
    // Lines must be finite and rise strictly; lines at 0, 1, 1 are refused at the third, as a cell
    // between equal lines has no width. The finite test is needed because comparisons with NaN are
    // false and would let it pass.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!std::isfinite(lines[i]) || (i > 0 && lines[i] <= lines[i - 1])) {
            error = std::string("grid line ") + std::to_string(i + 1) + " along " + kAxes[axis] +
                    " is not above the one before it";
            return false;
        }
    return true;
}

bool CheckObject(const TPlotObject& object, const TPlotField& field, size_t index, std::string& error)
{
    // First and last are 0-based and both included, so last may be at most Cells - 1. The counts
    // come from the field's grid lines, which the decoder must therefore have read before its
    // objects.
    for (int a = 0; a < 3; ++a)
        if (object.first[a] < 0 || object.last[a] < object.first[a] || object.last[a] >= field.Cells(a)) {
            error = "object " + std::to_string(index + 1) + " has cells outside the grid along " + kAxes[a];
            return false;
        }
    // The decoder turns a raw byte into the enum before calling this, so a value outside the known
    // kinds can arrive here.
    if (static_cast<uint8_t>(object.kind) > kLastPlotObjectKind) {
        error = "object " + std::to_string(index + 1) + " is of unknown kind";
        return false;
    }
    if (object.name.size() > static_cast<size_t>(kMaxNameBytes)) {
        error = "object " + std::to_string(index + 1) + " has a name longer than 4096 bytes";
        return false;
    }
    return true;
}

bool CheckQuantity(const TPlotQuantity& quantity, size_t index, std::string& error)
{
    // A quantity must have a name, as it is looked up by it; its unit may be empty.
    if (quantity.name.empty() || quantity.name.size() > static_cast<size_t>(kMaxQuantityNameBytes)) {
        error = "quantity " + std::to_string(index + 1) + " has a name of " + std::to_string(quantity.name.size()) +
                " bytes";
        return false;
    }
    if (quantity.unit.size() > static_cast<size_t>(kMaxQuantityNameBytes)) {
        error = "quantity " + std::to_string(index + 1) + " has a unit of " + std::to_string(quantity.unit.size()) +
                " bytes";
        return false;
    }
    return true;
}

// The first value that is not finite, as "cell c of <quantity>"; empty when all are.
std::string FirstNonFinite(const std::vector<double>& values, const std::string& quantity)
{
    // Stops at the first bad value and counts cells from 1 for the sentence. Callers take an empty
    // result as the sign that all values are finite.
    for (size_t c = 0; c < values.size(); ++c)
        if (!std::isfinite(values[c]))
            return "cell " + std::to_string(c + 1) + " has no finite " + quantity;
    return {};
}

// Solid cells of a file of an earlier form: those of its solid and held objects.
void CellKindsFromObjects(TPlotField& field)
{
    // Cells under no object stay fluid. Objects are applied in their order in the file, so where a
    // solid and a held solid overlap the later one decides. Their ranges have passed CheckObject,
    // which keeps Index within the array.
    field.cellKinds.assign(field.CellCount(), EPlotCellKind::Fluid);
    for (const TPlotObject& object : field.objects) {
        if (object.kind != EPlotObjectKind::Solid && object.kind != EPlotObjectKind::HeldSolid)
            continue;
        const EPlotCellKind kind =
            object.kind == EPlotObjectKind::HeldSolid ? EPlotCellKind::HeldSolid : EPlotCellKind::Solid;
        for (int k = object.first[2]; k <= object.last[2]; ++k)
            for (int j = object.first[1]; j <= object.last[1]; ++j)
                for (int i = object.first[0]; i <= object.last[0]; ++i)
                    field.cellKinds[field.Index(i, j, k)] = kind;
    }
}

} // namespace

int TPlotField::QuantityIndex(const std::string& name) const
{
    // The comparison is exact, and if two quantities share a name the first is found.
    for (size_t q = 0; q < quantities.size(); ++q)
        if (quantities[q].name == name)
            return static_cast<int>(q);
    return -1;
}

const std::vector<double>& TPlotField::Values(const std::string& name, size_t frame) const
{
    const int q = QuantityIndex(name);
    // The last test covers a frame that holds fewer arrays than the field lists quantities, which
    // can occur in a field still being filled.
    if (q < 0 || frame >= frames.size() || static_cast<size_t>(q) >= frames[frame].values.size())
        return kNoValues;
    return frames[frame].values[static_cast<size_t>(q)];
}

const std::vector<double>& TPlotField::Temperatures() const
{
    // The empty case is tested first because frames.size() - 1 would wrap round to a huge index.
    return frames.empty() ? kNoValues : Values(kQuantityTemperature, frames.size() - 1);
}

const TPlotFrame& TPlotField::LastFrame() const
{
    // A static, so that the reference returned for a field without frames stays valid after the
    // call. Otherwise the reference is to the last element and lasts only until the frames change.
    static const TPlotFrame kNoFrame;
    return frames.empty() ? kNoFrame : frames.back();
}

void TPlotField::SetTemperaturesOnly(int32_t iteration, double time, std::vector<double> temperatures)
{
    // Sized from the temperatures before they are moved into the frame below. The grid lines and
    // objects are left alone, so the caller has to give one value for each cell of the grid.
    cellKinds.assign(temperatures.size(), EPlotCellKind::Fluid);
    quantities = {{kQuantityTemperature, "K"}};
    frames.assign(1, TPlotFrame{iteration, time, {std::move(temperatures)}});
}

// Writes the part of the file ahead of the frame count. The checks all come before bytes is
// cleared, so a refused field leaves the caller's bytes as they were.
bool EncodePlotLayout(const TPlotField& field, std::string& bytes, std::string& error)
{
    // The lines come first, since the cell count and the object ranges checked after them are
    // derived from the lines.
    for (int a = 0; a < 3; ++a)
        if (!CheckLines(field.lines[a], a, error))
            return false;
    const size_t cells = field.CellCount();
    if (cells > kMaxCells) {
        error = "more than 2^28 cells";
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
    if (field.cellKinds.size() != cells) {
        error = "the cell kinds do not match the grid's cells";
        return false;
    }
    for (EPlotCellKind kind : field.cellKinds)
        if (static_cast<uint8_t>(kind) > static_cast<uint8_t>(EPlotCellKind::HeldSolid)) {
            error = "a cell of unknown kind";
            return false;
        }
    if (field.quantities.empty() || field.quantities.size() > static_cast<size_t>(kMaxQuantities)) {
        error = std::to_string(field.quantities.size()) + " quantities (1 to 64 are written)";
        return false;
    }
    for (size_t q = 0; q < field.quantities.size(); ++q)
        if (!CheckQuantity(field.quantities[q], q, error))
            return false;
    bytes.clear();
    // An estimate to save regrowth: one byte for each cell's kind, eight for each grid line and
    // 128 for the rest. Long names or many objects simply make the string grow.
    bytes.reserve(128 + cells + 8 * (field.lines[0].size() + field.lines[1].size() + field.lines[2].size()));
    bytes.append(kMagic, sizeof kMagic);
    for (int a = 0; a < 3; ++a)
        Put<int32_t>(bytes, field.Cells(a));
    for (int a = 0; a < 3; ++a)
        for (double line : field.lines[a])
            Put(bytes, line);
    PutText(bytes, field.physics);
    Put<int32_t>(bytes, static_cast<int32_t>(field.objects.size()));
    // An object takes six 4-byte indices, first and last in turn for each axis, then a kind byte
    // and its name: 24 + 1 + 4 + 4 = 33 bytes for one named "rack". ReadObjects must keep the same
    // order.
    for (const TPlotObject& object : field.objects) {
        for (int a = 0; a < 3; ++a) {
            Put<int32_t>(bytes, object.first[a]);
            Put<int32_t>(bytes, object.last[a]);
        }
        Put<uint8_t>(bytes, static_cast<uint8_t>(object.kind));
        PutText(bytes, object.name);
    }
    for (EPlotCellKind kind : field.cellKinds)
        Put<uint8_t>(bytes, static_cast<uint8_t>(kind));
    Put<int32_t>(bytes, static_cast<int32_t>(field.quantities.size()));
    for (const TPlotQuantity& quantity : field.quantities) {
        PutText(bytes, quantity.name);
        PutText(bytes, quantity.unit);
    }
    return true;
}

size_t PlotFrameBytes(const TPlotField& field)
{
    // The 12 bytes are the 4-byte iteration and the 8-byte time. For 1000 cells and 5 quantities a
    // frame takes 12 + 40000 = 40012 bytes. The decoder checks the frame count against this size,
    // so it must change together with EncodePlotFrame.
    return 12 + 8 * field.CellCount() * field.quantities.size();
}

// Appends to bytes without clearing it. The arrays are all checked before the first byte is added,
// so a refused frame leaves bytes unchanged. The index serves the sentences alone and is not
// written.
bool EncodePlotFrame(const TPlotField& field, const TPlotFrame& frame, size_t index, std::string& bytes,
                     std::string& error)
{
    const size_t cells = field.CellCount();
    if (frame.values.size() != field.quantities.size()) {
        error = "frame " + std::to_string(index + 1) + " does not hold every quantity";
        return false;
    }
    for (size_t q = 0; q < frame.values.size(); ++q) {
        if (frame.values[q].size() != cells) {
            error = "the " + field.quantities[q].name + " values of frame " + std::to_string(index + 1) +
                    " do not match the grid's cells";
            return false;
        }
        // The decoder refuses values that are not finite, so writing one would give a file that
        // cannot be read back.
        const std::string nonFinite = FirstNonFinite(frame.values[q], field.quantities[q].name);
        if (!nonFinite.empty()) {
            error = nonFinite + " in frame " + std::to_string(index + 1);
            return false;
        }
    }
    Put<int32_t>(bytes, frame.iteration);
    Put(bytes, frame.time);
    // The arrays follow in the order of the field's quantities, with no names or counts between
    // them: the order alone tells which is which.
    for (const std::vector<double>& values : frame.values) {
        const size_t at = bytes.size();
        bytes.resize(at + 8 * values.size());
        std::memcpy(bytes.data() + at, values.data(), 8 * values.size());
    }
    return true;
}

bool EncodePlotFile(const TPlotField& field, std::string& bytes, std::string& error)
{
    if (!EncodePlotLayout(field, bytes, error))
        return false;
    if (field.frames.empty() || field.frames.size() > static_cast<size_t>(kMaxPlotFrames)) {
        error = std::to_string(field.frames.size()) + " frames (1 to 100000 are written)";
        return false;
    }
    // The 4 bytes are the frame count; reserving the full size now keeps large files from being
    // copied again and again as frames are appended.
    bytes.reserve(bytes.size() + 4 + field.frames.size() * PlotFrameBytes(field));
    Put<int32_t>(bytes, static_cast<int32_t>(field.frames.size()));
    for (size_t f = 0; f < field.frames.size(); ++f)
        if (!EncodePlotFrame(field, field.frames[f], f, bytes, error)) {
            // Drops the layout and any frames already appended, so the caller is not left with a
            // file that is cut short.
            bytes.clear();
            return false;
        }
    return true;
}

bool WritePlotFile(const std::string& path, const TPlotField& field, std::string& error)
{
    std::string bytes;
    // The file is encoded in memory before anything is opened, so a field that is refused touches
    // nothing on disk.
    if (!EncodePlotFile(field, bytes, error))
        return false;
    // Beside the target, so that the rename stays within one file system, where it replaces the
    // old file in one step.
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // The order matters: fsync covers only what the system has been given, so the stream's own
    // buffer must be flushed first. Renaming before the data is on disk could leave a damaged file
    // under the final name after a crash.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                         ::fsync(fileno(out)) == 0;
    // Kept now because fclose may change errno. The sentence uses this one if the writing failed,
    // and errno itself if only the closing did.
    const int writeError = errno;
    // The close stands first in the condition so that it happens even when the writing failed.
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

namespace {

// Decodes one file, once. It holds references to the caller's bytes, field and error, so these
// must outlive it, and its methods must run in the order of the file, each starting where the one
// before stopped.
class CPlotDecoder
{
public:
    CPlotDecoder(const std::string& bytes, TPlotField& field, std::string& error)
        : m_in(bytes), m_field(field), m_error(error)
    {
    }

    bool Decode()
    {
        std::string magic;
        if (!m_in.GetBytes(sizeof kMagic, magic))
            return Fail("not a plot file of the solver (no FXPLOT03 mark)");
        // The marks are compared with their length given, since they have no closing zero.
        const int form = magic == std::string(kMagic, 8)         ? 3
                         : magic == std::string(kSecondMagic, 8) ? 2
                         : magic == std::string(kFirstMagic, 8)  ? 1
                                                                 : 0;
        if (form == 0)
            return Fail("not a plot file of the solver (no FXPLOT03 mark)");
        // The grid follows the mark in the same way in all three forms; what comes after it
        // differs.
        if (!ReadGrid())
            return false;
        return form == 3 ? ReadCurrentForm() : ReadEarlierForm(form);
    }

private:
    bool Fail(const std::string& what)
    {
        // Emptying the field keeps a caller from using what was read before the failure. The
        // sentence may be m_error itself, as after CheckLines; assigning a string to itself leaves
        // it as it is.
        m_field = TPlotField();
        m_error = what;
        return false;
    }

    bool ReadGrid()
    {
        int32_t cells[3] = {0, 0, 0};
        for (int a = 0; a < 3; ++a)
            if (!m_in.Get(cells[a]))
                return Fail("the file ends inside the cell counts");
        size_t total = 1;
        for (int a = 0; a < 3; ++a) {
            if (cells[a] < 1 || static_cast<size_t>(cells[a]) > kMaxCells)
                return Fail(std::string("the cell count along ") + kAxes[a] + " is " + std::to_string(cells[a]));
            // Testing after each factor keeps the product small: both factors are at most 2^28, so
            // it stays within 2^56 and fits a 64-bit size_t.
            total *= static_cast<size_t>(cells[a]);
            if (total > kMaxCells)
                return Fail("more than 2^28 cells");
        }
        // The counts are checked against what is left before anything that large is allocated:
        // every form holds at least the lines and one value a cell.
        m_cells = total;
        // Each axis has one line more than cells, hence the 3. A grid of 10 by 20 by 5 has 38
        // lines and 1000 cells, so at least 1038 values of 8 bytes must be left.
        const size_t lineCount = static_cast<size_t>(cells[0]) + cells[1] + cells[2] + 3;
        if (m_in.Left() / 8 < lineCount + total)
            return Fail("the file is shorter than its " + std::to_string(total) + " cells need");
        for (int a = 0; a < 3; ++a) {
            // The result needs no test, because the length check above covers the lines of all
            // three axes.
            m_in.GetDoubles(static_cast<size_t>(cells[a]) + 1, m_field.lines[a]);
            if (!CheckLines(m_field.lines[a], a, m_error))
                return Fail(m_error);
        }
        return true;
    }

    bool ReadText(const char* what, int32_t limit, std::string& text)
    {
        int32_t bytes = 0;
        if (!m_in.Get(bytes))
            return Fail(std::string("the file ends before its ") + what);
        // A negative length is refused before the cast to size_t, which would turn it into a huge
        // one.
        if (bytes < 0 || bytes > limit)
            return Fail(std::string("the ") + what + " is " + std::to_string(bytes) + " bytes long");
        if (!m_in.GetBytes(static_cast<size_t>(bytes), text))
            return Fail(std::string("the file ends inside its ") + what);
        return true;
    }

    bool ReadObjects()
    {
        int32_t objects = 0;
        if (!m_in.Get(objects))
            return Fail("the file ends before its object count");
        if (objects < 0 || objects > kMaxObjects)
            return Fail("the object count is " + std::to_string(objects));
        for (int32_t o = 0; o < objects; ++o) {
            TPlotObject object;
            uint8_t kind = 0;
            int32_t nameBytes = 0;
            bool read = true;
            // The chain stops at the first read that fails, so one test after it covers all eight
            // values.
            for (int a = 0; a < 3; ++a)
                read = read && m_in.Get(object.first[a]) && m_in.Get(object.last[a]);
            read = read && m_in.Get(kind) && m_in.Get(nameBytes);
            if (!read)
                return Fail("the file ends inside object " + std::to_string(o + 1));
            if (nameBytes < 0 || nameBytes > kMaxNameBytes)
                return Fail("object " + std::to_string(o + 1) + " has a name of " + std::to_string(nameBytes) +
                            " bytes");
            if (!m_in.GetBytes(static_cast<size_t>(nameBytes), object.name))
                return Fail("the file ends inside the name of object " + std::to_string(o + 1));
            object.kind = static_cast<EPlotObjectKind>(kind);
            if (!CheckObject(object, m_field, static_cast<size_t>(o), m_error))
                return Fail(m_error);
            // Objects are added as they are read instead of being sized from the count, so a false
            // count runs into the end of the bytes before it costs much memory.
            m_field.objects.push_back(std::move(object));
        }
        return true;
    }

    // Reads one frame's values of every quantity; the frame's iteration and time are read by the
    // caller, since the earlier forms keep them elsewhere.
    bool ReadValues(TPlotFrame& frame, size_t index)
    {
        // One array for each quantity, so the quantities must be set before this is called.
        frame.values.resize(m_field.quantities.size());
        for (size_t q = 0; q < m_field.quantities.size(); ++q) {
            const std::string& name = m_field.quantities[q].name;
            if (!m_in.GetDoubles(m_cells, frame.values[q]))
                return Fail("the file ends inside the " + name + " values of frame " + std::to_string(index + 1));
            const std::string nonFinite = FirstNonFinite(frame.values[q], name);
            if (!nonFinite.empty())
                return Fail(nonFinite + " in frame " + std::to_string(index + 1));
        }
        return true;
    }

    bool ReadCurrentForm()
    {
        if (!ReadText("physics line", kMaxNameBytes, m_field.physics) || !ReadObjects())
            return false;
        std::string kinds;
        if (!m_in.GetBytes(m_cells, kinds))
            return Fail("the file ends inside the cell kinds");
        m_field.cellKinds.resize(m_cells);
        for (size_t c = 0; c < m_cells; ++c) {
            // Cast through uint8_t because char may be signed: a byte of 200 would otherwise be
            // reported as -56.
            const auto kind = static_cast<uint8_t>(kinds[c]);
            if (kind > static_cast<uint8_t>(EPlotCellKind::HeldSolid))
                return Fail("cell " + std::to_string(c + 1) + " is of unknown kind " + std::to_string(kind));
            m_field.cellKinds[c] = static_cast<EPlotCellKind>(kind);
        }
        int32_t quantities = 0;
        if (!m_in.Get(quantities))
            return Fail("the file ends before its quantity count");
        if (quantities < 1 || quantities > kMaxQuantities)
            return Fail("the quantity count is " + std::to_string(quantities));
        m_field.quantities.resize(static_cast<size_t>(quantities));
        for (size_t q = 0; q < m_field.quantities.size(); ++q) {
            TPlotQuantity& quantity = m_field.quantities[q];
            if (!ReadText("quantity name", kMaxQuantityNameBytes, quantity.name))
                return false;
            // Checked before the unit is read, so it is the name that is judged here: ReadText
            // lets an empty one through and this does not.
            if (!CheckQuantity(quantity, q, m_error))
                return Fail(m_error);
            if (!ReadText("quantity unit", kMaxQuantityNameBytes, quantity.unit))
                return false;
        }
        int32_t frames = 0;
        if (!m_in.Get(frames))
            return Fail("the file ends before its frame count");
        if (frames < 1 || frames > kMaxPlotFrames)
            return Fail("the frame count is " + std::to_string(frames));
        // Each frame holds its values in full: a count the bytes cannot hold is refused before
        // anything is allocated for it.
        const size_t frameBytes = PlotFrameBytes(m_field);
        // With frames of 40012 bytes, 100000 bytes left hold 2, so a count of 3 is refused. The
        // divisor is at least 20, as there is at least one cell and one quantity.
        if (m_in.Left() / frameBytes < static_cast<size_t>(frames))
            return Fail("the file is shorter than its " + std::to_string(frames) + " frames need");
        m_field.frames.resize(static_cast<size_t>(frames));
        for (size_t f = 0; f < m_field.frames.size(); ++f) {
            TPlotFrame& frame = m_field.frames[f];
            // These reads need no test: the check above has shown that the bytes of all counted
            // frames are there.
            m_in.Get(frame.iteration);
            m_in.Get(frame.time);
            if (!ReadValues(frame, f))
                return false;
        }
        // A frame is appended before it is counted (PlotFileAppender.h): up to a frame's bytes
        // after the last counted one are a frame under way or cut off, and are passed over.
        if (m_in.Left() > frameBytes)
            return Fail("the file goes on after its last frame");
        return true;
    }

    bool ReadEarlierForm(int form)
    {
        TPlotFrame frame;
        // The earlier forms hold a single frame whose iteration and time stand ahead of the
        // objects, while its temperatures come at the very end.
        if (!m_in.Get(frame.iteration) || !m_in.Get(frame.time))
            return Fail("the file ends before its object count");
        if (form == 2 && !ReadText("physics line", kMaxNameBytes, m_field.physics))
            return false;
        if (!ReadObjects())
            return false;
        // Just the temperatures may be left, to the byte; the allowance for a frame under way
        // belongs to the current form alone.
        if (m_in.Left() != 8 * m_cells)
            return Fail(m_in.Left() < 8 * m_cells ? "the file ends inside the temperatures"
                                                  : "the file goes on after its temperatures");
        // Set before ReadValues, which reads as many arrays as there are quantities listed.
        m_field.quantities = {{kQuantityTemperature, "K"}};
        if (!ReadValues(frame, 0))
            return false;
        m_field.frames.push_back(std::move(frame));
        // These forms store no cell kinds, so they are worked out from the objects, which must
        // have been read by now.
        CellKindsFromObjects(m_field);
        return true;
    }

    CByteReader m_in;
    TPlotField& m_field;
    std::string& m_error;
    // Set by ReadGrid once the counts have passed; the sizes of the kinds and values read later
    // rest on it.
    size_t m_cells = 0;
};

} // namespace

bool DecodePlotFile(const std::string& bytes, TPlotField& field, std::string& error)
{
    // Starts from an empty field, so nothing of an earlier file stays behind, such as objects,
    // which are appended as they are read.
    field = TPlotField();
    return CPlotDecoder(bytes, field, error).Decode();
}

bool ReadPlotFile(const std::string& path, TPlotField& field, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        field = TPlotField();
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // The whole file is taken into memory before decoding, since the decoder measures its counts
    // against the bytes left. An empty file gives an empty string and is refused for lacking a
    // mark.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!DecodePlotFile(bytes.str(), field, error)) {
        // The decoder knows only bytes, so the path is put in front of its sentence here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace flowsolver
