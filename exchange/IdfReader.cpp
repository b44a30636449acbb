/*
 * Turns the bytes of an IDF board or library file into the shared model objects in a single
 * forward pass. CIdfLines keeps the reading position and hands out one line of tokens at a time;
 * the section readers all draw from it, and each reads through its own end marker. The header has
 * to come first, because its unit scales the lengths of a board, while a library component names
 * its own unit. Point lines are gathered into closed loops, which become curves. Bad input and
 * cancelling both leave as CIdfError, so a half-read model is not returned.
 */
#include "exchange/IdfReader.h"

#include "exchange/IdfModelData.h"
#include "foundation/ProgressListener.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <charconv>
#include <cmath>

namespace {


// No board or component reaches this far (metres): a larger length is damage, and would make the
// board's geometry overflow further on.
constexpr double kMaxLength = 10.0;


// A line's tokens are its own byte arrays, so they stay usable after the reader has moved on.
struct TLine
{
    int number = 0;
    qsizetype end = 0; // byte offset after the line, for progress
    std::vector<QByteArray> tokens;
};

// The file as lines of tokens: "#" and blank lines skipped, blanks and tabs split tokens, quotes
// keep blanks (and go).
class CIdfLines
{
public:
    // The bytes are held by reference and must outlive this object.
    CIdfLines(const QByteArray& bytes, const QString& fileName, IProgressListener* progress)
        : m_bytes(bytes), m_file(fileName), m_progress(progress)
    {
    }

    [[noreturn]] void Fail(int line, const QString& cause) const { throw CIdfError(m_file, line, cause); }
    [[noreturn]] void Fail(const TLine& line, const QString& cause) const { Fail(line.number, cause); }

    // The next line that holds a token; false at the end.
    bool Next(TLine& line)
    {
        while (m_pos < m_bytes.size()) {
            qsizetype end = m_bytes.indexOf('\n', m_pos);
            if (end < 0)
                end = m_bytes.size();
            const qsizetype start = m_pos;
            // Steps over the line break. A last line without one leaves the position one past the
            // size, which is why the end offset below is capped.
            m_pos = end + 1;
            // Blank and comment lines are counted too, so error messages give the line as an
            // editor shows it.
            ++m_line;
            line.number = m_line;
            line.end = std::min(m_pos, m_bytes.size());
            line.tokens.clear();
            Split(start, end, line);
            Report(line.end);
            if (!line.tokens.empty())
                return true;
        }
        return false;
    }

    int LastLine() const { return m_line; }

private:
    void Split(qsizetype i, qsizetype end, TLine& line) const
    {
        const char* d = m_bytes.constData();
        while (i < end) {
            // A carriage return counts as a blank, so files with Windows line ends give the same
            // tokens.
            while (i < end && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r'))
                ++i;
            if (i >= end)
                break;
            // The mark starts a comment just as the first thing on a line; after a token it is
            // ordinary text.
            if (line.tokens.empty() && d[i] == '#')
                return; // a comment line
            QByteArray token;
            if (d[i] == '"') {
                const qsizetype close = m_bytes.indexOf('"', i + 1);
                // The search runs on past this line, so a quote found beyond its end also means
                // that this one was left open.
                if (close < 0 || close >= end)
                    Fail(m_line, LoadIdfText(IDS_IDF_OPEN_QUOTE));
                token = m_bytes.mid(i + 1, close - i - 1);
                i = close + 1;
                // Pushed even when empty: "" is a real field and keeps the later fields at their
                // places.
                line.tokens.push_back(token);
                continue;
            }
            const qsizetype first = i;
            while (i < end && d[i] != ' ' && d[i] != '\t' && d[i] != '\r')
                ++i;
            line.tokens.push_back(m_bytes.mid(first, i - first));
        }
    }

    void Report(qsizetype done)
    {
        if (!m_progress || m_bytes.isEmpty())
            return;
        // Once a per cent (and at the end), so a long file does not repaint on every line.
        const int percent = static_cast<int>(done * 100 / m_bytes.size());
        if (percent == m_reported)
            return;
        m_reported = percent;
        m_progress->OnProgress(static_cast<float>(done) / static_cast<float>(m_bytes.size()));
        // Cancelling is asked for just when the percentage changes, and leaves by the same
        // exception as a damaged line.
        if (!m_progress->ContinueWork())
            Fail(m_line, LoadIdfText(IDS_IDF_CANCELLED));
    }

    const QByteArray& m_bytes;
    QString m_file;
    IProgressListener* m_progress;
    qsizetype m_pos = 0;
    int m_line = 0;
    // Starts below zero so that the first line is reported even at 0 per cent.
    int m_reported = -1;
};

QString Name(const QByteArray& token)
{
    return QString::fromUtf8(token);
}

// Has to run before tokens are taken by index, since the number readers do not check the index
// themselves. Extra fields are accepted and ignored.
void NeedFields(const CIdfLines& lines, const TLine& line, size_t count)
{
    if (line.tokens.size() < count)
        lines.Fail(line, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QString::number(line.tokens.size()), QString::number(count)}));
}

