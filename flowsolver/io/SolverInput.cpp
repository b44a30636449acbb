/*
 * Turns the solver's text inputs into one TSolverInput: the batch list of file names, the task's
 * keyword values, the first grid block's lines and the elements. The elements need the other two
 * read before them, because their temperatures are taken over the task's T_level and their cell
 * ranges are checked against the grid lines. Their text is split into records, the records are
 * sorted into solids, sources, plates, boundary patches and left-out elements, and whatever
 * depends on later records is settled after that loop. Failures return false with the reason in
 * error, by which time the input may be partly filled.
 */
#include "flowsolver/io/SolverInput.h"

#include "flowsolver/io/SlopedSolids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <sstream>

namespace flowsolver {

namespace {

std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Appends to lines without clearing them. The file is opened in binary mode, so the carriage
// return of a Windows line end is taken off here by hand.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// "value   keyword": the first field and the rest.
bool SplitValueLine(const std::string& line, std::string& value, std::string& keyword)
{
    // "2   Number of Grid Block" gives the value "2" and the keyword "Number of Grid Block", inner
    // blanks kept. A line of a single field has no gap once trimmed and is refused, as is an empty
    // one.
    const std::string text = Trim(line);
    const auto gap = text.find_first_of(" \t");
    if (text.empty() || gap == std::string::npos)
        return false;
    value = text.substr(0, gap);
    keyword = Trim(text.substr(gap));
    return true;
}

// The whole text must be a number: "12.5" passes, "12.5mm" and an empty text fail. The value is
// overwritten even on failure, so callers must go by the result and not count on their default
// surviving.
bool ParseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

} // namespace

// Linear between the points and held flat beyond both ends; an empty curve gives 0. With x {0, 10}
// and y {1, 3}, 5 gives 2 and 40 gives 3. Needs x ascending and y as long as x. Where two points
// share an x the curve jumps: exactly there the earlier point's value counts, just above it the
// later one's.
double TCurve::At(double at) const
{
    if (x.empty())
        return 0.0;
    if (at <= x.front())
        return y.front();
    for (size_t i = 1; i < x.size(); ++i)
        if (at <= x[i])
            return x[i] > x[i - 1] ? y[i - 1] + (y[i] - y[i - 1]) * (at - x[i - 1]) / (x[i] - x[i - 1]) : y[i];
    return y.back();
}

// A key that is missing and one whose text is not a number both give the fallback. The fallback is
// named again at the end because a failed parse has already overwritten the local value.
double TTaskControls::Real(const std::string& key, double fallback) const
{
    const auto it = values.find(key);
    double value = fallback;
    return it != values.end() && ParseReal(it->second, value) ? value : fallback;
}

// Goes through Real, so "3.0" is accepted and a fraction is cut towards zero: "2.7" gives 2.
int TTaskControls::Int(const std::string& key, int fallback) const
{
    return static_cast<int>(Real(key, fallback));
}

// The fallback serves a missing key alone; a key that is present is true for exactly "T" and false
// for any other text, "1" and "t" included.
bool TTaskControls::Flag(const std::string& key, bool fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second == "T";
}

double TTaskControls::TableAt(const std::string& name, const std::string& xName, const std::string& yName, double x,
                              double fallback) const
{
    // A step table: the last row whose x is not above the asked one gives the value, without
    // interpolation. Rows at 0 and 100 asked at 50 give row 0. Row 0 also holds below its own x,
    // and a table without rows gives the fallback.
    const int count = Int(name + ".numPoints", 0);
    double value = fallback;
    for (int i = 0; i < count; ++i) {
        const std::string prefix = "#" + std::to_string(i) + ": " + name + ".";
        const double y = Real(prefix + yName, fallback);
        double at = 0.0;
        const auto xs = values.find(prefix + xName);
        if (i == 0 || (xs != values.end() && ParseReal(xs->second, at) && at <= x))
            value = y;
    }
    return value;
}

double TTaskControls::CurveAt(const std::string& name, const std::string& xName, const std::string& yName, double x,
                              double fallback) const
{
    // The interpolated counterpart of TableAt: linear between rows, held at the first and last row
    // beyond them. The rows are expected in ascending x, which is not checked here.
    const int count = Int(name + ".numPoints", 0);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i) {
        const std::string prefix = "#" + std::to_string(i) + ": " + name + ".";
        double px = 0.0, py = 0.0;
        const auto xs = values.find(prefix + xName);
        const auto ys = values.find(prefix + yName);
        // A row lacking either number is skipped whole, so its neighbours are joined by a straight
        // line.
        if (xs != values.end() && ys != values.end() && ParseReal(xs->second, px) && ParseReal(ys->second, py))
            points.emplace_back(px, py);
    }
    if (points.empty())
        return fallback;
    if (x <= points.front().first)
        return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& [x0, y0] = points[i - 1];
        const auto& [x1, y1] = points[i];
        // The test for equal x keeps the division from meeting a zero width.
        if (x <= x1)
            return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
    }
    return points.back().second;
}

