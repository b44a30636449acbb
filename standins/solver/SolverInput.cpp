/*
 * Turns the task folder's text files into one TSolverInput. ReadBatchList stores the paths, and
 * the other three readers each load their file as lines and pick out what the solver needs.
 * ReadTaskFile has to run before ReadElementsFile, which adds T_level from input.task to the
 * temperature of held solids. Task and elements lines share one form, a value followed by its
 * keyword, which SplitValueLine takes apart.
 */
#include "SolverInput.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <sstream>

namespace standin {

namespace {

std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Appends to lines without clearing it. The binary mode leaves line ends untouched on every
// platform, so the CR of a CR LF file is taken off by hand.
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
    const std::string text = Trim(line);
    // The text is already trimmed, so a gap means that a keyword follows. The keyword may hold
    // blanks itself: "1  Number of Grid Block" gives "1" and "Number of Grid Block".
    const auto gap = text.find_first_of(" \t");
    if (text.empty() || gap == std::string::npos)
        return false;
    value = text.substr(0, gap);
    keyword = Trim(text.substr(gap));
    return true;
}

bool ParseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "1.5x" stops at the x and fails, and empty text fails
    // because nothing was consumed.
    return end != text.c_str() && *end == '\0';
}

} // namespace

double TTaskControls::Real(const std::string& key, double fallback) const
{
    const auto it = values.find(key);
    double value = fallback;
    // ParseReal overwrites value even when it fails, so the failing branch returns fallback
    // itself.
    return it != values.end() && ParseReal(it->second, value) ? value : fallback;
}

int TTaskControls::Int(const std::string& key, int fallback) const
{
    // Goes through Real, so "1e3" gives 1000 and "2.9" is cut to 2.
    return static_cast<int>(Real(key, fallback));
}

bool TTaskControls::Flag(const std::string& key, bool fallback) const
{
    const auto it = values.find(key);
    // A key that is present with anything but exactly "T" is false, even when the fallback is
    // true.
    return it == values.end() ? fallback : it->second == "T";
}

// Steps through the table without interpolating: row 0 is taken whatever its time, and each later
// row at or before x replaces it. With times 0, 10 and 20 and x = 15, row 1 is the last to
// qualify. The rows must therefore be in ascending time; an empty table gives the fallback.
double TTaskControls::TableAt(const std::string& name, const std::string& yName, double x, double fallback) const
{
    const int count = Int(name + ".numPoints", 0);
    double value = fallback;
    for (int i = 0; i < count; ++i) {
        const std::string prefix = "#" + std::to_string(i) + ": " + name + ".";
        const auto xs = values.find(prefix + "Time");
        const double y = Real(prefix + yName, fallback);
        double at = 0.0;
        if (i == 0 || (xs != values.end() && ParseReal(xs->second, at) && at <= x))
            value = y;
    }
    return value;
}

