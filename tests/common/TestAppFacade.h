// An application facade installed for one test, with a program folder of its own: a fresh empty
// temporary folder, or the one given. Companion files put there are found by the facade.
#pragma once

#include "foundation/AppFacade.h"

#include <QtCore/QTemporaryDir>

class CTestAppFacade : public CAppFacade
{
public:
    CTestAppFacade() : m_programFolder(m_ownFolder.path()), m_scope(this) {}
    explicit CTestAppFacade(QString programFolder) : m_programFolder(std::move(programFolder)), m_scope(this) {}

    QString GetProgramFolder() const override { return m_programFolder; }

private:
    QTemporaryDir m_ownFolder;
    QString m_programFolder;
    CAppFacadeScope m_scope;
};
