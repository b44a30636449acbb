/*
 * Turns the bytes of a DXF drawing into flat lists of layers, blocks and straight traces, and
 * works out how much of a layer's bounding rectangle its traces cover. ReadBytes splits and checks
 * the group pairs, then runs dxflib over the same bytes; CLayerAdapter makes records from the
 * library's callbacks and passes them to CDXFCreationClass, which builds the traces. A layer has
 * to arrive before the entities that name it, since a trace stores its layer's index when it is
 * made. Damage found midway travels as an exception to ReadBytes, which empties the lists.
 */
#include "exchange/DxfBoardLayers.h"

#include "exchange/DxfPairs.h"
#include "platform/StringIds.h"

#include "foundation/AppFacade.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>

#include <dxflib/dl_codes.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <cstdio>
#include <locale>
#include <memory>
#include <utility>

namespace {

constexpr int kRaster = 200;
// The DXF colour number "by layer", outside the 256-entry palette.
constexpr int32_t kColourByLayer = 256;

// Thrown through the reading library to end a read at the damaged line; ReadBytes catches it and
// hands the error to its caller.
struct TReadStop
{
    TDxfLayerReadError error;
};

bool IsCoordinateOrWidth(int code)
{
    return (code >= 10 && code <= 13) || (code >= 20 && code <= 23) || (code >= 40 && code <= 43);
}

// Runs before the library sees the bytes and returns nothing when the read may go on. The binary
// test has to precede the section test, or a binary drawing would be reported as one without a
// section.
std::optional<TDxfLayerReadError> CheckBytes(std::string_view bytes, const std::vector<TDxfPair>& pairs)
{
    if (TrimDxfText(bytes).empty())
        return TDxfLayerReadError{IDS_DXF_LAYERS_EMPTY, 1};
    if (bytes.starts_with("AutoCAD Binary DXF"))
        return TDxfLayerReadError{IDS_DXF_LAYERS_BINARY, 1};
    // Comment pairs (code 999) may stand ahead of the first section, so they are passed over.
    const auto first =
        std::find_if(pairs.begin(), pairs.end(), [](const TDxfPair& pair) { return pair.code != 999; });
    if (first == pairs.end() || first->code != 0 || first->value != "SECTION")
        return TDxfLayerReadError{IDS_DXF_LAYERS_NO_SECTION,
                                  first == pairs.end() ? 1 : DxfValueLine(static_cast<size_t>(first - pairs.begin()))};
    const bool hasEof =
        std::any_of(pairs.begin(), pairs.end(), [](const TDxfPair& pair) { return pair.code == 0 && pair.value == "EOF"; });
    if (!hasEof)
        return TDxfLayerReadError{IDS_DXF_LAYERS_NO_EOF, pairs.empty() ? 1 : DxfValueLine(pairs.size() - 1)};
    // Covers each pair with one of these codes, whatever entity or section it stands in, so that a
    // bad number is reported with its own line.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (IsCoordinateOrWidth(pairs[i].code) && !ParseDxfNumber(pairs[i].value))
            return TDxfLayerReadError{IDS_DXF_LAYERS_BAD_NUMBER, DxfValueLine(i)};
    return std::nullopt;
}

// Hands the library's callbacks to the creation object with what the library does not pass on
// (the widths, the layer names, the colour as written) taken from the entity's own pairs. An
// entity's callback comes at the next group 0, so the pairs gathered before it are its own.
class CLayerAdapter : public DL_CreationAdapter
{
public:
    CLayerAdapter(CDXFCreationClass& target, size_t pairCount) : m_target(target), m_pairCount(pairCount) {}

    bool HasLayerTable() const { return m_layerTable; }

    // Runs for a pair before the library acts on it, so at a group 0 the finished entity is
    // already in m_entity when its callback follows. m_index counts the pairs read, which makes
    // the current pair's index m_index - 1.
    void processCodeValuePair(unsigned int code, const std::string& value) override
    {
        ++m_index;
        if (code == 0)
        {
            m_entity = std::move(m_current);
            m_entityLine = m_currentLine;
            m_current.clear();
            m_currentName = value;
            m_currentLine = DxfValueLine(m_index - 1);
            // Set ahead of the callbacks, so a trace carries the line where its own entity starts
            // and not that of the entity now beginning.
            m_target.SetEntityLine(m_entityLine);
        }
        else if (code == 2 && value == "LAYER" && m_currentName == "TABLE")
            m_layerTable = true;
        m_current.emplace_back(static_cast<int>(code), value);
        CheckCount(static_cast<int>(code), value);
    }

