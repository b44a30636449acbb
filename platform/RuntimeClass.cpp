/*
 * Keeps a mutex-guarded table from class name to class record and defines the CObject record,
 * whose null base ends the walk in IsDerivedFrom. The table holds plain pointers, so a registered
 * record must live as long as lookups can happen.
 */
#include "platform/RuntimeClass.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry
{
    std::mutex mutex;
    // The transparent std::less<> lets FromName search by string_view without building a
    // std::string.
    std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

Registry& TheRegistry()
{
    // Built on first use, so registration also works during static initialisation.
    static Registry registry;
    return registry;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFFu, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Registering a name again replaces its earlier record.
    registry.byName[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

std::vector<const CRuntimeClass*> CRuntimeClass::RegisteredClasses()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const CRuntimeClass*> classes;
    for (const auto& [name, cls] : registry.byName)
        classes.push_back(cls);
    return classes;
}
