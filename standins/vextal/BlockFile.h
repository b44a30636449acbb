// The block file the compact model writes: a count line, then twelve lines per block ("SOLID",
// the block code, origin x y z, size x y z, conductivity x y z, power), LF or CRLF line ends.
#pragma once

#include <string>
#include <vector>

namespace vextal {

struct TBlock
{
    long code = 0;
    double origin[3] = {0, 0, 0};
    double size[3] = {0, 0, 0};
    double conductivity[3] = {0, 0, 0};
    double power = 0;
};

// Reads and checks the whole file; false with a one-line reason (file, line and what is wrong).
bool ReadBlockFile(const std::string& path, std::vector<TBlock>& blocks, std::string& error);

} // namespace vextal
