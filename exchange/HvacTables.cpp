/*
 * Reads an HVAC table into memory records, one record a line, and stops at the first line it
 * cannot accept. ReadHvacTable loads the file, cuts it into lines and has SplitCsvLine cut each
 * line into fields; a CHvacLine then hands those fields to the block or opening lambda as checked
 * numbers. A refusal is a thrown THvacLineError, which ReadHvacTable turns into a false return, a
 * message and an empty record list, so callers see no exception of that type.
 */
#include "exchange/HvacTables.h"

#include <QtCore/QFile>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// A refused line: where and what.
struct THvacLineError
{
    QString text;
};

// Fields are numbered from 1, as in the messages, and the number readers index without a bounds
// check. So NeedFields has to run first, with the highest number used.
class CHvacLine
{
public:
    CHvacLine(int line, const std::vector<std::string>& fields) : m_line(line), m_fields(fields) {}

    [[noreturn]] void Fail(const QString& what) const
    {
        throw THvacLineError{QStringLiteral("line %1: %2").arg(m_line).arg(what)};
    }
    void NeedFields(int needed) const
    {
        if (static_cast<int>(m_fields.size()) < needed)
            Fail(QStringLiteral("%1 fields, %2 needed").arg(m_fields.size()).arg(needed));
    }
    QString Field(int index, const char* name) const
    {
        return QStringLiteral("field %1 (%2)").arg(index).arg(QLatin1String(name));
    }
    // Field index (from 1) as the C library reads a number: leading blanks, then a number, the
    // rest ignored.
    double Number(int index, const char* name) const
    {
        const std::string& text = m_fields[static_cast<size_t>(index - 1)];
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            Fail(Field(index, name) + QStringLiteral(" is not a number"));
        // strtod accepts "inf" and "nan", and gives infinity for a number too large for a double;
        // none of them may reach a record.
        if (!std::isfinite(value))
            Fail(Field(index, name) + QStringLiteral(" is not a finite number"));
        return value;
    }
    long Integer(int index, const char* name) const
    {
        const std::string& text = m_fields[static_cast<size_t>(index - 1)];
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a
        // good number.
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || errno == ERANGE)
            Fail(Field(index, name) + QStringLiteral(" is not an integer"));
        return value;
    }
    double NotNegative(int index, const char* name) const
    {
        const double value = Number(index, name);
        if (value < 0)
            Fail(Field(index, name) + QStringLiteral(" is negative"));
        return value;
    }
    double AboveZero(int index, const char* name) const
    {
        const double value = Number(index, name);
        if (!(value > 0))
            Fail(Field(index, name) + QStringLiteral(" must be above 0"));
        return value;
    }
    // Fields 2-7, the corner and the size, as both tables give them.
    void Placement(double& x, double& y, double& z, double& dx, double& dy, double& dz) const
    {
        x = Number(2, "X");
        y = Number(3, "Y");
        z = Number(4, "Z");
        dx = NotNegative(5, "DX");
        dy = NotNegative(6, "DY");
        dz = NotNegative(7, "DZ");
    }
    QString Name() const { return QString::fromUtf8(m_fields[0].data(), static_cast<qsizetype>(m_fields[0].size())); }

private:
    int m_line;
    // Refers to the vector that ReadHvacTable refills for each line, so the object must not
    // outlive its turn of the loop.
    const std::vector<std::string>& m_fields;
};

// Reads the lines after the heading; parse makes one record of a line or throws.
template <class Record>
bool ReadHvacTable(const QString& path, std::vector<Record>& records, QString& where,
                   const std::function<Record(const CHvacLine&)>& parse)
{
    records.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        where = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    std::vector<std::string> fields;
    int lineNumber = 0;
    try {
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // A last line without a line break leaves rest empty, which ends the loop after that
            // line.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Counts before skipping, so empty lines keep their number and a message names the
            // line as a text editor shows it.
            if (++lineNumber == 1 || line.empty())
                continue; // the headings, and empty lines
            bool unclosed = false;
            SplitCsvLine(line, fields, &unclosed);
            const CHvacLine parsed(lineNumber, fields);
            // Tested before parse: an open quote swallows the commas after it, and the line could
            // otherwise be refused for too few fields.
            if (unclosed)
                parsed.Fail(QStringLiteral("a string does not end on its line"));
            records.push_back(parse(parsed));
        }
    } catch (const THvacLineError& e) {
        // Drops the lines already accepted: a table is taken whole or not at all.
        records.clear();
        where = e.text;
        return false;
    }
    return true;
}

} // namespace

