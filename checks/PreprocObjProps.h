// The properties of a model-data record's component as the kind a check asks for: shared by the
// property checks and the object pair rules.
#pragma once

#include "document/PreprocModelData.h"
#include "model/shapes/CompObj.h"

// Null for a record without a component or with properties of another kind.
template <class Props>
const Props* PropsOf(const CPreprocObj& object)
{
    return object.m_pComp ? dynamic_cast<const Props*>(object.m_pComp->GetProps()) : nullptr;
}
