/*
 * Answers a study's request file in place. ReadRequest takes the list of codes and element paths
 * with the case index, CObjectCells turns each path into boxes of cells and reduces the solved
 * fields over them to one number, and the numbers go back into the same file. Collect has to come
 * before Value or Centre for each item, since both work on the boxes it leaves. The values are all
 * found before the file is opened for writing, so a refused item leaves the request as it was.
 * Boxes hold 0-based cells, while the input's ranges count from 1.
 */
#include "flowsolver/ObjFunc.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace flowsolver {

namespace {

struct TRequestItem
{
    int code = 0;
    std::string path;
};

// Carriage returns go too, because ReadRequest opens the file in binary and getline leaves them at
// the end of a CRLF line. Text of blanks alone gives an empty string.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Writes value only on success. The number may be followed by a space and more text, so "12" and
// "12 x" both give 12, while "12x" and blank text fail.
bool ParseInt(const std::string& text, int& value)
{
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0' && *end != ' ')
        return false;
    value = static_cast<int>(v);
    return true;
}

// The layout is a count line, that many item lines and a case line. Items are appended as they are
// read, so a failure further down leaves the earlier ones in the caller's list.
bool ReadRequest(const std::string& path, std::vector<TRequestItem>& items, int& caseIndex, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    int count = 0;
    // The first and last lines give their number in the first five columns; the rest of them is
    // ignored. The sign is tested before the cast to size_t, and a count of 3 needs exactly 5
    // lines.
    if (lines.empty() || !ParseInt(lines[0].substr(0, 5), count) || count < 0 ||
        lines.size() != static_cast<size_t>(count) + 2) {
        error = path + " is not a request of the expected length";
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        std::istringstream line(lines[size_t(i)]);
        TRequestItem item;
        if (!(line >> item.code)) {
            error = path + ": line " + std::to_string(i + 1) + " has no code";
            return false;
        }
        // All that follows the code is the path, so blanks inside a name survive and only the ends
        // are trimmed.
        std::string rest;
        std::getline(line, rest);
        item.path = Trim(rest);
        items.push_back(item);
    }
    if (!ParseInt(lines.back().substr(0, 5), caseIndex)) {
        error = path + " names no case";
        return false;
    }
    return true;
}

// The slash test keeps siblings apart: the root "rack/a" takes "rack/a" and "rack/a/fan" but not
// "rack/ab".
bool InSubtree(const std::string& path, const std::string& root)
{
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The codes' names, as the study lists them, for the reasons it is told.
constexpr const char* kCodeNames[] = {"Min Temperature",         "Max Temperature",         "Average Surface Temperature",
                                      "Min Surface Temperature", "Max Surface Temperature", "Min Pressure",
                                      "Max Pressure",            "Cold Side Temperature",   "Hot Side Temperature"};
// The range check on a request's code uses this count, so a name added to the list needs its own
// case in Value; otherwise the default there answers it with the higher side mean.
constexpr int kCodeCount = static_cast<int>(std::size(kCodeNames));

bool IsPressureCode(int code)
{
    return code == 5 || code == 6;
}

// 0-based cells, first to last inclusive on each axis.
struct TBox
{
    int first[3], last[3];
};

class CObjectCells
{
public:
    // Both arguments are held by reference and must outlive this object. An axis has one cell
    // fewer than grid lines, and one without lines counts 0 cells rather than -1.
    CObjectCells(const TSolverInput& input, const TSolvedCells& solved) : m_input(input), m_solved(solved)
    {
        for (int a = 0; a < 3; ++a)
            m_cells[a] = std::max(static_cast<int>(input.lines[a].size()) - 1, 0);
    }

    // The boxes of the solids and heat sources at or below the path; where there are none (a
    // fan, vent, tile or opening alone), those of its flow elements: a plane's cell layers on its
    // two sides, a volume's cells. A rack keeps its body's cells, not the air at its inlets.
    bool Collect(const std::string& path)
    {
        // Each call starts afresh, so one object can serve the items one after another.
        m_boxes.clear();
        m_path = path;
        for (const TOutline& outline : m_input.outlines)
            if (InSubtree(outline.path, path))
                AddBox(outline.cells.first, outline.cells.last);
        if (!m_boxes.empty())
            return true;
        for (const TFlowRecord& record : m_input.flowRecords) {
            if (!InSubtree(record.path, path))
                continue;
            std::array<int, 3> first = record.cells.first, last = record.cells.last;
            if (record.normal >= 0) {
                first[record.normal] = record.normalLine;
                last[record.normal] = record.normalLine + 1;
            }
            AddBox(first, last);
        }
        return !m_boxes.empty();
    }

    // The code's value over the collected cells; false, with the reason, when the run did not
    // solve what it reads.
    bool Value(int code, double& value, std::string& why) const
    {
        // The code indexes the names unchecked, so the caller has to test its range first.
        const std::string asked = std::string(kCodeNames[code]) + " of \"" + m_path + "\"";
        if (IsPressureCode(code)) {
            if (!m_solved.pressures) {
                why = asked + " needs the air flow, and this run solves conduction only: choose a flow regime in "
                              "the Global Settings, or ask for a temperature";
                return false;
            }
            const std::vector<size_t> air = PressureCells();
            if (air.empty()) {
                why = asked + ": no air touches the object, so it has no pressure";
                return false;
            }
            // Starts from the infinity that any finite pressure replaces; it would be reported as
            // the answer if an empty list had not been refused above.
            double best = code == 6 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            for (size_t c : air)
                best = code == 6 ? std::max(best, (*m_solved.pressures)[c]) : std::min(best, (*m_solved.pressures)[c]);
            value = best;
            return true;
        }
        if (!m_solved.temperatures) {
            why = asked + " needs the temperatures, and this run solves the air flow alone: turn heat transfer "
                          "on in the Global Settings, or ask for a pressure";
            return false;
        }
        switch (code) {
        case 0: value = Extreme(false); break;
        case 1: value = Extreme(true); break;
        case 2: value = SurfaceMean(); break;
        case 3: value = SurfaceExtreme(false); break;
        case 4: value = SurfaceExtreme(true); break;
        case 7: value = SideMean(false); break;
        // Code 8, the hot side, arrives here.
        default: value = SideMean(true); break;
        }
        return true;
    }

    // The volume-weighted centre of the cells (m).
    void Centre(double centre[3]) const
    {
        // Weighting by volume keeps a finely divided region from pulling the centre towards
        // itself: cells from 0 to 1 m and from 1 to 1.5 m give (1 * 0.5 + 0.5 * 1.25) / 1.5 = 0.75
        // m, where a plain average would give 0.875 m.
        double volume = 0.0;
        centre[0] = centre[1] = centre[2] = 0.0;
        for (const TBox& box : m_boxes)
            ForEach(box, [&](int i, int j, int k) {
                const double v = Width(0, i) * Width(1, j) * Width(2, k);
                centre[0] += v * Middle(0, i);
                centre[1] += v * Middle(1, j);
                centre[2] += v * Middle(2, k);
                volume += v;
            });
        for (int a = 0; a < 3; ++a)
            centre[a] = volume > 0 ? centre[a] / volume : 0.0;
    }

private:
    // A 1-based box of the elements file, clamped to the block; nothing when it lies outside.
    void AddBox(const std::array<int, 3>& first, const std::array<int, 3>& last)
    {
        TBox box{};
        for (int a = 0; a < 3; ++a) {
            // With 10 cells, a range of 0 to 3 becomes 0 to 2 here, while 11 to 12 becomes 10 to
            // 9, which is empty and adds no box. A stored box therefore holds at least one cell,
            // all of them inside the block, which the index arithmetic relies on.
            box.first[a] = std::max(first[a], 1) - 1;
            box.last[a] = std::min(last[a], m_cells[a]) - 1;
            if (box.first[a] > box.last[a])
                return;
        }
        m_boxes.push_back(box);
    }

    template <class F>
    static void ForEach(const TBox& box, F&& f)
    {
        for (int k = box.first[2]; k <= box.last[2]; ++k)
            for (int j = box.first[1]; j <= box.last[1]; ++j)
                for (int i = box.first[0]; i <= box.last[0]; ++i)
                    f(i, j, k);
    }
    // Axis 0 runs fastest and axis 2 slowest, and the solved fields have to be stored in that
    // order. The cast comes first so that the products are not formed in int.
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * m_cells[1] + j) * m_cells[0] + i; }
    double Width(int axis, int index) const { return m_input.lines[axis][index + 1] - m_input.lines[axis][index]; }
    double Middle(int axis, int index) const
    {
        return 0.5 * (m_input.lines[axis][index] + m_input.lines[axis][index + 1]);
    }
    double T(int i, int j, int k) const { return (*m_solved.temperatures)[Index(i, j, k)]; }
    // Without a list of blocked cells, every cell counts as air.
    bool Air(size_t cell) const { return !m_solved.blocked || (*m_solved.blocked)[cell] == 0; }