// The line "a ""b"", c"x,5 gives two fields: the quoted part a "b", c with the x joined to it, and
// 5. Returns the number of fields, 0 for an empty line.
int SplitCsvLine(std::string_view line, std::vector<std::string>& fields, bool* unclosed)
{
    fields.clear();
    if (unclosed)
        *unclosed = false;
    size_t pos = 0;
    const size_t n = line.size();
    // After a final comma pos equals n and the loop ends, so a, gives one field while a,,b gives
    // three, the middle one empty.
    while (pos < n) {
        std::string field;
        if (line[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                const char c = line[pos++];
                if (c != '"') {
                    field.push_back(c);
                    continue;
                }
                if (pos < n && line[pos] == '"') {
                    field.push_back('"');
                    ++pos;
                    continue;
                }
                closed = true;
                break;
            }
            if (!closed && unclosed)
                *unclosed = true;
        }
        const size_t comma = line.find(',', pos);
        const size_t stop = comma == std::string_view::npos ? n : comma;
        field.append(line.substr(pos, stop - pos));
        pos = comma == std::string_view::npos ? n : comma + 1;
        fields.push_back(std::move(field));
    }
    return static_cast<int>(fields.size());
}

bool ReadHvacBlocksFile(const QString& path, std::vector<THvacBlock>& records, QString& where)
{
    return ReadHvacTable<THvacBlock>(path, records, where, [](const CHvacLine& line) {
        line.NeedFields(14);
        THvacBlock b;
        b.name = line.Name();
        line.Placement(b.x, b.y, b.z, b.dx, b.dy, b.dz);
        // What the solid block's own dialog would refuse makes no block here either.
        b.density = line.AboveZero(8, "Density");
        b.heatCapacity = line.AboveZero(9, "HeatCapacity");
        b.conductivity = line.AboveZero(10, "Conductivity");
        // From here any finite number passes, whatever its sign; only the floor resistance has a
        // condition, and only for a block with y exactly 0.
        b.power = line.Number(11, "Power");
        b.emissivity = line.Number(12, "Emissivity");
        b.floorResistance = line.Number(13, "FloorResistance");
        b.floorTemperature = line.Number(14, "FloorTemperature");
        // A block on the floor gets a patch of coefficient 1 / FloorResistance.
        if (b.y == 0 && !(b.floorResistance > 0))
            line.Fail(line.Field(13, "FloorResistance") + QStringLiteral(" must be above 0 for a block on the floor"));
        return b;
    });
}

bool ReadHvacOpeningsFile(const QString& path, std::vector<THvacOpening>& records, QString& where)
{
    return ReadHvacTable<THvacOpening>(path, records, where, [](const CHvacLine& line) {
        line.NeedFields(12);
        THvacOpening o;
        o.name = line.Name();
        line.Placement(o.x, o.y, o.z, o.dx, o.dy, o.dz);
        o.vx = line.Number(8, "VX");
        o.vy = line.Number(9, "VY");
        o.vz = line.Number(10, "VZ");
        o.temperature = line.Number(11, "Temperature");
        // Read as an integer, so 1, 2 and -1 all mean separate, while 0.9 stops at the point and
        // counts as 0.
        o.separate = line.Integer(12, "Separate") != 0;
        // A flat opening has an area; without exactly one size of 0 its flow would be lost.
        if ((o.dx == 0) + (o.dy == 0) + (o.dz == 0) != 1)
            line.Fail(QStringLiteral("fields 5-7 (DX, DY, DZ) need exactly one size of 0"));
        return o;
    });
}
