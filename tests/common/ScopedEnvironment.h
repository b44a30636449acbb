// An environment variable set for one scope and removed after it, for switches that a child
// process reads from the environment it inherits.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

class CScopedEnvironment
{
public:
    CScopedEnvironment(const char* name, const QByteArray& value) : m_name(name) { qputenv(name, value); }
    ~CScopedEnvironment() { qunsetenv(m_name); }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    const char* m_name;
};