    // The air cells among the object's; for an object of solid alone (a component, a
    // solid block), the air cells against its faces: the pressure the air puts on it.
    std::vector<size_t> PressureCells() const
    {
        // One mark per cell of the block, so a cell that several boxes share or touch enters the
        // list once.
        std::vector<char> taken(static_cast<size_t>(m_cells[0]) * m_cells[1] * m_cells[2], 0);
        std::vector<size_t> air;
        auto take = [&](size_t c) {
            if (!taken[c] && Air(c))
                air.push_back(c);
            taken[c] = 1;
        };
        for (const TBox& box : m_boxes)
            ForEach(box, [&](int i, int j, int k) { take(Index(i, j, k)); });
        if (!air.empty())
            return air;
        // Reached only when none of the object's own cells is air. Those cells are already marked,
        // so a layer running into another of its boxes adds nothing there. Each layer is one cell
        // thick and no wider than its box, which leaves out cells that meet the box only at an
        // edge or corner.
        for (const TBox& box : m_boxes)
            for (int axis = 0; axis < 3; ++axis)
                for (int side : {-1, 1}) {
                    TBox layer = box;
                    layer.first[axis] = layer.last[axis] = side < 0 ? box.first[axis] - 1 : box.last[axis] + 1;
                    if (layer.first[axis] >= 0 && layer.first[axis] < m_cells[axis])
                        ForEach(layer, [&](int i, int j, int k) { take(Index(i, j, k)); });
                }
        return air;
    }

