// The thread that follows a local solver run: it watches the task folder (inotify) and the
// solver's pidfd with poll(), reads the progress file at every change and once more after the
// solver ended, and hands what it read to its sinks. It touches no document: the sinks queue the
// records and the end to the interface thread. Without inotify it polls every 500 ms.
#pragma once

#include "solver/ProgressReader.h"

#include <QtCore/QString>

#include <functional>
#include <thread>
#include <vector>

class CSolverMonitorThread
{
public:
    // Called on the thread: the records of one read (and a problem the reader met, once).
    using RecordsSink = std::function<void(std::vector<TProgressRecord> records, QString problem)>;
    // Called on the thread once, after the last read.
    using EndSink = std::function<void()>;

    // Starts at once; the pidfd stays the caller's.
    CSolverMonitorThread(QString taskFolder, QString progressPath, int pidFd, RecordsSink records, EndSink end);
    // Stops the thread (without calling the end sink when the solver still runs) and joins it.
    ~CSolverMonitorThread();
    CSolverMonitorThread(const CSolverMonitorThread&) = delete;
    CSolverMonitorThread& operator=(const CSolverMonitorThread&) = delete;

    // Tests: the next threads poll as if inotify were missing.
    static void SetForcePolling(bool on);

private:
    void Run();
    void ReadOnce();

    QString m_folder;
    QString m_progressPath;
    int m_pidFd;
    int m_wakeFd = -1; // eventfd that ends the thread early
    RecordsSink m_records;
    EndSink m_end;
    CProgressReader m_reader;
    std::thread m_thread;
};
