// Idle processing: after user input or a posted command, once the event queue has emptied, one
// pass runs (the view under the cursor, the application's idle listeners, the command states of
// the actions); then it waits for the next input. A zero-interval timer that is armed, not free
// running, so an idle program takes no processor time.
#pragma once

#include <QtCore/QObject>

#include <functional>

class CIdlePass : public QObject
{
public:
    // pass is what one idle pass does.
    explicit CIdlePass(std::function<void()> pass, QObject* parent = nullptr);
    ~CIdlePass() override;

    // Watches the application's input events from now on.
    void Start();
    // No more passes (exit).
    void Stop();
    // Arms the pass: it runs once the queue is empty.
    void Arm();
    // Runs the pass now (the timer's work, and the benchmark's).
    void RunNow();
    int PassesRun() const { return m_passes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> m_pass;
    int m_timerId = 0;
    int m_passes = 0;
    bool m_running = false;
    bool m_stopped = false;
};