    double Extreme(bool max) const
    {
        double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        for (const TBox& box : m_boxes)
            ForEach(box, [&](int i, int j, int k) { best = max ? std::max(best, T(i, j, k)) : std::min(best, T(i, j, k)); });
        return best;
    }

    // f(T, area) for every cell on a face of its box, once per face it lies on.
    template <class F>
    void ForEachFaceCell(const TBox& box, int axis, bool high, F&& f) const
    {
        // The temperature handed on is the cell's own, not one extrapolated to the face. In a box
        // one cell thick the low and high faces are the same cells, and each side counts.
        TBox face = box;
        face.first[axis] = face.last[axis] = high ? box.last[axis] : box.first[axis];
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        ForEach(face, [&](int i, int j, int k) {
            const int idx[3] = {i, j, k};
            f(T(i, j, k), Width(u, idx[u]) * Width(v, idx[v]));
        });
    }

    double SurfaceMean() const
    {
        // The mean is weighted by face area: 300 K over 1 m2 and 330 K over 0.5 m2 give 310 K.
        double sum = 0.0, area = 0.0;
        for (const TBox& box : m_boxes)
            for (int axis = 0; axis < 3; ++axis)
                for (bool high : {false, true})
                    ForEachFaceCell(box, axis, high, [&](double t, double a) {
                        sum += t * a;
                        area += a;
                    });
        return area > 0 ? sum / area : 0.0;
    }

