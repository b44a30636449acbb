/*
 * Builds an RTF document in memory by appending control words and text to one byte buffer.
 * CSummaryWriter owns that buffer: its constructor writes the header, sections and rows follow in
 * calling order, and Finish closes the document and hands the bytes over. BuildBoardSummaryRtf
 * decides which sections appear and passes layers and placements to two helpers. Values arrive in
 * SI and are converted to the current display unit as each row is written. Program texts and
 * user-typed names take separate paths into the code page.
 */
#include "boards/BoardSummaryRtf.h"

#include "boards/PcbLayout.h"
#include "foundation/UnitsTable.h"
#include "platform/Cp1252.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cstdio>

namespace {

constexpr int kLength = CUnitsTable::qLength;
constexpr int kPowerQ = CUnitsTable::qPower;
constexpr int kConductivity = CUnitsTable::qThermalConductivity;

// Texts of the program as stored: CP1252, '?' where the code page has no character.
QByteArray Plain(const QString& text)
{
    // Braces and backslashes pass through as they are, so a stored text is read as RTF. Anything a
    // user can type has to go through Escaped instead.
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const int byte = fx::UnicodeToCp1252(ch.unicode());
        out.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

// Names and unit names, which users type: RTF's three special characters escaped, and characters
// outside the code page as Unicode escapes (one fallback character, as the header's \uc1 says).
QByteArray Escaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\').append(static_cast<char>(u));
            continue;
        }
        const int byte = fx::UnicodeToCp1252(u);
        if (byte >= 0)
            out.append(static_cast<char>(byte));
        else
            out.append("\\u").append(QByteArray::number(static_cast<int16_t>(u))).append('?');
    }
    return out;
}

QByteArray Format(const char* format, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    // snprintf answers the length it wanted to write, which can exceed the buffer, so the count is
    // capped at 63. A negative answer (an encoding error) gives an empty text.
    return QByteArray(buffer, n < 0 ? 0 : std::min<int>(n, sizeof buffer - 1));
}

