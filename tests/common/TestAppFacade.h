// An application facade installed for one test, with a program folder of its own: a fresh empty
// temporary folder, or the one given. Companion files put there are found by the facade.
#pragma once

#include "foundation/AppFacade.h"

#include <QtCore/QTemporaryDir>

#include <functional>

class CTestAppFacade : public CAppFacade
{
public:
    CTestAppFacade() : m_programFolder(m_ownFolder.path()), m_scope(this) {}
    explicit CTestAppFacade(QString programFolder) : m_programFolder(std::move(programFolder)), m_scope(this) {}

    QString GetProgramFolder() const override { return m_programFolder; }

    // The Open dialogs of several files and of one file with its read-only box, answered by a
    // test's script (nothing chosen without one).
    std::function<QStringList(const QString& filter, const QString& initialName)> promptOpenNames;
    QStringList PromptOpenFileNames(const QString& filter, const QString& initialName) override
    {
        return promptOpenNames ? promptOpenNames(filter, initialName) : QStringList();
    }
    std::function<QString(const QString& filter, bool& readOnly)> promptOpenReadOnly;
    QString PromptOpenFileNameReadOnly(const QString& filter, const QString& initialName, bool& readOnly) override
    {
        (void)initialName;
        return promptOpenReadOnly ? promptOpenReadOnly(filter, readOnly) : QString();
    }

    // The conversion library the program would have loaded; none unless a test gives one.
    CInstalledLibrary* conversionLibrary = nullptr;
    CInstalledLibrary* GetConversionLibrary() const override { return conversionLibrary; }

private:
    QTemporaryDir m_ownFolder;
    QString m_programFolder;
    CAppFacadeScope m_scope;
};