double Number(const CIdfLines& lines, const TLine& line, size_t index)
{
    const QByteArray& token = line.tokens[index];
    double value = 0.0;
    const char* first = token.constData();
    const char* last = first + token.size();
    // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
    if (first != last && *first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole token must be used up, so "1.5mm" is refused. from_chars also reads "inf" and
    // "nan", which the last test rejects.
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        lines.Fail(line, LoadIdfText(IDS_IDF_BAD_NUMBER, {Name(token)}));
    return value;
}

// A length or coordinate in metres.
double Length(const CIdfLines& lines, const TLine& line, size_t index, double scale)
{
    const double metres = Number(lines, line, index) * scale;
    // The limit applies after scaling: 10000 in a millimetre file is exactly 10 m and passes,
    // 10001 does not.
    if (!(std::abs(metres) <= kMaxLength))
        lines.Fail(line, LoadIdfText(IDS_IDF_BEYOND_ANY_BOARD, {Name(line.tokens[index])}));
    return metres;
}

// An arc's included angle in degrees.
double Angle(const CIdfLines& lines, const TLine& line, size_t index)
{
    const double degrees = Number(lines, line, index);
    // A full turn is allowed in either direction, because it marks a circle in a loop.
    if (std::abs(degrees) > 360.0)
        lines.Fail(line, LoadIdfText(IDS_IDF_BAD_ANGLE, {Name(line.tokens[index])}));
    return degrees;
}

// Metres per file unit.
double UnitScale(const CIdfLines& lines, const TLine& line, size_t index)
{
    const QByteArray unit = line.tokens[index].toUpper();
    if (unit == "MM")
        return 0.001;
    // A thou is a thousandth of an inch, so 1000 of them give 0.0254 m.
    if (unit == "THOU")
        return 2.54e-5;
    lines.Fail(line, LoadIdfText(IDS_IDF_BAD_UNITS));
}

bool IsSection(const TLine& line)
{
    return line.tokens.front().startsWith('.');
}

QByteArray EndOf(const QByteArray& section)
{
    // ".HEADER" gives ".END_HEADER"; the comparison with it is case-sensitive.
    return ".END_" + section.mid(1);
}

// Past the section's end; the section began on the given line.
void SkipSection(CIdfLines& lines, const TLine& begin)
{
    const QByteArray end = EndOf(begin.tokens.front());
    TLine line;
    // Whatever stands before the end marker is passed over unread, other section names included.
    while (lines.Next(line))
        if (line.tokens.front() == end)
            return;
    lines.Fail(begin, LoadIdfText(IDS_IDF_NO_SECTION_END, {Name(begin.tokens.front()), Name(end)}));
}

// The section's next line, or false at its end; a file that ends first is refused.
bool NextInSection(CIdfLines& lines, const TLine& begin, TLine& line)
{
    const QByteArray end = EndOf(begin.tokens.front());
    if (!lines.Next(line))
        lines.Fail(begin, LoadIdfText(IDS_IDF_NO_SECTION_END, {Name(begin.tokens.front()), Name(end)}));
    // The line then holds the end marker itself, so callers that report a missing line point at
    // where the section stopped.
    if (line.tokens.front() == end)
        return false;
    if (IsSection(line))
        // Another section begins inside this one: the end was lost.
        lines.Fail(begin, LoadIdfText(IDS_IDF_NO_SECTION_END, {Name(begin.tokens.front()), Name(end)}));
    return true;
}

enum class EFileType { kBoard, kLibrary };

struct THeader
{
    QString boardName;
    double scale = 0.001;
};

THeader ReadHeader(CIdfLines& lines, EFileType type)
{
    TLine begin;
    // In an empty file the number is still 0, and the error then names the file without a line.
    if (!lines.Next(begin) || begin.tokens.front() != ".HEADER")
        lines.Fail(begin.number, LoadIdfText(IDS_IDF_NO_HEADER));
    TLine line;
    if (!NextInSection(lines, begin, line))
        lines.Fail(line, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QStringLiteral("0"), QStringLiteral("2")}));
    NeedFields(lines, line, 2);
    const QByteArray fileType = line.tokens[0].toUpper();
    if (type == EFileType::kBoard && fileType == "LIBRARY_FILE")
        lines.Fail(line, LoadIdfText(IDS_IDF_LIBRARY_AS_BOARD));
    const bool board = type == EFileType::kBoard;
    if (board && fileType != "BOARD_FILE")
        lines.Fail(line, LoadIdfText(IDS_IDF_LIBRARY_AS_BOARD));
    if (!board && fileType != "LIBRARY_FILE")
        lines.Fail(line, LoadIdfText(IDS_IDF_BOARD_AS_LIBRARY));
    double version = 0.0;
    const QByteArray& v = line.tokens[1];
    // A failed parse leaves the version at 0.0, so the comparison refuses it as well. "3" and
    // "3.0" are both accepted.
    if (std::from_chars(v.constData(), v.constData() + v.size(), version).ptr != v.constData() + v.size() ||
        version != 3.0)
        lines.Fail(line, LoadIdfText(IDS_IDF_BAD_VERSION));
    THeader header;
    // The second header line, with the board's name and unit, is asked for just in a board file; a
    // library keeps the default scale, which its caller does not use.
    if (type == EFileType::kBoard) {
        if (!NextInSection(lines, begin, line))
            lines.Fail(line, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QStringLiteral("0"), QStringLiteral("2")}));
        NeedFields(lines, line, 2);
        header.boardName = Name(line.tokens[0]);
        header.scale = UnitScale(lines, line, 1);
    }
    // Reads to the end marker, so that the caller's next line lies outside the header.
    while (NextInSection(lines, begin, line)) {
    }
    return header;
}