class CSummaryWriter
{
public:
    explicit CSummaryWriter(const CUnitsTable& units) : m_units(units)
    {
        // This opening brace stays open until Finish writes its partner.
        Line("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
        Line("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}");
        // The empty first entry is the default colour 0, so \cf1 is the dark red used for values
        // and \cf2 the dark blue used for unit names.
        Line("{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}");
        Line("\\viewkind4\\uc1");
    }

    void BeginSection(uint32_t title)
    {
        // \fs20 counts half points, so headings are 10 pt. The \pard after the heading sets the
        // indent and the tab stop at 3960 twips, to which the \tab in each row jumps.
        Line("\\pard\\ul\\b\\f0\\cf0\\fs20");
        Line(Plain(LoadString(title)));
        Line("\\ulnone\\b0\\par");
        Line("\\pard\\li144\\tx3960");
    }
    void EndSection() { Line("\\par"); }
    void ItemBreak() { Line("\\par"); }

    // A value in the current unit of its quantity, its unit named.
    void Value(uint32_t label, int quantity, double si, const char* format = "%-5.0f")
    {
        // With millimetres as the current unit, 0.1 m prints as "100  ", padded on the right to
        // five characters by the default format.
        QByteArray row = "\\cf0" + Plain(LoadString(label)) + " (\\cf2" + Escaped(m_units.GetCurrentUnitName(quantity)) +
                         "\\cf0):\\tab\\cf1 " + Format(format, m_units.FromSI(quantity, si)) + "\\par";
        Line(row);
    }
    // A value row without unit: bytes after the blank.
    void Bare(uint32_t label, const QByteArray& value)
    {
        // The blank after \cf1 ends the control word and is not printed. Without it a value of 12
        // would be read as colour 112.
        Line("\\cf0" + Plain(LoadString(label)) + ":\\tab\\cf1 " + value + "\\par");
    }
    void Count(uint32_t label, long long n) { Bare(label, QByteArray::number(n)); }
    void Name(uint32_t label, const QString& name) { Bare(label, Escaped(name)); }
    void Text(uint32_t label, uint32_t text)
    {
        // No blank follows \cf1 here, so the loaded text itself ends the control word and must not
        // begin with a digit.
        Line("\\cf0" + Plain(LoadString(label)) + ":\\tab\\cf1" + Plain(LoadString(text)) + "\\par");
    }
    void Rect(const TPcbRect& r)
    {
        Value(IDS_PCB_MIN_X, kLength, r.xMin);
        Value(IDS_PCB_MAX_X, kLength, r.xMax);
        Value(IDS_PCB_MIN_Y, kLength, r.yMin);
        Value(IDS_PCB_MAX_Y, kLength, r.yMax);
    }

    QByteArray Finish()
    {
        // Moves the buffer out, so this has to be the last call on the writer.
        Line("}");
        return std::move(m_out);
    }

private:
    // The line ends only keep the source readable: RTF ignores them, and paragraphs come from \par
    // alone.
    void Line(const QByteArray& text) { m_out.append(text).append("\r\n"); }

    const CUnitsTable& m_units;
    QByteArray m_out;
};

void WriteLayers(CSummaryWriter& w, const TPcbBoardLayers& layers)
{
    w.BeginSection(IDS_PCB_LAYERS);
    for (size_t i = 0; i < layers.size(); ++i) {
        const CPcbBoardLayer& layer = *layers[i];
        if (i > 0)
            w.ItemBreak();
        w.Count(IDS_PCB_LAYER_NO, static_cast<long long>(i));
        w.Value(IDS_PCB_THICKNESS, kLength, layer.thickness);
        // A method other than these two gets no method row, but its conductivity is still printed.
        if (layer.conductivityMethod == CPcbBoardLayer::kEntered)
            w.Text(IDS_PCB_K_METHOD, IDS_PCB_ENTER_MANUALLY);
        else if (layer.conductivityMethod == CPcbBoardLayer::kFromMetalFraction)
            w.Text(IDS_PCB_K_METHOD, IDS_PCB_USING_METAL);
        w.Value(IDS_PCB_K_LAYER, kConductivity, layer.kLayer, "%-5.1f");
        if (layer.conductivityMethod == CPcbBoardLayer::kFromMetalFraction) {
            w.Value(IDS_PCB_K_METAL, kConductivity, layer.kMetal, "%-5.1f");
            w.Value(IDS_PCB_K_NON_METAL, kConductivity, layer.kNonMetal, "%-5.1f");
            // The fraction is stored from 0 to 1 and shown as a percentage: 0.25 prints as 25.
            w.Bare(IDS_PCB_METAL_PERCENT, Format("%-5.0f", layer.metalFraction * 100.0));
        }
    }
    w.EndSection();
}

void WritePlacement(CSummaryWriter& w, const CPcbCompInstance& p, size_t index)
{
    // The degree sign is already its CP1252 byte, so these texts go to Bare without conversion.
    static const char* const kRotations[] = {"0\xB0", "90\xB0", "180\xB0", "270\xB0"};
    const CPcbComp_Box* c = p.GetComponent();
    w.Count(IDS_PCB_COMPONENT_NO, static_cast<long long>(index));
    w.Name(IDS_PCB_REF_DES, p.refDes);
    // A placement without a component keeps its row, with an empty name.
    w.Name(IDS_PCB_COMPONENT_NAME, c ? c->name : QString());
    w.Value(IDS_PCB_POWER, kPowerQ, p.GetPower());
    if (c && c->type != CPcbComp_Box::kHeatSource && c->emissivityEnabled == 1)
        w.Bare(IDS_PCB_EMISSIVITY, Format("%-5.3f", c->emissivity));
    w.Value(IDS_PCB_POS_X, kLength, p.position.x);
    w.Value(IDS_PCB_POS_Y, kLength, p.position.y);
    // The range check guards the array index; another value drops the row.
    if (p.rotation >= 0 && p.rotation <= 3)
        w.Bare(IDS_PCB_ROTATION, kRotations[p.rotation]);
    if (p.side == CPcbCompInstance::kTop || p.side == CPcbCompInstance::kBottom)
        w.Text(IDS_PCB_SIDE, p.side == CPcbCompInstance::kTop ? IDS_PCB_SIDE_TOP : IDS_PCB_SIDE_BOTTOM);
    // The type is added to the first string id, so the four gap texts need consecutive ids in the
    // order of the types: type 2 loads IDS_PCB_GAP_NONE + 2. The range check keeps other values
    // from loading an unrelated string.
    if (const CPcbCompInterface* gap = p.GetGap(); gap && gap->gapType >= 0 && gap->gapType <= 3) {
        w.Text(IDS_PCB_GAP_TYPE, IDS_PCB_GAP_NONE + static_cast<uint32_t>(gap->gapType));
        // Height is printed from kAir upwards and conductivity from kSolidBlock upwards, so the
        // numeric order of the gap types matters here.
        if (gap->gapType >= CPcbCompInterface::kAir)
            w.Value(IDS_PCB_GAP_HEIGHT, kLength, gap->height);
        if (gap->gapType >= CPcbCompInterface::kSolidBlock)
            w.Value(IDS_PCB_K_GAP, kConductivity, gap->kGap, "%-5.1f");
    }
}

} // namespace