bool ReadBatchList(std::istream& in, TSolverInput& input, std::string& error)
{
    std::string line;
    // A line's position alone decides which EBatchLine it is, so blank lines count and are stored
    // as empty paths.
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
    for (const std::string& line : lines) {
        std::string value, keyword;
        // Table rows pass this test because their value comes before the "#i:". When a keyword
        // occurs twice, emplace keeps the first value.
        if (line.empty() || line[0] == '#' || !SplitValueLine(line, value, keyword))
            continue;
        // Table rows are kept under "#i: name.x"; every other line under its keyword.
        input.task.values.emplace(keyword, value);
    }
    // Tests only that the keywords are present; whether their values are numbers shows when Real
    // reads them.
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
    size_t i = 0;
    int axis = -1;
    while (i < lines.size() && axis < 3) {
        const std::string& line = lines[i++];
        if (line.rfind("#-X", 0) == 0 || line.rfind("#-Y", 0) == 0 || line.rfind("#-Z", 0) == 0) {
            axis = line[2] - 'X';
            if (i >= lines.size())
                break;
            const int cells = std::atoi(lines[i++].c_str());
            // i now stands at the first coordinate, and n cells need n + 1 of them: 2 cells at i =
            // 5 need at least 8 lines. A count that is not a number comes out of atoi as 0 and is
            // refused here too.
            if (cells < 1 || i + cells + 1 > lines.size()) {
                error = path + ": axis " + std::string(1, line[2]) + " has no valid line count";
                return false;
            }
            auto& out = input.lines[axis];
            out.clear();
            for (int k = 0; k <= cells; ++k) {
                double value = 0.0;
                // i has moved past the line by the time the message is built, so it is the 1-based
                // number of the offending line. Equal neighbours are refused, as they would make a
                // cell of no width.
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
    // An axis that was read has at least two lines, so fewer means that its section never came
    // before the reading stopped.
    for (const auto& axisLines : input.lines)
        if (axisLines.size() < 2) {
            error = path + " holds no complete first grid block";
            return false;
        }
    return true;
}

// Works in two passes: the first cuts the file into records tagged with their block, the second
// interprets each record's body by keyword.
bool ReadElementsFile(const std::string& path, TSolverInput& input, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error))
        return false;
    int block = 0;
    // One record: its kind, the rest of its lines until the next record comment.
    struct TRecord
    {
        std::string kind;
        std::vector<std::string> body;
    };
    std::vector<std::pair<int, TRecord>> records;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string value, keyword;
        if (SplitValueLine(line, value, keyword) && keyword == "Number of Grid Block")
            block = std::atoi(value.c_str());
        // The kind is the second line after the marker: a marker at index 10 takes it from index
        // 12, and the body starts at 13.
        if (line.rfind("#-", 0) == 0) {
            // The comment's third line, then the kind.
            i += 2;
            if (i < lines.size())
                records.push_back({block, TRecord{Trim(lines[i]), {}}});
            continue;
        }
        // Blank lines stay in the body, because its first two lines are later read by position.
        if (!records.empty() && line.rfind("#", 0) != 0 && line != "ENDGB" && line != "BEGINGB")
            records.back().second.body.push_back(line);
    }
    for (const auto& [recordBlock, record] : records) {
        TCellBox box;
        // The default box is empty (first 1, last 0) and -1 marks a conductivity not given, so a
        // record lacking either can be told apart below.
        std::array<double, 3> lam{-1, -1, -1};
        double power = 0.0;
        bool hasPower = false;
        int solidType = 0;
        double specified = 0.0; // above T_level
        std::array<double, 3> position{0, 0, 0};
        for (const std::string& line : record.body) {
            std::istringstream fields(line);
            int a = 0, b = 0;
            std::string rest;
            // Handled before the value lines because it carries two numbers. "3 7 iBeg,iEnd" sets
            // x to cells 3 to 7. Both integers must parse from the start of the line, so "Beg,"
            // cannot stand at offset 0 and line[at - 1] exists.
            if (line.find("Beg,") != std::string::npos && (fields >> a >> b)) {
                const auto at = line.find("Beg,");
                const char axisLetter = line[at - 1];
                const int axis = axisLetter == 'i' ? 0 : axisLetter == 'j' ? 1 : 2;
                box.first[axis] = a;
                box.last[axis] = b;
                continue;
            }
            std::string value, keyword;
            if (!SplitValueLine(line, value, keyword))
                continue;
            double number = 0.0;
            if (!ParseReal(value, number))
                continue;
            if (keyword == "type_SOLID")
                solidType = static_cast<int>(number);
            else if (keyword == "#0: SBL.Temperature.T")
                specified = number;
            else if (keyword == "lam_SOLID_X" || keyword == "lam_SOLID_Y" || keyword == "lam_SOLID_Z")
                lam[keyword.back() - 'X'] = number;
            else if (keyword == "Const_Power") {
                power = number;
                hasPower = true;
            } else if (keyword == "X-coord" || keyword == "Y-coord" || keyword == "Z-coord")
                position[keyword[0] - 'X'] = number;
        }
        // A heat source gives its range as the grid lines below its first cell and above its
        // last, the other records as their first and last cell.
        if (record.kind == "HSRC")
            for (int a = 0; a < 3; ++a)
                box.first[a] += 1;
        // Taken before the block test, so probes of nested blocks are kept as well.
        if (record.kind == "PROBE") {
            input.probes.push_back({record.body.empty() ? std::string() : record.body.front(), position});
            continue;
        }
        if (recordBlock != 1)
            continue; // nested blocks are not solved by the stand-in
        const bool solid = record.kind == "SOLID" && lam[0] >= 0 && lam[1] >= 0 && lam[2] >= 0;
        const bool source = record.kind == "HSRC" && hasPower;
        // The specified temperature is relative: 20 with a T_level of 293.15 is held at 313.15 K.
        if (solid)
            input.solids.push_back({box, lam, solidType == 1, input.task.Real("T_level", 293.15) + specified});
        else if (source)
            input.sources.push_back({box, power});
        // The record's second line is the object's path in the model tree.
        const std::string path = record.body.size() > 1 ? Trim(record.body[1]) : record.kind;
        const bool boxed = box.last[0] >= box.first[0] && box.last[1] >= box.first[1] && box.last[2] >= box.first[2];
        // Several records may share a path. Each adds its solid or source, but only the first with
        // a non-empty box is outlined.
        const bool known = std::any_of(input.outlines.begin(), input.outlines.end(),
                                       [&](const TOutline& outline) { return outline.path == path; });
        if ((solid || source) && boxed && !known)
            input.outlines.push_back({box, path, source, solid && solidType == 1});
    }
    return true;
}

} // namespace standin
