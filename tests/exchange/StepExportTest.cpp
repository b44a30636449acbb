// The STEP export as the conversion library sees it: the calls, their order, the numbers of each
// shape and the blocks, through a library that records them.
#include "document/DocTestSupport.h"
#include "document/TreeBuilders.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/StepExport.h"
#include "model/kinds/PropHandles.h"
#include "model/looks/VisualProps.h"
#include "model/tree/NodeObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace fxtest;

namespace {

// Runs ExportStep against plain C functions that append their arguments to one global list, then
// compares that list with the expected entries, order and numbers. A test fills the package and
// calls Export, which renews the package's id, rebuilds the record data and hands ExportStep a
// library that resolves entry names to the recording functions. Sequence and Object then read the
// list back. The fixture empties the list and resets End's answer for each test, but Export does
// not, so a test that exports twice has to clear the list in between or it will find the earlier
// calls.
constexpr int32_t kLengthMm = 0;
constexpr int32_t kLengthM = 2;

// The recorders fill this by position as entry, ints, texts, so those three fields have to stay
// first and in this order. The rest keep their zeros unless a recorder sets them through
// g_calls.back().
struct TRecordedCall
{
    std::string entry;
    std::vector<int32_t> ints;
    std::vector<std::string> texts;
    std::array<double, 16> values{};
    uint32_t colour = 0;
    double number = 0;
};

// The export entries as C functions that note each call (they take no user pointer).
std::vector<TRecordedCall> g_calls;
// What End returns to the exporter: 0 lets ExportStep succeed, and the last test sets 1 to make it
// fail.
int32_t g_endAnswer = 0;

// The title is copied into a std::string, so the record stays valid after the exporter's own text
// is gone.
void Begin(const char* title) { g_calls.push_back({"Begin", {}, {title}}); }
void Unit(const char* name, double metres)
{
    g_calls.push_back({"Unit", {}, {name}});
    g_calls.back().number = metres;
}
void ParamBegin() { g_calls.push_back({"ParamBegin", {}, {}}); }
void ParamEnd(const char* name, uint32_t colour)
{
    g_calls.push_back({"ParamEnd", {}, {name}});
    g_calls.back().colour = colour;
}
void PartBegin() { g_calls.push_back({"PartBegin", {}, {}}); }
void PartEnd(int32_t inBlock, const char* name, uint32_t colour)
{
    g_calls.push_back({"PartEnd", {inBlock}, {name}});
    g_calls.back().colour = colour;
}
// The integers are stored as part flag, block flag, shape and axis, so tests read ints[1] for the
// block, ints[2] for the shape and ints[3] for the axis.
void ProcessObject(int32_t inPart, int32_t inBlock, int32_t shape, const char* name, uint32_t colour,
                   const double values[16], int32_t axis)
{
    g_calls.push_back({"ProcessObject", {inPart, inBlock, shape, axis}, {name}});
    // All 16 numbers are copied whatever the shape uses, so the exporter has to pass a full array.
    // The copy also lets it reuse its buffer for the next object.
    std::copy(values, values + 16, g_calls.back().values.begin());
    g_calls.back().colour = colour;
}
int32_t End(const char* path, const char* author, const char* company, const char* origin)
{
    g_calls.push_back({"End", {}, {path, author, company, origin}});
    return g_endAnswer;
}

// The recording library, less the entries named.
CConversionLibrary Recorder(std::vector<std::string> missing = {})
{
    // Keyed by std::string, so a lookup compares the text of a name and not its address. Being
    // static, the map outlives this function and the resolver can use it without a capture.
    static const std::map<std::string, void*> entries = {
        {LutrixEntry::kExportBegin, reinterpret_cast<void*>(&Begin)},
        {LutrixEntry::kExportUnit, reinterpret_cast<void*>(&Unit)},
        {LutrixEntry::kExportEnd, reinterpret_cast<void*>(&End)},
        {LutrixEntry::kExportProcessObject, reinterpret_cast<void*>(&ProcessObject)},
        {LutrixEntry::kExportPartBegin, reinterpret_cast<void*>(&PartBegin)},
        {LutrixEntry::kExportPartEnd, reinterpret_cast<void*>(&PartEnd)},
        {LutrixEntry::kExportParamBegin, reinterpret_cast<void*>(&ParamBegin)},
        {LutrixEntry::kExportParamEnd, reinterpret_cast<void*>(&ParamEnd)},
    };
    // The list of missing names is captured by value because the resolver may run after Recorder
    // has returned and its parameter is gone.
    return CConversionLibrary([missing](const char* name) -> void* {
        // A name withheld here gets the same null answer as one the map does not know, which is
        // how a library lacking that entry looks to the exporter.
        if (std::find(missing.begin(), missing.end(), name) != missing.end())
            return nullptr;
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : it->second;
    });
}

// Gives one string per call and adds the name only for objects and block or part ends, as in
// "ProcessObject Lid". Begin, Unit and End stay bare, and tests check their texts separately.
std::vector<std::string> Sequence()
{
    std::vector<std::string> names;
    for (const TRecordedCall& call : g_calls)
        names.push_back(call.entry + (call.entry == "ProcessObject" || call.entry == "ParamEnd" ||
                                              call.entry == "PartEnd"
                                          ? " " + call.texts[0]
                                          : ""));
    return names;
}

class StepExport : public ::testing::Test
{
protected:
    StepExport() : data(doc)
    {
        doc.InitNewDocument();
        doc.SetTitle(QStringLiteral("Rack"));
        package = fx::MakeRef<CPackageObj>();
        // These globals outlive a fixture, so without the reset a test would see the calls and the
        // End answer of the one before it.
        g_calls.clear();
        g_endAnswer = 0;
    }
    // Returns ExportStep's own result. The default library is a recorder with every entry present,
    // made anew for each call.
    bool Export(int32_t unit = kLengthMm, const CConversionLibrary& library = Recorder())
    {
        package->RenewObjId();
        // The records are rebuilt on each export, so changes made to the tree since the last one
        // are seen.
        data.Build(package.Get());
        problems.clear();
        return ExportStep(data, QStringLiteral("/out/rack.step"), unit, QStringLiteral("Ann"), QStringLiteral("Kelb"),
                          problems, library);
    }
    // Finds the first object of that name. The reference points into g_calls, so it must not be
    // used after the list is cleared or grows.
    const TRecordedCall& Object(const std::string& name) const
    {
        for (const TRecordedCall& call : g_calls)
            if (call.entry == "ProcessObject" && call.texts[0] == name)
                return call;
        // Static, so that the reference returned after a failed lookup still refers to a living
        // object.
        static const TRecordedCall none;
        ADD_FAILURE() << "no object " << name;
        return none;
    }