// A point of a loop in metres. The angle describes the segment that arrives here from the point
// before, not the one that leaves.
struct TLoopPoint
{
    double label;
    TIdfPoint p;
    double angle;
    int line;
};

bool IsFullCircle(double angle)
{
    // An exact comparison will do: the value comes straight from the file's text, and 360 has an
    // exact double.
    return std::abs(angle) == 360.0;
}

bool SamePoint(TIdfPoint a, TIdfPoint b)
{
    // The tolerance is 1e-9 m for coordinates up to 1 m and grows with them beyond that, reaching
    // 1e-8 m at 10 m.
    const double size = std::max({1.0, std::abs(a.x), std::abs(a.y)});
    return std::hypot(a.x - b.x, a.y - b.y) <= size * 1e-9;
}

// Makes one segment for each pair of neighbouring points, so a square given as five points, the
// last repeating the first, gives four lines. The first point's angle has no segment and is not
// used.
std::shared_ptr<CIdfCurveData> CurveOf(const std::vector<TLoopPoint>& loop)
{
    auto curve = std::make_shared<CIdfCurveData>();
    for (size_t i = 1; i < loop.size(); ++i) {
        const TLoopPoint& a = loop[i - 1];
        const TLoopPoint& b = loop[i];
        if (b.angle == 0.0)
            curve->segments.push_back(std::make_shared<CIdfLineData>(a.p, b.p));
        else if (IsFullCircle(b.angle))
            curve->segments.push_back(std::make_shared<CIdfCircleData>(a.p, std::hypot(b.p.x - a.p.x, b.p.y - a.p.y)));
        else
            curve->segments.push_back(std::make_shared<CIdfArcData>(a.p, b.p, b.angle));
    }
    return curve;
}

