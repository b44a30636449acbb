/*
 * Creates a group's grid by class name, so that groups need not know the concrete grid class.
 */
#include "model/services/ObjectGridBase.h"

#include <memory>

FX_IMPLEMENT_DYNAMIC(CObjectGridBase, CObject)

CObjectGridBase* CObjectGridBase::Create(CGroupObj* group, int32_t kind)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(kClassName);
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CObjectGridBase)))
        return nullptr;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* grid = dynamic_cast<CObjectGridBase*>(object.get());
    if (!grid)
        return nullptr;
    // Ownership passes to the caller here; on the earlier return the smart pointer deletes the
    // object.
    object.release();
    grid->InitForGroup(group, kind);
    return grid;
}
