// The Name Conflict prompt of the tests: records the names it was asked about and answers the
// name a test sets (Cancel while none is set).
#pragma once

#include "document/NameConflict.h"
#include "foundation/UniqueName.h"

#include <QtCore/QStringList>

namespace fxtest {

class CNamePromptDouble : public INameConflictPrompt
{
public:
    bool AskForName(const INameChecker& checker, const QString& name, QString& newName,
                    QStringView numbering) override
    {
        asked.push_back(name);
        numberings.push_back(numbering.toString());
        if (answer.isEmpty())
            return false;
        newName = answer;
        return checker.IsNameAcceptable(answer);
    }
    QString answer;
    QStringList asked;
    QStringList numberings; // the format each question proposed its names in
};

} // namespace fxtest