// The loops of point lines "label x y angle", up to the section's end: a loop ends where it
// closes or where the label changes (it must have closed by then).
std::vector<std::shared_ptr<CIdfCurveData>> ReadLoops(CIdfLines& lines, const TLine& begin, double scale,
                                                      TLine& line,
                                                      const std::function<bool(const TLine&)>& other)
{
    std::vector<std::shared_ptr<CIdfCurveData>> loops;
    std::vector<TLoopPoint> loop;
    const auto closeOpenLoop = [&](int at) {
        if (!loop.empty())
            lines.Fail(at, LoadIdfText(IDS_IDF_OPEN_LOOP));
    };
    while (NextInSection(lines, begin, line)) {
        // The callback sees a line first and may claim it, so lines of another form can stand
        // between the points without being read as points.
        if (other && other(line))
            continue;
        NeedFields(lines, line, 4);
        // Fields in braces are evaluated from left to right, so the first bad one is the one
        // reported.
        const TLoopPoint point{Number(lines, line, 0),
                               {Length(lines, line, 1, scale), Length(lines, line, 2, scale)},
                               Angle(lines, line, 3),
                               line.number};
        // A closed loop has already emptied the list, so a point here with another label means
        // that the previous loop was left open. Two loops may share a label if the first has
        // closed.
        if (!loop.empty() && loop.front().label != point.label)
            closeOpenLoop(line.number);
        // A full turn needs exactly one point before it, the centre; as a first point, or after
        // two or more, it is refused.
        if (IsFullCircle(point.angle) && loop.size() != 1)
            lines.Fail(line, LoadIdfText(IDS_IDF_CIRCLE_LOOP));
        loop.push_back(point);
        // A circle is complete at its second point although that point differs from the first;
        // other loops have to come back to their start.
        if (loop.size() >= 2 && (IsFullCircle(point.angle) || SamePoint(point.p, loop.front().p))) {
            loops.push_back(CurveOf(loop));
            loop.clear();
        }
    }
    // The section's end closes nothing by itself: points still waiting here are an error, reported
    // at the end marker.
    closeOpenLoop(line.number);
    return loops;
}

void ReadBoardOutline(CIdfLines& lines, const TLine& begin, double scale, CIdfBoardData& board)
{
    TLine line;
    if (!NextInSection(lines, begin, line))
        lines.Fail(line, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QStringLiteral("0"), QStringLiteral("1")}));
    const double thickness = Length(lines, line, 0, scale);
    // Zero and negative values are both refused, so the board's top lies above its bottom at 0.
    if (!(thickness > 0.0))
        lines.Fail(line, LoadIdfText(IDS_IDF_BAD_THICKNESS));
    const auto loops = ReadLoops(lines, begin, scale, line, {});
    if (loops.empty())
        lines.Fail(begin, LoadIdfText(IDS_IDF_NO_OUTLINE));
    auto outline = std::make_shared<CIdfOutlineData>();
    outline->topZ = thickness;
    outline->curve = loops.front();
    // The first loop is the board's edge and the later ones are cutouts, so the order in the file
    // matters.
    outline->cutouts.assign(loops.begin() + 1, loops.end());
    board.outlines.push_back(outline);
}

// An unknown type is not an error but becomes kOther.
int HoleKind(const QByteArray& type)
{
    const QByteArray t = type.toUpper();
    if (t == "PIN")
        return IIdfHole::kPin;
    if (t == "MTG")
        return IIdfHole::kMounting;
    if (t == "VIA")
        return IIdfHole::kVia;
    if (t == "TOOL")
        return IIdfHole::kTooling;
    return IIdfHole::kOther;
}

