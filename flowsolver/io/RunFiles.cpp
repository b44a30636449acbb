/*
 * Exchanges small files and signals with whoever started the run. The progress writer keeps one
 * descriptor open from construction to destruction and appends a fixed-layout binary record per
 * call, while the stop and status files are opened afresh on each call. An empty path switches off
 * the progress, stop-reading and status functions, and a file that cannot be opened is passed over
 * without a message.
 */
#include "flowsolver/io/RunFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace flowsolver {

CProgressWriter::CProgressWriter(const std::string& path, bool enabled)
{
    if (enabled && !path.empty())
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

CProgressWriter::~CProgressWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CProgressWriter::Write(uint32_t word, const std::array<float, 5>& values, const std::vector<float>& probes)
{
    if (m_fd < 0)
        return;
    // The header takes 28 bytes (word, five floats, probe count) and a probe 16 (index, three
    // floats), so two probes, six floats, make 60 bytes.
    std::vector<unsigned char> record(28 + probes.size() / 3 * 16, 0);
    auto put = [&](size_t at, const void* data) { std::memcpy(record.data() + at, data, 4); };
    put(0, &word);
    for (size_t v = 0; v < values.size(); ++v)
        put(4 + 4 * v, &values[v]);
    const int32_t count = static_cast<int32_t>(probes.size() / 3);
    put(24, &count);
    for (int32_t p = 0; p < count; ++p) {
        put(28 + 16 * p, &p);
        for (int v = 0; v < 3; ++v)
            put(28 + 16 * p + 4 + 4 * v, &probes[3 * p + v]);
    }
    if (::write(m_fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
        std::printf("Warning: the progress file could not be written (%s)\n", std::strerror(errno));
}

void ReadStopRequest(const std::string& path, bool& stop, bool& plot)
{
    stop = plot = false;
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    // Letters the file does not supply stay F, so an empty file asks for nothing.
    char letters[2] = {'F', 'F'};
    in.read(letters, 2);
    in.close();
    ::unlink(path.c_str());
    stop = letters[0] == 'T';
    plot = in.gcount() == 2 && letters[1] == 'T';
}

void AskToStop(const std::string& path)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "TF";
}

void WriteStatusFile(const std::string& path, const std::string& state, int iteration, double residual)
{
    if (path.empty())
        return;
    if (std::FILE* out = std::fopen(path.c_str(), "w")) {
        std::fprintf(out, "%s\niteration %d\nresidual %.6e\n", state.c_str(), iteration, residual);
        std::fclose(out);
    }
}

bool ParentGone(long parent)
{
    // Signal 0 delivers nothing and just tests for the process; a refusal for lack of permission
    // still means that it exists, hence the ESRCH test.
    return parent > 0 && ::kill(static_cast<pid_t>(parent), 0) != 0 && errno == ESRCH;
}

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

} // namespace flowsolver
