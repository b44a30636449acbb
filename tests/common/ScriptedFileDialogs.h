// A test's application facade whose Open and Save file dialogs are answered from queues (an
// empty answer is Cancel). Each dialog must show the library's filter; a dialog nobody
// scripted, or an answer left over when the facade goes, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <deque>
#include <utility>

template <class Facade>
class TScriptedFileDialogs : public Facade
{
public:
    explicit TScriptedFileDialogs(QString filter) : m_filter(std::move(filter)) {}
    ~TScriptedFileDialogs() override
    {
        EXPECT_TRUE(openAnswers.empty()) << openAnswers.size() << " open dialog answer(s) left";
        EXPECT_TRUE(saveAnswers.empty()) << saveAnswers.size() << " save dialog answer(s) left";
    }

    QString PromptOpenFileName(const QString& filter, const QString&) override { return Next(openAnswers, filter); }
    QString PromptSaveFileName(const QString& filter, const QString&) override { return Next(saveAnswers, filter); }

    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;

private:
    QString Next(std::deque<QString>& answers, const QString& filter) const
    {
        EXPECT_EQ(filter, m_filter);
        if (answers.empty()) {
            ADD_FAILURE() << "a file dialog that was not scripted";
            return {};
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QString m_filter;
};
