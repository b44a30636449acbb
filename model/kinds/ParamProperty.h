// The four small interfaces through which design studies, optimisation and multi-object editing
// reach nodes, shapes and properties without knowing their classes.
#pragma once

#include <cstdint>

class CDocFacade;
class CNodeObj;
class QWidget;

// Design parameters by type number: 0-2 position relative to the package root, 3-5 size, 6 the
// active state, 7 and above the physics of a kind and the parameters of layouts.
class IParamProperty
{
public:
    virtual bool HasParam(int32_t type) const;
    // False when the type is not served; nothing changes then.
    virtual bool SetParam(int32_t type, double value);
    // False when the type is not served; value is left untouched then.
    virtual bool GetParam(int32_t type, double& value) const;

protected:
    virtual ~IParamProperty() = default;
};

// Quantities that design studies may constrain (type 0 is the total mass).
class IConstraint
{
public:
    virtual bool HasConstraint(int32_t type) const;
    virtual bool GetConstraintValue(int32_t type, double& value) const;

protected:
    virtual ~IConstraint() = default;
};

// Objective-function quantities (0 min temperature ... 8 hot side temperature) that an object offers.
class IObjFunc
{
public:
    virtual bool HasObjFunc(int32_t type) const;

protected:
    virtual ~IObjFunc() = default;
};

// Editing several selected objects of one type together. The edit key is the string id naming
// the object type; 0 means the object is not edited together with others.
class ISelectedPropery
{
public:
    virtual ~ISelectedPropery() = default;
    bool CanEditTogether() const { return GetEditKey() != 0; }
    virtual uint32_t GetEditKey() const { return 0; }
    virtual bool CanCopyProps() const { return false; }
    // Opens the object's property dialog for the document's edit-together list; true on OK.
    virtual bool EditSelectedProps(CDocFacade* doc, QWidget* parent);
    // Takes over the editable properties of another node of the same type.
    virtual void CopyPropsFrom(CNodeObj* other);
};
