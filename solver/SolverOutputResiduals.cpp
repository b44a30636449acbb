/*
 * Reads the tail of the solver's output file, parses its iteration lines into a list and returns
 * the last one. Later lines containing "not settled" are attached to it, and the whole list is
 * then compared with itself to find residuals that have stopped falling. Two small functions turn
 * a residual's solver name and value into display text. No state is kept between calls.
 */
#include "solver/SolverOutputResiduals.h"

#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

bool IsResidualName(const QByteArray& token)
{
    static const char* const kNames[] = {"heat", "residual", "mass", "u", "v", "w", "k", "eps", "nu~"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) { return token == name; });
}

// "  500  heat 2.0459e-01  mass 5.1365e-02 ... eps 5.4211e-02  (3 cells clipped)" of a flow run,
// "    12  residual 3.1e-04  Tmax 350.0000 K" of a conduction run: the residuals' pairs up to the
// first token that is not one.
bool ParseIterationLine(const QByteArray& line, TOutputResiduals& out)
{
    const QList<QByteArray> tokens = line.simplified().split(' ');
    if (tokens.size() < 3 || (tokens[1] != "heat" && tokens[1] != "residual"))
        return false;
    bool ok = false;
    const int iteration = tokens[0].toInt(&ok);
    if (!ok || iteration < 0)
        return false;
    QList<TOutputResidual> residuals;
    // In "500 heat 2.0e-01 mass 5.1e-02 (3 cells clipped)" the pairs at tokens 1 and 3 are taken,
    // and the loop ends at token 5, "(3", which is no residual name. A value that cannot be read
    // also ends it, but the pairs before it are kept.
    for (qsizetype i = 1; i + 1 < tokens.size() && IsResidualName(tokens[i]); i += 2) {
        const double value = tokens[i + 1].toDouble(&ok);
        if (!ok)
            break;
        residuals.append({QString::fromLatin1(tokens[i]), value});
    }
    if (residuals.isEmpty())
        return false;
    out.iteration = iteration;
    out.residuals = residuals;
    return true;
}

// The lowest value of the named residual over iterations [from, to).
double LowestOf(const std::vector<TOutputResiduals>& iterations, const QString& name, size_t from, size_t to)
{
    // Stays infinite when the name is absent from the range. As the earlier lowest, it makes the
    // stall test fail for a finite later value, so a residual that first appears in the last
    // quarter is not reported.
    double lowest = std::numeric_limits<double>::infinity();
    for (size_t i = from; i < to; ++i)
        for (const TOutputResidual& residual : iterations[i].residuals)
            if (residual.name == name)
                lowest = std::min(lowest, residual.value);
    return lowest;
}

void FindStalledResiduals(const std::vector<TOutputResiduals>& iterations, TOutputResiduals& out)
{
    // 100 iterations give a window of 25, compared with the 75 before it; 99 give 24, which is too
    // few, and stalledOver stays 0. With an earlier lowest of 1.0e-3, a window lowest of 9.5e-4
    // counts as stalled and 8.0e-4 does not.
    const size_t window = iterations.size() / 4;
    if (window < static_cast<size_t>(TOutputResiduals::kStallWindowLeast))
        return;
    const size_t split = iterations.size() - window;
    for (const TOutputResidual& residual : out.residuals) {
        const double before = LowestOf(iterations, residual.name, 0, split);
        if (LowestOf(iterations, residual.name, split, iterations.size()) >= 0.9 * before)
            out.stalled.append(residual.name);
    }
    out.stalledOver = static_cast<int>(window);
}

} // namespace

bool TOutputResiduals::IsTurbulenceResidual(const QString& name)
{
    return name == QLatin1String("k") || name == QLatin1String("eps") || name == QLatin1String("nu~");
}

bool ReadOutputResiduals(const QString& path, TOutputResiduals& out, qint64 tailBytes)
{
    out = TOutputResiduals{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 start = std::max<qint64>(0, file.size() - tailBytes);
    file.seek(start);
    // split() yields at least one piece even for an empty file, so there is a last piece to
    // remove.
    QList<QByteArray> lines = file.readAll().split('\n');
    // The last piece has no line end yet; the first may be cut by the tail's start.
    lines.removeLast();
    if (start > 0 && !lines.isEmpty())
        lines.removeFirst();
    std::vector<TOutputResiduals> iterations;
    // Index just past the last iteration line, where the search for "not settled" begins; such
    // lines from earlier iterations are ignored.
    qsizetype last = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TOutputResiduals line;
        if (ParseIterationLine(lines[i], line)) {
            iterations.push_back(std::move(line));
            last = i + 1;
        }
    }
    // A readable file without an iteration line is a success, with iteration left at -1.
    if (iterations.empty())
        return true;
    // Replaces the whole result, so it must come before the notSettled and stalled lists are
    // filled.
    out = iterations.back();
    for (qsizetype i = last; i < lines.size(); ++i)
        if (lines[i].contains("not settled"))
            out.notSettled.append(QString::fromUtf8(lines[i].trimmed()));
    FindStalledResiduals(iterations, out);
    return true;
}

QString ResidualDisplayName(const QString& solverName)
{
    static const std::pair<const char*, uint32_t> kMonitorNames[] = {
        {"heat", IDS_MONITOR_TEMPERATURE}, {"residual", IDS_MONITOR_TEMPERATURE}, {"mass", IDS_MONITOR_PRESSURE},
        {"u", IDS_MONITOR_X_VELOCITY},     {"v", IDS_MONITOR_Y_VELOCITY},            {"w", IDS_MONITOR_Z_VELOCITY}};
    for (const auto& [name, id] : kMonitorNames)
        if (solverName == QLatin1String(name))
            return LoadString(id);
    // Names outside the table, such as k and nu~, are returned unchanged.
    return solverName == QLatin1String("eps") ? QStringLiteral("epsilon") : solverName;
}

QString FormatResidual(const TOutputResidual& residual)
{
    return ResidualDisplayName(residual.name) + QLatin1Char(' ') + QString::number(residual.value, 'e', 2);
}