double TFlowRecord::Value(const std::string& key, double fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// The position of a line in the list is its meaning: line i becomes files[i], so an empty line
// must stay in place and is stored as an empty name. Reading stops after the last expected line
// and leaves the rest of the stream unread.
bool ReadBatchList(std::istream& in, TSolverInput& input, std::string& error)
{
    std::string line;
    for (int i = 0; i < kBatchLineCount; ++i) {
        if (!std::getline(in, line)) {
            error = "batch.dat ends after " + std::to_string(i) + " of 16 lines";
            return false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        input.files[i] = line;
    }
    return true;
}

bool ReadTaskFile(const std::string& path, TSolverInput& input, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error))
        return false;
    // Counts down the output times still expected. Outside that run of lines a "(seconds)" line is
    // treated as an ordinary keyword line.
    long outputTimesLeft = 0;
    for (const std::string& line : lines) {
        std::string value, keyword;
        if (line.empty() || line[0] == '#' || !SplitValueLine(line, value, keyword))
            continue;
        // The output times are a count and as many "(seconds)" lines, which share one keyword.
        double time = 0.0;
        // After "3   NumOutTimes" the next three numeric "(seconds)" lines go into outputTimes.
        // Stored by keyword they would collide, and just the first would be kept.
        if (outputTimesLeft > 0 && keyword == "(seconds)" && ParseReal(value, time)) {
            input.task.outputTimes.push_back(time);
            --outputTimesLeft;
            continue;
        }
        // A negative or unreadable count becomes 0, so no line is then taken for an output time.
        // The count line itself is still stored among the values below.
        if (keyword == "NumOutTimes")
            outputTimesLeft = std::max(0L, std::strtol(value.c_str(), nullptr, 10));
        // Table rows are kept under "#i: name.x"; every other line under its keyword.
        input.task.values.emplace(keyword, value);
    }
    // These two keys serve as the test that the file really is a task file; other missing keys are
    // left to the fallbacks of the accessors.
    if (input.task.values.count("Lam_FLUID") == 0 || input.task.values.count("T_level") == 0) {
        error = path + " holds no Lam_FLUID or T_level line";
        return false;
    }
    return true;
}

bool ReadGridFile(const std::string& path, TSolverInput& input, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error))
        return false;
    // An axis is its "#-X", "#-Y" or "#-Z" line, the number of cells, then one coordinate more
    // than that: a count of 3 is followed by 4 lines. Text between the axes is skipped.
    size_t i = 0;
    int axis = -1;
    while (i < lines.size() && axis < 3) {
        const std::string& line = lines[i++];
        if (line.rfind("#-X", 0) == 0 || line.rfind("#-Y", 0) == 0 || line.rfind("#-Z", 0) == 0) {
            axis = line[2] - 'X';
            if (i >= lines.size())
                break;
            const int cells = std::atoi(lines[i++].c_str());
            // Checks that the file still holds cells + 1 lines before any is read, so the loop
            // below cannot run past the end. A count that is not a number reads as 0 and is
            // refused here too.
            if (cells < 1 || i + cells + 1 > lines.size()) {
                error = path + ": axis " + std::string(1, line[2]) + " has no valid line count";
                return false;
            }
            auto& out = input.lines[axis];
            out.clear();
            for (int k = 0; k <= cells; ++k) {
                double value = 0.0;
                // Coordinates must rise strictly, so that cells have a width above zero; a
                // repeated value is refused. As i has already moved on, it is the 1-based number
                // of the offending line when the message is built.
                if (!ParseReal(Trim(lines[i++]), value) || (!out.empty() && value <= out.back())) {
                    error = path + ": line " + std::to_string(i) + " is not an ascending coordinate";
                    return false;
                }
                out.push_back(value);
            }
            if (axis == 2)
                break; // block 1 only
        }
    }
    // Catches a file that ended early or lacked an axis: each axis needs two lines to enclose a
    // cell. Later code relies on this for at least one cell along x, y and z.
    for (const auto& axisLines : input.lines)
        if (axisLines.size() < 2) {
            error = path + " holds no complete first grid block";
            return false;
        }
    return true;
}

namespace {

// One record of the elements file: its kind line, the lines up to the next record comment, and
// what they say.
struct TRecord
{
    int block = 0;
    std::string kind;
    std::vector<std::string> body;
    std::string path; // the record's second line
    TCellBox box;     // the index lines as written
    int normal = -1;  // the axis of an "nNorm" line, and the grid line it names
    int normalLine = 0;
    std::map<std::string, double> values; // keyword -> number, the first of each
};

std::vector<TRecord> SplitRecords(const std::vector<std::string>& lines)
{
    std::vector<TRecord> records;
    int block = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string value, keyword;
        // The block number holds for the records that follow until another such line changes it;
        // records before the first one get block 0.
        if (SplitValueLine(line, value, keyword) && keyword == "Number of Grid Block")
            block = std::atoi(value.c_str());
        if (line.rfind("#-", 0) == 0) {
            // The comment's third line, then the kind.
            i += 2;
            // The index now stands on the kind line, and the loop's own step moves past it, so the
            // kind does not end up in the body. A file that ends inside the comment adds no
            // record.
            if (i < lines.size()) {
                records.emplace_back();
                records.back().block = block;
                records.back().kind = Trim(lines[i]);
            }
            continue;
        }
        if (!records.empty() && line.rfind("#", 0) != 0 && line != "ENDGB" && line != "BEGINGB")
            records.back().body.push_back(line);
    }
    // The bodies are interpreted in a second pass, once complete, because the path is found by its
    // place in the body. A body too short to hold one lends the record its kind as path.
    for (TRecord& record : records) {
        record.path = record.body.size() > 1 ? Trim(record.body[1]) : record.kind;
        for (const std::string& line : record.body) {
            std::istringstream fields(line);
            int a = 0, b = 0;
            const auto range = line.find("Beg,");
            const auto normal = line.find("nNorm,");
            // An index line starts with two integers: "3 7 iBeg,iEnd" sets the box to 3..7 along
            // x. A line that has the words but not the two numbers falls through and is tried as a
            // value line.
            if ((range != std::string::npos || normal != std::string::npos) && (fields >> a >> b)) {
                if (range != std::string::npos && range > 0) {
                    const char letter = line[range - 1];
                    // The letter before "Beg," picks the axis; whatever is neither i nor j counts
                    // as z.
                    const int axis = letter == 'i' ? 0 : letter == 'j' ? 1 : 2;
                    record.box.first[axis] = a;
                    record.box.last[axis] = b;
                } else if (normal != std::string::npos && a >= 1 && a <= 3) {
                    record.normal = a - 1;
                    record.normalLine = b;
                }
                continue;
            }
            std::string value, keyword;
            double number = 0.0;
            if (!SplitValueLine(line, value, keyword))
                continue;
            // Flags share the number map as 1 and 0, so ValueOf can test them against 0. A keyword
            // that occurs again keeps its first value, since emplace does not overwrite.
            if (value == "T" || value == "F") // a flag line
                record.values.emplace(keyword, value == "T" ? 1.0 : 0.0);
            else if (ParseReal(value, number))
                record.values.emplace(keyword, number);
        }
    }
    return records;
}