    void addLayer(const DL_LayerData& data) override
    {
        // A number no 32-bit colour holds is no palette entry either: such a layer is taken as
        // drawn by layer, never wrapped into some other colour.
        const long long colour = Integer(62, 7);
        // The replacement number lies beyond the palette, so PaletteColour turns it into 0. A 62
        // of 5000000000 ends up black this way.
        const bool fits = colour >= std::numeric_limits<int32_t>::min() && colour <= std::numeric_limits<int32_t>::max();
        m_target.addLayer(data.name, fits ? static_cast<int32_t>(colour) : kColourByLayer);
    }
    void addBlock(const DL_BlockData& data) override { m_target.addBlock(data.name); }
    void endBlock() override { m_target.endBlock(); }

    // The vertices of an LWPOLYLINE belong to the same entity, so their widths are gathered here
    // and handed out by addVertex in order. A POLYLINE brings each vertex as an entity of its own,
    // with its own 40 and 41.
    void addPolyline(const DL_PolylineData&) override
    {
        TDxfPolylineRecord polyline;
        polyline.startWidth = Last(40);
        polyline.endWidth = Last(41);
        if (polyline.startWidth == 0.0 && polyline.endWidth == 0.0)
            polyline.startWidth = polyline.endWidth = Last(43);
        m_lightVertices.clear();
        m_nextLight = 0;
        if (m_entityName() == "LWPOLYLINE")
            GatherLightVertexWidths();
        m_target.addPolyline(polyline);
    }

    void addVertex(const DL_VertexData& data) override
    {
        TDxfVertexRecord vertex{data.x, data.y, data.z, data.bulge, 0.0, 0.0};
        if (m_entityName() == "LWPOLYLINE")
        {
            // Widths and library vertices are matched by position alone; a vertex past the end of
            // the gathered list keeps width 0.
            if (m_nextLight < m_lightVertices.size())
            {
                vertex.startWidth = m_lightVertices[m_nextLight].first;
                vertex.endWidth = m_lightVertices[m_nextLight].second;
            }
            ++m_nextLight;
        }
        else
        {
            vertex.startWidth = Last(40);
            vertex.endWidth = Last(41);
        }
        m_target.addVertex(vertex, LayerName());
    }

    void addInsert(const DL_InsertData& data) override
    {
        m_target.addInsert({data.name, data.ipx, data.ipy, data.sx, data.sy}, LayerName());
    }

    void addSolid(const DL_SolidData& data) override
    {
        TDxfSolidRecord solid;
        std::copy(data.x, data.x + 4, solid.x);
        std::copy(data.y, data.y + 4, solid.y);
        m_target.addSolid(solid, LayerName());
    }

    void endEntity() override { m_target.endEntity(); }

private:
    // The front pair is the entity's group 0, because m_current is cleared just before that pair
    // is appended. Empty until a first entity has been completed.
    std::string_view m_entityName() const
    {
        return m_entity.empty() ? std::string_view() : std::string_view(m_entity.front().second);
    }

    // Searches from the end, so the last of several equal codes wins. A missing code and an
    // unreadable number both give 0, which the width rules take as no width.
    double Last(int code) const
    {
        for (auto it = m_entity.rbegin(); it != m_entity.rend(); ++it)
            if (it->first == code)
                return ParseDxfNumber(it->second).value_or(0.0);
        return 0.0;
    }

    // The first pair with the code decides: if its value cannot be parsed the fallback is
    // returned, without looking at later pairs.
    long long Integer(int code, long long fallback) const
    {
        for (const auto& [c, value] : m_entity)
            if (c == code)
                return ParseDxfInteger(value).value_or(fallback);
        return fallback;
    }

    // An entity without a group 8 lies on layer "0", the DXF default.
    std::string LayerName() const
    {
        for (const auto& [code, value] : m_entity)
            if (code == 8)
                return value;
        return "0";
    }

