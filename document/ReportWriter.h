// The project report as the settings objects write into it: groups of properties, each property
// one value that the writer converts to its unit. Ids name the groups, properties and tables of
// the report's element catalogue. The report subsystem implements it.
#pragma once

#include <cstdint>

class CDependentPropImpl;
struct TPoint3d;

class CReportWriter
{
public:
    virtual ~CReportWriter() = default;

    virtual void BeginGroup(int32_t groupId) = 0;
    virtual void EndGroup() = 0;
    // The property that the next value belongs to.
    virtual void BeginProperty(int32_t propertyId) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteBool(bool value) = 0;
    // A value of the property's enumeration; the catalogue gives its text.
    virtual void WriteEnum(int32_t value) = 0;
    virtual void WriteVector(const TPoint3d& value) = 0;
    // A dependent value: its constant, or its curve as the report table of that id.
    virtual void WriteDependent(const CDependentPropImpl& value, int32_t tableId) = 0;
    // Whether an element is open to take properties outside a group of their own.
    virtual bool HasOpenElement() const = 0;
};
