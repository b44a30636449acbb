// Task folders written by the tests in the line formats FernixDC writes, and the Solver program
// run on them.
#pragma once

#include <QtCore/QTemporaryDir>

#include <string>

namespace flowsolver::cases {

std::string Real(double value, const char* keyword);
std::string Int(int value, const char* keyword);
std::string Flag(bool value, const char* keyword);
std::string Range(int first, int last, const char* label);
// An element record of the elements file: its kind line, path and body.
std::string Record(const char* kind, const char* path, const std::string& body);
// A grid axis of uniform cells over 1 m.
std::string UniformAxis(char axis, int cells);
// A cube of cells x cells x cells over 1 m.
std::string CubeGrid(int cells);
// A plane of the x axis on grid line `line` over cells j and k first..last.
std::string Plane(int line, int first, int last);
// A fan at a fixed flow (m3/s) blowing along +x through such a plane.
std::string Fan(const char* path, int line, int first, int last, double flow);
// An opening at gauge pressure 0 over the whole x plane of a cube of `cells` cells a side.
std::string Opening(const char* path, int line, int cells);
// A solid block of two cells a side from cell `first` along each axis, conducting 10 W/mK, and a
// heat source of `power` W over it and the layer of cells below it along each axis.
std::string HeatedBlock(const char* path, int iFirst, int jFirst, int kFirst, double power);
// A one-point fluid table "<name>" at 293.15 K.
std::string FluidTable(const char* name, double value);

class CTaskFolder
{
public:
    std::string Path(const char* name) const;
    void Write(const char* name, const std::string& text) const;
    // task.dat holds the lines given after its header; elements.dat the records of block 1.
    void WriteTask(const std::string& lines) const;
    void WriteElements(const std::string& records) const;
    // Runs the Solver on the folder (batch.dat naming its files, two threads, at most 60 s) with
    // the environment's assignments given; its output and exit status (124 when it hung).
    std::string Run(int& status, const std::string& environment = "") const;

private:
    QTemporaryDir m_dir;
};

} // namespace flowsolver::cases
