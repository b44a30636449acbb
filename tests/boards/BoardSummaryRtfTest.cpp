// The board summary as RTF bytes: goldens of a full board in mm/W and m/W, the rows of the simplest
// board exactly, the sections a board leaves out, and escapes of names and unit names.
#include "boards/BoardSummaryRtf.h"
#include "boards/PcbLayout.h"

#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <cmath>
#include <limits>

namespace {

// Ends in a slash because Golden joins the file name straight onto it.
const QString kGoldenDir = QStringLiteral(FX_TEST_DATA_DIR "/boards/");

// The current unit of a quantity by name (a new unit of that name is added first).
void UseUnit(CUnitsTable& units, int quantity, const char* name, double factor)
{
    // The factor is the size of one unit in SI, so "mm" goes with 0.001; the layouts below hold
    // their lengths in metres.
    units.GetQuantity(quantity)->SelectUnit(CUnitsUnit(QString::fromUtf8(name), factor));
}

// The parts share an emissivity of 0.85, so a missing emissivity row comes from the type or the
// flag, not from a zero value. Callers hold the returned reference as long as the layout, whose
// placements are given raw pointers.
fx::RefPtr<CPcbComp_Box> SummaryPart(const char* name, int32_t type, double power)
{
    auto c = fx::MakeRef<CPcbComp_Box>();
    c->name = QString::fromUtf8(name);
    c->type = type;
    c->power = power;
    c->box = {0, 0, 0, 0.01, 0.02, 0.003};
    c->emissivity = 0.85;
    return c;
}

// A board with a cutout, two layers (one by metal fraction), a bottom part turned 90 degrees on a
// solid-block gap, and a heat source of overriding power.
std::unique_ptr<CPcbLayout> FullBoard(const fx::RefPtr<CPcbComp_Box>& block, const fx::RefPtr<CPcbComp_Box>& source)
{
    auto layout = std::make_unique<CPcbLayout>();
    layout->SetDefaults(nullptr);
    CPcbBoardGeom& geom = *layout->board->geometry;
    geom.thickness = 0.0016;
    *static_cast<TPcbRect*>(geom.outline.get()) = {0.0, 0.0, 0.16, 0.1};
    auto cut = std::make_unique<CPcbBoardCutout_Rect>();
    // Braces open and close groups in RTF, so this name checks that they are escaped. The cast
    // below assigns only the rectangle base, which leaves the name as set.
    cut->name = "Slot {A}";
    *static_cast<TPcbRect*>(cut.get()) = {0.02, 0.03, 0.05, 0.04};
    geom.cutouts.push_back(std::move(cut));
    CPcbBoardProps& props = *layout->board->properties;
    props.conductivityMethod = CPcbBoardProps::kFromLayers;
    props.kInPlane = 30.25;
    props.kThroughPlane = 0.35;
    props.power = 2.0;
    props.emissivity = 0.9;
    for (int i = 0; i < 2; ++i) {
        auto layer = std::make_unique<CPcbBoardLayer>();
        layer->thickness = i == 0 ? 0.0015 : 0.0001;
        // The loop index is also the method, so the second layer (1) is the one by metal fraction.
        // Its 38.77 agrees with its mix: 0.1 x 385 + 0.9 x 0.3 = 38.5 + 0.27.
        layer->conductivityMethod = i;
        layer->kLayer = i == 0 ? 0.3 : 38.77;
        layer->metalFraction = 0.1;
        layer->kMetal = 385;
        layer->kNonMetal = 0.3;
        props.layers.push_back(std::move(layer));
    }
    auto placed = std::make_unique<CPcbCompInstance>();
    placed->Reset(block.Get());
    placed->refDes = "U1";
    placed->position = {0.04, 0.05};
    // Counted in quarter turns: 1 is printed as 90 degrees.
    placed->rotation = 1;
    placed->side = CPcbCompInstance::kBottom;
    // The height and conductivity set next describe this block; a placement whose gap is left
    // alone prints "None" and no height.
    placed->GetGap()->gapType = CPcbCompInterface::kSolidBlock;
    placed->GetGap()->height = 0.0002;
    placed->GetGap()->kGap = 3.5;
    layout->components.push_back(std::move(placed));
    auto heat = std::make_unique<CPcbCompInstance>();
    heat->Reset(source.Get());
    // The designator is Q\7 with one backslash, which RTF needs doubled.
    heat->refDes = "Q\\7";
    heat->position = {0.1, 0.02};
    heat->overridePower = 1;
    heat->power = 4.0;
    layout->components.push_back(std::move(heat));
    return layout;
}

// With FX_REGENERATE_GOLDEN set, actual is written first and then read back, so that run's
// comparison passes by construction. Neither open uses text mode, so the CRLF line ends reach the
// comparison unchanged.
QByteArray Golden(const QString& name, const QByteArray& actual)
{
    QFile file(kGoldenDir + name);
    if (qEnvironmentVariableIsSet("FX_REGENERATE_GOLDEN") && file.open(QIODevice::WriteOnly))
        file.write(actual), file.close();
    // An unreadable golden gives an empty array, which differs from the summary and fails the
    // test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TEST(BoardSummaryRtf, FullBoardMatchesItsGoldenInEachUnitSet)
{
    // Declared before the layout, so the parts outlive the placements that point to them.
    const auto block = SummaryPart("Block", CPcbComp_Box::kSolidBlock, 1.5);
    const auto source = SummaryPart("Source", CPcbComp_Box::kHeatSource, 0.5);
    const auto layout = FullBoard(block, source);
    struct Case
    {
        const char* golden;
        const char* length;
        double factor;
    };
    for (const Case& c : {Case{"summary_mm_W.rtf", "mm", 0.001}, Case{"summary_m_W.rtf", "m", 1.0}}) {
        SCOPED_TRACE(c.golden);
        CUnitsTable units;
        units.LoadDefaults();
        UseUnit(units, CUnitsTable::qLength, c.length, c.factor);
        UseUnit(units, CUnitsTable::qPower, "W", 1.0);
        UseUnit(units, CUnitsTable::qThermalConductivity, "W/m-K", 1.0);
        const QByteArray rtf = BuildBoardSummaryRtf(QStringLiteral("Main board"), *layout, units);
        EXPECT_EQ(rtf, Golden(QString::fromLatin1(c.golden), rtf));
        // These checks still mean something when the golden has just been regenerated and equals
        // rtf anyway. The degree sign is the single byte B0 of code page 1252.
        EXPECT_TRUE(rtf.contains("\\cf0Rotation:\\tab\\cf1 90\xB0\\par\r\n"));
        EXPECT_TRUE(rtf.contains("\\cf0Ref. Des.:\\tab\\cf1 Q\\\\7\\par\r\n"));
        EXPECT_TRUE(rtf.contains("\\cf0Cutout Name:\\tab\\cf1 Slot \\{A\\}\\par\r\n"));
        // Once the CRLF pairs are gone, a line feed that is left stood alone. The copy is needed
        // because replace changes the array it is called on.
        EXPECT_FALSE(QByteArray(rtf).replace("\r\n", "").contains('\n'));
    }
}

TEST(BoardSummaryRtf, SimplestBoardHasThreeSectionsOfExactRows)
{
    CPcbLayout layout;
    layout.SetDefaults(nullptr);
    layout.board->properties->power = 2.0;
    // 0.25 lies exactly between 0.2 and 0.3 at one decimal; the rows below expect 0.2.
    layout.board->properties->kInPlane = layout.board->properties->kThroughPlane = 0.25;
    CUnitsTable units;
    units.LoadDefaults();
    UseUnit(units, CUnitsTable::qLength, "m", 1.0);
    UseUnit(units, CUnitsTable::qPower, "W", 1.0);
    UseUnit(units, CUnitsTable::qThermalConductivity, "W/m-K", 1.0);
    const QByteArray rtf = BuildBoardSummaryRtf(QStringLiteral("B1"), layout, units);
    // Measured values are left-aligned in five characters, so 2 is followed by four spaces and 0.2
    // by two, while the component count is not padded. The fixed words "Enter manually" follow
    // \cf1 without the space that names and numbers have.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
        "\\viewkind4\\uc1\r\n"
        "\\pard\\ul\\b\\f0\\cf0\\fs20\r\nSummary\r\n\\ulnone\\b0\\par\r\n\\pard\\li144\\tx3960\r\n"
        "\\cf0PCB object name:\\tab\\cf1 B1\\par\r\n"
        "\\cf0The number of components:\\tab\\cf1 0\\par\r\n"
        "\\cf0Total power (\\cf2W\\cf0):\\tab\\cf1 2    \\par\r\n"
        "\\cf0Total components power (\\cf2W\\cf0):\\tab\\cf1 0    \\par\r\n"
        "\\cf0Board power (\\cf2W\\cf0):\\tab\\cf1 2    \\par\r\n"
        "\\par\r\n"
        "\\pard\\ul\\b\\f0\\cf0\\fs20\r\nBoard Geometry\r\n\\ulnone\\b0\\par\r\n\\pard\\li144\\tx3960\r\n"
        "\\cf0Min x (\\cf2m\\cf0):\\tab\\cf1 0    \\par\r\n"
        "\\cf0Max x (\\cf2m\\cf0):\\tab\\cf1 0    \\par\r\n" // 0.1 m without decimals
        "\\cf0Min y (\\cf2m\\cf0):\\tab\\cf1 0    \\par\r\n"
        "\\cf0Max y (\\cf2m\\cf0):\\tab\\cf1 0    \\par\r\n"
        "\\cf0Thickness (\\cf2m\\cf0):\\tab\\cf1 0    \\par\r\n"
        "\\par\r\n"
        "\\pard\\ul\\b\\f0\\cf0\\fs20\r\nBoard Material\r\n\\ulnone\\b0\\par\r\n\\pard\\li144\\tx3960\r\n"
        "\\cf0k, in plane (\\cf2W/m-K\\cf0):\\tab\\cf1 0.2  \\par\r\n"
        "\\cf0k, through plane (\\cf2W/m-K\\cf0):\\tab\\cf1 0.2  \\par\r\n"
        "\\cf0Board power (\\cf2W\\cf0):\\tab\\cf1 2    \\par\r\n"
        "\\cf0Thermal conductivity calculation method:\\tab\\cf1Enter manually\\par\r\n"
        "\\cf0Emissivity:\\tab\\cf1 0.900\\par\r\n"
        "\\par\r\n"
        "}\r\n";
    EXPECT_EQ(rtf, expected);

    // The layer method without layers still has no Layers section.
    layout.board->properties->conductivityMethod = CPcbBoardProps::kFromLayers;
    EXPECT_FALSE(BuildBoardSummaryRtf(QStringLiteral("B1"), layout, units).contains("Layers"));
}

TEST(BoardSummaryRtf, EmissivityRowsAndEscapesOfUserTexts)
{
    CPcbLayout layout;
    layout.SetDefaults(nullptr);
    // Three cases for the emissivity row: a heat source has none, the second part has it switched
    // off, and the third prints it.
    const auto source = SummaryPart("Hot", CPcbComp_Box::kHeatSource, 1.0);
    const auto dark = SummaryPart("Dark", CPcbComp_Box::kSolidBlock, 1.0);
    dark->emissivityEnabled = 0;
    const auto nan = SummaryPart("Odd\xE2\x84\xA6", CPcbComp_Box::kSolidBlock, std::numeric_limits<double>::quiet_NaN());
    for (CPcbComp_Box* c : {source.Get(), dark.Get(), nan.Get()}) {
        auto p = std::make_unique<CPcbCompInstance>();
        p->Reset(c);
        p->refDes = c->name;
        layout.components.push_back(std::move(p));
    }
    layout.board->properties->emissivityEnabled = 0;
    CUnitsTable units;
    units.LoadDefaults();
    UseUnit(units, CUnitsTable::qPower, "{x}\\", 1.0); // a unit a user added
    const QByteArray rtf = BuildBoardSummaryRtf(QString::fromUtf8("\xC2\xB5P-\xE2\x84\xA6"), layout, units);
    // Only the third component radiates; the board's emissivity is off.
    EXPECT_EQ(rtf.count("Emissivity:"), 1);
    EXPECT_TRUE(rtf.contains("\\cf0PCB object name:\\tab\\cf1 \xB5P-\\u8486?\\par"));
    EXPECT_TRUE(rtf.contains("\\cf0Component Name:\\tab\\cf1 Odd\\u8486?\\par"));
    EXPECT_TRUE(rtf.contains("\\cf0Power (\\cf2\\{x\\}\\\\\\cf0):\\tab\\cf1 nan  \\par"));
    // Components are numbered from 0, so the last of the three is 2.
    EXPECT_TRUE(rtf.contains("\\cf0Component No.:\\tab\\cf1 0\\par"));
    EXPECT_TRUE(rtf.contains("\\cf0Component No.:\\tab\\cf1 2\\par"));
    EXPECT_TRUE(rtf.contains("\\cf0Gap Type:\\tab\\cf1None\\par"));
    EXPECT_FALSE(rtf.contains("Gap Height"));

    // A damaged layout prints what it holds.
    CPcbLayout bare;
    // SetDefaults was not called, so no geometry section is expected, yet the RTF header and the
    // closing brace must still frame the document.
    const QByteArray empty = BuildBoardSummaryRtf(QString(), bare, units);
    EXPECT_TRUE(empty.startsWith("{\\rtf1"));
    EXPECT_TRUE(empty.endsWith("}\r\n"));
    EXPECT_FALSE(empty.contains("Board Geometry"));
}
