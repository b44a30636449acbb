// A progress sink for tests: records what the work reported and asks it to stop after a number
// of polls.
#pragma once

#include "model/services/ProgressServices.h"

#include <QtCore/QString>

#include <vector>

class CRecordingSink : public IProgressSink
{
public:
    void SetText(const QString& text) override { texts.push_back(text); }
    void SetPosition(int percent) override { positions.push_back(percent); }
    bool IsCancelled() const override { return ++asked > stopAfter; }
    void EnableCancel() override {}
    void DisableCancel() override {}

    std::vector<QString> texts;
    std::vector<int> positions;
    mutable int asked = 0;
    int stopAfter = 1 << 30;
};
