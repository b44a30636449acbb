// Handlers registered by run-time class: a class without one of its own uses the nearest base
// class that has one.
#pragma once

#include "platform/RuntimeClass.h"

#include <map>
#include <utility>

template <class Handler>
struct TClassRegistry
{
    std::map<const CRuntimeClass*, Handler> handlers;

    // Replaces the class's handler; an empty one removes it.
    void Register(const CRuntimeClass* cls, Handler handler)
    {
        if (handler)
            handlers[cls] = std::move(handler);
        else
            handlers.erase(cls);
    }
    // The handler of the object's class or of its nearest base class; null for none.
    const Handler* Find(const CObject& object) const
    {
        for (const CRuntimeClass* cls = object.GetRuntimeClass(); cls; cls = cls->m_pBaseClass) {
            const auto it = handlers.find(cls);
            if (it != handlers.end())
                return &it->second;
        }
        return nullptr;
    }
};
