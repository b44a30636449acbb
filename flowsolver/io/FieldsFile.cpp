/*
 * Keeps named arrays of doubles and moves them to and from a text file. AddFlow and TakeFlow
 * translate between a flow and its named arrays; the write puts out a header, then each array as
 * its name, its size and one value per line. The read checks the header against the caller's grid
 * before it takes any array, and it insists on cell temperatures. Both file functions answer false
 * on failure, but only the read gives a reason.
 */
#include "flowsolver/io/FieldsFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace flowsolver {

namespace {

constexpr const char* kFlowNames[4] = {"P", "U", "V", "W"};
constexpr const char* kViscosityName = "MU";
// Far above any block the solver can hold: a count beyond it is damage, not a field.
constexpr size_t kMaxValues = size_t(1) << 34;
constexpr size_t kReserveValues = size_t(1) << 20;
// An array of 10000 values goes out as blocks of 4096, 4096 and 1808.
constexpr size_t kValuesPerBlock = 4096;

} // namespace

// Names are not checked for duplicates; Find answers with the first one added.
void TStoredFields::Add(const std::string& name, std::vector<double> values)
{
    arrays.emplace_back(name, std::move(values));
}

// Null when the name is absent or its first entry has another size, so a found array can be copied
// without a further size check. The pointer refers to the stored array itself.
const std::vector<double>* TStoredFields::Find(const std::string& name, size_t count) const
{
    for (const auto& [stored, values] : arrays)
        if (stored == name)
            return values.size() == count ? &values : nullptr;
    return nullptr;
}

void TStoredFields::AddFlow(const TFlowFields& flow)
{
    Add(kFlowNames[0], flow.pressure);
    for (int a = 0; a < 3; ++a)
        Add(kFlowNames[a + 1], flow.velocity[a]);
    Add(kViscosityName, flow.viscosity);
}

// All four required arrays are looked up before the first is copied, so a false answer leaves flow
// untouched. Viscosity is optional: when it is absent or of another size, flow keeps its own.
bool TStoredFields::TakeFlow(const CBlockGrid& grid, TFlowFields& flow) const
{
    const std::vector<double>* pressure = Find(kFlowNames[0], grid.CellCount());
    const std::vector<double>* velocity[3];
    for (int a = 0; a < 3; ++a)
        velocity[a] = Find(kFlowNames[a + 1], grid.FaceShape(a).Count());
    if (!pressure || !velocity[0] || !velocity[1] || !velocity[2])
        return false;
    flow.pressure = *pressure;
    for (int a = 0; a < 3; ++a)
        flow.velocity[a] = *velocity[a];
    if (const std::vector<double>* viscosity = Find(kViscosityName, grid.CellCount()))
        flow.viscosity = *viscosity;
    return true;
}

bool WriteFieldsFile(const std::string& path, const TStoredFields& fields)
{
    // The values go to a neighbouring file first, so a write that fails midway leaves the file at
    // path as it was.
    const std::string temporary = path + ".part";
    {
        // The stream lives only in this scope, so it is closed before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out.precision(17);
        out << "FERNIX-FIELDS 3\n"
            << fields.cells[0] << ' ' << fields.cells[1] << ' ' << fields.cells[2] << ' ' << fields.iteration << ' '
            << fields.time << '\n';
        // Each value as the stream's 17 significant digits give it (printf's %.17g), formatted
        // by to_chars into a block written at once: through the stream it took a few percent of
        // a k-epsilon room's run.
        std::string block;
        for (const auto& [name, values] : fields.arrays) {
            out << name << ' ' << values.size() << '\n';
            for (size_t start = 0; start < values.size(); start += kValuesPerBlock) {
                block.clear();
                char text[32];
                for (size_t i = start; i < std::min(values.size(), start + kValuesPerBlock); ++i) {
                    // The longest text is 24 characters (sign, 17 digits, point, and an exponent
                    // such as e-308), so the newline still fits in the 32.
                    char* end = std::to_chars(text, text + sizeof(text), values[i], std::chars_format::general, 17).ptr;
                    *end++ = '\n';
                    block.append(text, end);
                }
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        // A failed stream stays failed, so this one test also catches errors from the earlier
        // writes.
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadFieldsFile(const std::string& path, const TIndex3& cells, TStoredFields& fields, std::string& error)
{
    // Cleared before anything can fail; after a false answer it may hold only part of the file.
    fields = TStoredFields{};
    std::ifstream in(path);
    if (!in) {
        error = "it cannot be opened";
        return false;
    }
    std::string magic;
    int version = 0;
    TIndex3 n{0, 0, 0};
    if (!(in >> magic >> version >> n[0] >> n[1] >> n[2] >> fields.iteration >> fields.time) ||
        !std::isfinite(fields.time)) {
        error = "its header is damaged";
        return false;
    }
    const bool standIn = magic == "FERNIX-STANDIN-FIELDS" && version == 1;
    if (!standIn && !(magic == "FERNIX-FIELDS" && (version == 2 || version == 3))) {
        error = "it is not a fields file of this solver";
        return false;
    }
    // Past this test n equals the caller's cells, so the file's own numbers cannot distort the
    // count below.
    if (n != cells) {
        error = "it holds " + std::to_string(n[0]) + " x " + std::to_string(n[1]) + " x " + std::to_string(n[2]) +
                " cells where the grid has " + std::to_string(cells[0]) + " x " + std::to_string(cells[1]) + " x " +
                std::to_string(cells[2]);
        return false;
    }
    fields.cells = n;
    const size_t count = static_cast<size_t>(n[0]) * n[1] * n[2];
    auto readValues = [&](const std::string& name, size_t size) {
        // Grown as the values come, so a damaged count costs no more memory than the file holds.
        std::vector<double> values;
        values.reserve(std::min(size, kReserveValues));
        // v is appended only after the body has accepted it.
        for (double v = 0.0; values.size() < size; values.push_back(v))
            if (!(in >> v) || !std::isfinite(v)) {
                error = "its " + name + " values are cut short or not finite";
                return false;
            }
        fields.Add(name, std::move(values));
        return true;
    };
    // This format has no name or size lines: the values after the header are one per cell and are
    // kept as T.
    if (standIn)
        return readValues("T", count);
    std::string name;
    size_t size = 0;
    // The file does not state how many arrays it holds, so they are read in any order until no
    // name is left. Sizes other than T's are not compared with the grid here; that is left to
    // Find.
    while (in >> name) {
        // A negative size wraps round to a huge unsigned number (-1 becomes the largest size_t),
        // so the upper limit rejects it too.
        if (!(in >> size) || size > kMaxValues) {
            error = "the size of its " + name + " values is damaged";
            return false;
        }
        if (!readValues(name, size))
            return false;
    }
    if (!fields.Find("T", count)) {
        error = "it holds no cell temperatures";
        return false;
    }
    return true;
}

} // namespace flowsolver
