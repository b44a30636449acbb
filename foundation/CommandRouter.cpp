/*
 * Offers a command to the pushed front targets, newest first, then to the slots in enum order,
 * until one accepts it. Handling and state queries share this walk in Route, so both meet the
 * targets in the same order. Targets are bare pointers that must stay alive while installed.
 */
#include "foundation/CommandRouter.h"

#include <algorithm>
#include <iterator>
#include <utility>

ICommandTarget* CCommandRouter::SetTarget(ESlot slot, ICommandTarget* target)
{
    return std::exchange(m_slots[slot], target);
}

void CCommandRouter::PushFront(ICommandTarget* target)
{
    if (target)
        m_front.push_back(target);
}

void CCommandRouter::PopFront(ICommandTarget* target)
{
    // Searching backwards removes only the newest of duplicate pushes; next(it).base() is the
    // forward iterator to the element found.
    const auto it = std::find(m_front.rbegin(), m_front.rend(), target);
    if (it != m_front.rend())
        m_front.erase(std::next(it).base());
}

template <class Visit>
bool CCommandRouter::Route(Visit&& visit) const
{
    // Copies, so a handler that changes the route (a dialog closing) cannot upset the walk.
    const std::vector<ICommandTarget*> front = m_front;
    for (auto it = front.rbegin(); it != front.rend(); ++it)
        if (visit(**it))
            return true;
    ICommandTarget* route[kSlotCount];
    std::copy(std::begin(m_slots), std::end(m_slots), route);
    for (ICommandTarget* target : route)
        if (target && visit(*target))
            return true;
    return false;
}

bool CCommandRouter::OnCommand(uint32_t id)
{
    return Route([id](ICommandTarget& t) { return t.OnCommand(id); });
}

bool CCommandRouter::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    state = {};
    const bool answered = Route([&](ICommandTarget& t) {
        // Each target gets a fresh state, so whatever a declining target wrote is dropped.
        TCommandState s;
        if (!t.OnUpdateCommand(id, s))
            return false;
        state = s;
        return true;
    });
    return answered;
}

TCommandState CCommandRouter::GetState(uint32_t id)
{
    TCommandState state;
    OnUpdateCommand(id, state);
    return state;
}
