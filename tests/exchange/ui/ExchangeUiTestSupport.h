// What the import window's tests share: a progress dialog that runs the reading at once.
#pragma once

#include "model/services/ProgressServices.h"

#include <QtCore/QStringList>

namespace fxtest {

// Runs the worker at once, records what it was told, and reports a Cancel from the given call of
// SetText on (0: never).
class CProgressRecorder final : public IProgressRunner, public IProgressSink
{
public:
    int Run(const QString& caption, bool cancelAllowed, const Worker& worker) override
    {
        captions << caption;
        allowed = cancelAllowed;
        const bool ok = worker(*this);
        return cancelled ? kProgressStopped : (ok ? kProgressSucceeded : kProgressFailed);
    }
    void SetText(const QString& text) override
    {
        texts << text;
        if (cancelAt > 0 && texts.size() >= cancelAt)
            cancelled = true;
    }
    void SetPosition(int percent) override { last = percent; }
    bool IsCancelled() const override { return cancelled; }
    void EnableCancel() override {}
    void DisableCancel() override {}

    QStringList captions;
    QStringList texts;
    bool allowed = false;
    int last = -1;
    int cancelAt = 0;
    bool cancelled = false;
};

} // namespace fxtest