double ValueOf(const TRecord& record, const std::string& keyword, double fallback)
{
    const auto it = record.values.find(keyword);
    return it == record.values.end() ? fallback : it->second;
}

bool Has(const TRecord& record, const std::string& keyword)
{
    return record.values.count(keyword) != 0;
}

// A heat source gives its range as the grid lines below its first cell and above its last. Where
// both are one line on one axis it is a plane on that line (the field shares its power between
// the cell layers on its two sides); on more axes, a line or a point, its power goes in equal
// parts into the cells around it.
// A source reaching outside the block would lose its power there, so it is refused.
bool AddHeatSource(const TRecord& record, const std::array<int, 3>& cells, double power,
                   std::vector<THeatSource>& sources, std::string& error)
{
    // Every piece made from this record starts as a copy of this one, path included, and the
    // copies' powers add up to the record's power.
    THeatSource whole;
    whole.path = record.path;
    whole.power = power;
    std::vector<int> flat;
    for (int a = 0; a < 3; ++a) {
        const int f = record.box.first[a], l = record.box.last[a];
        if (f < 0 || l > cells[a] || l < f) {
            error = "the HSRC element " + (record.path.empty() ? std::string("(unnamed)") : record.path) +
                    " spans the grid lines " + std::to_string(f) + " to " + std::to_string(l) + " along " +
                    char('x' + a) + ", outside block 1's lines 0 to " + std::to_string(cells[a]);
            return false;
        }
        if (l > f) {
            whole.cells.first[a] = f + 1;
            whole.cells.last[a] = l;
        } else {
            flat.push_back(a);
            whole.cells.first[a] = whole.cells.last[a] = f;
        }
    }
    // A plane stays in one piece, and along its own axis its cells go on holding the grid line
    // number. Readers of the source must look at plane before they take that entry for a cell.
    if (flat.size() == 1) {
        whole.plane = flat[0];
        sources.push_back(whole);
        return true;
    }
    // A source with volume on three axes skips the loop and is added whole. Otherwise each flat
    // axis splits the pieces again: an 8 W line inside the grid becomes four pieces of 2 W, a
    // point eight of 1 W.
    std::vector<THeatSource> pieces{whole};
    for (int a : flat) {
        const int f = whole.cells.first[a];
        std::vector<int> layers;
        // Line f lies between cells f and f + 1. On the block's edge one of the two does not
        // exist, and the other takes the undivided power, so nothing is lost. At least one is
        // left, as f is within 0 to the cell count.
        for (int layer : {f, f + 1})
            if (layer >= 1 && layer <= cells[a])
                layers.push_back(layer);
        std::vector<THeatSource> split;
        for (const THeatSource& piece : pieces)
            for (int layer : layers) {
                THeatSource part = piece;
                part.cells.first[a] = part.cells.last[a] = layer;
                part.power = piece.power / static_cast<double>(layers.size());
                part.share = piece.share / static_cast<double>(layers.size());
                split.push_back(part);
            }
        pieces = std::move(split);
    }
    sources.insert(sources.end(), pieces.begin(), pieces.end());
    return true;
}

// The first value of a time table (the steady constant or the curve at time 0).
double TableStart(const TRecord& record, const std::string& table, double fallback)
{
    // Rows are stored under "#i: table", so "PLT.Temperature.T" is looked up as "#0:
    // PLT.Temperature.T".
    return ValueOf(record, "#0: " + table, fallback);
}

std::string NamedRecord(const TRecord& record)
{
    return "the " + record.kind + " element " + (record.path.empty() ? std::string("(unnamed)") : record.path);
}

// What the conduction makes of a record of block 1 that shapes its solids: a plate, a cut cell or
// a surface taken, one left out (a held or cold plate, a baffle's sheet), or one refused.
enum class EShaped { NotShaped, Taken, LeftOut, Refused };

// A sloped or curved solid's cells wait for the end of the file: they take their object's
// material from its solid records, wherever those stand.
struct TShapedCells
{
    // Kept as positions rather than pointers, since the solids vector goes on growing while the
    // file is read and may move its elements.
    size_t first = 0, count = 0; // in the input's solids
    std::string kind, path;
    // Set when the record gives its own conductivity along x, y and z; its object's other solid
    // data is still taken over where there is any.
    bool ownConductivity = false;
};

