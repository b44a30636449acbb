#include "boards/BoardSummaryRtf.h"

#include "boards/PcbLayout.h"
#include "foundation/UnitsTable.h"
#include "platform/Cp1252.h"
#include "platform/StringTable.h"

#include <cstdio>

namespace {

enum : uint32_t {
    kSummary = 4343, kObjectName = 4344, kTotalPower = 4345, kComponentCount = 4346, kComponentsPower = 4347,
    kBoardPower = 4348, kGeometry = 4349, kMinX = 4350, kMinY = 4351, kMaxX = 4352, kMaxY = 4353,
    kThickness = 4354, kCutouts = 4355, kCutoutNo = 4356, kCutoutName = 4357, kMaterial = 4358,
    kInPlane = 4359, kThroughPlane = 4360, kPower = 4361, kMethod = 4362, kEnterManually = 4363,
    kUsingLayers = 4364, kLayers = 4365, kLayerNo = 4366, kUsingMetal = 4367, kLayerK = 4368, kMetalK = 4369,
    kNonMetalK = 4370, kMetalPercent = 4371, kComponents = 4372, kComponentNo = 4373, kComponentName = 4374,
    kPosX = 4375, kPosY = 4376, kRefDes = 4377, kRotation = 4378, kSide = 4379, kTop = 4380, kBottom = 4381,
    kGapType = 4382, kGapNone = 4383, kGapHeight = 4387, kGapK = 4388, kEmissivity = 4389,
};

constexpr int kLength = CUnitsTable::qLength;
constexpr int kPowerQ = CUnitsTable::qPower;
constexpr int kConductivity = CUnitsTable::qThermalConductivity;

// Texts of the program as stored: CP1252, '?' where the code page has no character.
QByteArray Plain(const QString& text)
{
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
    return QByteArray(buffer, n < 0 ? 0 : std::min<int>(n, sizeof buffer - 1));
}

class CSummaryWriter
{
public:
    explicit CSummaryWriter(const CUnitsTable& units) : m_units(units)
    {
        Line("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
        Line("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}");
        Line("{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}");
        Line("\\viewkind4\\uc1");
    }

    void BeginSection(uint32_t title)
    {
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
        QByteArray row = "\\cf0" + Plain(LoadString(label)) + " (\\cf2" + Escaped(m_units.GetCurrentUnitName(quantity)) +
                         "\\cf0):\\tab\\cf1 " + Format(format, m_units.FromSI(quantity, si)) + "\\par";
        Line(row);
    }
    // A value row without unit: bytes after the blank.
    void Bare(uint32_t label, const QByteArray& value)
    {
        Line("\\cf0" + Plain(LoadString(label)) + ":\\tab\\cf1 " + value + "\\par");
    }
    void Count(uint32_t label, long long n) { Bare(label, QByteArray::number(n)); }
    void Name(uint32_t label, const QString& name) { Bare(label, Escaped(name)); }
    void Text(uint32_t label, uint32_t text)
    {
        Line("\\cf0" + Plain(LoadString(label)) + ":\\tab\\cf1" + Plain(LoadString(text)) + "\\par");
    }
    void Rect(const TPcbRect& r)
    {
        Value(kMinX, kLength, r.xMin);
        Value(kMaxX, kLength, r.xMax);
        Value(kMinY, kLength, r.yMin);
        Value(kMaxY, kLength, r.yMax);
    }

    QByteArray Finish()
    {
        Line("}");
        return std::move(m_out);
    }

private:
    void Line(const QByteArray& text) { m_out.append(text).append("\r\n"); }

    const CUnitsTable& m_units;
    QByteArray m_out;
};

void WriteLayers(CSummaryWriter& w, const TPcbBoardLayers& layers)
{
    w.BeginSection(kLayers);
    for (size_t i = 0; i < layers.size(); ++i) {
        const CPcbBoardLayer& layer = *layers[i];
        if (i > 0)
            w.ItemBreak();
        w.Count(kLayerNo, static_cast<long long>(i));
        w.Value(kThickness, kLength, layer.thickness);
        if (layer.conductivityMethod == CPcbBoardLayer::kEntered)
            w.Text(kMethod, kEnterManually);
        else if (layer.conductivityMethod == CPcbBoardLayer::kFromMetalFraction)
            w.Text(kMethod, kUsingMetal);
        w.Value(kLayerK, kConductivity, layer.kLayer, "%-5.1f");
        if (layer.conductivityMethod == CPcbBoardLayer::kFromMetalFraction) {
            w.Value(kMetalK, kConductivity, layer.kMetal, "%-5.1f");
            w.Value(kNonMetalK, kConductivity, layer.kNonMetal, "%-5.1f");
            w.Bare(kMetalPercent, Format("%-5.0f", layer.metalFraction * 100.0));
        }
    }
    w.EndSection();
}

void WritePlacement(CSummaryWriter& w, const CPcbCompInstance& p, size_t index)
{
    static const char* const kRotations[] = {"0\xB0", "90\xB0", "180\xB0", "270\xB0"};
    const CPcbComp_Box* c = p.GetComponent();
    w.Count(kComponentNo, static_cast<long long>(index));
    w.Name(kRefDes, p.refDes);
    w.Name(kComponentName, c ? c->name : QString());
    w.Value(kPower, kPowerQ, p.GetPower());
    if (c && c->type != CPcbComp_Box::kHeatSource && c->emissivityEnabled == 1)
        w.Bare(kEmissivity, Format("%-5.3f", c->emissivity));
    w.Value(kPosX, kLength, p.position.x);
    w.Value(kPosY, kLength, p.position.y);
    if (p.rotation >= 0 && p.rotation <= 3)
        w.Bare(kRotation, kRotations[p.rotation]);
    if (p.side == CPcbCompInstance::kTop || p.side == CPcbCompInstance::kBottom)
        w.Text(kSide, p.side == CPcbCompInstance::kTop ? kTop : kBottom);
    if (const CPcbCompInterface* gap = p.GetGap(); gap && gap->gapType >= 0 && gap->gapType <= 3) {
        w.Text(kGapType, kGapNone + static_cast<uint32_t>(gap->gapType));
        if (gap->gapType >= CPcbCompInterface::kAir)
            w.Value(kGapHeight, kLength, gap->height);
        if (gap->gapType >= CPcbCompInterface::kSolidBlock)
            w.Value(kGapK, kConductivity, gap->kGap, "%-5.1f");
    }
}

} // namespace

QByteArray BuildBoardSummaryRtf(const QString& name, const CPcbLayout& layout, const CUnitsTable& units)
{
    const CPcbBoardGeom* geom = layout.board ? layout.board->geometry.get() : nullptr;
    const CPcbBoardProps* props = layout.board ? layout.board->properties.get() : nullptr;
    double componentsPower = 0.0;
    for (const auto& p : layout.components)
        componentsPower += p->GetPower();
    const double boardPower = props ? props->power : 0.0;

    CSummaryWriter w(units);
    w.BeginSection(kSummary);
    w.Name(kObjectName, name);
    w.Count(kComponentCount, static_cast<long long>(layout.components.size()));
    w.Value(kTotalPower, kPowerQ, boardPower + componentsPower);
    w.Value(kComponentsPower, kPowerQ, componentsPower);
    if (props)
        w.Value(kBoardPower, kPowerQ, boardPower);
    w.EndSection();

    if (geom) {
        w.BeginSection(kGeometry);
        if (geom->outline)
            w.Rect(*geom->outline);
        w.Value(kThickness, kLength, geom->thickness);
        w.EndSection();
        if (!geom->cutouts.empty()) {
            w.BeginSection(kCutouts);
            for (size_t i = 0; i < geom->cutouts.size(); ++i) {
                if (i > 0)
                    w.ItemBreak();
                w.Count(kCutoutNo, static_cast<long long>(i));
                w.Name(kCutoutName, geom->cutouts[i]->name);
                w.Rect(*geom->cutouts[i]);
            }
            w.EndSection();
        }
    }

    if (props) {
        w.BeginSection(kMaterial);
        w.Value(kInPlane, kConductivity, props->kInPlane, "%-5.1f");
        w.Value(kThroughPlane, kConductivity, props->kThroughPlane, "%-5.1f");
        w.Value(kBoardPower, kPowerQ, props->power);
        if (props->conductivityMethod == CPcbBoardProps::kEntered)
            w.Text(kMethod, kEnterManually);
        else if (props->conductivityMethod == CPcbBoardProps::kFromLayers)
            w.Text(kMethod, kUsingLayers);
        if (props->emissivityEnabled)
            w.Bare(kEmissivity, Format("%-5.3f", props->emissivity));
        w.EndSection();
        if (props->conductivityMethod == CPcbBoardProps::kFromLayers && !props->layers.empty())
            WriteLayers(w, props->layers);
    }

    if (!layout.components.empty()) {
        w.BeginSection(kComponents);
        for (size_t i = 0; i < layout.components.size(); ++i) {
            if (i > 0)
                w.ItemBreak();
            WritePlacement(w, *layout.components[i], i);
        }
        w.EndSection();
    }
    return w.Finish();
}
