// The stand-in solver's plot file: the exact bytes of a small field, the round trip through a
// file, a file of the first form (without the physics line) still read, and a clear refusal of
// every damaged form.
#include "PlotFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using namespace standin;

namespace {

// Two cells along x, one along y and z, one held object.
TPlotField SmallField()
{
    TPlotField field;
    // An axis with n cells has n + 1 lines: three lines along x bound two cells, and two lines
    // along y and z bound one each.
    field.lines = {{{0.0, 0.5, 1.0}, {0.0, 2.0}, {0.0, 0.25}}};
    field.iteration = 7;
    field.time = 1.5;
    field.physics = "computed x";
    // The first and the last cell both belong to the object and count from 0, so {1, 0, 0} to {1,
    // 0, 0} is the single cell between x = 0.5 and x = 1.0.
    field.objects.push_back({{1, 0, 0}, {1, 0, 0}, EPlotObjectKind::HeldSolid, "/Interior/Hot"});
    // One value per cell: 2 x 1 x 1 cells ask for two.
    field.temperatures = {293.15, 303.15};
    return field;
}

template <typename T>
std::string PlotBytes(T value)
{
    // Copies the value as it lies in memory, so T alone sets the width. A one-byte field needs
    // PlotBytes<uint8_t>, because a bare 1 would be written as an int.
    std::string out(sizeof(T), '\0');
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// The first form leaves out the physics line.
std::string SmallFieldBytes(bool firstForm = false)
{
    // Put together by hand rather than by the encoder, so the encoder is held against something
    // independent. Both marks are eight bytes long, so the two forms differ only in the mark and
    // the physics line.
    std::string b = firstForm ? "FXPLOT01" : "FXPLOT02";
    for (int32_t n : {2, 1, 1})
        b += PlotBytes(n);
    // The seven lines carry no count of their own; the cell counts before them imply 3 + 2 + 2.
    for (double line : {0.0, 0.5, 1.0, 0.0, 2.0, 0.0, 0.25})
        b += PlotBytes(line);
    b += PlotBytes<int32_t>(7) + PlotBytes(1.5);
    // Text is stored as its length and then its characters, without a closing zero; "computed x"
    // has 10.
    if (!firstForm)
        b += PlotBytes<int32_t>(10) + "computed x";
    b += PlotBytes<int32_t>(1);
    // The cell range goes axis by axis, first and then last: x 1 to 1, y 0 to 0, z 0 to 0. It is
    // not one corner followed by the other.
    for (int32_t n : {1, 1, 0, 0, 0, 0})
        b += PlotBytes(n);
    // The range takes 24 bytes, the kind one, the name length four and the name 13, so this object
    // fills 42 bytes.
    b += PlotBytes<uint8_t>(1) + PlotBytes<int32_t>(13) + "/Interior/Hot";
    b += PlotBytes(293.15) + PlotBytes(303.15);
    return b;
}

} // namespace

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
    EXPECT_EQ(read.lines, SmallField().lines);
    EXPECT_EQ(read.iteration, 7);
    EXPECT_EQ(read.time, 1.5);
    EXPECT_EQ(read.physics, "computed x");
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.objects[0].name, "/Interior/Hot");
    EXPECT_EQ(read.objects[0].kind, EPlotObjectKind::HeldSolid);
    EXPECT_EQ(read.objects[0].first, (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(read.temperatures, SmallField().temperatures);
    // A write that succeeded may not leave a file with .part added to its name beside the finished
    // one.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".part")));
}

TEST(PlotFile, AFileOfTheFirstFormIsReadWithoutAPhysicsLine)
{
    TPlotField read;
    std::string error;
    ASSERT_TRUE(DecodePlotFile(SmallFieldBytes(true), read, error)) << error;
    // The missing line becomes empty text. The temperatures and the object name checked next show
    // that the reader did not skip bytes in its place.
    EXPECT_EQ(read.physics, "");
    EXPECT_EQ(read.temperatures, SmallField().temperatures);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.objects[0].name, "/Interior/Hot");
}

TEST(PlotFile, AFieldThatDoesNotFitItsGridIsNotWrittenAndTheOldFileStays)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Case.plt")).toStdString();
    std::string error;
    ASSERT_TRUE(WritePlotFile(path, SmallField(), error));
    TPlotField wrong = SmallField();
    // Leaves one temperature for two cells. The write must fail, and the file from the first write
    // must still be readable afterwards.
    wrong.temperatures.pop_back();
    EXPECT_FALSE(WritePlotFile(path, wrong, error));
    EXPECT_NE(error.find("temperatures"), std::string::npos) << error;
    TPlotField read;
    EXPECT_TRUE(ReadPlotFile(path, read, error)) << error;
    // The parent folder does not exist, so even a good field fails, this time on creating the
    // file.
    EXPECT_FALSE(WritePlotFile(dir.filePath(QStringLiteral("no/such/folder.plt")).toStdString(), SmallField(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(PlotFile, EveryDamagedFormIsRefusedWithWhatIsWrong)
{
    const std::string good = SmallFieldBytes();
    // Byte offsets into the good file. The mark and three counts put the lines at 20; seven
    // doubles, the iteration and the time put the physics length at 88; the object count follows
    // at 102, the object at 106 and the two temperatures at 148. A change to the layout in
    // SmallFieldBytes must be carried over here.
    const size_t linesAt = 8 + 12, physicsAt = linesAt + 7 * 8 + 4 + 8, countAt = physicsAt + 4 + 10,
                 objectsAt = countAt + 4,
                 temperaturesAt = good.size() - 16;
    // Overwrites exactly as many bytes as the replacement has, so the file keeps its 164 bytes and
    // the later offsets stay valid.
    auto with = [&](size_t at, const std::string& replacement) {
        std::string bytes = good;
        bytes.replace(at, replacement.size(), replacement);
        return bytes;
    };
    struct TCase
    {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The last column is a part of the expected error, which counts lines and cells from 1. A
    // second x line of 0.0 only equals the first, so lines must rise strictly. Two counts of 2^20
    // give 2^40 cells, over the limit of 2^28, while 2 x 1 x 1000 cells stay under it and fail for
    // lack of bytes. A last x cell of 2 is outside because the cells are 0 and 1.
    const TCase cases[] = {
        {"empty", "", "FXPLOT02"},
        {"another file", "# plot: x y z T(K)\n", "FXPLOT02"},
        {"a later form", with(0, "FXPLOT03"), "FXPLOT02"},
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
        {"an unknown kind", with(objectsAt + 24, PlotBytes<uint8_t>(9)), "unknown kind"},
        {"a negative name length", with(objectsAt + 25, PlotBytes<int32_t>(-5)), "name of -5 bytes"},
        {"a name past the end", with(objectsAt + 25, PlotBytes<int32_t>(4000)), "the name of object 1"},
        {"a temperature not a number", with(temperaturesAt + 8, PlotBytes(std::nan(""))), "cell 2"},
        {"a byte too many", good + "x", "goes on"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so the cell count of zero below proves that a refusal clears what was
        // there.
        TPlotField field = SmallField();
        std::string error;
        EXPECT_FALSE(DecodePlotFile(c.bytes, field, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(field.CellCount(), 0u) << "a refused file leaves no field";
    }
    // Every cut short of the whole file.
    for (size_t length = 0; length < good.size(); ++length) {
        TPlotField field;
        std::string error;
        EXPECT_FALSE(DecodePlotFile(good.substr(0, length), field, error)) << length;
        // The wording depends on where the cut falls, so any text will do. The full length is left
        // out of the loop because it decodes.
        EXPECT_FALSE(error.empty()) << length;
    }
}
