#include "flowsolver/io/FieldsFile.h"

#include <cmath>
#include <fstream>

namespace flowsolver {

namespace {

void WriteArray(std::ofstream& out, const char* name, const std::vector<double>& values)
{
    out << name << ' ' << values.size() << '\n';
    for (double v : values)
        out << v << '\n';
}

bool ReadArray(std::ifstream& in, const char* name, size_t count, std::vector<double>& values)
{
    std::string tag;
    size_t size = 0;
    if (!(in >> tag >> size) || tag != name || size != count)
        return false;
    std::vector<double> read(count);
    for (double& v : read)
        if (!(in >> v) || !std::isfinite(v))
            return false;
    values = std::move(read);
    return true;
}

} // namespace

bool WriteFieldsFile(const std::string& path, const TIndex3& cells, int iteration, double time,
                     const std::vector<double>& temperatures, const TFlowFields* flow)
{
    std::ofstream out(path, std::ios::trunc);
    out.precision(17);
    out << "FERNIX-FIELDS 2\n" << cells[0] << ' ' << cells[1] << ' ' << cells[2] << ' ' << iteration << ' ' << time << '\n';
    WriteArray(out, "T", temperatures);
    if (flow) {
        WriteArray(out, "P", flow->pressure);
        WriteArray(out, "U", flow->velocity[0]);
        WriteArray(out, "V", flow->velocity[1]);
        WriteArray(out, "W", flow->velocity[2]);
    }
    return static_cast<bool>(out.flush());
}

bool ReadFieldsFile(const std::string& path, const TIndex3& cells, int& iteration, double& time,
                    std::vector<double>& temperatures, TFlowFields* flow, bool& hasFlow)
{
    hasFlow = false;
    std::ifstream in(path);
    std::string magic;
    int version = 0, n[3] = {0, 0, 0};
    if (!(in >> magic >> version >> n[0] >> n[1] >> n[2] >> iteration >> time))
        return false;
    if (n[0] != cells[0] || n[1] != cells[1] || n[2] != cells[2] || n[0] < 1 || n[1] < 1 || n[2] < 1)
        return false;
    const size_t count = static_cast<size_t>(n[0]) * n[1] * n[2];
    if (magic == "FERNIX-STANDIN-FIELDS" && version == 1) {
        std::vector<double> values(count);
        for (double& v : values)
            if (!(in >> v) || !std::isfinite(v))
                return false;
        temperatures = std::move(values);
        return true;
    }
    if (magic != "FERNIX-FIELDS" || version != 2 || !ReadArray(in, "T", count, temperatures))
        return false;
    if (!flow)
        return true;
    TFlowFields read = *flow;
    TArrayShape faces[3];
    for (int a = 0; a < 3; ++a) {
        faces[a].n = {n[0], n[1], n[2]};
        ++faces[a].n[a];
    }
    hasFlow = ReadArray(in, "P", count, read.pressure) && ReadArray(in, "U", faces[0].Count(), read.velocity[0]) &&
              ReadArray(in, "V", faces[1].Count(), read.velocity[1]) && ReadArray(in, "W", faces[2].Count(), read.velocity[2]);
    if (hasFlow)
        *flow = std::move(read);
    return true;
}

} // namespace flowsolver