// Fills the plate from its record and refuses one that does not fit block 1. The checks on the
// grid line and the cell range matter to whoever indexes cells by them later. A plate that does
// not conduct is filled in all the same and reported as left out.
EShaped PlateOf(const TRecord& record, const std::array<int, 3>& cells, double level, TPlateRecord& plate,
                std::string& error)
{
    if (record.normal < 0 || record.normalLine < 0 || record.normalLine > cells[record.normal]) {
        error = NamedRecord(record) + " lies on no grid line of block 1";
        return EShaped::Refused;
    }
    plate.path = record.path;
    plate.normal = record.normal;
    plate.line = record.normalLine;
    plate.cells = record.box;
    for (int a = 0; a < 3; ++a) {
        // Across the plate the conductivity has the plain keyword, along it the axis letter is
        // added: a plate normal to z uses lam_PLATE_X, lam_PLATE_Y and lam_PLATE. One that is
        // missing counts as 0, which is accepted.
        const std::string key = a == plate.normal ? "lam_PLATE" : std::string("lam_PLATE_") + char('X' + a);
        plate.conductivity[a] = ValueOf(record, key, 0.0);
        if (plate.conductivity[a] < 0.0) {
            error = NamedRecord(record) + " has the conductivity " + std::to_string(plate.conductivity[a]) +
                    " W/(m K) (" + key + "); it must be 0 or above";
            return EShaped::Refused;
        }
        // Along the normal the position is the grid line checked above, so the cell range is
        // tested on the other two axes.
        if (a == plate.normal)
            continue;
        if (record.box.first[a] < 1 || record.box.last[a] > cells[a] || record.box.first[a] > record.box.last[a]) {
            error = NamedRecord(record) + " has the cell range " + std::to_string(record.box.first[a]) + " to " +
                    std::to_string(record.box.last[a]) + " along " + char('x' + a) + ", outside block 1's " +
                    std::to_string(cells[a]) + " cells";
            return EShaped::Refused;
        }
    }
    plate.type = static_cast<int>(ValueOf(record, "type_PLATE", TPlateRecord::kConducting));
    plate.disk = ValueOf(record, "disk_PLATE", 0.0) != 0.0;
    plate.thickness = std::max(0.0, ValueOf(record, "h_PLATE", 0.0));
    // The table holds a difference to the task's level: a level of 293.15 and a first row of 20
    // give 313.15. A missing table leaves the plate at the level.
    plate.temperature = level + TableStart(record, "PLT.Temperature.T", 0.0);
    return plate.Conducts() ? EShaped::Taken : EShaped::LeftOut;
}

// A cut cell's range is solid when its shape fills more than half of each of its cells.
EShaped CutCellsOf(const TRecord& record, TSolverInput& input, std::vector<TShapedCells>& shaped)
{
    // The type keyword is matched by its beginning, whatever follows it. Without such a line the
    // code stays -1, for which CutCellShare gives a negative share, and the record is left out.
    int code = -1;
    for (const auto& [keyword, value] : record.values)
        if (keyword.rfind("TriCell_Type", 0) == 0)
            code = static_cast<int>(value);
    const double share = CutCellShare(code);
    if (share <= 0.0)
        return EShaped::LeftOut; // a baffle's sheet, or no shape known
    // With the shares of CutCellShare, prisms (1/2), tetrahedra (1/6) and pyramids (1/3) end here,
    // and a heptahedron (5/6) goes on to become solid.
    if (share <= 0.5) {
        // Its cells stay what lies around it; it still asks its object to be a solid.
        shaped.push_back({input.solids.size(), 0, record.kind, record.path, false});
        return EShaped::Taken;
    }
    TSolidRecord solid;
    solid.cells = record.box;
    solid.path = record.path;
    // One missing component makes the whole conductivity count as not given, and
    // ResolveShapedCells then replaces the three values by those of the object's solid.
    const bool own = Has(record, "lam_SOLID_X") && Has(record, "lam_SOLID_Y") && Has(record, "lam_SOLID_Z");
    for (int a = 0; a < 3; ++a)
        solid.conductivity[a] = ValueOf(record, std::string("lam_SOLID_") + char('X' + a), 0.0);
    // Noted before the push, so that the size is the index the new solid is about to get.
    shaped.push_back({input.solids.size(), 1, record.kind, record.path, own});
    input.solids.push_back(solid);
    return EShaped::Taken;
}

// A surface's triangles (its edges after them are outlines only); the cells it holds more than
// half of become solid.
EShaped SurfaceCellsOf(const TRecord& record, TSolverInput& input, std::vector<TShapedCells>& shaped)
{
    // Reads the triangles in file order. "NormalX" opens a new one, so it must come before the
    // other lines of its triangle; numbers ahead of the first "NormalX" are ignored.
    std::vector<TSurfaceTriangle> triangles;
    for (const std::string& line : record.body) {
        std::string value, keyword;
        double number = 0.0;
        if (!SplitValueLine(line, value, keyword) || !ParseReal(value, number))
            continue;
        if (keyword == "NumEdges")
            break;
        if (keyword == "NormalX")
            triangles.emplace_back();
        if (triangles.empty() || keyword.size() < 7)
            continue;
        // The axis letter is last in "NormalY" and next to last in "CoordZ2", which sets z of the
        // second corner. The length test above keeps the index inside the keyword.
        const int axis = keyword[keyword.size() - (keyword.rfind("Normal", 0) == 0 ? 1 : 2)] - 'X';
        if (axis < 0 || axis > 2)
            continue;
        if (keyword.rfind("Normal", 0) == 0)
            triangles.back().normal[axis] = number;
        else if (keyword.rfind("Coord", 0) == 0 && keyword.back() >= '1' && keyword.back() <= '3')
            triangles.back().corners[keyword.back() - '1'][axis] = number;
    }
    // Needs the grid lines already read. A surface too small to fill more than half of any cell
    // gives no boxes, yet it is noted with a count of 0 so that its object's material is still
    // looked for.
    const std::vector<TCellBox> boxes = CellsInsideSurface(input.lines, triangles);
    shaped.push_back({input.solids.size(), boxes.size(), record.kind, record.path, false});
    for (const TCellBox& box : boxes) {
        TSolidRecord solid;
        solid.cells = box;
        solid.path = record.path;
        input.solids.push_back(solid);
    }
    return EShaped::Taken;
}

