/*
 * Builds the text of the Solver's input files as strings and runs the Solver on them in a
 * temporary folder. Small formatters each yield one line, and the element and grid builders join
 * those lines into larger records. CTaskFolder then writes the finished text under its own
 * directory, which is deleted with the object. Grid, task and elements files have to be written
 * before Run, which itself adds only batch.dat and collects the output.
 */
#include "TaskFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace flowsolver::cases {

// The number fills exactly 17 columns, which UniformAxis relies on when it cuts the keyword off. A
// keyword too long for the buffer would lose its end and the newline with it.
std::string Real(double value, const char* keyword)
{
    char line[96];
    std::snprintf(line, sizeof line, "%17.9E      %s\n", value, keyword);
    return line;
}

std::string Int(int value, const char* keyword)
{
    char line[96];
    std::snprintf(line, sizeof line, "%8d               %s\n", value, keyword);
    return line;
}

std::string Flag(bool value, const char* keyword)
{
    char line[96];
    std::snprintf(line, sizeof line, "%8c               %s\n", value ? 'T' : 'F', keyword);
    return line;
}

std::string Range(int first, int last, const char* label)
{
    char line[96];
    std::snprintf(line, sizeof line, "%8d%8d       %s\n", first, last, label);
    return line;
}

std::string Record(const char* kind, const char* path, const std::string& body)
{
    return "#\n#-001-------------------------\n#\n" + std::string(kind) + "\n-1\n" + path + "\n1\n" + body;
}

// The same first..last serves both j and k, so the plane is always square.
std::string Plane(int line, int first, int last)
{
    return Range(1, line, "nNorm, iCell") + Range(first, last, "jBeg, jEnd") + Range(first, last, "kBeg, kEnd");
}

// The flow curve has a single point, `flow` at zero pressure difference.
std::string Fan(const char* path, int line, int first, int last, double flow)
{
    return Record("FAN", path,
                  Plane(line, first, last) + Flag(false, "FailedFan") + Flag(false, "UseVelocity") +
                      Int(1, "FAN.FlowRate.numPoints") + Real(0.0, "#0: FAN.FlowRate.dP") +
                      Real(flow, "#0: FAN.FlowRate.Q") + Real(1.0, "FlowDir_Norm"));
}

std::string Opening(const char* path, int line, int cells)
{
    return Record("OPEN", path,
                  Plane(line, 1, cells) + Int(1, "EOP.GaugePressure.numPoints") +
                      Real(0.0, "#0: EOP.GaugePressure.Time") + Real(0.0, "#0: EOP.GaugePressure.P"));
}

std::string HeatedBlock(const char* path, int iFirst, int jFirst, int kFirst, double power)
{
    // With a first cell of 4, box(0) gives 4..5 for the solid and box(1) gives 3..5 for the
    // source.
    auto box = [&](int below) {
        return Range(iFirst - below, iFirst + 1, "iBeg, iEnd") + Range(jFirst - below, jFirst + 1, "jBeg, jEnd") +
               Range(kFirst - below, kFirst + 1, "kBeg, kEnd");
    };
    return Record("SOLID", path,
                  box(0) + Int(0, "type_SOLID") + Real(10.0, "lam_SOLID_X") + Real(10.0, "lam_SOLID_Y") +
                      Real(10.0, "lam_SOLID_Z")) +
           Record("HSRC", path, box(1) + Int(1, "Type_HSRC") + Real(power, "Const_Power"));
}

std::string UniformAxis(char axis, int cells)
{
    std::string text = std::string("#-") + axis + "---------------------\n" + std::to_string(cells) + "\n";
    for (int i = 0; i <= cells; ++i)
        text += Real(cells > 0 ? static_cast<double>(i) / cells : 0.0, "").substr(0, 17) + "\n";
    return text;
}

std::string CubeGrid(int cells)
{
    return "# Grid File\n" + Int(1, "Total Number of Grids") + Int(1, "Number of Grid Block") + UniformAxis('X', cells) +
           UniformAxis('Y', cells) + UniformAxis('Z', cells);
}

std::string FluidTable(const char* name, double value)
{
    const std::string n(name);
    return Int(1, (n + ".numPoints").c_str()) + Real(293.15, ("#0: " + n + ".Temperature").c_str()) +
           Real(value, ("#0: " + n + ".Value").c_str());
}

std::string CTaskFolder::Path(const char* name) const
{
    return m_dir.filePath(QString::fromLatin1(name)).toStdString();
}

void CTaskFolder::Write(const char* name, const std::string& text) const
{
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // later Run reads it.
    std::ofstream(Path(name)) << text;
}

void CTaskFolder::WriteTask(const std::string& lines) const
{
    Write("task.dat", "# Task File\n" + lines);
}

void CTaskFolder::WriteElements(const std::string& records) const
{
    Write("elements.dat", "# Elements File\n" + Int(29, "VersionNumber") + "BEGINGB\n" + Int(1, "Number of Grid Block") +
                              records + "ENDGB\n" + Int(0, "Number of PROBEs"));
}

std::string CTaskFolder::Run(int& status, const std::string& environment) const
{
    std::string list;
    for (const char* name : {"grid.dat", "task.dat", "elements.dat", "restart.fld", "task.fld", "task.lst", "task.plt",
                             "stop.dat", "residuals.dat", "status.dat", "zel.dat", "sbdstub.dat", "sbdblock.dat",
                             "rep.dat", "objfunc.dat", "picture.dat"})
        list += Path(name) + "\n";
    Write("batch.dat", list);
    // The given assignments follow OMP_NUM_THREADS, so they can override it, and precede timeout,
    // so the Solver inherits them. Stderr is redirected last to join stdout in output.dat.
    const std::string command = "OMP_NUM_THREADS=2 " + environment + " timeout 60 '" FX_SOLVER_PROGRAM "' -p1 < '" + Path("batch.dat") +
                                "' > '" + Path("output.dat") + "' 2>&1";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; -1 means the shell did not exit
    // normally.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(Path("output.dat"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace flowsolver::cases
