// What a running or building study tells the window that shows it (the Case Map page): the lines
// of its log, the progress of its cases, and the two "Build Case Map" questions. Without one the
// study works silently and a question is answered as its dialog's closing would be.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class IOptStudyListener
{
public:
    // Answers of the "Build Case Map" questions (their buttons' ids); 0 is a closed dialog.
    static constexpr int32_t kProceedWithBuild = 11056; // also "Build new Case Map"
    static constexpr int32_t kStopBuild = 11057;
    static constexpr int32_t kUseCurrentCaseMap = 11058;
    // The questions: results would be erased (369), or the settings changed (371).
    static constexpr uint32_t kQuestionEraseResults = 369;
    static constexpr uint32_t kQuestionSettingsChanged = 371;

    virtual ~IOptStudyListener() = default;
    virtual void ClearLog() = 0;
    virtual void Log(const QString& line) = 0;
    // A case's new state (index >= 0), the whole list to refill (-2) or the end of the run (-1).
    virtual void NotifyProgress(int32_t state, int32_t index) = 0;
    virtual int32_t AskBuildCaseMap(uint32_t question) = 0;
};