// The sloped and curved solids take the material of their object's first solid record (a cut
// cell keeps the conductivity it gives itself); an object with none is no solid, and its record
// is left out.
void ResolveShapedCells(const std::vector<TShapedCells>& shaped, TSolverInput& input)
{
    // Marks the cells that came from shapes, so that the search below finds an object's real solid
    // record and not another shape with the same path whose material is still unset.
    std::vector<char> sloped(input.solids.size(), 0);
    for (const TShapedCells& cells : shaped)
        std::fill_n(sloped.begin() + static_cast<std::ptrdiff_t>(cells.first), cells.count, 1);
    std::vector<char> dropped(shaped.size(), 0);
    for (size_t s = 0; s < shaped.size(); ++s) {
        const TSolidRecord* material = nullptr;
        for (size_t i = 0; i < input.solids.size() && !material; ++i)
            if (!sloped[i] && input.solids[i].path == shaped[s].path)
                material = &input.solids[i];
        // An object without a solid record can still conduct through a cut cell that brings its
        // own conductivity. Such a cell keeps the defaults for the fixed temperature, heat
        // capacity and curve.
        if (!material && !shaped[s].ownConductivity) {
            dropped[s] = 1;
            input.leftOut.push_back({shaped[s].kind, shaped[s].path, false});
            continue;
        }
        // Set for shapes that fill no cell as well, since the grid then shows their sloped faces
        // just as coarsely.
        input.steppedSolids = true;
        for (size_t i = shaped[s].first; material && i < shaped[s].first + shaped[s].count; ++i) {
            TSolidRecord& solid = input.solids[i];
            if (!shaped[s].ownConductivity)
                solid.conductivity = material->conductivity;
            solid.fixed = material->fixed;
            solid.fixedTemperature = material->fixedTemperature;
            solid.heatCapacity = material->heatCapacity;
            solid.conductivityCurve = material->conductivityCurve;
        }
    }
    // Erases from the back. The ranges were noted in rising order, so removing a later one leaves
    // the earlier positions valid: with solids 2 to 4 and 7 both dropped, 7 goes first and 2 to 4
    // are still where they were noted. Going forwards, 7 would have moved to 4.
    for (size_t s = shaped.size(); s-- > 0;)
        if (dropped[s]) {
            const auto first = input.solids.begin() + static_cast<std::ptrdiff_t>(shaped[s].first);
            input.solids.erase(first, first + static_cast<std::ptrdiff_t>(shaped[s].count));
        }
}

// A record's table as a curve, its points in ascending x; false with the reason when it has none
// or they are out of order.
bool CurveOf(const TRecord& record, const std::string& name, const std::string& xName, const std::string& yName,
             TCurve& curve, std::string& error)
{
    // Expects an empty curve, as points are appended. A missing count reads as 0 and ends in the
    // refusal for having no points.
    const int count = static_cast<int>(ValueOf(record, name + ".numPoints", 0));
    for (int i = 0; i < count; ++i) {
        const std::string prefix = "#" + std::to_string(i) + ": " + name + ".";
        if (!Has(record, prefix + xName) || !Has(record, prefix + yName)) {
            error = "the table " + name + " of " + record.path + " lacks point " + std::to_string(i);
            return false;
        }
        const double x = ValueOf(record, prefix + xName, 0.0);
        // Equal neighbours are let through and make a jump, which TCurve::At can handle; a falling
        // x is refused because its search takes the first interval that fits.
        if (!curve.x.empty() && x < curve.x.back()) {
            error = "the table " + name + " of " + record.path + " is not in ascending " + xName + " at point " +
                    std::to_string(i);
            return false;
        }
        curve.x.push_back(x);
        curve.y.push_back(ValueOf(record, prefix + yName, 0.0));
    }
    if (curve.x.empty()) {
        error = "the table " + name + " of " + record.path + " has no points";
        return false;
    }
    return true;
}