    // The order of these members matters: data is constructed from doc, so doc has to be declared
    // before it, and destruction runs the other way round.
    CDocTestApp app;
    CActiveFernixDoc doc;
    fx::RefPtr<CPackageObj> package;
    CPreprocModelData data;
    QStringList problems;
};

// Numbers beyond the expected list must be 0, so a short list also checks that the unused slots
// are empty. Messages count from D1, which is values[0].
void ExpectValues(const TRecordedCall& call, const std::vector<double>& expected, double tolerance = 1e-9)
{
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(call.values[i], i < expected.size() ? expected[i] : 0.0, tolerance) << call.texts[0] << " D" << i + 1;
    }
}

TEST_F(StepExport, AModelWithoutParametricObjectsIsBeginUnitObjectsEndWithItsTitleAndPeople)
{
    CGroupObj* group = AddGroup(package.Get(), "Shelf");
    AddComp(group, kKindSBL, "Block", {0.1, 0.2, 0.3}, {0.01, 0.02, 0.03});
    AddComp(package.Get(), kKindSBL, "Lid", {0, 0, 0.5}, {0.1, 0.1, 0.01});
    ASSERT_TRUE(Export());
    // The group makes no call of its own and shows only as the prefix of its child's name, joined
    // by a hyphen.
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Begin", "Unit", "ProcessObject Shelf-Block", "ProcessObject Lid", "End"}));
    EXPECT_EQ(g_calls[0].texts[0], "Rack");
    EXPECT_EQ(g_calls[1].texts[0], "mm");
    // The unit is passed with its length in metres, so a millimetre is 0.001.
    EXPECT_DOUBLE_EQ(g_calls[1].number, 0.001);
    const TRecordedCall& block = Object("Shelf-Block");
    EXPECT_EQ(block.ints, (std::vector<int32_t>{0, 0, kShapeBox, 2}));
    // A box is passed as two opposite corners, not as corner and size: x starts at 0.1 m and is
    // 0.01 m long, which gives 100 and 110 in millimetres.
    ExpectValues(block, {100, 200, 300, 110, 220, 330});
    EXPECT_EQ(block.colour, app.GetColor(GetKindTypeId(kKindSBL)));
    EXPECT_EQ(g_calls.back().texts, (std::vector<std::string>{"/out/rack.step", "Ann", "Kelb", "Rack.hqd"}));
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(StepExport, AHeatSinkIsOneParamBlockNamedByItsPathAfterThePlainObjects)
{
    CGroupObj* group = AddGroup(package.Get(), "Board");
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    sink->SetName(QStringLiteral("Sink"));
    sink->ResetToDefaults(nullptr);
    sink->Rebuild();
    group->AddChild(sink);
    // Added after the heat sink, so its place ahead of the block shows that the export does not
    // simply follow the tree's order.
    AddComp(group, kKindSBL, "Chip", {0, 0, 0});
    ASSERT_TRUE(Export());
    const std::vector<std::string> sequence = Sequence();
    // Begin, Unit, the chip, ParamBegin, ParamEnd and End make six calls even without parts. Fewer
    // would put the fixed indexes below out of range.
    ASSERT_GE(sequence.size(), 6u);
    EXPECT_EQ(sequence[2], "ProcessObject Board-Chip") << "plain objects first, outside any block";
    EXPECT_EQ(sequence[3], "ParamBegin");
    EXPECT_EQ(sequence[sequence.size() - 2], "ParamEnd Board-Sink");
    int parts = 0;
    // Starts behind ParamBegin at index 3 and stops before the last two calls, ParamEnd and End,
    // so just the parts of the block are visited.
    for (size_t i = 4; i + 2 < g_calls.size(); ++i) {
        const TRecordedCall& call = g_calls[i];
        ASSERT_EQ(call.entry, "ProcessObject");
        EXPECT_EQ(call.ints[1], 1) << "in the block";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(call.texts[0].rfind("Board-Sink-", 0), 0u) << call.texts[0];
        ++parts;
    }
    EXPECT_GT(parts, 1);
    EXPECT_EQ(g_calls[g_calls.size() - 2].colour, g_calls[4].colour) << "the first part gives the block its colour";
}

TEST_F(StepExport, EachShapeIsPassedAsItsNumbersInTheChosenUnit)
{
    // Turned, so that their own axes point against the model's.
    const auto turned = [](CCompObj* comp, int axis, int turns) {
        // Two quarter turns make a half turn, which reverses the two axes across the turning axis
        // and keeps the shape aligned with the model.
        comp->GetFrame().RotateQuarterTurns(axis, turns);
        return comp;
    };
    CCompObj* plate = AddComp(package.Get(), kKindPLT, "Plate", {1, 2, 3}, {0.4, 0.5, 0});
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(plate->GetProps()->GetThicknessProp(thickness));
    thickness->SetValue(0.02);
    AddComp(package.Get(), kKindSBL, "Sheet", {0, 0, 0}, {0.4, 0.5, 0});
    CCompObj* bare = AddComp(package.Get(), kKindPLT, "Bare", {0, 0, 0}, {0.4, 0.5, 0});
    ASSERT_TRUE(bare->GetProps()->GetThicknessProp(thickness));
    thickness->SetValue(0);
    AddComp(package.Get(), kKindSBL, "Prism", {0, 0, 0}, {1, 2, 3}, kShapePrism);
    turned(AddComp(package.Get(), kKindSBL, "PrismBack", {0, 0, 0}, {1, 2, 3}, kShapePrism), 2, 2);
    AddComp(package.Get(), kKindSBL, "Tet", {0, 0, 0}, {1, 2, 3}, kShapeTetrahedron);
    AddComp(package.Get(), kKindSBL, "Pyr", {0, 0, 0}, {1, 2, 3}, kShapePyramid);
    AddComp(package.Get(), kKindSBL, "Cyl", {0, 0, 0}, {1, 2, 3}, kShapeCylinder);
    AddComp(package.Get(), kKindSBL, "Cap", {0, 0, 0}, {1, 2, 3}, kShapeCap);
    // The half turn about x sends the cap's own z downwards from z = 5.
    turned(AddComp(package.Get(), kKindSBL, "CapDown", {0, 0, 5}, {1, 2, 3}, kShapeCap), 0, 2);
    AddComp(package.Get(), kKindSBL, "IBlock", {0, 0, 0}, {1, 2, 3}, kShapeIBlock);
    turned(AddComp(package.Get(), kKindSBL, "IBlockDown", {0, 0, 5}, {1, 2, 3}, kShapeIBlock), 0, 2);
    AddComp(package.Get(), kKindPLT, "Baffle", {0, 0, 0}, {1, 2, 3}, kShapeBaffle);
    AddComp(package.Get(), kKindSBL, "Point", {7, 8, 9}, {0, 0, 0}, kShapePoint);
    ASSERT_TRUE(Export(kLengthM));
    EXPECT_EQ(g_calls[1].texts[0], "m");

    // A plate starts at its plane and is as thick as its kind says; a sheet gets a micrometre.
    ExpectValues(Object("Plate"), {1, 2, 3, 1.4, 2.5, 3.02});
    EXPECT_EQ(Object("Plate").ints, (std::vector<int32_t>{0, 0, kShapeRect, 2}));
    ExpectValues(Object("Sheet"), {0, 0, 0, 0.4, 0.5, 1e-6});
    ExpectValues(Object("Bare"), {0, 0, 0, 0.4, 0.5, 1e-6}); // a plate of thickness 0 is still a solid
    for (const char* name : {"Prism", "PrismBack", "Tet", "Pyr", "Cyl", "Cap", "CapDown", "IBlock", "IBlockDown", "Baffle", "Point"}) {
        const TRecordedCall& call = Object(name);
        for (double v : call.values) {
            EXPECT_TRUE(std::isfinite(v)) << name;
        }
    }
    // The prism's numbers start at the end whose coordinate along its length is smaller.
    EXPECT_EQ(Object("Prism").ints[3], 0);
    // D16 holds the prism's length along x, which is 1 and stays positive when the prism is turned
    // round.
    EXPECT_NEAR(Object("Prism").values[15], 1.0, 1e-12);
    EXPECT_NEAR(Object("PrismBack").values[15], 1.0, 1e-12);
    for (const char* name : {"Prism", "PrismBack"})
        for (int v = 0; v < 3; ++v) {
            // Slots 0, 3 and 6 are the x coordinates of the three corners of one end. The half
            // turn about z moves the prism from x 0..1 to -1..0, so its smaller end is at -1.
            EXPECT_NEAR(Object(name).values[static_cast<size_t>(3 * v)], std::string(name) == "Prism" ? 0.0 : -1.0, 1e-12)
                << name << " vertex " << v;
        }
    EXPECT_EQ(Object("Tet").ints[3], 0);
    EXPECT_EQ(Object("Pyr").ints[3], 0);
    ExpectValues(Object("Cyl"), {0, 0, 0, 1, 2, 3});
    EXPECT_EQ(Object("Cyl").ints[3], 2);
    ExpectValues(Object("Cap"), {0, 0, 0, 1, 2, 3});
    // Turned over, the cap's dome and the block's incline point down the parent's z.
    EXPECT_EQ(Object("CapDown").values[6], -1.0);
    EXPECT_GT(Object("IBlock").values[15], 0.0);
    // The half turn keeps the size of D16 and changes its sign.
    EXPECT_NEAR(Object("IBlockDown").values[15], -Object("IBlock").values[15], 1e-12);
    EXPECT_EQ(Object("Baffle").ints[3], 1) << "a baffle's numbers name its local y";
    // A point has no extent, so both corners are the same position.
    ExpectValues(Object("Point"), {7, 8, 9, 7, 8, 9});

    // The same model in millimetres: every length a thousand times.
    std::vector<TRecordedCall> metres = g_calls;
    // The metre results were copied first because the second export appends to the same list, and
    // the loop below pairs the two runs by index.
    g_calls.clear();
    ASSERT_TRUE(Export(kLengthMm));
    ASSERT_EQ(g_calls.size(), metres.size());
    for (size_t i = 0; i < g_calls.size(); ++i) {
        if (g_calls[i].entry != "ProcessObject")
            continue;
        for (size_t k = 0; k < 16; ++k) {
            // A cap's D7 keeps its value in either unit, since it only tells the direction.
            // Everything else scales, even the micrometre given to flat sheets, which becomes
            // 0.001.
            EXPECT_NEAR(g_calls[i].values[k], metres[i].values[k] * (k == 6 && metres[i].ints[2] == kShapeCap ? 1 : 1000),
                        1e-9) << g_calls[i].texts[0] << " D" << k + 1;
        }
    }
}

TEST_F(StepExport, AnObjectWithItsOwnLookHasItsColourTheOthersTheirKinds)
{
    CCompObj* own = AddComp(package.Get(), kKindSBL, "Own", {0, 0, 0});
    own->GetVisualProps()->SetColor(0x00123456);
    // Sets the flag that makes the object's own colour count. Without it the kind's colour is
    // used, as the second object shows.
    own->ModifyFlags(kNodeCustomLook, 0);
    CCompObj* kind = AddComp(package.Get(), kKindSBL, "Kind", {2, 0, 0});
    kind->GetVisualProps()->SetColor(0x00654321); // not its own look: the flag is clear
    ASSERT_TRUE(Export());
    EXPECT_EQ(Object("Own").colour, 0x00123456u);
    EXPECT_EQ(Object("Kind").colour, app.GetColor(GetKindTypeId(kKindSBL)));
}

TEST_F(StepExport, ARecordThatIsNoNumberIsLeftOutAndListed)
{
    AddComp(package.Get(), kKindSBL, "A", {0, 0, 0});
    CCompObj* broken = AddComp(package.Get(), kKindSBL, "Broken", {0, 0, 0});
    // A single coordinate that is not a number is enough to drop the whole object.
    broken->GetFrame().translation.x = std::numeric_limits<double>::quiet_NaN();
    CCompObj* plate = AddComp(package.Get(), kKindPLT, "Thick", {0, 0, 0}, {1, 1, 0}, kShapeBaffle);
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(plate->GetProps()->GetThicknessProp(thickness));
    // The position is finite here, so this shows that a bad thickness is caught as well.
    thickness->SetValue(std::numeric_limits<double>::infinity());
    // Leaving records out does not fail a STEP export: the good object is written, and the caller
    // learns of the others only through the problems list.
    EXPECT_TRUE(Export());
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Begin", "Unit", "ProcessObject A", "End"}));
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('|')).toStdString();
    // Problems come in the order of the tree, each starting with the object's name.
    EXPECT_TRUE(problems[0].startsWith(QLatin1String("Broken:")));
    EXPECT_TRUE(problems[1].startsWith(QLatin1String("Thick:")));
}

