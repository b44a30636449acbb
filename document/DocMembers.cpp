/*
 * Keeps one process-wide map from class name to factory and consults it before the run-time class
 * registry, so an installed factory takes precedence over a registered class of the same name.
 */
#include "document/DocMembers.h"

#include "platform/RuntimeClass.h"

#include <map>
#include <string>

namespace {

std::map<std::string, TDocMemberFactory>& Factories()
{
    // Built at the first call, so a factory can be installed even from another source file's
    // static initialiser.
    static std::map<std::string, TDocMemberFactory> factories;
    return factories;
}

} // namespace

void SetDocMemberFactory(const char* className, TDocMemberFactory factory)
{
    if (factory)
        Factories()[className] = factory;
    else
        Factories().erase(className);
}

CObject* CreateDocMember(const char* className, CObject* document)
{
    const auto it = Factories().find(className);
    if (it != Factories().end())
        return it->second(document);
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}

const CRuntimeClass* FindDocMemberClass(const char* className)
{
    return CRuntimeClass::FromName(className);
}