    // Each vertex of a light polyline takes the 40 and 41 that follow its own 10.
    void GatherLightVertexWidths()
    {
        // A 40 or 41 ahead of the first 10 belongs to no vertex and is passed over. The pairs 10,
        // 40 = 2, 10, 41 = 3 give the list (2, 0), (0, 3).
        for (const auto& [code, value] : m_entity)
        {
            if (code == 10)
                m_lightVertices.emplace_back(0.0, 0.0);
            else if ((code == 40 || code == 41) && !m_lightVertices.empty())
            {
                const double width = ParseDxfNumber(value).value_or(0.0);
                (code == 40 ? m_lightVertices.back().first : m_lightVertices.back().second) = width;
            }
        }
    }

    // The library sizes arrays from these counts before it reads the items: a count larger than
    // the pairs left in the file is damage, not a drawing.
    void CheckCount(int code, const std::string& value) const
    {
        const std::string_view entity = m_currentName;
        const bool sized = (entity == "LWPOLYLINE" && code == 90) || (entity == "LEADER" && code == 76) ||
                           (entity == "SPLINE" && code >= 72 && code <= 74) ||
                           (entity == "HATCH" && (code == 91 || code == 93));
        if (!sized)
            return;
        const long long count = ParseDxfInteger(value).value_or(0);
        // m_index already includes this pair, so the difference is what follows it. With 100 pairs
        // and the count in the 95th, 5 are left: a count of 5 passes and 6 stops the read.
        const size_t left = m_pairCount > m_index ? m_pairCount - m_index : 0;
        if (count > 0 && static_cast<unsigned long long>(count) > left)
            throw TReadStop{{IDS_DXF_LAYERS_BAD_COUNT, DxfValueLine(m_index - 1)}};
    }

    CDXFCreationClass& m_target;
    size_t m_pairCount = 0;
    size_t m_index = 0;
    // Pairs since the latest group 0, still growing; they move to m_entity when the next group 0
    // arrives.
    std::vector<std::pair<int, std::string>> m_current;
    std::vector<std::pair<int, std::string>> m_entity;
    std::string m_currentName;
    int32_t m_currentLine = 0;
    int32_t m_entityLine = 0;
    bool m_layerTable = false;
    std::vector<std::pair<double, double>> m_lightVertices;
    size_t m_nextLight = 0;
};

// The library's stream reader never calls the pair hook, and its path reader leaves the file
// open when a callback throws: the bytes are read as a memory file closed here, in the C locale
// the library's own path reader sets for its numbers.
void ReadGroups(std::string_view bytes, DL_CreationInterface& adapter)
{
    // The memory file reads from this buffer, so the buffer has to outlive it: declared first, it
    // is destroyed after the file is closed.
    std::string copy(bytes);
    const auto close = [](FILE* file) { std::fclose(file); };
    std::unique_ptr<FILE, decltype(close)> file(fmemopen(copy.data(), copy.size(), "r"), close);
    if (!file)
        throw std::bad_alloc();
    // The global locale belongs to the whole process. The destructor puts the previous one back
    // even when a callback throws out of the loop below.
    struct TCLocale
    {
        std::locale previous = std::locale::global(std::locale::classic());
        ~TCLocale() { std::locale::global(previous); }
    } locale;
    DL_Dxf dxf;
    while (dxf.readDxfGroups(file.get(), &adapter))
    {
    }
}

double Distance(double xa, double ya, double xb, double yb)
{
    return std::hypot(xb - xa, yb - ya);
}

// Compares coordinate by coordinate and in both directions, so (0,0)-(5,0) equals (5,0)-(0,0).
// Width and layer play no part.
bool SameEnds(const DxfTrace& a, const DxfTrace& b)
{
    constexpr double kTolerance = 1e-5;
    const auto near = [](double u, double v) { return std::fabs(u - v) <= kTolerance; };
    const bool same = near(a.xa, b.xa) && near(a.ya, b.ya) && near(a.xb, b.xb) && near(a.yb, b.yb);
    const bool swapped = near(a.xa, b.xb) && near(a.ya, b.yb) && near(a.xb, b.xa) && near(a.yb, b.ya);
    return same || swapped;
}

int Clamp(int value)
{
    return std::clamp(value, 0, kRaster - 1);
}

// 200 x 200 cells over the layer's bounds, rows along y.
class CCoverageRaster
{
public:
    CCoverageRaster(double xmin, double ymin, double cx, double cy)
        : m_cells(static_cast<size_t>(kRaster) * kRaster, 0), m_xmin(xmin), m_ymin(ymin), m_cx(cx), m_cy(cy)
    {
    }

