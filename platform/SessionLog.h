// The session log: time-stamped lines kept in memory for the run and appended to a log file
// when one is set, so the last lines before a crash are on disk.
#pragma once

#include <QtCore/QString>

#include <ctime>
#include <mutex>

class CSessionLog
{
public:
    CSessionLog() = default;
    ~CSessionLog();
    CSessionLog(const CSessionLog&) = delete;
    CSessionLog& operator=(const CSessionLog&) = delete;

    // Appends "%Y-%m-%d %H:%M:%S" (local time) + TAB + text + "\n".
    void AppendLine(const QString& text);
    // The line AppendLine writes for the given time.
    static QString FormatLine(const QString& text, std::time_t when);

    // Everything appended in this run.
    QString Text() const;

    // Appends every later line to the file (created with mode 0600, never through a symbolic
    // link); the file also receives crash reports. An empty path stops writing to a file.
    // False when the file cannot be opened; lines are then kept in memory only.
    bool SetLogFile(const QString& path);
    QString LogFile() const;

private:
    void CloseFile();

    mutable std::mutex m_mutex;
    QString m_text;
    QString m_path;
    int m_fd = -1;
};
