/*
 * Turns the solver's text files for the run controls, the multigrid settings, the grid and the
 * elements into structures, accepting no departure from the expected layout. Each file reader
 * wraps the whole text in a CLineCursor and takes the lines strictly in order, so the sequence of
 * calls is itself the description of the format. The cursor's typed readers consume one line,
 * compare its fixed columns and keyword, and end in Fail on a mismatch, which throws
 * CSolverReadError with the number of the line last taken. The element reader can also be given
 * the blocks from ReadGridFile, and then checks index ranges against their line counts.
 */
#include "solver/SolverFileReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <regex>

namespace solverread {

namespace {

// The gaps fill the space between a value and its keyword, so that the keyword starts at column 23
// (counted from 0) in all three layouts: 8 + 15 for an integer, 17 + 6 for a real, 16 + 7 for an
// index pair.
const std::string kIntGap(15, ' ');
const std::string kRealGap(6, ' ');
const std::string kPairGap(7, ' ');

std::string Quote(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

// Accepts leading spaces, an optional minus sign and digits up to the end of the field; a plus
// sign, trailing spaces or an empty field fail. The width is left to the caller.
bool ParseIntField(const std::string& field, int32_t& value)
{
    static const std::regex form(R"( *-?[0-9]+)");
    if (!std::regex_match(field, form))
        return false;
    // from_chars does not skip spaces, so parsing starts at the first other character, for example
    // index 6 in "      42". The match above guarantees that there is one. A number too large for
    // 32 bits comes back as an error and the field is refused.
    const size_t start = field.find_first_not_of(' ');
    const auto result = std::from_chars(field.data() + start, field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

// The field must be 17 columns wide with one digit before the point, nine after it and a signed
// exponent of two or three digits. "  1.500000000E+00" fits with two leading spaces; a negative
// number with a three-digit exponent fills the whole width.
bool ParseRealField(const std::string& field, double& value)
{
    static const std::regex form(R"( *-?[0-9]\.[0-9]{9}E[+-][0-9]{2,3})");
    if (field.size() != 17 || !std::regex_match(field, form))
        return false;
    const size_t start = field.find_first_not_of(' ');
    const auto result = std::from_chars(field.data() + start, field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

// Splits the text at line feeds and drops them; an empty line stays as an empty string and an
// empty text gives no lines. The last line needs its line feed too: "a\nb" is refused with line
// number 2.
CLineCursor::CLineCursor(const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            throw CSolverReadError(static_cast<int>(m_lines.size()) + 1, "the last line has no line end");
        std::string line = text.substr(start, end - start);
        if (line.find('\r') != std::string::npos)
            throw CSolverReadError(static_cast<int>(m_lines.size()) + 1, "a carriage return");
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
}

// Hands out the next line and moves on. The reference points into m_lines, which reading does not
// alter, so it stays usable while further lines are taken.
const std::string& CLineCursor::Next()
{
    // Throws directly instead of through Fail, because m_current still names the last line taken
    // while the error belongs to the position after it.
    if (AtEnd())
        throw CSolverReadError(LineNumber(), "the file ends early");
    // Has to come before m_next moves, so that a later Fail names the line being returned.
    m_current = LineNumber();
    return m_lines[m_next++];
}

// An offset of 0 is the next unread line. Past the end it gives a null pointer instead of
// throwing, so callers can probe near the end of the file.
const std::string* CLineCursor::PeekAhead(size_t ahead) const
{
    return m_next + ahead < m_lines.size() ? &m_lines[m_next + ahead] : nullptr;
}

// Shows the next line without consuming it; neither m_next nor m_current moves. At the end of the
// text it throws, so loops test AtEnd first.
const std::string& CLineCursor::Peek() const
{
    if (AtEnd())
        throw CSolverReadError(LineNumber(), "the file ends early");
    return m_lines[m_next];
}

// Does not return. The readers depend on this: after a failed check they carry on without a branch
// of their own.
void CLineCursor::Fail(const std::string& message) const
{
    throw CSolverReadError(m_current, message);
}

// Reads a line made of an 8-column integer, 15 spaces and the keyword, with nothing after it. For
// "MIter" the line must have 8 + 15 + 5 = 28 characters.
int32_t CLineCursor::Int(const std::string& keyword)
{
    const std::string& line = Next();
    int32_t value = 0;
    // The length test comes first because the later substr and compare calls need those positions
    // to exist; the short circuit keeps them off a short line.
    if (line.size() != 8 + 15 + keyword.size() || !ParseIntField(line.substr(0, 8), value) ||
        line.compare(8, 15, kIntGap) != 0 || line.compare(23, std::string::npos, keyword) != 0)
        Fail("not the integer line " + Quote(keyword) + ": " + Quote(line));
    return value;
}

double CLineCursor::Real(const std::string& keyword)
{
    const std::string& line = Next();
    double value = 0;
    if (line.size() != 17 + 6 + keyword.size() || !ParseRealField(line.substr(0, 17), value) ||
        line.compare(17, 6, kRealGap) != 0 || line.compare(23, std::string::npos, keyword) != 0)
        Fail("not the real line " + Quote(keyword) + ": " + Quote(line));
    return value;
}

// The letter stands right-aligned in the 8-column integer field, so index 7 holds T or F and the
// seven columns before it must be blank.
bool CLineCursor::Flag(const std::string& keyword)
{
    const std::string& line = Next();
    if (line.size() != 8 + 15 + keyword.size() || line.compare(0, 7, std::string(7, ' ')) != 0 ||
        (line[7] != 'T' && line[7] != 'F') || line.compare(8, 15, kIntGap) != 0 ||
        line.compare(23, std::string::npos, keyword) != 0)
        Fail("not the flag line " + Quote(keyword) + ": " + Quote(line));
    return line[7] == 'T';
}

// Both numbers have 8 columns with no separator between them, so the split is by position: columns
// 0-7 and 8-15. Wide values may touch each other.
std::pair<int32_t, int32_t> CLineCursor::Pair(const std::string& label)
{
    const std::string& line = Next();
    std::pair<int32_t, int32_t> value;
    if (line.size() != 16 + 7 + label.size() || !ParseIntField(line.substr(0, 8), value.first) ||
        !ParseIntField(line.substr(8, 8), value.second) || line.compare(16, 7, kPairGap) != 0 ||
        line.compare(23, std::string::npos, label) != 0)
        Fail("not the index-pair line " + Quote(label) + ": " + Quote(line));
    return value;
}

int32_t CLineCursor::BareInt()
{
    const std::string& line = Next();
    int32_t value = 0;
    if (line.size() != 8 || !ParseIntField(line, value))
        Fail("not an 8-column integer: " + Quote(line));
    return value;
}

double CLineCursor::BareReal()
{
    const std::string& line = Next();
    double value = 0;
    // No length test is needed here, since ParseRealField itself insists on 17 columns.
    if (!ParseRealField(line, value))
        Fail("not a 17-column real: " + Quote(line));
    return value;
}

std::pair<int32_t, int32_t> CLineCursor::BarePair()
{
    const std::string& line = Next();
    std::pair<int32_t, int32_t> value;
    if (line.size() != 16 || !ParseIntField(line.substr(0, 8), value.first) ||
        !ParseIntField(line.substr(8, 8), value.second))
        Fail("not a pair of 8-column integers: " + Quote(line));
    return value;
}

void CLineCursor::Exact(const std::string& expected)
{
    const std::string& line = Next();
    if (line != expected)
        Fail("expected " + Quote(expected) + ", found " + Quote(line));
}

std::string CLineCursor::Text()
{
    return Next();
}

// Reads a count line and then two real lines per point, whose keywords carry the point number
// counted from 0. With a count of 1 and the names "P.x" and "P.y", the lines must end in "#0: P.x"
// and "#0: P.y". A count of 0 gives an empty table.
std::vector<std::pair<double, double>> CLineCursor::Table(const std::string& count, const std::string& x,
                                                          const std::string& y)
{
    const int32_t n = Int(count);
    if (n < 0)
        Fail("a negative point count");
    std::vector<std::pair<double, double>> points;
    for (int32_t i = 0; i < n; ++i) {
        const std::string prefix = "#" + std::to_string(i) + ": ";
        // The two reads are separate statements because each consumes a line; as arguments of one
        // call their order would not be fixed by the language.
        const double px = Real(prefix + x);
        const double py = Real(prefix + y);
        points.emplace_back(px, py);
    }
    return points;
}

// Takes the three comment lines that follow the title in the task, grid and elements files. They
// are checked for form and their contents are not kept.
void ReadHeader(CLineCursor& in)
{
    static const std::regex project(R"(# Project: ".*")");
    static const std::regex saved(R"(# OnGoSave: ".*")");
    static const std::regex version(R"(# Version: [0-9 ]?[0-9]\.[0-9]{2}\.[0-9]{4}; .*)");
    if (!std::regex_match(in.Next(), project))
        in.Fail("not the project line");
    if (!std::regex_match(in.Next(), saved))
        in.Fail("not the saved-project line");
    if (!std::regex_match(in.Next(), version))
        in.Fail("not the version line");
}

void ReadVersionLines(CLineCursor& in)
{
    static const std::regex versionLine(R"(  [ 0-9][0-9]\.[0-9]{2}\.[0-9]{4} {11}(Fernix|Quandrel|Solver) Version)");
    for (const char* name : {"Fernix", "Quandrel", "Solver"}) {
        const std::string& line = in.Next();
        // The pattern accepts any of the three names, so the find call is what fixes their order.
        // Two spaces, a 10-character date and 11 spaces put the name at 2 + 10 + 11 = 23.
        if (!std::regex_match(line, versionLine) || line.find(name) != 23)
            in.Fail(std::string("not the ") + name + " version line");
    }
}

// Walks the row table and stores integers, reals and flags (as 1 or 0) under their keyword in one
// map, while tables go to vectors of their own. The variable lists, listing specs and output times
// follow the table's rows and are read by hand.
TTaskFile ReadTaskFile(const std::string& text)
{
    // The run controls in order: kind (I integer, R real, F flag, T table) and keyword.
    struct TRow
    {
        char kind;
        const char* keyword;
    };
    static const TRow kRows[] = {
        {'I', "VersionNumber"}, {'I', "GUI type"}, {'F', "SIunits"}, {'F', "ReadFields"}, {'F', "WriteFields"},
        {'F', "PrintFields"}, {'F', "PreGraphics"}, {'F', "ReadSbdFile"}, {'F', "Full_History"}, {'I', "AdvDiag"},
        {'F', "Only_Dyn"}, {'F', "Only_Heat"}, {'I', "Radiation"}, {'R', "Patch_Size_Ext"}, {'R', "Patch_Size_Int"},
        {'R', "Demp_Rad_T"}, {'I', "Med"}, {'I', "MIter"}, {'I', "ConvectionMode"}, {'F', "Auto_HT_Scale"},
        {'R', "MIterHeatBlk"}, {'R', "Time_mult"}, {'I', "SaveFrqn"}, {'I', "FilesKeep"}, {'I', "CheckMethod"},
        {'R', "ConvergPrec"}, {'R', "IntIterPrec"}, {'R', "Prec_heat"}, {'I', "NIterADI"}, {'R', "PrecADI"},
        {'F', "Steady"}, {'R', "TimeInterval"}, {'T', "TStep"}, {'R', "CurNum_0"}, {'R', "CurNum_1"},
        {'I', "CurItr_0"}, {'I', "CurItr_1"}, {'F', "TauLocal"}, {'F', "Second"}, {'F', "bDerv3"}, {'F', "bExtr3"},
        {'F', "Project"}, {'F', "ImplPredict"}, {'R', "A_dpdt"}, {'R', "B_mult"}, {'R', "V_scale"}, {'R', "Mm_GAS"},
        {'F', "Euken_GAS"}, {'R', "Sigma_GAS"}, {'R', "EpsilonK_GAS"}, {'R', "RelHum_GAS"}, {'T', "Vis_FLUID"},
        {'R', "Lam_FLUID"}, {'R', "HeatCapacity"}, {'T', "Rho_FLUID"}, {'R', "P_level"}, {'R', "T_level"},
        {'R', "T_ref_for_HTC"}, {'R', "T_minimum"}, {'R', "g_x"}, {'R', "g_y"}, {'R', "g_z"}, {'I', "TurbModel"},
        {'R', "Pr_t"}, {'R', "Turb_AM_C"}, {'R', "Turb_kM_C"}, {'R', "Damper"}, {'R', "Turb_level"},
        {'R', "Damper HSRC"}, {'F', "TurbCoarseGrid"}, {'R', "SA IntIter"}, {'R', "SA Time Scale"},
    };
    // Guards against a row lost or added by accident, since one row too many or too few would put
    // the reading out of step with the file. Change the number together with the table.
    static_assert(std::size(kRows) == 72);
    CLineCursor in(text);
    TTaskFile task;
    in.Exact("# Task File");
    ReadHeader(in);
    ReadVersionLines(in);
    for (const TRow& row : kRows) {
        const std::string keyword = row.keyword;
        switch (row.kind) {
        case 'I': task.values[keyword] = in.Int(keyword); break;
        case 'R': task.values[keyword] = in.Real(keyword); break;
        case 'F': task.values[keyword] = in.Flag(keyword) ? 1 : 0; break;
        default: {
            // The time step table names its columns differently from the two fluid tables, which
            // use ".Temperature" and ".Value".
            const bool time = keyword == "TStep";
            auto points = in.Table(keyword + ".numPoints", keyword + (time ? ".Time" : ".Temperature"),
                                   keyword + (time ? ".TimeStep" : ".Value"));
            (time ? task.timeStep : keyword == "Vis_FLUID" ? task.viscosity : task.density) = std::move(points);
        }
        }
    }
    // The letters have no gaps between them, and the blanks bring the keyword to column 23 again:
    // 12 + 11 for the plot list, 16 + 7 for the other.
    static const std::regex plot(R"(([TF]{12}) {11}PlotVars)");
    static const std::regex list(R"(([TF]{16}) {7}ListVars)");
    std::smatch m;
    const std::string plotLine = in.Next();
    if (!std::regex_match(plotLine, m, plot))
        in.Fail("not the PlotVars line");
    // The match results refer to characters of plotLine, so the text is copied out before m is
    // used for the next line.
    task.plotVars = m[1];
    const std::string listLine = in.Next();
    if (!std::regex_match(listLine, m, list))
        in.Fail("not the ListVars line");
    task.listVars = m[1];
    const int32_t specs = in.Int("NumListSpecs");
    for (int32_t i = 0; i < specs; ++i) {
        const auto spec = in.BarePair();
        if (spec.first < 1 || spec.first > 3)
            in.Fail("a listing axis outside 1-3");
        task.listSpecs.push_back(spec);
    }
    task.values["TimeSingleFile"] = in.Flag("TimeSingleFile") ? 1 : 0;
    const int32_t times = in.Int("NumOutTimes");
    task.values["NumOutTimes"] = times;
    for (int32_t i = 0; i < times; ++i)
        task.outputTimes.push_back(in.Real("(seconds)"));
    if (!in.AtEnd())
        in.Fail("lines after the output times");
    return task;
}

// Expects exactly three blocks, each a separator line followed by the same keyword lines in table
// order. Unlike the other readers it has no title or header to consume first.
std::vector<TAmgBlock> ReadAmgFile(const std::string& text)
{
    static const std::pair<char, const char*> kLines[] = {
        {'F', "Use AMG"}, {'F', "Use As Preconditioner"}, {'R', "Tolerance"}, {'I', "Max Iters"},
        {'I', "Max Levels"}, {'I', "Max Coarse Size"}, {'R', "Strong Threshold"}, {'R', "Max Row Sum"},
        {'I', "Coarsen Type"}, {'I', "Cycle Type"}, {'I', "Num Sweeps"}, {'I', "Relax Type"},
        {'I', "Coarse Relax Type"}, {'I', "Interp Type"}, {'I', "Agg Num Levels"}, {'I', "Agg Interp Type"},
        {'I', "Agg Num Paths"},
    };
    CLineCursor in(text);
    std::vector<TAmgBlock> blocks(3);
    for (TAmgBlock& block : blocks) {
        in.Exact("#------------------------------------------");
        // Any kind other than F and R is read as an integer. The branches share the type double,
        // which holds every 32-bit integer exactly.
        for (const auto& [kind, keyword] : kLines)
            block.values[keyword] = kind == 'F' ? (in.Flag(keyword) ? 1 : 0) : kind == 'R' ? in.Real(keyword) : in.Int(keyword);
    }
    if (!in.AtEnd())
        in.Fail("lines after the third block");
    return blocks;
}

// Reads the title, the header and the number of blocks, then for each block its number, a line
// with three line counts, and one coordinate list per axis.
std::vector<TGridBlock> ReadGridFile(const std::string& text)
{
    CLineCursor in(text);
    in.Exact("# Grid File ");
    ReadHeader(in);
    const int32_t total = in.Int("Total Number of Grids");
    if (total < 1)
        in.Fail("no grid block");
    std::vector<TGridBlock> blocks;
    static const std::regex counts(R"(# Grid \{X:([0-9]+), Y:([0-9]+), Z:([0-9]+)\})");
    for (int32_t b = 0; b < total; ++b) {
        TGridBlock block;
        block.number = in.Int("Number of Grid Block");
        std::smatch m;
        // Kept as a named string because the match results point into it and are still read inside
        // the axis loop.
        const std::string line = in.Next();
        if (!std::regex_match(line, m, counts))
            in.Fail("not the line counts of a block");
        for (int axis = 0; axis < 3; ++axis) {
            const int32_t count = std::stoi(m[axis + 1]);
            in.Exact(std::string("#-") + "XYZ"[axis] + "---------------------");
            // The file states each size twice, which gives a cross-check: with X:5 in the block's
            // heading, the X section must start with 4 cells and then list 5 coordinates.
            if (in.BareInt() != count - 1)
                in.Fail("the cell count is not the line count minus 1");
            for (int32_t i = 0; i < count; ++i) {
                const double x = in.BareReal();
                // Equal neighbours pass; only a step backwards is refused. The test for an empty
                // list lets the first line of each axis through, as it has nothing to be compared
                // with.
                if (!block.lines[axis].empty() && x < block.lines[axis].back())
                    in.Fail("grid lines out of order");
                block.lines[axis].push_back(x);
            }
        }
        blocks.push_back(std::move(block));
    }
    if (!in.AtEnd())
        in.Fail("lines after the last block");
    return blocks;
}

} // namespace solverread

namespace solverread {

namespace {

// The order is that of the count lines in a block. The same strings are the keys of block.counts,
// which the comparison at the end of the block looks up, so both places must agree on the
// spelling.
const char* const kCountKeywords[] = {
    "PLATEs", "PERFs", "OPENs", "VENTs", "FANs", "WALLs", "HOLEs", "SYMMs", "CYCLICs", "RADSRFs", "SOLIDs",
    "POROUSs", "TRICELLs", "HSRCs", "FSRs", "SBDOUTs", "REGIONs", "TECs", "GRDBLK", "BNDELEM",
};

// "#", "#-NNN-------------------------", "#": the record's number.
int32_t RecordComment(CLineCursor& in)
{
    // The number is padded to at least three digits, so "007" gives 7. A minus sign may follow the
    // first dash.
    static const std::regex form(R"(#-(-?[0-9]{3,})-------------------------)");
    in.Exact("#");
    std::smatch m;
    const std::string line = in.Next();
    if (!std::regex_match(line, m, form))
        in.Fail("not a record comment");
    in.Exact("#");
    return std::stoi(m[1]);
}

// Reads a number that starts at the first column without padding, in contrast to the 8-column
// fields of BareInt. The second argument serves the error message alone.
int32_t Decimal(CLineCursor& in, const char* what)
{
    static const std::regex form(R"(-?[0-9]+)");
    const std::string line = in.Next();
    if (!std::regex_match(line, form))
        in.Fail(std::string("not a number line (") + what + ")");
    return std::stoi(line);
}

// Tests the shape of a line without taking it from the cursor, and leaves the label open: any text
// will do if it starts exactly at column 23.
bool IsPairLine(const std::string& line)
{
    int32_t a = 0;
    int32_t b = 0;
    return line.size() > 23 && ParseIntField(line.substr(0, 8), a) && ParseIntField(line.substr(8, 8), b) &&
           line.compare(16, 7, std::string(7, ' ')) == 0 && line[23] != ' ';
}

// The property lines up to the next record. Tables and triangle and edge lists must hold the
// lines their counts promise; other lines are values or texts (paths) the record carries.
void ReadBody(CLineCursor& in, TElementRecord& record)
{
    static const std::regex pointComment(R"(#([0-9]+): .+)");
    // Stops in front of the "#" that opens the next record or the "ENDGB" that closes the block,
    // and leaves that line unread for the caller.
    while (!in.AtEnd() && in.Peek() != "#" && in.Peek() != "ENDGB") {
        const std::string line = in.Next();
        record.body.push_back(line);
        int32_t count = 0;
        // The test also fills count as a side effect, which is used below once the keyword proves
        // to announce a list.
        const bool intLine = line.size() > 23 && ParseIntField(line.substr(0, 8), count) &&
                             line.compare(8, 15, std::string(15, ' ')) == 0 && line[23] != ' ';
        if (!intLine)
            continue;
        // Tables are recognised by the ending of their keyword, since the part before it varies;
        // the two list keywords must match in full.
        const bool table = line.size() > 10 && line.compare(line.size() - 10, 10, ".numPoints") == 0;
        const bool triangles = line.compare(23, std::string::npos, "NumTriangles") == 0;
        const bool edges = line.compare(23, std::string::npos, "NumEdges") == 0;
        if (!table && !triangles && !edges)
            continue;
        if (count < 0)
            in.Fail("a negative count");
        // The number of real lines per counted item: 12 for a triangle, 6 for an edge and 2 for a
        // table point. A NumEdges of 3 therefore requires 18 lines.
        const int per = triangles ? 12 : edges ? 6 : 2;
        for (int32_t i = 0; i < count * per; ++i) {
            // These lines are taken without looking for the end of the record, so a count that is
            // too large runs into a line that is no real and fails there.
            const std::string point = in.Next();
            double real = 0;
            if (point.size() < 24 || !ParseRealField(point.substr(0, 17), real) || point.compare(17, 6, "      ") != 0)
                in.Fail("a table or list shorter than its count");
            std::smatch m;
            const std::string comment = point.substr(23);
            if (table && (!std::regex_match(comment, m, pointComment) || std::stoi(m[1]) != i / 2))
                in.Fail("a table point out of order");
            record.body.push_back(point);
        }
    }
}

// Compares the record's index pairs with the block's size, choosing the rule by label; pairs with
// other labels pass unchecked. Without a grid nothing is tested.
void CheckPairsInGrid(CLineCursor& in, const TElementRecord& record, const TGridBlock* grid)
{
    if (!grid)
        return;
    static const std::string kRanges[3] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
    static const std::string kNormals[3] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};
    for (size_t i = 0; i < record.pairs.size() && i < record.labels.size(); ++i) {
        const auto [first, last] = record.pairs[i];
        for (int axis = 0; axis < 3; ++axis) {
            // The grid file's block holds the widened lines already.
            const int32_t cells = static_cast<int32_t>(grid->lines[axis].size()) - 1;
            // The range may be empty by one step: with 10 cells, 5 to 4 passes, 6 to 4 does not,
            // and the last index may reach 10.
            if (record.labels[i] == kRanges[axis] && (first < 0 || last > cells || first > last + 1))
                in.Fail("an index range outside the block's cells");
            // The first number is the axis counted from 1, with either sign, and must agree with
            // the axis named in the label. The second is a grid line index, so with 11 lines it
            // runs from 0 to 10.
            if (record.labels[i] == kNormals[axis] && (std::abs(first) != axis + 1 || last < 0 || last > cells))
                in.Fail("a normal position outside the block's lines");
        }
    }
}

} // namespace

// Reads the grid blocks, then the probes, then the property records. A null grid turns off the
// checks against the grid file, and a negative objectCount turns off the upper limit on object
// numbers.
TElementsFile ReadElementsFile(const std::string& text, const std::vector<TGridBlock>* grid, int32_t objectCount)
{
    CLineCursor in(text);
    TElementsFile file;
    in.Exact("# Elements File");
    ReadHeader(in);
    if (in.Int("VersionNumber") != 29)
        in.Fail("version 29 expected");
    // 65535 passes whatever the object count is. With 12 objects, 1 to 12 are accepted while 0 and
    // 13 fail. It is called right after the number is read, so that the error names that line.
    auto checkObject = [&](int32_t number) {
        if (number != 65535 && (number < 1 || (objectCount >= 0 && number > objectCount)))
            in.Fail("an object number outside 1 ... N and not 65535");
    };
    // The number of blocks is not announced; reading goes on while another BEGINGB follows, and
    // the next line must then be the probe count.
    while (!in.AtEnd() && in.Peek() == "BEGINGB") {
        in.Next();
        TElementBlock block;
        const int32_t number = in.Int("Number of Grid Block");
        for (const char* keyword : kCountKeywords)
            block.counts[keyword] = in.Int(std::string("Number of ") + keyword);
        if (in.Int("Max. Table Size") < 1)
            in.Fail("a table size below 1");
        const TGridBlock* gridBlock = nullptr;
        // Blocks are paired by their number, not by their position in the two files.
        if (grid)
            for (const TGridBlock& g : *grid)
                if (g.number == number)
                    gridBlock = &g;
        if (grid && !gridBlock)
            in.Fail("a block the grid file lacks");
        // Element records are numbered upward from 1 (with gaps where a submodel skips room
        // sides); the side plates and nested blocks start again from 1.
        bool second = false;
        // Starting at 0 lets a first record numbered 1 count as an ordinary element. In the
        // sequence 1, 2, 5, 1 the last number is not above 5, so second is set and stays set until
        // the block ends.
        int32_t lastComment = 0;
        while (!in.AtEnd() && in.Peek() != "ENDGB") {
            if (in.Peek() == "#") {
                // The radiation surfaces' heading is three comment lines of its own.
                const std::string* after = in.PeekAhead(1);
                if (after && *after == "# Radiation Surfaces") {
                    in.Exact("#");
                    in.Exact("# Radiation Surfaces");
                    in.Exact("#");
                    second = true;
                    continue;
                }
            }
            TElementRecord record;
            record.comment = RecordComment(in);
            if (record.comment <= lastComment)
                second = true;
            lastComment = record.comment;
            record.kind = in.Text();
            // A nested block has no path, object or property lines, so it is finished here. Its
            // pairs are stored without labels, because the labels are fixed by the order of
            // reading.
            if (record.kind == "GRDBLK") {
                second = true;
                record.fragment = Decimal(in, "block number");
                in.BareInt();
                for (const char* label : {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"})
                    record.pairs.push_back(in.Pair(label));
                block.others.push_back(record);
                continue;
            }
            // This kind puts the path directly before the object number and has no fragment
            // number. Its three pairs are checked for shape but not stored.
            if (record.kind == "RADSRF") {
                record.path = in.Text();
                record.object = Decimal(in, "object number");
                checkObject(record.object);
                for (int i = 0; i < 3; ++i) {
                    const std::string& line = in.Next();
                    if (!IsPairLine(line))
                        in.Fail("not an index pair");
                }
                in.Real("emiss_RADSRF");
                block.others.push_back(record);
                continue;
            }
            record.fragment = Decimal(in, "fragment number");
            record.path = in.Text();
            record.object = Decimal(in, "object number");
            checkObject(record.object);
            for (int i = 0; i < 3; ++i) {
                const std::string& line = in.Peek();
                if (!IsPairLine(line))
                    in.Fail("not an index pair");
                int32_t a = 0;
                int32_t b = 0;
                // The results need no test, as IsPairLine has already parsed the same two fields
                // successfully.
                ParseIntField(line.substr(0, 8), a);
                ParseIntField(line.substr(8, 8), b);
                record.pairs.emplace_back(a, b);
                // Labels are added in step with the pairs, because CheckPairsInGrid uses the label
                // at the same index to decide which rule applies.
                record.labels.push_back(line.substr(23));
                in.Next();
            }
            ReadBody(in, record);
            // Once the numbering has restarted, only plates with fragment number -1 may follow
            // among the ordinary records. They go to others and are not compared with the grid.
            if (second) {
                if (record.kind != "PLATE" || record.fragment != -1)
                    in.Fail("an element record after the side plates");
                block.others.push_back(record);
            } else {
                CheckPairsInGrid(in, record, gridBlock);
                block.elements.push_back(record);
            }
        }
        // The record loop also ends at the end of the text; in that case this call raises the
        // error for the absent end mark.
        in.Exact("ENDGB");
        // The counts against the records.
        auto countOf = [&](const std::vector<TElementRecord>& records, const std::string& kind) {
            return static_cast<int32_t>(std::count_if(records.begin(), records.end(),
                                                      [&](const TElementRecord& r) { return r.kind == kind; }));
        };
        // Plates are summed over both lists because the side plates were stored in others. Kinds
        // not named here have their counts stored but not compared.
        if (countOf(block.elements, "SOLID") != block.counts["SOLIDs"] ||
            countOf(block.elements, "TRICELL") != block.counts["TRICELLs"] ||
            countOf(block.elements, "POROUS") != block.counts["POROUSs"] ||
            countOf(block.elements, "HSRC") != block.counts["HSRCs"] ||
            countOf(block.elements, "PLATE") + countOf(block.others, "PLATE") != block.counts["PLATEs"] ||
            countOf(block.others, "GRDBLK") != block.counts["GRDBLK"] ||
            countOf(block.others, "RADSRF") != block.counts["RADSRFs"])
            in.Fail("block counts that do not match its records");
        file.blocks.push_back(std::move(block));
    }
    const int32_t probes = in.Int("Number of PROBEs");
    for (int32_t i = 0; i < probes; ++i) {
        TElementRecord probe;
        probe.comment = RecordComment(in);
        // Probes are numbered from 0, unlike the element records, and the number must agree both
        // here and in the probe's own number line.
        if (probe.comment != i)
            in.Fail("probes out of order");
        in.Exact("PROBE");
        probe.path = in.Text();
        if (Decimal(in, "probe number") != i)
            in.Fail("a probe number out of order");
        // The coordinates and flags are checked for form and order but not stored; the record
        // keeps its comment number and path.
        in.Real("X-coord");
        in.Real("Y-coord");
        in.Real("Z-coord");
        in.Int("Flags");
        file.probes.push_back(probe);
    }
    file.arbitraryProps = in.Int("Number of ArbProps");
    for (int32_t i = 0; i < file.arbitraryProps; ++i) {
        // The spelling is that of the keyword in the file and must match it letter for letter,
        // here and in the loop below.
        in.Exact("POPERTY");
        if (in.Int("Property ID") == 0)
            in.Fail("a property identifier of 0");
        TElementRecord record;
        // Lines up to the first one containing "Power" are taken without a check of their form.
        // Stopping at the next "POPERTY" as well makes a property without its power line fail at
        // the read below instead of running into its neighbour.
        while (!in.AtEnd() && in.Peek() != "POPERTY" && in.Peek().find("Power") == std::string::npos)
            record.body.push_back(in.Next());
        in.Real("Power");
    }
    if (!in.AtEnd())
        in.Fail("lines after the property records");
    return file;
}

} // namespace solverread