    // Rounds to the nearest cell line instead of taking the cell that holds the point: with cells
    // 1 unit wide, an offset of 2.4 gives 2 and 2.5 gives 3. The upper bound itself gives 200,
    // which the fill methods limit to 199.
    int Column(double x) const { return Cell((x - m_xmin) / m_cx); }
    int Row(double y) const { return Cell((y - m_ymin) / m_cy); }

    // Both ends are inclusive and limited to the raster: columns 198 to 205 mark 198 and 199.
    // Expects the smaller index first.
    void SetBox(int col0, int col1, int row0, int row1)
    {
        for (int row = Clamp(row0); row <= Clamp(row1); ++row)
            for (int col = Clamp(col0); col <= Clamp(col1); ++col)
                m_cells[static_cast<size_t>(row) * kRaster + col] = 1;
    }

    // Takes the two edges in either order, so from 7.9 to 3.2 marks columns 3 to 7. A row or span
    // wholly outside the raster marks nothing, and the ends are limited before the cast so that it
    // stays within int.
    void SetRowSpan(int row, double from, double to)
    {
        const double low = std::min(from, to), high = std::max(from, to);
        if (row < 0 || row >= kRaster || high < 0.0 || low >= kRaster)
            return;
        const int a = Clamp(static_cast<int>(std::max(low, 0.0)));
        const int b = Clamp(static_cast<int>(std::min(high, static_cast<double>(kRaster))));
        for (int col = a; col <= b; ++col)
            m_cells[static_cast<size_t>(row) * kRaster + col] = 1;
    }

    size_t Count() const { return static_cast<size_t>(std::count(m_cells.begin(), m_cells.end(), 1)); }

private:
    static int Cell(double position)
    {
        // Far outside the raster only to keep the corner arithmetic in range; the corners are
        // limited to the raster after their differences are taken.
        constexpr double kFar = 1e8;
        // The limit has to come before the cast, as converting a double outside int's range is
        // undefined. At 1e8 even a sum of three such indexes fits in 32 bits.
        const double cell = std::floor(position + 0.5);
        return static_cast<int>(std::clamp(cell, -kFar, kFar));
    }

    std::vector<uint8_t> m_cells;
    double m_xmin;
    double m_ymin;
    double m_cx;
    double m_cy;
};

// Widens the trace by h on both sides across its run, but not beyond its ends. The layer's bounds
// follow the trace ends without their widths, so copper reaching over the bounds is cut off here.
// A trace with both ends in one point takes the upright branch.
void FillAxisTrace(CCoverageRaster& raster, const DxfTrace& trace, double h, double xmin, double xmax, double ymin,
                   double ymax)
{
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    if (trace.xa == trace.xb)
    {
        x0 = std::clamp(trace.xa - h, xmin, xmax);
        x1 = std::clamp(trace.xa + h, xmin, xmax);
        y0 = std::min(trace.ya, trace.yb);
        y1 = std::max(trace.ya, trace.yb);
    }
    else
    {
        y0 = std::clamp(trace.ya - h, ymin, ymax);
        y1 = std::clamp(trace.ya + h, ymin, ymax);
        x0 = std::min(trace.xa, trace.xb);
        x1 = std::max(trace.xa, trace.xb);
    }
    raster.SetBox(raster.Column(x0), raster.Column(x1), raster.Row(y0), raster.Row(y1));
}

// The slanted trace's rectangle, filled row by row between its two rising edges.
void FillSlantedTrace(CCoverageRaster& raster, const DxfTrace& trace, double h)
{
    // ComputeLayerCoverage sends only traces whose ends differ in both x and y, so there is no
    // division by zero here.
    const double theta = std::atan((trace.yb - trace.ya) / (trace.xb - trace.xa));
    const double c = h * std::cos(theta);
    const double s = h * std::sin(theta);
    // l marks the lower end and u the upper. The half width at right angles to the trace is (s,
    // -c): added to the lower end it gives the bottom corner b, taken from the upper end it gives
    // the top corner t. The remaining corners m1 and m2 are the sides, sorted by height into ml
    // and the row of mh.
    const bool aLower = trace.yb > trace.ya;
    const double lx = aLower ? trace.xa : trace.xb, ly = aLower ? trace.ya : trace.yb;
    const double ux = aLower ? trace.xb : trace.xa, uy = aLower ? trace.yb : trace.ya;
    const double bx = lx + s, by = ly - c;
    const double m1x = lx - s, m1y = ly + c;
    const double m2x = ux + s, m2y = uy - c;
    const double tx = ux - s, ty = uy + c;
    const bool m1Lower = m1y <= m2y;
    const double mlx = m1Lower ? m1x : m2x, mly = m1Lower ? m1y : m2y;
    const double mhy = m1Lower ? m2y : m1y;

    const int colB = raster.Column(bx), rowB = raster.Row(by);
    const int colML = raster.Column(mlx), rowML = raster.Row(mly);
    const int dx = colML - colB;
    const int dy = rowML - rowB;
    const int rowMH = raster.Row(mhy);
    // The lower side corner shares the bottom corner's row, so the slope dx / dy does not exist;
    // the box between the bottom and top corners is filled instead.
    if (dy == 0)
    {
        const int colT = raster.Column(tx), rowT = raster.Row(ty);
        raster.SetBox(std::min(colB, colT), std::max(colB, colT), rowB, rowT);
        return;
    }
    if (dx == 0)
        return;
    // Each edge runs from B with one slope up to its corner's row, then with the other. The
    // rows are taken from B's own row, so a corner beyond the raster does not shift the edges.
    const double towardsLow = static_cast<double>(dx) / dy;
    const double towardsHigh = -static_cast<double>(dy) / dx;
    // Example: bottom corner at column 10, row 0, lower side corner at column 8, row 4, upper side
    // corner in row 10. The slopes are -0.5 and 2 columns per row. One edge reaches 8 at row 4 and
    // 28 at row 14; the other reaches 30 at row 10 and 28 at row 14, where they meet.
    const auto edge = [&](int row, int turn, double first, double second) {
        return colB + first * std::min(row - rowB, turn - rowB) + second * std::max(0, row - turn);
    };
    // Opposite sides of a rectangle are equal, so the top lies as many rows above the higher side
    // corner as the lower one lies above the bottom.
    const int rowTop = rowMH + dy;
    for (int row = std::max(rowB, 0); row <= std::min(rowTop, kRaster - 1); ++row)
        raster.SetRowSpan(row, edge(row, rowML, towardsLow, towardsHigh), edge(row, rowMH, towardsHigh, towardsLow));
}

} // namespace

