// SIGTERM, SIGINT and SIGHUP reach the event loop through a pipe: the handler only writes one
// byte, and the loop then runs the handler the program gave (close the main window as its
// close box does), so the usual questions and the shut-down sequence run.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QSocketNotifier;

class CSignalBridge : public QObject
{
public:
    explicit CSignalBridge(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    // Restores the previous handlers.
    ~CSignalBridge() override;
    bool IsActive() const { return m_notifier != nullptr; }

private:
    void OnReadable();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
