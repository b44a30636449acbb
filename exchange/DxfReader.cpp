#include "exchange/DxfReader.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace {

enum EControl { kNoControl = 0, kSection, kEndSection, kTable, kEndTable, kEof };
enum ESection { kNoSection = 0, kHeader, kTables, kBlocks, kEntities };
enum ETable { kNoTable = 0, kLtype, kLayer, kStyle, kView, kUcs, kVport, kDimstyle, kAppid };
enum EEntity {
    kNoEntity = 0, kPolyline, kVertex, k3dFace, kSeqEnd, kLine, kCircle, kText, kShape, kSolid, kTrace, kArc
};

constexpr double kDxfPi = 3.141592653589793;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

// Ends the read; caught in ReadBytes.
struct TDxfFailure
{
    QString where;
    QString notice;
};

int DxfWordIndex(std::string_view word, std::initializer_list<std::string_view> words)
{
    int i = 1;
    for (std::string_view w : words) {
        if (w == word)
            return i;
        ++i;
    }
    return 0;
}

bool IsDxfBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool StartsDxfNode(int entity)
{
    return entity == kPolyline || entity == k3dFace || entity == kLine || entity == kSolid || entity == kCircle ||
           entity == kArc;
}

QString QuotedDxfWord(const std::string& value)
{
    return QLatin1Char('"') + QString::fromUtf8(value.data(), static_cast<qsizetype>(std::min<size_t>(value.size(), 40))) +
           QLatin1Char('"');
}

} // namespace

void TDxfBox::Include(const TPoint3d& p)
{
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
    }
}

int TDxfReader::ClassifyControl(std::string_view word)
{
    return DxfWordIndex(word, {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "EOF"});
}

int TDxfReader::ClassifySection(std::string_view word)
{
    return DxfWordIndex(word, {"HEADER", "TABLES", "BLOCKS", "ENTITIES"});
}

