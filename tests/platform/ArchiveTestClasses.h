// Small serialisable classes that the archive tests store and load. Each counts its live
// instances, so a test can see that a failed load leaves nothing behind.
#pragma once

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include <cstdint>
#include <vector>

void RegisterArchiveTestClasses();

// Counts the live objects of every test class together.
struct LiveCount
{
    static inline int value = 0;
    LiveCount() { ++value; }
    LiveCount(const LiveCount&) { ++value; }
    ~LiveCount() { --value; }
};

// Versionable, highest schema 2: one 32-bit value; remembers the schema it was read with.
class CArcItem : public CObject
{
    FX_DECLARE_SERIAL(CArcItem)
public:
    void Serialize(CArchive& ar) override;
    int32_t m_value = 0;
    uint32_t m_schemaRead = 0;
    LiveCount m_live;
};

// Versionable, schema 1: an owned child object (read as held) and a reference to any object (not
// owned).
class CArcNode : public CObject
{
    FX_DECLARE_SERIAL(CArcNode)
public:
    ~CArcNode() override;
    void Serialize(CArchive& ar) override;
    CObject* m_child = nullptr;
    CObject* m_ref = nullptr;
    LiveCount m_live;
};

// Not versionable, schema 3: accepts only schema 3 in a file.
class CArcFixed : public CObject
{
    FX_DECLARE_SERIAL(CArcFixed)
public:
    void Serialize(CArchive& ar) override;
    uint16_t m_value = 0;
    LiveCount m_live;
};

// A base class with its own part (versionable, schema 1) and a class derived from it (schema 2),
// which writes the base part behind the base's class tag.
class CArcBase : public CObject
{
    FX_DECLARE_SERIAL(CArcBase)
public:
    void Serialize(CArchive& ar) override;
    int32_t m_base = 0;
    uint32_t m_baseSchemaRead = 0;
    LiveCount m_live;
};

class CArcDerived : public CArcBase
{
    FX_DECLARE_SERIAL(CArcDerived)
public:
    void Serialize(CArchive& ar) override;
    int32_t m_own = 0;
    uint32_t m_schemaAfterBase = 0;
};

// Unrelated to the others, no fields.
class CArcOther : public CObject
{
    FX_DECLARE_SERIAL(CArcOther)
public:
    LiveCount m_live;
};

// Stored by name but never created by the archive.
class CArcAbstract : public CObject
{
    FX_DECLARE_DYNAMIC(CArcAbstract)
};

// A counted list of 32-bit values, read with the count checked before anything is reserved.
class CArcList : public CObject
{
    FX_DECLARE_SERIAL(CArcList)
public:
    void Serialize(CArchive& ar) override;
    std::vector<int32_t> m_values;
    LiveCount m_live;
};

// Versionable, schema 0: one 32-bit value. Its plain construction makes a default part, which
// its construction for loading leaves out (the stored value replaces it).
class CArcLoadable : public CObject
{
    FX_DECLARE_SERIAL_FOR_LOADING(CArcLoadable)
public:
    CArcLoadable() : m_defaultPartMade(true) {}
    explicit CArcLoadable(fx::TForLoading) {}
    void Serialize(CArchive& ar) override;
    int32_t m_value = 0;
    bool m_defaultPartMade = false;
    LiveCount m_live;
};