uint32_t CDXFCreationClass::PaletteColour(int32_t colourNumber)
{
    // Negative numbers are switched-off layers of the same colour; taken apart in 64 bits, as the
    // most negative number has no 32-bit opposite.
    const int64_t index = std::abs(static_cast<int64_t>(colourNumber));
    if (index > 255)
        return 0;
    // Palette channels run from 0 to 1 and the product is truncated: (1, 0.5, 0) becomes 255, 127,
    // 0 and packs to 0x007FFF, with red in the low byte.
    const auto channel = [&](int i) { return static_cast<uint32_t>(dxfColors[index][i] * 255.0); };
    const uint32_t colour = channel(0) | (channel(1) << 8) | (channel(2) << 16);
    return colour == 0xFFFFFFu ? 0u : colour;
}

bool CDXFCreationClass::ReadFile(const QString& path, TDxfLayerReadError& error)
{
    Reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        error = {IDS_DXF_LAYERS_NO_FILE, 0};
        return false;
    }
    const QByteArray bytes = file.readAll();
    return ReadBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

// The text codec is taken from the pairs before the checks. Both kinds of stop inside the try end
// in the same Reset, so a caller finds either a whole drawing or empty lists.
bool CDXFCreationClass::ReadBytes(std::string_view bytes, TDxfLayerReadError& error)
{
    Reset();
    const std::vector<TDxfPair> pairs = SplitDxfPairs(bytes);
    m_text = TDxfTextCodec::FromPairs(pairs);
    if (auto damage = CheckBytes(bytes, pairs))
    {
        error = *damage;
        return false;
    }
    try
    {
        CLayerAdapter adapter(*this, pairs.size());
        ReadGroups(bytes, adapter);
        // Without a LAYER table no trace can be assigned to a layer. A drawing that has no traces
        // in the main list is let through without one.
        if (!adapter.HasLayerTable() && !m_traces.empty())
            throw TReadStop{{IDS_DXF_LAYERS_NO_LAYER_TABLE, m_traces.front().line}};
        for (const DxfTrace& trace : m_traces)
        {
            const double largest = std::max({std::fabs(trace.xa), std::fabs(trace.ya), std::fabs(trace.xb),
                                             std::fabs(trace.yb)});
            // The difference of two finite numbers overflows only if one of them is beyond DBL_MAX
            // / 2, so the costly collection runs for such traces alone. Ends at -1e308 and 1e308
            // are finite, yet their distance is not, and the cell sizes would be infinite.
            if (trace.layer >= 0 && largest > DBL_MAX / 2)
            {
                double xmin = 0, xmax = 0, ymin = 0, ymax = 0, area = 0;
                std::vector<const DxfTrace*> layerTraces;
                CollectLayerTraces(layerTraces, &m_layers[static_cast<size_t>(trace.layer)], xmin, xmax, ymin, ymax,
                                   area);
                if (!std::isfinite(xmax - xmin) || !std::isfinite(ymax - ymin))
                    throw TReadStop{{IDS_DXF_LAYERS_BAD_EXTENTS, trace.line}};
            }
        }
        return true;
    }
    catch (const TReadStop& stop)
    {
        error = stop.error;
    }
    catch (const std::bad_alloc&)
    {
        error = {IDP_INSUFFICIENT_MEMORY, 0};
    }
    Reset();
    return false;
}

