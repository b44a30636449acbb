// A scripted prompt installed for one test: a message box that was not scripted, or a scripted
// answer left unused when the test ends, fails the test.
#pragma once

#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

class CTestPrompt : public CScriptedPrompt
{
public:
    CTestPrompt()
        : CScriptedPrompt([](const QString& message) { ADD_FAILURE() << message.toStdString(); }),
          m_scope(this)
    {
    }
    ~CTestPrompt() override
    {
        if (PendingAnswers() != 0)
            ADD_FAILURE() << PendingAnswers() << " scripted answer(s) were never asked for";
    }

private:
    CPromptScope m_scope;
};

// The string's text with the path in place of its "%s", as a prompt about a file shows it.
inline QString PromptText(uint32_t id, const QString& path)
{
    return LoadString(id).replace(QLatin1String("%s"), path);
}
