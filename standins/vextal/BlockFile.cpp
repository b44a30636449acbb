/*
 * Reads a text file of blocks, one value per line: a count, then for each block a SOLID line and
 * its numbers. ReadBlockFile drives a CLineReader, which trims and counts the lines, and hands it
 * to ReadBlock once per announced block. The first failure ends the reading, and its message
 * travels back unchanged. The order of the calls is the file format, so moving a read changes what
 * is accepted.
 */
#include "BlockFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vextal {

namespace {

constexpr int kLinesPerBlock = 12;

std::string Trimmed(std::string text)
{
    // The CR goes first; otherwise it would shield blanks in front of it from the trimming below.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool ParseDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // fail a good number. "1e999" is refused by the range test, "inf" and "nan" by isfinite.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

bool ParseLong(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    // "12.0" stops at the point and is refused; a minus sign is accepted.
    return end == text.c_str() + text.size() && errno != ERANGE;
}

// Reads the file line by line, naming the line in each complaint.
class CLineReader
{
public:
    CLineReader(std::ifstream& in, const std::string& path) : m_in(in), m_path(path) {}

    bool Next(std::string& line, std::string& error, const char* what)
    {
        std::string raw;
        if (!std::getline(m_in, raw)) {
            error = m_path + ": the file ends at line " + std::to_string(m_line) + " where " + what +
                    " was expected";
            return false;
        }
        // Counted only after a successful read, so Fail names the line just read and the
        // end-of-file message names the last one present.
        ++m_line;
        line = Trimmed(raw);
        return true;
    }
    bool Number(double& value, std::string& error, const char* what)
    {
        std::string line;
        if (!Next(line, error, what))
            return false;
        if (!ParseDouble(line, value))
            return Fail(error, std::string("\"") + line + "\" is not a finite number (" + what + ")");
        return true;
    }
    // Returns false on every call, so that a caller can set the message and leave in one
    // statement.
    bool Fail(std::string& error, const std::string& why) const
    {
        error = m_path + ":" + std::to_string(m_line) + ": " + why;
        return false;
    }
    // True when only blank lines follow.
    bool AtEnd()
    {
        std::string raw;
        while (std::getline(m_in, raw)) {
            ++m_line;
            if (!Trimmed(raw).empty())
                return false;
        }
        return true;
    }

private:
    std::ifstream& m_in;
    std::string m_path;
    long m_line = 0;
};

bool ReadBlock(CLineReader& reader, TBlock& block, std::string& error)
{
    static const char* const kAxis[3] = {"x", "y", "z"};
    std::string line;
    if (!reader.Next(line, error, "SOLID"))
        return false;
    if (line != "SOLID")
        return reader.Fail(error, "\"" + line + "\" where a block's SOLID line was expected");
    if (!reader.Next(line, error, "a block code"))
        return false;
    if (!ParseLong(line, block.code))
        return reader.Fail(error, "\"" + line + "\" is not an integer block code");
    for (double& origin : block.origin)
        if (!reader.Number(origin, error, "origin"))
            return false;
    // Sizes must be above zero, while conductivities and power may be zero.
    for (int axis = 0; axis < 3; ++axis) {
        if (!reader.Number(block.size[axis], error, "size"))
            return false;
        if (!(block.size[axis] > 0))
            return reader.Fail(error, std::string("the size along ") + kAxis[axis] + " must be greater than 0");
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!reader.Number(block.conductivity[axis], error, "conductivity"))
            return false;
        if (block.conductivity[axis] < 0)
            return reader.Fail(error, std::string("the conductivity along ") + kAxis[axis] + " is negative");
    }
    if (!reader.Number(block.power, error, "power"))
        return false;
    if (block.power < 0)
        return reader.Fail(error, "the power is negative");
    return true;
}

} // namespace

bool ReadBlockFile(const std::string& path, std::vector<TBlock>& blocks, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    CLineReader reader(in, path);
    std::string line;
    if (!reader.Next(line, error, "the block count"))
        return false;
    long count = 0;
    // The digits-only test refuses "-1" and "+3", which ParseLong would accept; ParseLong in turn
    // refuses a count too large for a long.
    if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos || !ParseLong(line, count))
        return reader.Fail(error, "\"" + line + "\" is not a block count");

    // Emptied only once the count is valid. A later failure leaves the blocks read so far, so the
    // list is complete only when the answer is true.
    blocks.clear();
    double total = 0;
    for (long n = 0; n < count; ++n) {
        TBlock block;
        if (!ReadBlock(reader, block, error))
            return false;
        total += block.power;
        blocks.push_back(block);
    }
    if (!reader.AtEnd())
        return reader.Fail(error, "more lines than the " + std::to_string(count) + " blocks the count announces");
    // No power is negative, so the total is zero only when every block has none. A count of 0 ends
    // here too.
    if (!(total > 0)) {
        error = path + ": no block carries power, so there is no junction to measure";
        return false;
    }
    return true;
}

} // namespace vextal