// The memory message stands alone, since it concerns neither the path nor a line. Otherwise the
// cause follows on a second line, with the line number in front when it is above 0.
QString CDXFCreationClass::DescribeReadError(const QString& path, const TDxfLayerReadError& error)
{
    if (error.cause == IDP_INSUFFICIENT_MEMORY)
        return LoadString(IDP_INSUFFICIENT_MEMORY);
    QString text = LoadString(IDP_DXF_LAYERS_UNREADABLE).replace(QLatin1String("%s"), path);
    text += QLatin1Char('\n');
    if (error.line > 0)
        text += QStringLiteral("line %1: ").arg(error.line);
    return text + LoadString(error.cause);
}

void CDXFCreationClass::addLayer(const std::string& name, int32_t colourNumber)
{
    // The first record of a name wins; a later one with the same name changes neither its colour
    // nor its index.
    if (!FindLayer(name))
        m_layers.push_back({name, PaletteColour(colourNumber)});
}

void CDXFCreationClass::addBlock(const std::string& name)
{
    m_blocks.push_back({name, {}});
    // Kept as an index because m_blocks may move its elements when it grows. Until endBlock, new
    // traces go into this block.
    m_targetBlock = static_cast<int32_t>(m_blocks.size()) - 1;
}

void CDXFCreationClass::endBlock()
{
    m_targetBlock = -1;
}

void CDXFCreationClass::addPolyline(const TDxfPolylineRecord& polyline)
{
    m_inPolyline = true;
    m_hasPrevious = false;
    m_polylineWidth = (polyline.startWidth + polyline.endWidth) / 2.0;
}

// A segment needs two vertices, so the first one is only remembered. The polyline's own width goes
// before the vertex widths: only when it is 0 do vertex widths of 2 and 4 give a segment 3 wide.
void CDXFCreationClass::addVertex(const TDxfVertexRecord& vertex, const std::string& layerName)
{
    if (!m_inPolyline)
        return;
    if (m_hasPrevious)
    {
        const double width =
            m_polylineWidth != 0.0 ? m_polylineWidth : (vertex.startWidth + vertex.endWidth) / 2.0;
        AddSegment(vertex, m_previous, width, layerName);
    }
    m_previous = vertex;
    m_hasPrevious = true;
}

// Copies the block's traces scaled and moved into the current target, so an insert inside a block
// leaves that block already flattened. A name that matches no block read so far adds nothing, and
// of equal names the first block is taken.
void CDXFCreationClass::addInsert(const TDxfInsertRecord& insert, const std::string& layerName)
{
    const auto block = std::find_if(m_blocks.begin(), m_blocks.end(),
                                    [&](const DxfBlock& b) { return b.name == insert.block; });
    if (block == m_blocks.end())
        return;
    const int32_t insertLayer = LayerIndex(layerName);
    // A copy: the block may be the target itself, and its traces are those it had when the
    // insert began.
    const std::vector<DxfTrace> source = block->traces;
    for (const DxfTrace& trace : source)
    {
        DxfTrace placed = trace;
        placed.xa = insert.px + insert.sx * trace.xa;
        placed.ya = insert.py + insert.sy * trace.ya;
        placed.xb = insert.px + insert.sx * trace.xb;
        placed.yb = insert.py + insert.sy * trace.yb;
        const double run = insert.sx * trace.xb - insert.sx * trace.xa;
        // The angle of the scaled trace; an upright one has no finite slope and gets pi / 2
        // directly. With sx = 2 and sy = 3 a horizontal trace becomes 3 times as wide and an
        // upright one twice. Squaring drops the sign, so mirrored inserts keep positive widths.
        const double alpha = run == 0.0 ? 1.5707963267948966 : std::atan((insert.sy * trace.yb - insert.sy * trace.ya) / run);
        placed.width = trace.width * std::sqrt(std::pow(insert.sx * std::sin(alpha), 2) +
                                               std::pow(insert.sy * std::cos(alpha), 2));
        placed.area = Distance(placed.xa, placed.ya, placed.xb, placed.yb) * placed.width;
        // The insert's layer replaces the one from the block; if that layer is not in the list,
        // the trace keeps what it had.
        if (insertLayer >= 0)
            placed.layer = insertLayer;
        placed.line = m_entityLine;
        Append(placed);
    }
}

