/*
 * Answers "not served" for the parameter, constraint, objective and editing queries, so a class
 * overrides just those it supports; the defaults leave output references unwritten and copy
 * nothing.
 */
#include "model/kinds/ParamProperty.h"

bool IParamProperty::HasParam(int32_t) const
{
    return false;
}

bool IParamProperty::SetParam(int32_t, double)
{
    return false;
}

bool IParamProperty::GetParam(int32_t, double&) const
{
    return false;
}

bool IConstraint::HasConstraint(int32_t) const
{
    return false;
}

bool IConstraint::GetConstraintValue(int32_t, double&) const
{
    return false;
}

bool IObjFunc::HasObjFunc(int32_t) const
{
    return false;
}

bool ISelectedPropery::EditSelectedProps(CDocFacade*, QWidget*)
{
    return false;
}

void ISelectedPropery::CopyPropsFrom(CNodeObj*) {}
