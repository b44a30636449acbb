/*
 * Composes elements-file text record by record and reads it back as a solver input. The record
 * methods format their fields with Line and Pair and hand them to Raw, which appends them to one
 * growing text; Read writes that text to a temporary file for ReadElementsFile to parse.
 * FlowRecord skips the text and fills a record directly, and SolveSteady iterates a heat field.
 */
#include "ElementRecords.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <omp.h>
#include <unistd.h>

namespace flowsolver::cases {

namespace {

// Pads the number to 17 columns: 0.0263 becomes two spaces and 2.630000000E-02, then six spaces
// and the keyword.
std::string Line(double value, const std::string& keyword)
{
    char text[64];
    std::snprintf(text, sizeof text, "%17.9E      ", value);
    return text + keyword + "\n";
}

std::string Pair(int a, int b, const std::string& label)
{
    char text[64];
    std::snprintf(text, sizeof text, "%8d%8d       ", a, b);
    return text + label + "\n";
}

} // namespace

std::string IndexLines(const TCellBox& cells)
{
    return Pair(cells.first[0], cells.last[0], "iBeg, iEnd") + Pair(cells.first[1], cells.last[1], "jBeg, jEnd") +
           Pair(cells.first[2], cells.last[2], "kBeg, kEnd");
}

TCellBox Box(std::array<int, 3> first, std::array<int, 3> last)
{
    TCellBox box;
    box.first = first;
    box.last = last;
    return box;
}

// The counter rises before it is printed, so the first record is 001; Read also puts the count in
// its file name.
void CElementRecords::Raw(const std::string& kind, const std::string& path, const std::string& lines)
{
    char comment[64];
    std::snprintf(comment, sizeof comment, "#\n#-%03d-------------------------\n#\n", ++m_count);
    m_text += comment + kind + "\n1\n" + path + "\n1\n" + lines;
}

// The temperature entry is written even for a solid that is not held; the type, 1 or 2, tells the
// two apart.
void CElementRecords::Solid(const std::string& path, const TCellBox& cells, double conductivity, bool held,
                            double heldAboveLevel)
{
    Raw("SOLID", path,
        IndexLines(cells) + "       " + std::string(held ? "1" : "2") + "               type_SOLID\n" +
            Line(conductivity, "lam_SOLID_X") + Line(conductivity, "lam_SOLID_Y") + Line(conductivity, "lam_SOLID_Z") +
            Line(2700.0, "rho_SOLID") + Line(900.0, "C_SOLID") + "       1               SBL.Temperature.numPoints\n" +
            Line(0.0, "#0: SBL.Temperature.Time") + Line(heldAboveLevel, "#0: SBL.Temperature.T"));
}

// The axis is 0-based here and 1-based in the text. On cells {4, 5, 6}, axis 1 and side 1 give 2
// 5, then 1 6 for k and 1 4 for i, as the tangential axes follow cyclically.
void CElementRecords::Wall(int axis, int side, int type, double value, const std::array<int, 3>& cells)
{
    const char* labels[] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};
    const char* ranges[] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
    std::string text = Pair(axis + 1, side == 0 ? 0 : cells[axis], labels[axis]);
    for (int t : {(axis + 1) % 3, (axis + 2) % 3})
        text += Pair(1, cells[t], ranges[t]);
    text += "       " + std::to_string(type) + "               type_WALL\n" + Line(0.0, "alfa_WALL") +
            Line(0.0, "emiss_WALL");
    if (type == 1)
        text += "       1               EWP.Temperature.numPoints\n" + Line(0.0, "#0: EWP.Temperature.Time") +
                Line(value, "#0: EWP.Temperature.T");
    else
        // Written with the opposite sign: positive leaves the model.
        text += "       1               EWP.HeatFlux.numPoints\n" + Line(0.0, "#0: EWP.HeatFlux.Time") +
                Line(-value, "#0: EWP.HeatFlux.q");
    Raw("WALL", "/Room/Wall", text);
}

// The range of the cells along the axis is ignored: the line alone places the plate there.
void CElementRecords::Plate(const std::string& path, int axis, int line, const TCellBox& cells, int type,
                            double thickness, const std::array<double, 3>& conductivity)
{
    const char* labels[] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};
    const char* ranges[] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
    std::string text = Pair(axis + 1, line, labels[axis]);
    for (int t : {(axis + 1) % 3, (axis + 2) % 3})
        text += Pair(cells.first[t], cells.last[t], ranges[t]);
    text += "       " + std::to_string(type) + "               type_PLATE\n       F               disk_PLATE\n" +
            Line(thickness, "h_PLATE") + Line(conductivity[axis], "lam_PLATE");
    // The normal conductivity has gone out as lam_PLATE; the tangential ones carry their axis
    // letter, so axis 0 gives lam_PLATE_Y and lam_PLATE_Z.
    for (int t : {(axis + 1) % 3, (axis + 2) % 3})
        text += Line(conductivity[t], std::string("lam_PLATE_") + char('X' + t));
    text += "       1               PLT.Temperature.numPoints\n" + Line(0.0, "#0: PLT.Temperature.Time") +
            Line(0.0, "#0: PLT.Temperature.T");
    Raw("PLATE", path, text);
}

void CElementRecords::HeatSource(const std::string& path, const std::array<int, 3>& firstLine,
                                 const std::array<int, 3>& lastLine, double power)
{
    TCellBox box;
    box.first = firstLine;
    box.last = lastLine;
    Raw("HSRC", path, IndexLines(box) + "       1               Type_HSRC\n" + Line(power, "Const_Power"));
}

bool CElementRecords::Read(const std::array<std::vector<double>, 3>& lines, double level, TSolverInput& input,
                           std::string& error) const
{
    input.lines = lines;
    input.task.values["T_level"] = std::to_string(level);
    input.task.values["Lam_FLUID"] = "0.0263";
    // The process id keeps test programs running side by side from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("fx-elements-" + std::to_string(::getpid()) + "-" + std::to_string(m_count) + ".dat");
    {
        // The inner scope closes the stream, and so flushes it, before the reader opens the file.
        std::ofstream out(file);
        out << "# Elements File\n       1               Number of Grid Block\n" << m_text;
    }
    // Kept in a variable so that the file is removed after a failed read too.
    const bool read = ReadElementsFile(file.string(), input, error);
    std::filesystem::remove(file);
    return read;
}

TFlowRecord FlowRecord(const std::string& keyword, const std::string& path, int normal, int line,
                       const std::array<int, 3>& first, const std::array<int, 3>& last,
                       std::map<std::string, double> values)
{
    TFlowRecord record;
    record.keyword = keyword;
    record.path = path;
    record.normal = normal;
    record.normalLine = line;
    record.cells.first = first;
    record.cells.last = last;
    record.values = std::move(values);
    return record;
}

bool SolveSteady(CHeatField& field, double precision)
{
    field.BeginSolve();
    // Makes at most 5000 iterations. A NaN also ends the loop, since the comparison is then false,
    // so the residual is tested again below to tell success from failure.
    for (int i = 0; i < 5000 && field.Iterate() > precision; ++i) {
    }
    return field.Residual() <= precision;
}

} // namespace flowsolver::cases
