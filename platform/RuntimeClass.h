// Run-time class records and the serialisable object base. The records carry the names and
// schemas that archives store, so a file names its classes exactly as the original program did.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

class CArchive;
class CObject;

namespace fx {
// Selects a construction for loading: the object is complete only once an archive has read it.
struct TForLoading
{
    explicit TForLoading() = default;
};
inline constexpr TForLoading kForLoading{};
} // namespace fx

// Or-ed into a class's schema when its Serialize accepts every schema up to the highest.
inline constexpr uint32_t VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass
{
    const char* m_lpszClassName;           // ASCII, fewer than 64 characters
    uint32_t m_wSchema;                    // highest schema, or 0xFFFF for classes that are never stored;
                                           // VERSIONABLE_SCHEMA may be or-ed in
    CObject* (*m_pfnCreateObject)();       // null for abstract or dynamic-only classes
    const CRuntimeClass* m_pBaseClass;     // null only for CObject
    // Makes an object that an archive is about to read into, without the defaults every stored
    // schema replaces; null for classes whose loading starts from the plain construction.
    CObject* (*m_pfnCreateForLoading)() = nullptr;

    // The schema as stored in files (the versionable bit removed).
    uint16_t GetSchema() const { return static_cast<uint16_t>(m_wSchema & 0xFFFFu); }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    // A class with a schema may be stored; only a class with a creation function can be read
    // as a new object.
    bool IsSerializable() const { return GetSchema() != 0xFFFFu; }

    // Inline, as archives ask these of every object they read.
    // A new object of the class, or null when the class has no creation function.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // The object an archive reads a stored one into (CreateObject unless the class has its own).
    CObject* CreateForLoading() const { return m_pfnCreateForLoading ? m_pfnCreateForLoading() : CreateObject(); }
    // True when this class is base or one of its bases (a class derives from itself).
    bool IsDerivedFrom(const CRuntimeClass* base) const
    {
        for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
            if (cls == base)
                return true;
        return false;
    }

    // The registry of classes that archives may create by name. Registration is explicit:
    // each library's Register…Classes() function registers its serialisable classes.
    static void Register(const CRuntimeClass* cls);
    static const CRuntimeClass* FromName(std::string_view name);
    static std::vector<const CRuntimeClass*> RegisteredClasses();
};

class CObject
{
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Writes or reads the object's own fields; does nothing at this level.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass classCObject;
    // The class record of the class itself, for templates (RUNTIME_CLASS needs a class name).
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    // A copy is another object, which no archive has stored yet.
    CObject(const CObject&) noexcept {}
    CObject& operator=(const CObject&) noexcept { return *this; }

private:
    friend struct CObjectStoreMark;
    // The storing archive that wrote this object last, with the index it gave it: the archive
    // finds an object it has written already without a table lookup, which is a cache miss per
    // object on large models. Atomic, because two archives may store the same object at once.
    mutable std::atomic<uint64_t> m_storeMark{0};
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In a class body: dynamic type information only.
#define FX_DECLARE_DYNAMIC(class_name)                                              \
public:                                                                             \
    static const CRuntimeClass class##class_name;                                   \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; }       \
    const CRuntimeClass* GetRuntimeClass() const override;

// In a class body: a class that archives can create by name.
#define FX_DECLARE_SERIAL(class_name)                                               \
    FX_DECLARE_DYNAMIC(class_name)                                                  \
    static CObject* CreateObject();

#define FX_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, create, ...)      \
    const CRuntimeClass class_name::class##class_name = {                           \
        #class_name, (schema), (create), RUNTIME_CLASS(base_name), __VA_ARGS__};    \
    const CRuntimeClass* class_name::GetRuntimeClass() const                        \
    {                                                                               \
        return RUNTIME_CLASS(class_name);                                           \
    }

#define FX_IMPLEMENT_DYNAMIC(class_name, base_name)                                 \
    FX_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFFu, nullptr)

// schema: the highest schema, or-ed with VERSIONABLE_SCHEMA for versionable classes.
#define FX_IMPLEMENT_SERIAL(class_name, base_name, schema)                          \
    CObject* class_name::CreateObject() { return new class_name; }                  \
    FX_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, class_name::CreateObject)

// In a class body: a serialisable class that also has a construction for loading,
// class_name(fx::TForLoading), which leaves out what every stored schema replaces.
#define FX_DECLARE_SERIAL_FOR_LOADING(class_name)                                   \
    FX_DECLARE_SERIAL(class_name)                                                   \
    static CObject* CreateForLoading();

#define FX_IMPLEMENT_SERIAL_FOR_LOADING(class_name, base_name, schema)              \
    CObject* class_name::CreateObject() { return new class_name; }                  \
    CObject* class_name::CreateForLoading() { return new class_name(fx::kForLoading); } \
    FX_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, class_name::CreateObject, \
                               class_name::CreateForLoading)

// A class that is stored but created by its owner, never by name (abstract bases).
#define FX_IMPLEMENT_SERIAL_ABSTRACT(class_name, base_name, schema)                 \
    FX_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, nullptr)
