/*
 * Keeps the run's log lines in memory and copies them to an open file whose descriptor is also
 * lent to the crash reporter. AppendLine stamps the text, then stores and writes it under one
 * mutex, which also guards the path and descriptor, so memory and file keep the same line order.
 * SetLogFile replaces the file between two lines.
 */
#include "platform/SessionLog.h"

#include "platform/CrashReporter.h"

#include <QtCore/QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

CSessionLog::~CSessionLog()
{
    CloseFile();
}

QString CSessionLog::FormatLine(const QString& text, std::time_t when)
{
    std::tm local{};
    char stamp[32] = {};
    if (localtime_r(&when, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // If the time cannot be converted, the stamp stays empty and the line begins with the tab.
    return QString::fromLatin1(stamp) + QLatin1Char('\t') + text + QLatin1Char('\n');
}

void CSessionLog::AppendLine(const QString& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        fx::NoteLocalTimeOffset(local.tm_gmtoff);
    const QString line = FormatLine(text, now);

    std::lock_guard lock(m_mutex);
    m_text += line;
    if (m_fd >= 0) {
        const QByteArray bytes = line.toUtf8();
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // a full disk loses the file copy of the line, never the run
            data += n;
            left -= n;
        }
    }
}

QString CSessionLog::Text() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

bool CSessionLog::SetLogFile(const QString& path)
{
    std::lock_guard lock(m_mutex);
    CloseFile();
    if (path.isEmpty())
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_path = path;
    fx::SetCrashLogDescriptor(fd);
    return true;
}

QString CSessionLog::LogFile() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

// SetLogFile calls this with m_mutex held, so it must not lock that non-recursive mutex itself.
void CSessionLog::CloseFile()
{
    if (m_fd >= 0) {
        // Withdrawn before the close, because the system may give the same number to the next file
        // opened.
        fx::ClearCrashLogDescriptor(m_fd);
        ::close(m_fd);
    }
    m_fd = -1;
    m_path.clear();
}