void CDXFCreationClass::addSolid(const TDxfSolidRecord& solid, const std::string& layerName)
{
    DxfTrace trace = TraceFromSolid(solid);
    trace.layer = LayerIndex(layerName);
    trace.line = m_entityLine;
    Append(trace);
}

// After this, vertices are ignored until the next addPolyline. Reset calls it too, to clear the
// same state.
void CDXFCreationClass::endEntity()
{
    m_inPolyline = false;
    m_hasPrevious = false;
    m_polylineWidth = 0.0;
}

void CDXFCreationClass::AddSegment(const TDxfVertexRecord& a, const TDxfVertexRecord& b, double width,
                                   const std::string& layerName)
{
    DxfTrace trace;
    trace.xa = a.x;
    trace.ya = a.y;
    trace.xb = b.x;
    trace.yb = b.y;
    trace.width = width;
    trace.area = Distance(a.x, a.y, b.x, b.y) * width;
    trace.layer = LayerIndex(layerName);
    trace.line = m_entityLine;
    const std::vector<DxfTrace>& target = Target();
    // Only the last trace of the target is compared. A polyline running A to B and back to A
    // therefore yields one trace, with the width and layer of the first pass.
    if (!target.empty() && SameEnds(target.back(), trace))
        return;
    Append(trace);
}

const DxfLayer* CDXFCreationClass::GetLayer(int32_t index) const
{
    return index >= 0 && index < GetLayerCount() ? &m_layers[static_cast<size_t>(index)] : nullptr;
}

// An unknown name gives index -1, which GetLayer turns into null.
const DxfLayer* CDXFCreationClass::FindLayer(std::string_view name) const
{
    return GetLayer(LayerIndex(name));
}

// Names are compared byte for byte as the file holds them, undecoded and with case.
int32_t CDXFCreationClass::LayerIndex(std::string_view name) const
{
    const auto it = std::find_if(m_layers.begin(), m_layers.end(), [&](const DxfLayer& l) { return l.name == name; });
    return it == m_layers.end() ? -1 : static_cast<int32_t>(it - m_layers.begin());
}

// The pointer has to come from this object's layer list, because its index is found by
// subtraction; null counts as 0. Traces held in blocks are not counted, only those of the main
// list.
int32_t CDXFCreationClass::CountLayerTraces(const DxfLayer* layer) const
{
    if (!layer)
        return 0;
    const int32_t index = static_cast<int32_t>(layer - m_layers.data());
    return static_cast<int32_t>(
        std::count_if(m_traces.begin(), m_traces.end(), [&](const DxfTrace& t) { return t.layer == index; }));
}

// Gives the bounds of the trace ends, without widths, and the area of that rectangle, not of the
// copper. The pointers it appends are good only until the trace list changes.
bool CDXFCreationClass::CollectLayerTraces(std::vector<const DxfTrace*>& traces, const DxfLayer* layer, double& xmin,
                                           double& xmax, double& ymin, double& ymax, double& area) const
{
    xmin = ymin = DBL_MAX;
    xmax = ymax = -DBL_MAX;
    area = 0.0;
    const size_t before = traces.size();
    if (layer)
    {
        const int32_t index = static_cast<int32_t>(layer - m_layers.data());
        for (const DxfTrace& trace : m_traces)
        {
            if (trace.layer != index)
                continue;
            traces.push_back(&trace);
            xmin = std::min({xmin, trace.xa, trace.xb});
            xmax = std::max({xmax, trace.xa, trace.xb});
            ymin = std::min({ymin, trace.ya, trace.yb});
            ymax = std::max({ymax, trace.ya, trace.yb});
        }
    }
    // Empties the whole vector, including anything the caller had put in it. The bounds are left
    // inverted, at DBL_MAX and -DBL_MAX, so they mean nothing after a false result.
    if (traces.size() == before)
    {
        traces.clear();
        return false;
    }
    area = (xmax - xmin) * (ymax - ymin);
    return true;
}