// What a heat source record's power follows; false with the reason for a law it cannot follow.
// A constant power (type 1, and any table the record holds then) needs none: law stays unset.
bool PowerLawOf(const TRecord& record, const std::array<int, 3>& cells, const std::array<std::vector<double>, 3>& lines,
                bool& varies, THeatPowerLaw& law, std::string& error)
{
    // A record without a type counts as constant. The common fields are filled before the type is
    // examined, because the caller uses initialPower for constant sources too.
    const int type = static_cast<int>(ValueOf(record, "Type_HSRC", 1));
    varies = type != 1;
    law.path = record.path;
    law.initialPower = ValueOf(record, "Const_Power", 0.0);
    // Probes are stored counting from 0, and -1 stands for none. Whether they exist can be checked
    // only after the whole file is read, at the end of ReadElementsFile.
    law.probe1 = static_cast<int>(ValueOf(record, "Probe_1", -1));
    law.probe2 = static_cast<int>(ValueOf(record, "Probe_2", -1));
    law.constantT2 = ValueOf(record, "Const_C", 0.0);
    switch (type) {
    case 1: return true;
    case 3: law.kind = THeatPowerLaw::OverTemperatureToConstant; break;
    case 4: law.kind = THeatPowerLaw::OverProbeDifference; break;
    case 5: law.kind = THeatPowerLaw::OverTime; break;
    case 6: law.kind = THeatPowerLaw::Joule; break;
    default:
        error = "the heat source " + record.path + " has the power type " + std::to_string(type) +
                ", which is none of 1 (constant), 3 and 4 (over a temperature), 5 (over time) and 6 (Joule heating)";
        return false;
    }
    // The three table laws differ here just in the name of the x column, and the result of reading
    // the table is their result. The rest of the function is for Joule heating.
    if (law.kind != THeatPowerLaw::Joule)
        return CurveOf(record, "HSRC.power", law.kind == THeatPowerLaw::OverTime ? "time" : "temperature", "value",
                       law.table, error);
    law.current = ValueOf(record, "Current", 0.0);
    // The file counts directions from 1, so a missing one becomes -1 and is refused below.
    law.currentAxis = static_cast<int>(ValueOf(record, "CurrDir", 0)) - 1;
    law.resistivity = ValueOf(record, "Resistivity", 0.0);
    law.coefficient = ValueOf(record, "Coeff", 0.0);
    law.referenceTemperature = ValueOf(record, "Tref", 293.15);
    // The two limits may be written in either order.
    const double low = ValueOf(record, "Tbeg", 0.0), high = ValueOf(record, "Tend", 1e4);
    law.lowestTemperature = std::min(low, high);
    law.highestTemperature = std::max(low, high);
    if (law.currentAxis < 0 || law.currentAxis > 2) {
        error = "the heat source " + record.path + " heats by Joule's law with the current direction " +
                std::to_string(law.currentAxis + 1) + ", which is none of 1, 2 and 3 (x, y, z)";
        return false;
    }
    if (law.resistivity < 0.0) {
        error = "the heat source " + record.path + " heats by Joule's law with a negative resistivity";
        return false;
    }
    // The record's lines are those below the first cell and above the last.
    for (int a = 0; a < 3; ++a) {
        const int first = std::clamp(record.box.first[a], 0, cells[a]), last = std::clamp(record.box.last[a], 0, cells[a]);
        law.size[a] = lines[a].empty() ? 0.0 : lines[a][last] - lines[a][first];
        if (!(law.size[a] > 0.0)) {
            error = "the heat source " + record.path + " heats by Joule's law but has no volume for the current "
                    "to pass through (it is flat along " + std::string(1, char('x' + a)) + ")";
            return false;
        }
    }
    return true;
}

// A room side's record as a condition of the outer faces it lies on; false when it lies
// elsewhere.
bool BoundaryPatchOf(const TRecord& record, const std::array<int, 3>& cells, double level, bool radiation,
                     TBoundaryPatch& patch)
{
    // The patch may be partly filled when the result is false, so it must not be used then.
    if (record.normal < 0)
        return false;
    patch.axis = record.normal;
    if (record.normalLine == 0)
        patch.side = 0;
    else if (record.normalLine == cells[patch.axis])
        patch.side = 1;
    else
        return false;
    patch.cells = record.box;
    if (record.kind == "WALL") {
        switch (static_cast<int>(ValueOf(record, "type_WALL", 0))) {
        case 1:
            // Wall and ambient temperatures are written as differences to the level, so a missing
            // table means the level itself.
            patch.kind = TBoundaryPatch::Held;
            patch.temperature = level + TableStart(record, "EWP.Temperature.T", 0.0);
            break;
        case 2:
            // Written with the opposite sign: positive leaves the model.
            patch.kind = TBoundaryPatch::Flux;
            patch.heatFlux = -TableStart(record, "EWP.HeatFlux.q", 0.0);
            break;
        case 3:
            patch.kind = TBoundaryPatch::Convective;
            patch.coefficient = std::max(0.0, ValueOf(record, "alfa_WALL", 0.0));
            patch.temperature = level + TableStart(record, "EWP.AmbTemperature.T", 0.0);
            // With radiation switched off in the task the emissivity is 0 whatever the record
            // says.
            patch.emissivity = radiation ? std::clamp(ValueOf(record, "emiss_WALL", 0.0), 0.0, 1.0) : 0.0;
            break;
        default: return false;
        }
        return true;
    }
    // A cyclic face is treated like a symmetry plane here, with zero flux.
    if (record.kind == "SYMM" || record.kind == "CYCLIC") {
        patch.kind = TBoundaryPatch::Flux; // no heat crosses a symmetry plane
        patch.heatFlux = 0.0;
        return true;
    }
    // The outside air of an opening, a vent or a duct: its temperature holds the face.
    for (const char* table : {"EOP.AmbTemperature.T", "EVT.AmbTemperature.T", "FAN.AmbTemperature.T"})
        if (Has(record, std::string("#0: ") + table)) {
            const double outside = TableStart(record, table, 0.0);
            patch.kind = TBoundaryPatch::Held;
            // Unlike the wall tables, this one is taken as an absolute temperature and not added
            // to the level. Zero or below counts as not given and falls back to the level.
            patch.temperature = outside > 0.0 ? outside : level;
            return true;
        }
    return false;
}

// Whether air a left-out flow source blows in brings heat of its own.
void AirOf(const TRecord& record, double level, TLeftOutElement& element)
{
    // Elements of another kind, and sources that blow nothing in, leave bringsHeat as it was.
    if (record.kind != "MSRC" || ValueOf(record, "MSRC.MassFlowRate", 0.0) <= 0.0)
        return;
    const double inflow = TableStart(record, "MSRC.AmbTemperature.T", 0.0);
    const double supply = ValueOf(record, "MSRC.SupplyAirTemperature", level);
    const double ret = ValueOf(record, "MSRC.ReturnAirTemperature", level);
    // Missing entries come out as 0 or as the level itself, and neither counts as a difference.
    // The small tolerance absorbs rounding in the written numbers.
    auto differs = [&](double t) { return t > 0.0 && std::fabs(t - level) > 1e-6; };
    element.bringsHeat = differs(inflow) || differs(supply) || differs(ret);
}

bool IsFlowKind(const std::string& kind)
{
    for (const char* flow : {"OPEN", "VENT", "SYMM", "CYCLIC", "FAN", "PERF", "MSRC", "POROUS", "HOLE"})
        if (kind == flow)
            return true;
    return false;
}

