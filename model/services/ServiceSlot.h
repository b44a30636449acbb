// The slot through which a higher subsystem installs its implementation of an interface that the
// model calls upward. Empty, callers use the "none" answer of the interface's free functions.
#pragma once

#include <utility>

template <class Interface>
class TServiceSlot
{
public:
    static Interface* Get() { return Storage(); }
    // Installs an implementation (not owned; null for none) and returns the previous one.
    static Interface* Set(Interface* service) { return std::exchange(Storage(), service); }

private:
    static Interface*& Storage()
    {
        static Interface* service = nullptr;
        return service;
    }
};

// Installs an implementation for a scope (tests) and restores the previous one.
template <class Interface>
class TServiceScope
{
public:
    explicit TServiceScope(Interface* service) : m_previous(TServiceSlot<Interface>::Set(service)) {}
    ~TServiceScope() { TServiceSlot<Interface>::Set(m_previous); }
    TServiceScope(const TServiceScope&) = delete;
    TServiceScope& operator=(const TServiceScope&) = delete;

private:
    Interface* m_previous;
};