QByteArray BuildBoardSummaryRtf(const QString& name, const CPcbLayout& layout, const CUnitsTable& units)
{
    // Without a board both pointers are null, and the geometry and material sections are skipped
    // while the summary and components are still written.
    const CPcbBoardGeom* geom = layout.board ? layout.board->geometry.get() : nullptr;
    const CPcbBoardProps* props = layout.board ? layout.board->properties.get() : nullptr;
    double componentsPower = 0.0;
    for (const auto& p : layout.components)
        componentsPower += p->GetPower();
    // Missing properties count as 0 W in the total. Components of 2 W and 3 W on a 5 W board give
    // a total of 10 W and a components' power of 5 W.
    const double boardPower = props ? props->power : 0.0;

    CSummaryWriter w(units);
    w.BeginSection(IDS_PCB_SUMMARY);
    w.Name(IDS_PCB_OBJECT_NAME, name);
    w.Count(IDS_PCB_COMPONENT_COUNT, static_cast<long long>(layout.components.size()));
    w.Value(IDS_PCB_TOTAL_POWER, kPowerQ, boardPower + componentsPower);
    w.Value(IDS_PCB_COMPONENTS_POWER, kPowerQ, componentsPower);
    if (props)
        w.Value(IDS_PCB_BOARD_POWER, kPowerQ, boardPower);
    w.EndSection();

    if (geom) {
        w.BeginSection(IDS_PCB_BOARD_GEOMETRY);
        if (geom->outline)
            w.Rect(*geom->outline);
        w.Value(IDS_PCB_THICKNESS, kLength, geom->thickness);
        w.EndSection();
        if (!geom->cutouts.empty()) {
            w.BeginSection(IDS_PCB_CUTOUTS);
            for (size_t i = 0; i < geom->cutouts.size(); ++i) {
                if (i > 0)
                    w.ItemBreak();
                w.Count(IDS_PCB_CUTOUT_NO, static_cast<long long>(i));
                w.Name(IDS_PCB_CUTOUT_NAME, geom->cutouts[i]->name);
                w.Rect(*geom->cutouts[i]);
            }
            w.EndSection();
        }
    }

    if (props) {
        w.BeginSection(IDS_PCB_BOARD_MATERIAL);
        w.Value(IDS_PCB_K_IN_PLANE, kConductivity, props->kInPlane, "%-5.1f");
        w.Value(IDS_PCB_K_THROUGH_PLANE, kConductivity, props->kThroughPlane, "%-5.1f");
        w.Value(IDS_PCB_BOARD_POWER, kPowerQ, props->power);
        if (props->conductivityMethod == CPcbBoardProps::kEntered)
            w.Text(IDS_PCB_K_METHOD, IDS_PCB_ENTER_MANUALLY);
        else if (props->conductivityMethod == CPcbBoardProps::kFromLayers)
            w.Text(IDS_PCB_K_METHOD, IDS_PCB_USING_LAYERS);
        if (props->emissivityEnabled)
            w.Bare(IDS_PCB_EMISSIVITY, Format("%-5.3f", props->emissivity));
        w.EndSection();
        // Layers are listed only when the conductivity is taken from them; with an entered
        // conductivity they stay out even if the board holds some.
        if (props->conductivityMethod == CPcbBoardProps::kFromLayers && !props->layers.empty())
            WriteLayers(w, props->layers);
    }

    if (!layout.components.empty()) {
        w.BeginSection(IDS_PCB_COMPONENTS_SECTION);
        for (size_t i = 0; i < layout.components.size(); ++i) {
            if (i > 0)
                w.ItemBreak();
            WritePlacement(w, *layout.components[i], i);
        }
        w.EndSection();
    }
    return w.Finish();
}