// Marks cells and counts them, so copper under several overlapping traces counts once. 10,000
// marked cells out of 40,000 give 25 percent.
bool CDXFCreationClass::ComputeLayerCoverage(const DxfLayer* layer, double& percentage)
{
    percentage = 0.0;
    std::vector<const DxfTrace*> traces;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, area = 0;
    if (!CollectLayerTraces(traces, layer, xmin, xmax, ymin, ymax, area))
        return false;
    // A flat layer has no rectangle to divide into cells: it covers nothing.
    if (!(area > 0.0))
        return true;
    m_cellX = (xmax - xmin) / kRaster;
    m_cellY = (ymax - ymin) / kRaster;
    try
    {
        CCoverageRaster raster(xmin, ymin, m_cellX, m_cellY);
        for (const DxfTrace* trace : traces)
        {
            const double h = trace->width / 2.0;
            if (trace->xa == trace->xb || trace->ya == trace->yb)
                FillAxisTrace(raster, *trace, h, xmin, xmax, ymin, ymax);
            else
                FillSlantedTrace(raster, *trace, h);
        }
        const double coverage = std::min(1.0, static_cast<double>(raster.Count()) / (kRaster * kRaster));
        percentage = coverage * 100.0;
        return true;
    }
    catch (const std::bad_alloc&)
    {
        AfxMessageBox(IDP_INSUFFICIENT_MEMORY);
        return false;
    }
}

void CDXFCreationClass::Reset()
{
    m_traces.clear();
    m_layers.clear();
    m_blocks.clear();
    m_targetBlock = -1;
    endEntity();
    // The trace limit applies to one read; without this the counts of earlier reads would add up
    // against it.
    m_traceTotal = 0;
    m_entityLine = 0;
    m_text = {};
}

// Runs the trace between the middles of the two shorter sides, its width being their average.
// Corners 1-2 face 3-4, and 1-3 face 2-4: (0,0), (0,2), (10,0), (10,2) give a trace from (0,1) to
// (10,1), width 2 and area 20. The caller fills in layer and line.
DxfTrace CDXFCreationClass::TraceFromSolid(const TDxfSolidRecord& solid)
{
    const double* x = solid.x;
    const double* y = solid.y;
    const double d12 = Distance(x[0], y[0], x[1], y[1]);
    const double d34 = Distance(x[2], y[2], x[3], y[3]);
    const double d13 = Distance(x[0], y[0], x[2], y[2]);
    const double d24 = Distance(x[1], y[1], x[3], y[3]);
    DxfTrace trace;
    if (std::max(d13, d24) > std::max(d12, d34))
    {
        trace = {(x[0] + x[1]) / 2, (y[0] + y[1]) / 2, (x[2] + x[3]) / 2, (y[2] + y[3]) / 2, (d12 + d34) / 2};
    }
    else
    {
        trace = {(x[0] + x[2]) / 2, (y[0] + y[2]) / 2, (x[1] + x[3]) / 2, (y[1] + y[3]) / 2, (d13 + d24) / 2};
    }
    trace.area = Distance(trace.xa, trace.ya, trace.xb, trace.yb) * trace.width;
    return trace;
}

// The open block's list, or the main list when no block is open. The reference does not survive a
// change to m_blocks.
std::vector<DxfTrace>& CDXFCreationClass::Target()
{
    return m_targetBlock < 0 ? m_traces : m_blocks[static_cast<size_t>(m_targetBlock)].traces;
}

// Block traces count towards the limit as well as placed ones. The exception passes through the
// library to ReadBytes, which reports it as out of memory.
void CDXFCreationClass::Append(DxfTrace trace)
{
    // Inserts of inserts double what they copy: past this many traces the drawing is refused as
    // too large rather than left to exhaust the memory.
    if (++m_traceTotal > kMaxTraces)
        throw std::bad_alloc();
    Target().push_back(trace);
}
