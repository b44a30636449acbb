// An independent reader of the solver input files, written from the line and file tables alone
// and sharing no code with the writers: each line is checked against its kind (field widths,
// blanks, keyword), and each file against its structure. A fault throws CSolverReadError with
// the line number.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace solverread {

class CSolverReadError : public std::runtime_error
{
public:
    CSolverReadError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line)
    {
    }
    int m_line;
};

// The lines of a file; every line must end with LF, and none may hold CR.
class CLineCursor
{
public:
    explicit CLineCursor(const std::string& text);

    bool AtEnd() const { return m_next >= m_lines.size(); }
    int LineNumber() const { return static_cast<int>(m_next) + 1; }
    const std::string& Next();
    const std::string& Peek() const;
    // The line that many after the next one, or null past the end.
    const std::string* PeekAhead(size_t ahead) const;
    [[noreturn]] void Fail(const std::string& message) const;

    // The kinds of line; each answers the value and checks the keyword.
    int32_t Int(const std::string& keyword);
    double Real(const std::string& keyword);
    bool Flag(const std::string& keyword);
    std::pair<int32_t, int32_t> Pair(const std::string& label);
    // "%8d\n", "%17.9E\n", "%8d%8d\n" and a line given exactly.
    int32_t BareInt();
    double BareReal();
    std::pair<int32_t, int32_t> BarePair();
    void Exact(const std::string& line);
    std::string Text();

    // A curve table: count line, then x and y lines commented "#i: <x>" and "#i: <y>".
    std::vector<std::pair<double, double>> Table(const std::string& count, const std::string& x, const std::string& y);

private:
    std::vector<std::string> m_lines;
    size_t m_next = 0;
    int m_current = 0;
};

// A field of exactly `width` characters holding a right-aligned integer.
bool ParseIntField(const std::string& field, int32_t& value);
// A field of exactly 17 characters in "%17.9E" form.
bool ParseRealField(const std::string& field, double& value);

struct TTaskFile
{
    std::map<std::string, double> values; // each run control and flag (T 1, F 0)
    std::vector<std::pair<double, double>> timeStep, viscosity, density;
    std::string plotVars, listVars;
    std::vector<std::pair<int32_t, int32_t>> listSpecs;
    std::vector<double> outputTimes;
};
struct TAmgBlock
{
    std::map<std::string, double> values;
};
struct TGridBlock
{
    int32_t number = 0;
    std::vector<double> lines[3];
};

// One record of the elements file: its comment number, kind line, and for element records the
// fragment number, path, object number and index pairs; the rest is kept as lines.
struct TElementRecord
{
    int32_t comment = 0;
    std::string kind;
    int32_t fragment = 0;
    std::string path;
    int32_t object = 0;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::vector<std::string> labels; // of the pairs
    std::vector<std::string> body;
};
struct TElementBlock
{
    std::map<std::string, int32_t> counts; // "SOLIDs", "PLATEs" ...
    std::vector<TElementRecord> elements;
    std::vector<TElementRecord> others; // PLATE side plates, GRDBLK, RADSRF
};
struct TElementsFile
{
    std::vector<TElementBlock> blocks;
    std::vector<TElementRecord> probes;
    int32_t arbitraryProps = 0;
};

// The header lines of the task, grid and elements files ("# Project", "# OnGoSave", "# Version").
void ReadHeader(CLineCursor& in);
// The task file's three version lines, after its header.
void ReadVersionLines(CLineCursor& in);
TTaskFile ReadTaskFile(const std::string& text);
std::vector<TAmgBlock> ReadAmgFile(const std::string& text);
std::vector<TGridBlock> ReadGridFile(const std::string& text);
// Element blocks whose counts match their records, object numbers 1 ... N or 65535, index pairs
// inside the cells of the grid file's blocks (when given), table counts, NumTriangles and NumEdges.
TElementsFile ReadElementsFile(const std::string& text, const std::vector<TGridBlock>* grid = nullptr,
                               int32_t objectCount = -1);

} // namespace solverread