void ReadDrilledHoles(CIdfLines& lines, const TLine& begin, double scale, CIdfBoardData& board)
{
    // diameter x y plating associated-part type [owner]
    TLine line;
    while (NextInSection(lines, begin, line)) {
        // Six fields are required because the type is the sixth; the plating and the associated
        // part are not kept.
        NeedFields(lines, line, 6);
        auto hole = std::make_shared<CIdfHoleData>();
        hole->diameter = Length(lines, line, 0, scale);
        hole->center = {Length(lines, line, 1, scale), Length(lines, line, 2, scale)};
        hole->kind = HoleKind(line.tokens[5]);
        board.holes.push_back(hole);
    }
}

void ReadPlacements(CIdfLines& lines, const TLine& begin, double scale, CIdfBoardData& board)
{
    // package part-number ref-des / x y mounting-offset rotation side status
    TLine line;
    while (NextInSection(lines, begin, line)) {
        NeedFields(lines, line, 3);
        auto placement = std::make_shared<CIdfPlacementData>();
        placement->packageName = Name(line.tokens[0]);
        placement->partNumber = Name(line.tokens[1]);
        placement->refDes = Name(line.tokens[2]);
        // Kept because the next read overwrites the line: when the second half of the record is
        // missing, the error points at the first half.
        const int first = line.number;
        if (!NextInSection(lines, begin, line))
            lines.Fail(first, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QStringLiteral("0"), QStringLiteral("6")}));
        NeedFields(lines, line, 6);
        placement->location = {Length(lines, line, 0, scale), Length(lines, line, 1, scale)};
        placement->mountingOffset = Length(lines, line, 2, scale);
        // A plain number, as it is neither scaled nor held to one turn; 450 is accepted.
        placement->rotation = Number(lines, line, 3);
        const QByteArray side = line.tokens[4].toUpper();
        if (side == "TOP")
            placement->side = IIdfPlacementGeometry::kTop;
        else if (side == "BOTTOM")
            placement->side = IIdfPlacementGeometry::kBottom;
        else
            lines.Fail(line, LoadIdfText(IDS_IDF_BAD_SIDE, {Name(line.tokens[4])}));
        // Any other status counts as placed.
        placement->placed = line.tokens[5].toUpper() != "UNPLACED";
        board.placements.push_back(placement);
    }
}

// One ".ELECTRICAL" or ".MECHANICAL" record: each loop an outline from 0 to the height.
TIdfComponentPtr ReadComponent(CIdfLines& lines, const TLine& begin)
{
    TLine line;
    if (!NextInSection(lines, begin, line))
        lines.Fail(line, LoadIdfText(IDS_IDF_MISSING_FIELDS, {QStringLiteral("0"), QStringLiteral("4")}));
    // package part-number units height
    NeedFields(lines, line, 4);
    auto component = std::make_shared<CIdfComponentData>();
    component->packageName = Name(line.tokens[0]);
    component->partNumber = Name(line.tokens[1]);
    const double scale = UnitScale(lines, line, 2);
    const double height = Length(lines, line, 3, scale);
    std::optional<double> conductivity, thetaJB, thetaJC;
    // Returns false for a line that is not a property, which ReadLoops then reads as a point. If a
    // name occurs twice, the later line decides, even when its value is unusable and clears the
    // earlier one.
    const auto property = [&](const TLine& l) {
        if (l.tokens.front().toUpper() != "PROP")
            return false;
        NeedFields(lines, l, 3);
        const QByteArray name = l.tokens[1].toUpper();
        const double value = Number(lines, l, 2);
        // Values that could not be meant leave the value unset.
        if (name == "THERM_COND")
            conductivity = value > 0 ? std::optional(value) : std::nullopt;
        else if (name == "THETA_JB")
            thetaJB = value > 0 ? std::optional(value) : std::nullopt;
        else if (name == "THETA_JC")
            thetaJC = value > 0 ? std::optional(value) : std::nullopt;
        else if (name == "POWER_MAX")
            // Milliwatts, handed out in the unit that a million divides into watts.
            component->power = value >= 0 && std::isfinite(value * 1000.0) ? std::optional(value * 1000.0) : std::nullopt;
        return true;
    };
    // The properties may follow the points, so the outlines are made once the record is read.
    for (const auto& loop : ReadLoops(lines, begin, scale, line, property)) {
        auto outline = std::make_shared<CIdfOutlineData>();
        outline->bottomZ = 0.0;
        outline->topZ = height;
        outline->curve = loop;
        outline->conductivity = conductivity;
        outline->thetaJB = thetaJB;
        outline->thetaJC = thetaJC;
        component->outlines.push_back(outline);
    }
    // A record without loops gives a component with no outlines; that is not an error here, as it
    // is for the board.
    return component;
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    // Messages carry the file's name without its folder.
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw CIdfError(name, 0, LoadIdfText(IDS_IDF_NOT_OPENED, {file.errorString()}));
    QByteArray bytes = file.readAll();
    // readAll reports no failure itself and returns what it got, so the error state is checked
    // before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw CIdfError(name, 0, LoadIdfText(IDS_IDF_NOT_OPENED, {file.errorString()}));
    return bytes;
}

} // namespace

