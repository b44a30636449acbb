// The findings of a model check. Each finding owns its texts and answers the category bits that
// the store counts and filters by; the store owns the findings.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// Category bits of findings.
enum EModelErrorCategory : uint32_t {
    kErrConflict = 0x1,
    kErrWarning = 0x2,
    kErrComponentConflict = 0x4,
    kErrProperties = 0x10,
    kErrFanVelocity = 0x80,
    kErrConductivity = 0x100,
    kErrMiscellaneous = 0x200,
    kErrCloseSpacing = 0x400,
    kErrPropsConflict = 0x800,
};

class CModelError
{
public:
    virtual ~CModelError() = default;
    virtual uint32_t GetCategory() const = 0;

protected:
    CModelError() = default;
};

class CModelWarning : public CModelError
{
};

class CModelConflict : public CModelError
{
};

class CPropsWarning : public CModelWarning
{
};

// Two grid lines of a zone closer than the project allows.
class CCloseSpcWarning : public CModelWarning
{
public:
    uint32_t GetCategory() const override { return kErrWarning | kErrCloseSpacing; }

    QString zonePath; // the zone's group, relative to the package root
    QString zoneName;
    int32_t axis = 0; // 0 x, 1 y, 2 z
    double line1 = 0.0;
    double line2 = 0.0;
    int32_t source = 0; // 0 from the model check's anchor lines, 1 from the grid's user lines
};

class CPropsFanVWarning : public CPropsWarning
{
public:
    uint32_t GetCategory() const override { return kErrWarning | kErrProperties | kErrFanVelocity; }

    QString objectPath;
    double velocity = 0.0; // m/s
};

class CPropsTCWarning : public CPropsWarning
{
public:
    uint32_t GetCategory() const override { return kErrWarning | kErrProperties | kErrConductivity; }

    QString objectPath;
    double conductivity = 0.0; // W/(m K)
};

class CPropsMiscWarning : public CPropsWarning
{
public:
    uint32_t GetCategory() const override { return kErrWarning | kErrProperties | kErrMiscellaneous; }

    QString message;    // complete
    QString objectPath; // empty when the finding names no object
};

class CCompPropsConflict : public CModelConflict
{
public:
    uint32_t GetCategory() const override { return kErrConflict | kErrPropsConflict; }

    QString objectPath;
    QString objectName;
    int32_t code = 0;
    QString text; // the complete message of code 7
};

// Two components that intersect or touch, or one outside the enclosure.
class CComponentConflict : public CModelConflict
{
public:
    uint32_t GetCategory() const override { return kErrConflict | kErrComponentConflict; }
    // "Intersection and/or touching between %s and %s" with the two type names (a baffle,
    // cylinder, prism, tetrahedron, pyramid or cap by its shape's name), or "Object is outside of
    // Enclosure" for a conflict with the room's boundaries.
    QString GetDescription() const;

    QString path1;
    QString typeName1;
    int32_t shape1 = 0;
    QString path2;
    QString typeName2;
    int32_t shape2 = 0;
};
