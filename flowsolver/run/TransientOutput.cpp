#include "flowsolver/run/TransientOutput.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace flowsolver {

std::string PlotPathAtTime(const std::string& path, double time)
{
    char seconds[40];
    std::snprintf(seconds, sizeof seconds, "_%.9g_sec", time);
    const size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    return path.substr(0, cut) + seconds + path.substr(cut);
}

CTransientPlot::CTransientPlot(const TSolverInput& input, const std::string& physics)
    : m_input(input), m_physics(physics),
      m_wanted(input.task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty()),
      m_singleFile(input.task.Flag("TimeSingleFile", true))
{
}

void CTransientPlot::Resume(double time)
{
    std::string error;
    if (!m_wanted || !m_singleFile || !ReadPlotFile(m_input.files[kPlotFile], m_earlier, error))
        return;
    std::erase_if(m_earlier.frames, [&](const TPlotFrame& frame) { return frame.time > time + 1e-9 * std::max(1.0, time); });
}

namespace {

bool SameLayout(const TPlotField& a, const TPlotField& b)
{
    if (a.lines != b.lines || a.quantities.size() != b.quantities.size())
        return false;
    for (size_t q = 0; q < a.quantities.size(); ++q)
        if (a.quantities[q].name != b.quantities[q].name || a.quantities[q].unit != b.quantities[q].unit)
            return false;
    return true;
}

} // namespace

bool CTransientPlot::Write(const TRunFields& fields)
{
    if (!m_wanted)
        return false;
    TPlotField now = RunPlotField(m_input, m_physics, fields);
    if (!m_singleFile)
        return WriteRunPlot(PlotPathAtTime(m_input.files[kPlotFile], fields.time), now);
    if (m_field.frames.empty()) {
        m_field = std::move(now);
        if (SameLayout(m_earlier, m_field))
            m_field.frames.insert(m_field.frames.begin(), m_earlier.frames.begin(), m_earlier.frames.end());
        m_earlier = TPlotField{};
    } else
        m_field.frames.push_back(std::move(now.frames.back()));
    return WriteRunPlot(m_input.files[kPlotFile], m_field);
}

bool CTransientPlot::WriteNow(const TRunFields& fields) const
{
    if (!m_wanted)
        return false;
    TPlotField now = RunPlotField(m_input, m_physics, fields);
    if (m_singleFile && !m_field.frames.empty()) {
        TPlotField all = m_field;
        if (all.frames.back().iteration != fields.iteration)
            all.frames.push_back(std::move(now.frames.back()));
        return WriteRunPlot(m_input.files[kPlotFile], all);
    }
    return WriteRunPlot(m_input.files[kPlotFile], now);
}

CFieldsSaves::CFieldsSaves(const TSolverInput& input, bool transient)
    : m_path(input.files[kFieldsOutput]), m_wanted(input.task.Flag("WriteFields", true) && !m_path.empty()),
      m_frequency(input.task.Int("SaveFrqn", transient ? 10 : 100)),
      m_keep(std::max(1, input.task.Int("FilesKeep", transient ? 3 : 1)))
{
}

bool CFieldsSaves::Save(const TStoredFields& fields)
{
    if (!m_wanted || fields.iteration == m_lastIteration)
        return m_wanted;
    if (m_keep > 1 && m_lastIteration >= 0) {
        // The save before this one stays under its iteration's name as well; the new one then
        // replaces the path at once, so the path always holds a whole file.
        const size_t slash = m_path.find_last_of('/');
        const size_t dot = m_path.find_last_of('.');
        const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : m_path.size();
        const std::string earlier = m_path.substr(0, cut) + "_" + std::to_string(m_lastIteration) + m_path.substr(cut);
        std::remove(earlier.c_str());
        if (::link(m_path.c_str(), earlier.c_str()) == 0)
            m_kept.push_back(earlier);
        while (m_kept.size() > static_cast<size_t>(m_keep - 1)) {
            std::remove(m_kept.front().c_str());
            m_kept.pop_front();
        }
    }
    if (!WriteFieldsFile(m_path, fields)) {
        std::printf("Warning: the fields file %s was not written\n", m_path.c_str());
        return false;
    }
    m_lastIteration = fields.iteration;
    return true;
}

} // namespace flowsolver