TIdfBoardPtr ReadIdfBoard(const QByteArray& bytes, const QString& fileName, IProgressListener* progress)
{
    CIdfLines lines(bytes, fileName, progress);
    const THeader header = ReadHeader(lines, EFileType::kBoard);
    auto board = std::make_shared<CIdfBoardData>();
    board->name = header.boardName;
    bool haveOutline = false;
    TLine line;
    while (lines.Next(line)) {
        // The section readers fill a line of their own, so this reference and the begin line they
        // are given stay intact while they run.
        const QByteArray& section = line.tokens.front();
        // Just the first outline is read; a further one falls through to the last branch and is
        // skipped. Lines outside a section that do not start with a dot are ignored.
        if (section == ".BOARD_OUTLINE" && !haveOutline) {
            ReadBoardOutline(lines, line, header.scale, *board);
            haveOutline = true;
        } else if (section == ".DRILLED_HOLES")
            ReadDrilledHoles(lines, line, header.scale, *board);
        else if (section == ".PLACEMENT")
            ReadPlacements(lines, line, header.scale, *board);
        else if (IsSection(line))
            SkipSection(lines, line);
    }
    if (!haveOutline)
        lines.Fail(0, LoadIdfText(IDS_IDF_NO_OUTLINE));
    return board;
}

TIdfLibraryPtr ReadIdfLibrary(const QByteArray& bytes, const QString& fileName, IProgressListener* progress)
{
    CIdfLines lines(bytes, fileName, progress);
    // Called for its checks and to move past the header; the result is not needed, since each
    // component brings its own unit.
    ReadHeader(lines, EFileType::kLibrary);
    auto library = std::make_shared<CIdfLibraryData>();
    TLine line;
    while (lines.Next(line)) {
        const QByteArray& section = line.tokens.front();
        if (section == ".ELECTRICAL" || section == ".MECHANICAL")
            library->components.push_back(ReadComponent(lines, line));
        else if (IsSection(line))
            SkipSection(lines, line);
    }
    return library;
}

TIdfBoardPtr CIdfFileLoader::LoadBoard(const QString& path, IProgressListener* progress)
{
    // The file is in memory before parsing starts, so progress covers the parsing alone. The
    // temporary bytes live until the call returns, as the line reader needs.
    return ReadIdfBoard(ReadWhole(path), QFileInfo(path).fileName(), progress);
}

TIdfLibraryPtr CIdfFileLoader::LoadLibrary(const QString& path, IProgressListener* progress)
{
    return ReadIdfLibrary(ReadWhole(path), QFileInfo(path).fileName(), progress);
}