// The lines after a count of paths, one path each (a fan's gauges written with a blank before
// them, a flow source's inlets; a line naming nothing is empty).
void PathsAfter(const TRecord& record, const char* countKeyword, std::vector<std::string>& paths)
{
    // Takes the first line with the count keyword and no later one. A count of 2 takes the two
    // lines after it; one larger than the rest of the body stops at the body's end, and a negative
    // one takes nothing. Empty lines are kept as empty paths, so positions still match the file.
    for (size_t i = 0; i < record.body.size(); ++i) {
        std::string value, keyword;
        if (!SplitValueLine(record.body[i], value, keyword) || keyword != countKeyword)
            continue;
        const int count = std::atoi(value.c_str());
        for (size_t k = i + 1; k < record.body.size() && k <= i + static_cast<size_t>(std::max(count, 0)); ++k)
            paths.push_back(Trim(record.body[k]));
        return;
    }
}

// A record of the first block by its kind, object and cells: what a replaced element's cells are
// checked against.
struct TRecordCells
{
    std::string kind;
    std::string path;
    TCellBox box;
};

// Both ends of the box belong to it.
bool Contains(const TCellBox& box, int i, int j, int k)
{
    const int at[3] = {i, j, k};
    for (int a = 0; a < 3; ++a)
        if (at[a] < box.first[a] || at[a] > box.last[a])
            return false;
    return true;
}

// A replaced element ("V" and its kind's keyword, no properties) is split into records of its
// cells of that kind, which carry its properties: when they cover every one of its cells, it is
// computed through them and not left out.
bool CoveredByItsCells(const TRecordCells& element, const std::vector<TRecordCells>& records)
{
    if (element.kind.size() < 2 || element.kind[0] != 'V')
        return false;
    // "VPLATE" looks for "PLATE" records of the same path. "VENT" passes the test on the first
    // letter as well, but is covered only if records of a kind "ENT" exist.
    const std::string kind = element.kind.substr(1);
    std::vector<const TCellBox*> parts;
    for (const TRecordCells& record : records)
        if (record.kind == kind && record.path == element.path)
            parts.push_back(&record.box);
    // Without a single matching record nothing is covered. The loops stop at the first cell that
    // no part contains, and parts may overlap.
    bool covered = !parts.empty();
    const TCellBox& box = element.box;
    for (int k = box.first[2]; covered && k <= box.last[2]; ++k)
        for (int j = box.first[1]; covered && j <= box.last[1]; ++j)
            for (int i = box.first[0]; covered && i <= box.last[0]; ++i)
                covered = std::any_of(parts.begin(), parts.end(),
                                      [&](const TCellBox* part) { return Contains(*part, i, j, k); });
    return covered;
}

// Needs the records of the whole block, as an element's cells may stand after it in the file. It
// takes out every left-out entry with the element's kind and path.
void ResolveReplacedElements(const std::vector<TRecordCells>& records, TSolverInput& input)
{
    for (const TRecordCells& element : records)
        if (CoveredByItsCells(element, records))
            std::erase_if(input.leftOut, [&](const TLeftOutElement& e) {
                return e.keyword == element.kind && e.path == element.path;
            });
}

} // namespace

