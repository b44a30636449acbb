// Lists of listener interfaces through which documents, windows and the application broadcast
// changes and idle time: no duplicates, removal keeps the order, notification in order.
#pragma once

#include "foundation/Arrays.h"

#include <functional>

template <class Listener>
class TListenerArray
{
public:
    // False, with the list unchanged, when the listener is already present (or null).
    bool Add(Listener* listener)
    {
        if (!listener || m_items.Find(listener) >= 0)
            return false;
        m_items.Add(listener);
        return true;
    }
    // Removes the first occurrence, keeping the order of the others; false when absent.
    bool Remove(Listener* listener)
    {
        const int32_t index = m_items.Find(listener);
        if (index < 0)
            return false;
        m_items.RemoveAt(index);
        return true;
    }
    bool Contains(Listener* listener) const { return m_items.Find(listener) >= 0; }

    int32_t GetCount() const { return m_items.GetCount(); }
    int32_t GetCapacity() const { return m_items.GetCapacity(); }
    Listener* operator[](int32_t i) const { return m_items[i]; }
    Listener* const* begin() const { return m_items.begin(); }
    Listener* const* end() const { return m_items.end(); }

    // Calls slot (a member function of Listener, or anything invocable with a Listener*) on every
    // listener, index 0 first. The count is taken once, so a listener added meanwhile is not
    // called; the list is read anew for each call and never past its current end.
    template <class Slot, class... Args>
    void NotifyAll(Slot slot, const Args&... args) const
    {
        const int32_t count = m_items.GetCount();
        for (int32_t i = 0; i < count && i < m_items.GetCount(); ++i)
            std::invoke(slot, m_items.GetData()[i], args...);
    }

private:
    TGrowArray<Listener*> m_items;
};

// Called once each time the interface thread runs out of events.
class IIdleListener
{
public:
    virtual void OnAppIdle() = 0;

protected:
    virtual ~IIdleListener() = default;
};

using TIdleListenerArray = TListenerArray<IIdleListener>;

// Calls OnAppIdle of every listener in order (the application's idle processing).
void NotifyIdleListeners(const TIdleListenerArray& listeners);
