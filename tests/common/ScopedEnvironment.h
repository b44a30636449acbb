// An environment variable set (or removed) for one scope and put back as it was after it, for
// switches that a child process reads from the environment it inherits.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

class CScopedEnvironment
{
public:
    CScopedEnvironment(const char* name, const QByteArray& value) : CScopedEnvironment(name) { qputenv(name, value); }
    // Removed for the scope.
    explicit CScopedEnvironment(const char* name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_was(qgetenv(name))
    {
        qunsetenv(name);
    }
    ~CScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_was;
};
