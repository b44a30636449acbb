// The solver's plot file: the exact bytes of a small field of two frames, written at once or a
// frame at a time, the round trip through a file, files of the two earlier forms (temperatures
// alone) still read, and a clear refusal of every damaged form.
#include "flowsolver/io/PlotFile.h"
#include "flowsolver/io/PlotFileAppender.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

using namespace flowsolver;

namespace {

// Two cells along x, one along y and z, one held object over the second cell; temperature and
// pressure at two moments of a transient run.
TPlotField SmallField()
{
    // Each frame holds values[quantity][cell]: in the first, {293.15, 303.15} are the two
    // temperatures and {1.5, -2.0} the two pressures. The inner order follows cellKinds and the
    // outer order follows quantities, so changing either list means changing both frames and
    // SmallFieldBytes.
    TPlotField field;
    field.lines = {{{0.0, 0.5, 1.0}, {0.0, 2.0}, {0.0, 0.25}}};
    field.physics = "computed x";
    field.objects.push_back({{1, 0, 0}, {1, 0, 0}, EPlotObjectKind::HeldSolid, "/Interior/Hot"});
    field.cellKinds = {EPlotCellKind::Fluid, EPlotCellKind::HeldSolid};
    field.quantities = {{kQuantityTemperature, "K"}, {kQuantityPressure, "Pa"}};
    field.frames.push_back({3, 0.5, {{293.15, 303.15}, {1.5, -2.0}}});
    field.frames.push_back({7, 1.5, {{294.0, 304.0}, {1.25, -2.5}}});
    return field;
}

// Copies the value as it lies in memory, so the type alone sets how many bytes come out: 4 for an
// int32_t, 8 for a double, 1 for a uint8_t. Callers name the type or loop over int32_t where a
// bare literal could give another width.
template <typename T>
std::string PlotBytes(T value)
{
    std::string out(sizeof(T), '\0');
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// A text is its length as an int32_t and then its characters, with no terminator: "K" takes 5
// bytes and "/Interior/Hot" takes 17.
std::string Text(const std::string& text)
{
    return PlotBytes<int32_t>(static_cast<int32_t>(text.size())) + text;
}

// The head that all three forms share: 8 characters of magic, three cell counts (12 bytes), then
// the 3 + 2 + 2 grid lines as doubles (56 bytes), 76 bytes in all. An axis has one line more than
// it has cells.
std::string GridBytes(const char* magic)
{
    std::string b = magic;
    for (int32_t n : {2, 1, 1})
        b += PlotBytes(n);
    for (double line : {0.0, 0.5, 1.0, 0.0, 2.0, 0.0, 0.25})
        b += PlotBytes(line);
    return b;
}

// One object, 46 bytes with the count before it. Its cell range goes axis by axis, first then
// last: 1, 1 along x, 0, 0 along y, 0, 0 along z. That is not the order of the struct, which holds
// all the firsts and then all the lasts.
std::string ObjectBytes()
{
    std::string b = PlotBytes<int32_t>(1);
    for (int32_t n : {1, 1, 0, 0, 0, 0})
        b += PlotBytes(n);
    return b + PlotBytes<uint8_t>(1) + Text("/Interior/Hot");
}

// Put together by hand rather than by the encoder, so that a mistake the encoder and decoder share
// still shows. The quantity names are spelled out for the same reason: a changed name constant
// would change the file and fail here.
std::string SmallFieldBytes()
{
    std::string b = GridBytes("FXPLOT03") + Text("computed x") + ObjectBytes();
    // The kinds of the two cells, a byte each. Cells and objects number their kinds apart: a held
    // solid is 2 here but 1 in ObjectBytes.
    b += PlotBytes<uint8_t>(0) + PlotBytes<uint8_t>(2);
    b += PlotBytes<int32_t>(2) + Text("Temperature") + Text("K") + Text("Pressure") + Text("Pa");
    b += PlotBytes<int32_t>(2);
    // A frame is its iteration, its time, then all cells of the first quantity before all cells of
    // the second.
    b += PlotBytes<int32_t>(3) + PlotBytes(0.5);
    for (double v : {293.15, 303.15, 1.5, -2.0})
        b += PlotBytes(v);
    b += PlotBytes<int32_t>(7) + PlotBytes(1.5);
    for (double v : {294.0, 304.0, 1.25, -2.5})
        b += PlotBytes(v);
    return b;
}

// The earlier forms: iteration and time after the lines, then (02 only) the physics line, the
// objects and the temperatures.
std::string EarlierFormBytes(bool firstForm)
{
    std::string b = GridBytes(firstForm ? "FXPLOT01" : "FXPLOT02");
    b += PlotBytes<int32_t>(7) + PlotBytes(1.5);
    if (!firstForm)
        b += Text("computed x");
    // These forms hold neither cell kinds nor quantities nor a frame count, so the reader has to
    // get the solid cells from the objects' ranges and take the two values as temperatures of a
    // single frame.
    return b + ObjectBytes() + PlotBytes(293.15) + PlotBytes(303.15);
}

// The bytes of one frame of the small field: its iteration, time and 2 x 2 values.
constexpr size_t kFrameBytes = 4 + 8 + 2 * 2 * 8;

// Read in binary so that no byte is translated on the way; a file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the next line of a test already finds the bytes on disk.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// The bytes are checked before the round trip, since a round trip alone would also pass with a
// layout that differs from the stated one in the same way on both sides.
TEST(PlotFile, ASmallFieldHasExactlyTheStatedBytesAndComesBackWhole)
{
    std::string bytes, error;
    ASSERT_TRUE(EncodePlotFile(SmallField(), bytes, error)) << error;
    EXPECT_EQ(bytes, SmallFieldBytes());

    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Case.plt")).toStdString();
    ASSERT_TRUE(WritePlotFile(path, SmallField(), error)) << error;
    TPlotField read;
    ASSERT_TRUE(ReadPlotFile(path, read, error)) << error;
    const TPlotField small = SmallField();
    EXPECT_EQ(read.lines, small.lines);
    EXPECT_EQ(read.physics, "computed x");
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.objects[0].name, "/Interior/Hot");
    EXPECT_EQ(read.objects[0].kind, EPlotObjectKind::HeldSolid);
    EXPECT_EQ(read.objects[0].first, (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(read.cellKinds, small.cellKinds);
    EXPECT_TRUE(read.IsSolid(1));
    EXPECT_FALSE(read.IsSolid(0));
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].iteration, 3);
    EXPECT_EQ(read.frames[1].time, 1.5);
    // Frames are counted from 0 here, while the error messages below count them from 1.
    EXPECT_EQ(read.Values("Pressure", 0), small.frames[0].values[1]);
    EXPECT_EQ(read.Temperatures(), small.frames[1].values[0]) << "the last frame's";
    // A quantity the file does not hold, or a frame past the last (index 2 of two frames), gives
    // an empty list and not a failure.
    EXPECT_TRUE(read.Values("Velocity X", 0).empty());
    EXPECT_TRUE(read.Values("Pressure", 2).empty());
    // A finished write leaves no ".part" file beside the plot.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".part")));
}

TEST(PlotFile, FilesOfTheEarlierFormsAreReadAsTemperaturesWithTheirSolidObjectsSolid)
{
    for (bool firstForm : {true, false}) {
        SCOPED_TRACE(firstForm ? "FXPLOT01" : "FXPLOT02");
        TPlotField read;
        std::string error;
        ASSERT_TRUE(DecodePlotFile(EarlierFormBytes(firstForm), read, error)) << error;
        EXPECT_EQ(read.physics, firstForm ? "" : "computed x");
        ASSERT_EQ(read.quantities.size(), 1u);
        EXPECT_EQ(read.quantities[0].name, "Temperature");
        ASSERT_EQ(read.frames.size(), 1u);
        EXPECT_EQ(read.frames[0].iteration, 7);
        EXPECT_EQ(read.frames[0].time, 1.5);
        // The object covers only the second cell, so the expected kinds are fluid, then held
        // solid, though the file states none.
        EXPECT_EQ(read.Temperatures(), (std::vector<double>{293.15, 303.15}));
        EXPECT_EQ(read.cellKinds, (std::vector<EPlotCellKind>{EPlotCellKind::Fluid, EPlotCellKind::HeldSolid}));
        ASSERT_EQ(read.objects.size(), 1u);
        EXPECT_EQ(read.objects[0].name, "/Interior/Hot");
    }
}

// Each case spoils one thing in a fresh copy of the good field, so the refusal can only come from
// that. The file written first must still read back with its two frames after every refused write.
TEST(PlotFile, AFieldThatDoesNotFitItsGridIsNotWrittenAndTheOldFileStays)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Case.plt")).toStdString();
    std::string error;
    ASSERT_TRUE(WritePlotFile(path, SmallField(), error));
    struct TCase
    {
        const char* name;
        std::function<void(TPlotField&)> spoil;
        // A part of the message, not the whole: enough to tell which check refused the field.
        const char* says;
    };
    const TCase cases[] = {
        {"a value short", [](TPlotField& f) { f.frames[1].values[0].pop_back(); }, "Temperature values of frame 2"},
        {"a quantity short", [](TPlotField& f) { f.frames[0].values.pop_back(); }, "frame 1 does not hold"},
        {"no frame", [](TPlotField& f) { f.frames.clear(); }, "0 frames"},
        {"no quantity", [](TPlotField& f) { f.quantities.clear(); }, "0 quantities"},
        {"a nameless quantity", [](TPlotField& f) { f.quantities[1].name.clear(); }, "quantity 2"},
        {"cell kinds short", [](TPlotField& f) { f.cellKinds.pop_back(); }, "cell kinds"},
        {"a value not a number", [](TPlotField& f) { f.frames[0].values[1][0] = std::nan(""); },
         "cell 1 has no finite Pressure in frame 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPlotField wrong = SmallField();
        c.spoil(wrong);
        EXPECT_FALSE(WritePlotFile(path, wrong, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        TPlotField read;
        EXPECT_TRUE(ReadPlotFile(path, read, error)) << error;
        EXPECT_EQ(read.frames.size(), 2u);
    }
    // The folder itself does not exist, so here a sound field fails on creating the file.
    EXPECT_FALSE(WritePlotFile(dir.filePath(QStringLiteral("no/such/folder.plt")).toStdString(), SmallField(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(PlotFile, EveryDamagedFormIsRefusedWithWhatIsWrong)
{
    const std::string good = SmallFieldBytes();
    // Where each part of the good bytes starts: lines at 20, physics at 76, object count at 90,
    // the object at 94, cell kinds at 136, quantities at 138, frame count at 180, first values at
    // 196. The object's 25 is six int32_t and the kind byte, before its name. Any change to
    // SmallField's texts or counts moves the offsets after it.
    const size_t linesAt = 8 + 12, physicsAt = linesAt + 7 * 8, countAt = physicsAt + 4 + 10,
                 objectsAt = countAt + 4, kindsAt = objectsAt + 25 + 4 + 13, quantitiesAt = kindsAt + 2,
                 framesAt = quantitiesAt + 4 + 4 + 11 + 4 + 1 + 4 + 8 + 4 + 2, valuesAt = framesAt + 4 + 12;
    // Overwrites as many bytes as the replacement has, so the length stays the same and the other
    // offsets still hold.
    auto with = [&](size_t at, const std::string& replacement) {
        std::string bytes = good;
        bytes.replace(at, replacement.size(), replacement);
        return bytes;
    };
    const std::string earlier = EarlierFormBytes(false);
    struct TCase
    {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The offsets pick single values: linesAt + 8 sets the second x line to 0.0, equal to the
    // first, so equal lines are refused as well as falling ones; valuesAt + 3 * 8 is the fourth
    // value of frame 1, the pressure of cell 2. Two counts of 2^20 make 2^40 cells, over the 2^28
    // limit. The current form is refused only from 45 bytes past its last frame, the earlier forms
    // from a single one.
    const TCase cases[] = {
        {"empty", "", "FXPLOT03"},
        {"another file", "# plot: x y z T(K)\n", "FXPLOT03"},
        {"a later form", with(0, "FXPLOT04"), "FXPLOT03"},
        {"zero cells", with(8, PlotBytes<int32_t>(0)), "cell count along x"},
        {"negative cells", with(12, PlotBytes<int32_t>(-3)), "cell count along y"},
        {"huge cell counts", with(8, PlotBytes<int32_t>(1 << 20) + PlotBytes<int32_t>(1 << 20)), "2^28"},
        {"more cells than bytes", with(16, PlotBytes<int32_t>(1000)), "shorter"},
        {"descending lines", with(linesAt + 8, PlotBytes(0.0)), "grid line 2 along x"},
        {"a line not a number", with(linesAt + 5 * 8, PlotBytes(std::nan(""))), "along z"},
        {"a negative physics length", with(physicsAt, PlotBytes<int32_t>(-1)), "physics line is -1 bytes"},
        {"a physics line past the end", with(physicsAt, PlotBytes<int32_t>(4000)), "inside its physics line"},
        {"negative object count", with(countAt, PlotBytes<int32_t>(-1)), "object count"},
        {"huge object count", with(countAt, PlotBytes<int32_t>(1 << 30)), "object count"},
        {"an object outside the grid", with(objectsAt + 4, PlotBytes<int32_t>(2)), "outside the grid along x"},
        {"an object inside out", with(objectsAt + 8, PlotBytes<int32_t>(0) + PlotBytes<int32_t>(-1)), "along y"},
        {"an unknown object kind", with(objectsAt + 24, PlotBytes<uint8_t>(9)), "unknown kind"},
        {"a negative name length", with(objectsAt + 25, PlotBytes<int32_t>(-5)), "name of -5 bytes"},
        {"a name past the end", with(objectsAt + 25, PlotBytes<int32_t>(4000)), "the name of object 1"},
        {"an unknown cell kind", with(kindsAt + 1, PlotBytes<uint8_t>(3)), "cell 2 is of unknown kind 3"},
        {"no quantity", with(quantitiesAt, PlotBytes<int32_t>(0)), "quantity count is 0"},
        {"too many quantities", with(quantitiesAt, PlotBytes<int32_t>(65)), "quantity count is 65"},
        {"an empty quantity name", with(quantitiesAt + 4, PlotBytes<int32_t>(0)), "quantity 1 has a name of 0"},
        {"a quantity name too long", with(quantitiesAt + 4, PlotBytes<int32_t>(65)), "quantity name is 65 bytes"},
        {"no frame", with(framesAt, PlotBytes<int32_t>(0)), "frame count is 0"},
        {"more frames than bytes", with(framesAt, PlotBytes<int32_t>(3)), "shorter than its 3 frames"},
        {"huge frame count", with(framesAt, PlotBytes<int32_t>(1 << 30)), "frame count"},
        {"a value not a number", with(valuesAt + 3 * 8, PlotBytes(std::nan(""))),
         "cell 2 has no finite Pressure in frame 1"},
        {"more than a frame's bytes after the last", good + std::string(kFrameBytes + 1, 'x'),
         "goes on after its last frame"},
        {"an earlier form cut in its temperatures", earlier.substr(0, earlier.size() - 1), "inside the temperatures"},
        {"an earlier form with a byte too many", earlier + "x", "goes on after its temperatures"},
        {"an earlier form's temperature not a number", earlier.substr(0, earlier.size() - 8) + PlotBytes(std::nan("")),
         "cell 2 has no finite Temperature"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so that the empty field checked below shows that the decoder cleared
        // it.
        TPlotField field = SmallField();
        std::string error;
        EXPECT_FALSE(DecodePlotFile(c.bytes, field, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(field.CellCount(), 0u) << "a refused file leaves no field";
        EXPECT_TRUE(field.frames.empty());
    }
    // Every cut short of the whole file.
    for (size_t length = 0; length < good.size(); ++length) {
        TPlotField field;
        std::string error;
        // This includes the cut at 228 bytes, just after the first frame: what is left is whole in
        // itself, but the count still promises two frames.
        EXPECT_FALSE(DecodePlotFile(good.substr(0, length), field, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

// Frames appended one at a time make the bytes of the field written at once; a provisional frame
// (a plot asked for between output times) is read as the last until the next frame replaces it.
TEST(PlotFileAppender, FramesAppendedOneAtATimeMakeTheBytesOfTheWholeField)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Case.plt")).toStdString();
    const TPlotField whole = SmallField();
    TPlotField first = whole;
    first.frames.pop_back();
    // Its iteration and time lie between those of the two real frames, and its values occur in
    // neither, so any trace of it would show in the final comparison of bytes.
    const TPlotFrame asked{5, 1.0, {{1.0, 2.0}, {3.0, 4.0}}};
    struct TCase
    {
        const char* name;
        bool provisionalFirst, provisionalBetween;
    };
    // All three rounds use the same path, so from the second on, Begin meets a file with two
    // frames and must start it afresh.
    for (const TCase& c : {TCase{"each frame appended", false, false}, TCase{"a provisional frame between", false, true},
                           TCase{"a provisional frame first", true, false}}) {
        SCOPED_TRACE(c.name);
        CPlotFileAppender file;
        std::string error;
        TPlotField read;
        if (c.provisionalFirst) {
            TPlotField only = first;
            only.frames = {asked};
            ASSERT_TRUE(file.Begin(path, only, true, error)) << error;
            // Frames() leaves a provisional frame out, though a reader of the file does see it.
            EXPECT_EQ(file.Frames(), 0);
            ASSERT_TRUE(file.Append(whole.frames[0], false, error)) << error;
        } else
            ASSERT_TRUE(file.Begin(path, first, false, error)) << error;
        EXPECT_EQ(file.Frames(), 1);
        if (c.provisionalBetween) {
            ASSERT_TRUE(file.Append(asked, true, error)) << error;
            ASSERT_TRUE(ReadPlotFile(path, read, error)) << error;
            ASSERT_EQ(read.frames.size(), 2u);
            EXPECT_EQ(read.frames[1].iteration, 5);
            EXPECT_EQ(file.Frames(), 1);
        }
        ASSERT_TRUE(file.Append(whole.frames[1], false, error)) << error;
        EXPECT_EQ(file.Frames(), 2);
        EXPECT_EQ(file.LastIteration(), 7);
        EXPECT_EQ(FileBytes(path), SmallFieldBytes());
    }
}

// A frame is written before the count counts it: a reader in between, or after a run killed in
// the middle of a frame, finds the frames counted whole.
TEST(PlotFileAppender, AFrameUnderWayIsPassedOverByTheReader)
{
    const std::string good = SmallFieldBytes();
    // One byte; 13, one past the iteration and time; and all 44, a frame written whole but not yet
    // counted.
    for (size_t under : {size_t{1}, size_t{13}, kFrameBytes}) {
        SCOPED_TRACE(under);
        TPlotField read;
        std::string error;
        ASSERT_TRUE(DecodePlotFile(good + good.substr(good.size() - under), read, error)) << error;
        ASSERT_EQ(read.frames.size(), 2u);
        EXPECT_EQ(read.frames[1].values, SmallField().frames[1].values);
    }
}

// A restart takes the file up, keeping the frames up to its model time, only when it is of the
// same field; a file replaced while the run goes on is not written into.
TEST(PlotFileAppender, ARestartKeepsTheFramesUpToItsTimeOfTheSameFieldOnly)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Case.plt")).toStdString();
    const TPlotField whole = SmallField();
    std::string error;
    ASSERT_TRUE(WritePlotFile(path, whole, error)) << error;
    TPlotField other = whole;
    // As long as "computed x", so the file sizes agree and only comparing the text itself can tell
    // the two fields apart.
    other.physics = "computed y";
    CPlotFileAppender refused;
    EXPECT_FALSE(refused.Resume(path, other, 10.0)) << "another physics line";
    // The first frame is at 0.5 s, so nothing would be left to keep.
    EXPECT_FALSE(refused.Resume(path, whole, 0.25)) << "no frame up to 0.25 s";
    WriteBytes(path, SmallFieldBytes() + std::string(kFrameBytes + 1, 'x'));
    EXPECT_FALSE(refused.Resume(path, whole, 10.0)) << "damaged";
    EXPECT_FALSE(refused.Begun());
    EXPECT_EQ(FileBytes(path), SmallFieldBytes() + std::string(kFrameBytes + 1, 'x')) << "left as it was";

    // A frame under way when the stopped run ended is cut off with the frames after the time.
    WriteBytes(path, SmallFieldBytes() + std::string(7, 'x'));
    CPlotFileAppender file;
    // Of the frames at 0.5 s and 1.5 s only the first is kept; the second goes, and the 7 stray
    // bytes with it, which takes the file from 279 bytes to 228.
    ASSERT_TRUE(file.Resume(path, whole, 1.0));
    EXPECT_EQ(file.Frames(), 1);
    EXPECT_EQ(file.LastIteration(), 3);
    TPlotField read;
    ASSERT_TRUE(ReadPlotFile(path, read, error)) << error;
    EXPECT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(FileBytes(path).size(), SmallFieldBytes().size() - kFrameBytes);
    ASSERT_TRUE(file.Append(whole.frames[1], false, error)) << error;
    EXPECT_EQ(FileBytes(path), SmallFieldBytes());

    // Another writer puts a sound file of one frame at the same path while the appender still
    // counts two. Append must notice that, refuse, and leave the new file with its one frame.
    TPlotField replaced = whole;
    replaced.frames.pop_back();
    ASSERT_TRUE(WritePlotFile(path, replaced, error)) << error;
    EXPECT_FALSE(file.Append(whole.frames[1], false, error));
    EXPECT_NE(error.find("no longer the plot file this run wrote"), std::string::npos) << error;
    ASSERT_TRUE(ReadPlotFile(path, read, error)) << error;
    EXPECT_EQ(read.frames.size(), 1u);
}