bool ReadElementsFile(const std::string& path, TSolverInput& input, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error))
        return false;
    // Cell counts follow from the grid lines, one fewer than the lines, so ReadGridFile must have
    // succeeded first.
    std::array<int, 3> cells{};
    for (int a = 0; a < 3; ++a)
        cells[a] = static_cast<int>(input.lines[a].size()) - 1;
    const double level = input.task.Real("T_level", 293.15);
    const bool radiation = input.task.Int("Radiation", 0) != 0; // the walls' to the ambient
    std::vector<TShapedCells> shapedCells;
    std::vector<TRecordCells> recordCells;
    for (const TRecord& record : SplitRecords(lines)) {
        // Probes are taken from any block and in file order, which gives them the numbers the
        // power laws refer to. They are not listed among the paths or the left-out elements.
        if (record.kind == "PROBE") {
            std::array<double, 3> position{ValueOf(record, "X-coord", 0), ValueOf(record, "Y-coord", 0),
                                           ValueOf(record, "Z-coord", 0)};
            input.probes.push_back({record.body.empty() ? std::string() : record.body.front(), position});
            continue;
        }
        input.paths.push_back(record.path);
        if (record.block == 1)
            recordCells.push_back({record.kind, record.path, record.box});
        // The default of -1 makes a missing conductivity fail like a negative one. Such a record
        // is not a solid and ends up among the left-out elements.
        const bool solid = record.block == 1 && record.kind == "SOLID" && ValueOf(record, "lam_SOLID_X", -1) >= 0 &&
                           ValueOf(record, "lam_SOLID_Y", -1) >= 0 && ValueOf(record, "lam_SOLID_Z", -1) >= 0;
        const bool source = record.block == 1 && record.kind == "HSRC" && Has(record, "Const_Power");
        TBoundaryPatch patch;
        // Tried for any record of block 1, but the patch is stored further down just when the
        // record is neither a solid nor a source.
        const bool boundary = record.block == 1 && BoundaryPatchOf(record, cells, level, radiation, patch);
        EShaped shaped = EShaped::NotShaped;
        TPlateRecord plate;
        if (record.block == 1 && record.kind == "PLATE")
            shaped = PlateOf(record, cells, level, plate, error);
        else if (record.block == 1 && record.kind == "TRICELL")
            shaped = CutCellsOf(record, input, shapedCells);
        else if (record.block == 1 && record.kind == "SURFACE")
            shaped = SurfaceCellsOf(record, input, shapedCells);
        // Just PlateOf refuses, and it has set the error by then.
        if (shaped == EShaped::Refused)
            return false;
        // Plates that do not conduct are stored too, although they are also reported as left out.
        if (record.kind == "PLATE" && shaped != EShaped::NotShaped)
            input.plates.push_back(plate);
        if (solid) {
            TSolidRecord solidRecord;
            solidRecord.cells = record.box;
            solidRecord.path = record.path;
            for (int a = 0; a < 3; ++a)
                solidRecord.conductivity[a] = ValueOf(record, std::string("lam_SOLID_") + char('X' + a), 0.0);
            solidRecord.fixed = static_cast<int>(ValueOf(record, "type_SOLID", 0)) == 1;
            solidRecord.fixedTemperature = level + TableStart(record, "SBL.Temperature.T", 0.0);
            // The product is stored only when both factors are given and above 0: a density of
            // 2700 and a specific heat of 900 make 2.43e6. Otherwise the heat capacity keeps its
            // default.
            const double rho = ValueOf(record, "rho_SOLID", -1.0), c = ValueOf(record, "C_SOLID", -1.0);
            if (rho > 0.0 && c > 0.0)
                solidRecord.heatCapacity = rho * c;
            if (ValueOf(record, "SBL.useTable", 0.0) != 0.0 &&
                !CurveOf(record, "SBL.lam", "Temperature", "Value", solidRecord.conductivityCurve, error))
                return false;
            input.solids.push_back(solidRecord);
        } else if (source) {
            THeatPowerLaw law;
            bool varies = false;
            if (!PowerLawOf(record, cells, input.lines, varies, law, error))
                return false;
            // One record may add several pieces. Remembering where they start lets them all be
            // tied to the same law.
            const size_t first = input.sources.size();
            if (!AddHeatSource(record, cells, law.initialPower, input.sources, error))
                return false;
            if (varies) {
                // The size before the push is the index the law gets on the next statement.
                for (size_t s = first; s < input.sources.size(); ++s)
                    input.sources[s].law = static_cast<int>(input.powerLaws.size());
                input.powerLaws.push_back(law);
            }
        } else if (boundary) {
            input.boundary.push_back(patch);
        }
        // What the conduction leaves out: everything but solids, sources and walls, and every
        // record of a nested block. An opening, vent or duct holds its face at the outside air's
        // temperature, but the air it lets through is still left out.
        if (!solid && !source && !(boundary && record.kind == "WALL") && shaped != EShaped::Taken) {
            TLeftOutElement element;
            element.keyword = record.kind;
            element.path = record.path;
            AirOf(record, level, element);
            input.leftOut.push_back(element);
        }
        if (record.block == 1 && IsFlowKind(record.kind)) {
            // Flow elements are kept with their raw values even though the conduction has listed
            // them as left out above. The two empty lists are filled right after.
            input.flowRecords.push_back(
                {record.kind, record.path, record.box, record.normal, record.normalLine, record.values, {}, {}});
            PathsAfter(record, "nGauges_FAN", input.flowRecords.back().gauges);
            PathsAfter(record, "MSRC.NumberInlet", input.flowRecords.back().inlets);
        }
        if (!solid && !source)
            continue;
        // The outline of the object on the plot: a heat source's cells, a plane's two layers.
        TCellBox box = record.box;
        if (source)
            for (int a = 0; a < 3; ++a) {
                const int f = record.box.first[a], l = record.box.last[a];
                box.first[a] = l > f ? f + 1 : std::max(1, f);
                box.last[a] = l > f ? l : std::min(cells[a], f + 1);
            }
        const bool boxed = box.last[0] >= box.first[0] && box.last[1] >= box.first[1] && box.last[2] >= box.first[2];
        // An object gets one outline, from its first solid or source record with a valid box;
        // later records of the same path add none.
        const bool known = std::any_of(input.outlines.begin(), input.outlines.end(),
                                       [&](const TOutline& outline) { return outline.path == record.path; });
        if (boxed && !known)
            input.outlines.push_back({box, record.path, source, solid && input.solids.back().fixed});
    }
    // The solids are complete only now. Doing this inside the loop would miss a material whose
    // record follows its shape, and dropping solids there would shift positions still in use.
    ResolveShapedCells(shapedCells, input);
    ResolveReplacedElements(recordCells, input);
    const double damper = input.task.Real("Damper HSRC", 0.9);
    // Asked for only when some source follows a law, so a model of constant sources runs with any
    // damper. Written as a negated range so that a value that is not a number is refused as well.
    if (!input.powerLaws.empty() && !(damper > 0.0 && damper <= 1.0)) {
        error = "the heat sources' under-relaxation Damper HSRC is " + std::to_string(damper) +
                ", outside 0 (excluded) to 1";
        return false;
    }
    // The probes come after the records that name them.
    for (const THeatPowerLaw& law : input.powerLaws) {
        const bool needsSecond = law.kind == THeatPowerLaw::OverProbeDifference;
        // An index of -1 passes as no probe. With two probes in the model 0 and 1 are valid, and
        // the message counts from 1, so index 2 is reported as probe 3.
        for (int probe : {law.probe1, needsSecond ? law.probe2 : -1})
            if (probe < -1 || probe >= static_cast<int>(input.probes.size())) {
                error = "the heat source " + law.path + "'s power follows the temperature of probe " +
                        std::to_string(probe + 1) + ", and the model has " + std::to_string(input.probes.size()) +
                        " monitor probes";
                return false;
            }
        // The second probe is required for a difference, while a missing first one is let through.
        if (needsSecond && law.probe2 < 0) {
            error = "the heat source " + law.path +
                    "'s power follows the temperature difference to a second probe, and it names none";
            return false;
        }
    }
    return true;
}

} // namespace flowsolver
