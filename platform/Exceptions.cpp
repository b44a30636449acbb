#include "platform/Exceptions.h"

const char* CException::what() const noexcept
{
    try {
        m_what = GetErrorMessage().toUtf8();
    } catch (...) {
        return "exception";
    }
    return m_what.constData();
}

QString CMemoryException::GetErrorMessage() const
{
    return QStringLiteral("Out of memory. Close other programs or save your work and restart.");
}

QString CUserException::GetErrorMessage() const
{
    // The user has already been told what went wrong.
    return {};
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}

void AfxThrowUserException()
{
    throw CUserException();
}