int TDxfReader::ClassifyTable(std::string_view word)
{
    return DxfWordIndex(word, {"LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "VPORT", "DIMSTYLE", "APPID"});
}

int TDxfReader::ClassifyEntity(std::string_view word)
{
    return DxfWordIndex(word, {"POLYLINE", "VERTEX", "3DFACE", "SEQEND", "LINE", "CIRCLE", "TEXT", "SHAPE", "SOLID",
                          "TRACE", "ARC"});
}

void TDxfReader::Fail(QString where, QString notice)
{
    throw TDxfFailure{std::move(where), std::move(notice)};
}

// A group code as the word stream reads an integer: blanks skipped, a sign, digits; the value
// then starts right after them, at its first non-blank.
bool TDxfReader::ReadPairOnce()
{
    const size_t n = m_text.size();
    auto skipBlanks = [&] {
        while (m_pos < n && IsDxfBlank(m_text[m_pos])) {
            if (m_text[m_pos] == '\n')
                ++m_physicalLine;
            ++m_pos;
        }
    };
    skipBlanks();
    m_pairLine = m_physicalLine;
    size_t p = m_pos;
    bool negative = false;
    if (p < n && (m_text[p] == '+' || m_text[p] == '-'))
        negative = m_text[p++] == '-';
    const size_t digits = p;
    int64_t code = 0;
    while (p < n && m_text[p] >= '0' && m_text[p] <= '9') {
        code = code * 10 + (m_text[p] - '0');
        if (code > std::numeric_limits<int32_t>::max())
            return false;
        ++p;
    }
    if (p == digits)
        return false;
    m_pos = p;
    skipBlanks();
    const size_t start = m_pos;
    m_valueLine = m_physicalLine;
    while (m_pos < n && !IsDxfBlank(m_text[m_pos]) && m_text[m_pos] != '\0')
        ++m_pos;
    if (m_pos == start)
        return false; // the end of the text, or a NUL where the value should be
    m_value.assign(m_text.data() + start, m_pos - start);
    m_code = static_cast<int>(negative ? -code : code);
    return true;
}

int TDxfReader::ReadPair()
{
    if (!ReadPairOnce()) {
        const int failedLine = m_pairLine;
        const size_t failedAt = m_pos;
        // The rest of the line goes; the pair is read once more, not counted twice.
        while (m_pos < m_text.size() && m_text[m_pos] != '\n')
            ++m_pos;
        if (!ReadPairOnce()) {
            if (m_pos >= m_text.size() && failedAt >= m_text.size()) {
                const int lastLine = m_physicalLine - (m_text.back() == '\n' ? 1 : 0);
                Fail(QStringLiteral("line %1: the file ends before \"EOF\"").arg(lastLine));
            }
            std::string found;
            size_t p = failedAt;
            while (p < m_text.size() && !IsDxfBlank(m_text[p]) && found.size() < 40)
                found.push_back(m_text[p++]);
            Fail(QStringLiteral("line %1: a group code (an integer) expected, found %2")
                     .arg(failedLine)
                     .arg(found.empty() ? QStringLiteral("nothing") : QuotedDxfWord(found)));
        }
    }
    m_lineCount += 2;
    return m_code;
}

double TDxfReader::AsDouble()
{
    // atof: a number at the start of the word, else 0.
    const double value = std::strtod(m_value.c_str(), nullptr);
    if (!std::isfinite(value))
        Fail(QStringLiteral("line %1: %2 is not a finite number").arg(m_valueLine).arg(QuotedDxfWord(m_value)));
    return value;
}

int TDxfReader::AsInt() const
{
    errno = 0;
    const long value = std::strtol(m_value.c_str(), nullptr, 10);
    if (errno == ERANGE || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void TDxfReader::AppendEntity(const std::string& keyword)
{
    m_nodes.push_back({keyword, m_value, {}});
}

TDirectionFrame TDxfReader::BuildOcsFrame() const
{
    TDirectionFrame frame;
    const double length = m_extrusion.Length();
    MakeFrameFromNormal(frame, length > 0 ? &m_extrusion : nullptr, m_elevation);
    return frame;
}

void TDxfReader::AddPoint()
{
    m_top = m_point.z + m_thickness;
    if (m_ocs) {
        const TDirectionFrame frame = BuildOcsFrame();
        const TPoint3d raw = m_point;
        m_point = FrameRotateVector(frame, raw);
        m_top = FrameRotateVector(frame, {raw.x, raw.y, m_top}).z;
        m_ocs = false;
    }
    if (!(m_seen[0] && m_seen[1] && m_seen[2]) || m_section != kEntities)
        return;
    // A polyline's own point is its elevation on a dummy (0, 0) place, not a vertex.
    if (m_entity == kPolyline)
        return;
    if (m_point.x == 0 && m_point.y == 0 && m_point.z == 0)
        return;
    TDxfBox& box = m_nodes.back().box;
    box.Include(m_point);
    box.Include(TPoint3d{m_point.x, m_point.y, m_top});
}

void TDxfReader::SetCircleBox()
{
    if (!(m_seen[0] && m_seen[1] && m_seen[2]))
        return;
    const double r = m_radius;
    TDxfBox box;
    if (m_ocs) {
        const TDirectionFrame frame = BuildOcsFrame();
        box.Include(FrameRotateVector(frame, {m_point.x - r, m_point.y - r, 0}));
        box.Include(FrameRotateVector(frame, {m_point.x + r, m_point.y + r, m_thickness}));
        m_ocs = false;
    } else {
        box.Include(TPoint3d{m_point.x - r, m_point.y - r, m_point.z});
        box.Include(TPoint3d{m_point.x + r, m_point.y + r, m_top});
    }
    m_nodes.back().box = box;
}

void TDxfReader::SetArcBox()
{
    if (!(m_seen[0] && m_seen[1] && m_seen[2]))
        return;
    double h = m_endAngle - m_startAngle;
    if (h < 0) {
        h = std::fmod(h, 360.0);
        if (h < 0)
            h += 360.0;
    }
    const double r = m_radius, cx = m_point.x, cy = m_point.y;
    const double toRadians = kDxfPi / 180.0;
    double x0, x1, y0, y1;
    if (h <= 90) {
        x0 = cx, x1 = cx + r, y0 = cy, y1 = cy + r * std::sin(h * toRadians);
    } else if (h <= 180) {
        x0 = cx - r * std::cos((180 - h) * toRadians), x1 = cx + r, y0 = cy, y1 = cy + r;
    } else if (h < 270) {
        x0 = cx - r, x1 = cx + r, y0 = cy - r * std::sin((h - 180) * toRadians), y1 = cy + r;
    } else {
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    TDxfBox box;
    if (m_ocs) {
        // The sector's box in the entity's own plane, carried into the world by its corners.
        const TDirectionFrame frame = BuildOcsFrame();
        for (double x : {x0, x1})
            for (double y : {y0, y1})
                for (double z : {0.0, m_thickness})
                    box.Include(FrameRotateVector(frame, {x, y, z}));
        m_ocs = false;
    } else {
        box.Include(TPoint3d{x0, y0, m_point.z});
        box.Include(TPoint3d{x1, y1, m_top});
    }
    m_nodes.back().box = box;
}

void TDxfReader::ProcessControl()
{
    const int control = ClassifyControl(m_value);
    if (control == kEof) {
        m_done = true;
        return;
    }
    m_keyword = m_value;
    ReadPair();
    switch (control) {
    case kSection:
        m_section = ClassifySection(m_value);
        ReadPair();
        return;
    case kEndSection:
        m_section = kNoSection;
        return;
    case kTable: {
        m_table = ClassifyTable(m_value);
        ReadPair();
        int64_t declared = 0;
        if (m_code == 70)
            declared = AsInt();
        if (m_table == kLayer && m_method != kDxfByEntity) {
            // The count bounds the records; it sizes nothing.
            m_records.clear();
            m_layerRecords = true;
            m_layerCapacity = declared + 1;
        }
        ReadPair();
        return;
    }
    case kEndTable:
        m_table = kNoTable;
        return;
    default: break;
    }
    if (m_section == kTables) {
        if (m_code != 2) {
            const int before = m_lineCount - 2;
            Fail(QStringLiteral("line %1: group 2 expected").arg(m_pairLine),
                 QStringLiteral("Group #2 expected, Line No %1").arg(before));
        }
        if (m_table == kLayer && m_method != kDxfByEntity && m_layerRecords) {
            if (static_cast<int64_t>(m_records.size()) >= m_layerCapacity)
                Fail(QStringLiteral("line %1: more layers than declared").arg(m_pairLine),
                     QStringLiteral("Layers quantity exceedsdeclared in TABLES section\n"));
            m_records.push_back({m_value, -1, {}});
        }
        ReadPair();
        return;
    }
    if (m_section == kEntities) {
        m_entity = ClassifyEntity(m_keyword);
        m_ocs = false;
        if (StartsDxfNode(m_entity)) {
            AppendEntity(m_keyword);
            m_seen[0] = m_seen[1] = m_seen[2] = false;
            m_extrusion = {0, 0, 1};
            m_elevation = 0;
            m_thickness = 0;
            if (m_entity == kCircle || m_entity == kArc)
                m_radius = m_startAngle = m_endAngle = 0;
        }
        return; // the pair after the keyword is processed next
    }
    ReadPair();
}

void TDxfReader::ProcessGroup()
{
    const int code = m_code;
    auto setCoordinate = [&](int axis, bool ocs) {
        if (ocs)
            m_ocs = true;
        m_point[axis] = AsDouble();
        m_seen[axis] = true;
    };
    switch (code) {
    case 9:
        if (m_section == kHeader) {
            if (m_value == "$EXTMIN")
                m_extMin = true;
            else if (m_value == "$EXTMAX")
                m_extMax = true;
        }
        break;
    case 10: case 13: case 14: case 15: setCoordinate(0, false); break;
    case 11: case 12: case 16: setCoordinate(0, true); break;
    case 20: case 23: case 24: case 25: setCoordinate(1, false); break;
    case 21: case 22: case 26: setCoordinate(1, true); break;
    case 30: case 33: case 34: case 35:
    case 31: case 32: case 36:
        setCoordinate(2, code == 31 || code == 32 || code == 36);
        if (m_extMax)
            m_extMax = false;
        else if (m_extMin) {
            m_extMin = false;
            m_drawingMin = m_point;
        } else
            AddPoint();
        break;
    case 38:
        m_elevation = AsDouble();
        m_ocs = true;
        break;
    case 39: m_thickness = AsDouble(); break;
    case 40:
        if (m_entity == kCircle || m_entity == kArc) {
            m_radius = AsDouble();
            if (m_radius < 0)
                Fail(QStringLiteral("line %1: negative radius").arg(m_valueLine));
            if (m_entity == kCircle)
                SetCircleBox();
            else if (m_radius != 0 && m_startAngle != 0 && m_endAngle != 0)
                SetArcBox();
        }
        break;
    case 50:
        if (m_entity == kArc)
            m_startAngle = AsDouble();
        break;
    case 51:
        if (m_entity == kArc) {
            m_endAngle = AsDouble();
            SetArcBox();
        }
        break;
    case 62:
        if (m_method == kDxfByColor && m_section == kTables && m_table == kLayer && !m_records.empty())
            m_records.back().color = AsInt();
        break;
    case 210: m_extrusion.x = AsDouble(), m_ocs = true; break;
    case 220: m_extrusion.y = AsDouble(), m_ocs = true; break;
    case 230:
        m_extrusion.z = AsDouble();
        m_ocs = true;
        if (m_entity == kCircle) {
            if (m_radius != 0)
                SetCircleBox();
        } else if (m_entity == kArc) {
            if (m_radius != 0 && m_startAngle != 0 && m_endAngle != 0)
                SetArcBox();
        } else
            AddPoint();
        break;
    default: break;
    }
    ReadPair();
}

void TDxfReader::Process()
{
    if (m_code == 0)
        ProcessControl();
    else
        ProcessGroup();
}

void TDxfReader::Finish(std::vector<TDxfImportRecord>& records)
{
    m_nodes.erase(m_nodes.begin()); // the placeholder
    if (m_method == kDxfByEntity) {
        records.clear();
        records.reserve(m_nodes.size());
        for (const TNode& node : m_nodes) {
            TDxfImportRecord record{node.entity, -1, {}};
            const TPoint3d size = node.box.GetSize();
            const int extents = (size.x != 0) + (size.y != 0) + (size.z != 0);
            if (!node.box.IsEmpty() && extents >= 2)
                record.box = node.box;
            records.push_back(std::move(record));
        }
    } else {
        // The first record of a name takes the nodes of that layer.
        std::unordered_map<std::string_view, size_t> byName;
        byName.reserve(m_records.size());
        for (size_t i = 0; i < m_records.size(); ++i)
            byName.emplace(m_records[i].name, i);
        const std::string* lastLayer = nullptr;
        TDxfImportRecord* lastRecord = nullptr;
        for (const TNode& node : m_nodes) {
            if (!lastLayer || *lastLayer != node.layer) {
                const auto it = byName.find(node.layer);
                lastRecord = it == byName.end() ? nullptr : &m_records[it->second];
                lastLayer = &node.layer;
            }
            if (lastRecord && !node.box.IsEmpty())
                lastRecord->box.Include(node.box);
        }
        if (m_method == kDxfByColor) {
            std::unordered_map<int32_t, size_t> firstOfColor;
            for (size_t i = 0; i < m_records.size(); ++i) {
                TDxfImportRecord& record = m_records[i];
                if (IsEmptyImportRecord(record))
                    continue;
                const auto [it, fresh] = firstOfColor.emplace(record.color, i);
                if (!fresh) {
                    m_records[it->second].box.Include(record.box);
                    record.box = {};
                }
            }
            for (TDxfImportRecord& record : m_records)
                if (!IsEmptyImportRecord(record))
                    record.name = "COLOR #" + std::to_string(record.color);
        }
        records = std::move(m_records);
    }
    m_nodes.clear();

    // Nothing may lie below 0: the drawing's minimum, lowered to what the records reach, moves
    // every record by what it has below 0.
    TPoint3d minimum = m_drawingMin;
    for (const TDxfImportRecord& record : records)
        if (!IsEmptyImportRecord(record))
            for (int k = 0; k < 3; ++k)
                minimum[k] = std::min(minimum[k], record.box.lo[k]);
    TPoint3d shift;
    for (int k = 0; k < 3; ++k)
        shift[k] = minimum[k] < 0 ? -minimum[k] : 0.0;
    for (TDxfImportRecord& record : records)
        if (!IsEmptyImportRecord(record)) {
            record.box.lo = record.box.lo + shift;
            record.box.hi = record.box.hi + shift;
        }
}

int TDxfReader::ReadBytes(std::string_view bytes, int32_t method, std::vector<TDxfImportRecord>& records,
                          TDxfReadFailure& failure)
{
    *this = TDxfReader();
    records.clear();
    m_text = bytes;
    m_method = method;
    try {
        if (bytes.substr(0, sizeof(kBinarySentinel) - 1) == kBinarySentinel)
            Fail(QStringLiteral("line 1: a binary DXF file; only ASCII DXF is read"));
        if (std::all_of(bytes.begin(), bytes.end(), IsDxfBlank))
            Fail(QStringLiteral("line 1: the file is empty"));
        ReadPair();
        m_nodes.push_back({"None", {}, {}});
        while (!m_done)
            Process();
        Finish(records);
    } catch (const TDxfFailure& f) {
        failure.where = f.where;
        failure.notice = f.notice;
        records.clear();
        m_nodes.clear();
        m_records.clear();
        return 0;
    }
    return 1;
}

int TDxfReader::Read(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                     TDxfReadFailure& failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        records.clear();
        failure = {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
        return 0;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        records.clear();
        failure = {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
        return 0;
    }
    return ReadBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), method, records,
                     failure);
}

int ReadDxfDrawing(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                   TDxfReadFailure& failure)
{
    TDxfReader reader;
    return reader.Read(path, method, records, failure);
}