    double SurfaceExtreme(bool max) const
    {
        // Cells met on more than one face cannot change an extreme, so the area is ignored.
        double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        for (const TBox& box : m_boxes)
            for (int axis = 0; axis < 3; ++axis)
                for (bool high : {false, true})
                    ForEachFaceCell(box, axis, high,
                                    [&](double t, double) { best = max ? std::max(best, t) : std::min(best, t); });
        return best;
    }

    // The two faces across the thinnest side of the first box: the lower or higher of their means.
    double SideMean(bool higher) const
    {
        // Needs a successful Collect, which guarantees a first box.
        const TBox& box = m_boxes.front();
        int thinnest = 0;
        double extent[3];
        for (int a = 0; a < 3; ++a) {
            extent[a] = m_input.lines[a][box.last[a] + 1] - m_input.lines[a][box.first[a]];
            // The strict comparison keeps the lower axis on a tie: extents of 0.1, 0.02 and 0.02 m
            // choose axis 1.
            if (extent[a] < extent[thinnest])
                thinnest = a;
        }
        double means[2];
        for (int side = 0; side < 2; ++side) {
            double sum = 0.0, area = 0.0;
            ForEachFaceCell(box, thinnest, side == 1, [&](double t, double a) {
                sum += t * a;
                area += a;
            });
            means[side] = area > 0 ? sum / area : 0.0;
        }
        return higher ? std::max(means[0], means[1]) : std::min(means[0], means[1]);
    }

    const TSolverInput& m_input;
    const TSolvedCells& m_solved;
    int m_cells[3];
    std::string m_path;
    std::vector<TBox> m_boxes;
};

// FX_SOLVER_OBJFUNC_PARABOLOID=x,y,z: every value from the object's centre, a known optimum.
bool ParaboloidCentre(double target[3])
{
    // All three numbers must be read; with fewer the setting is ignored, though target may be
    // partly written by then.
    const char* text = std::getenv("FX_SOLVER_OBJFUNC_PARABOLOID");
    return text && std::sscanf(text, "%lf,%lf,%lf", &target[0], &target[1], &target[2]) == 3;
}

} // namespace

bool AnswerObjFuncRequest(const std::string& path, const TSolverInput& input, const TSolvedCells& solved,
                          std::string& error)
{
    // Only a study's run leaves a request there.
    if (path.empty() || !std::ifstream(path).good())
        return true;
    std::vector<TRequestItem> items;
    int caseIndex = 0;
    if (!ReadRequest(path, items, caseIndex, error))
        return false;
    double target[3];
    const bool paraboloid = ParaboloidCentre(target);
    const double level = input.task.Real("T_level", 293.15);
    CObjectCells cells(input, solved);
    std::vector<double> values;
    for (const TRequestItem& item : items) {
        if (!cells.Collect(item.path)) {
            error = "no element is named \"" + item.path + "\"";
            return false;
        }
        if (item.code < 0 || item.code >= kCodeCount) {
            error = "unknown objective code " + std::to_string(item.code);
            return false;
        }
        if (paraboloid) {
            double centre[3];
            cells.Centre(centre);
            double squared = 0.0;
            for (int a = 0; a < 3; ++a)
                squared += (centre[a] - target[a]) * (centre[a] - target[a]);
            // A bowl whose lowest value, level, lies where the centre meets the target; 0.1 m off
            // along one axis adds 1e4 * 0.01 = 100.
            values.push_back(level + 1e4 * squared);
        } else if (double value = 0.0; cells.Value(item.code, value, error)) {
            values.push_back(value);
        } else {
            return false;
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // The count and the case index keep the five-column width in which ReadRequest takes them.
    // Between them the values stand in the request's order, numbered from 1.
    std::fprintf(out, "%5d\n", static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%5d %E\n", static_cast<int>(i + 1), values[i]);
    std::fprintf(out, "%5d\n", caseIndex);
    // Buffered output may reach the file only on closing, so a failed write can first show here.
    if (std::fclose(out) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace flowsolver