TEST_F(StepExport, WithoutAnEntryNothingIsCalledAndAFailedWriteIsFalse)
{
    AddComp(package.Get(), kKindSBL, "A", {0, 0, 0});
    // The part and block entries are required too, although this model of one plain object would
    // call none of them.
    for (const char* missing : {LutrixEntry::kExportBegin, LutrixEntry::kExportEnd, LutrixEntry::kExportProcessObject,
                                LutrixEntry::kExportPartBegin, LutrixEntry::kExportPartEnd,
                                LutrixEntry::kExportParamBegin, LutrixEntry::kExportParamEnd}) {
        SCOPED_TRACE(missing);
        g_calls.clear();
        EXPECT_FALSE(Export(kLengthMm, Recorder({missing})));
        // The check for missing entries has to come before the first call, so that no export is
        // begun that cannot be ended.
        EXPECT_TRUE(g_calls.empty());
    }
    // The unit entry is optional: without it the file is in millimetres, so the numbers are too.
    g_calls.clear();
    // Metres are asked for, yet the box of 1 m must come out as 1000.
    EXPECT_TRUE(Export(kLengthM, Recorder({LutrixEntry::kExportUnit})));
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"Begin", "ProcessObject A", "End"}));
    ExpectValues(Object("A"), {0, 0, 0, 1000, 1000, 1000});

    g_calls.clear();
    g_endAnswer = 1;
    // All calls are made as usual, and only End's nonzero answer turns the result to false.
    EXPECT_FALSE(Export());
    EXPECT_EQ(g_calls.back().entry, "End");
}

} // namespace
