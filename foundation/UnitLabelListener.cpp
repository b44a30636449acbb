/*
 * Keeps one list of listeners for the whole program, each with a use count, and calls them in the
 * order they were first added. Adding and removing change the count, while a broadcast ignores it,
 * so a listener with five labels is still called once.
 */
#include "foundation/UnitLabelListener.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<IUnitLabelListener*, int>;

// The list is built on first use, so a listener can register during static initialisation.
std::vector<Entry>& Registry()
{
    static std::vector<Entry> registry;
    return registry;
}

std::vector<Entry>::iterator Find(const IUnitLabelListener* listener)
{
    auto& r = Registry();
    return std::find_if(r.begin(), r.end(), [&](const Entry& e) { return e.first == listener; });
}

// Each listener registered when the broadcast starts is called once, unless an earlier one
// removed it meanwhile (a dialog that closes on the change).
template <class Call>
void ForEachListener(Call&& call)
{
    // Callbacks may add or remove listeners, which would invalidate iterators into the registry.
    // Listeners added meanwhile wait for the next broadcast.
    std::vector<IUnitLabelListener*> snapshot;
    for (const Entry& e : Registry())
        snapshot.push_back(e.first);
    for (IUnitLabelListener* listener : snapshot) {
        if (Find(listener) != Registry().end())
            call(listener);
    }
}

} // namespace

int BroadcastUnitChanging()
{
    int result = 0;
    ForEachListener([&](IUnitLabelListener* l) { result = l->OnUnitChanging(); });
    return result;
}

void BroadcastUnitChanged()
{
    ForEachListener([](IUnitLabelListener* l) { l->OnUnitChanged(); });
}

namespace fx {

void AddUnitLabelListener(IUnitLabelListener* listener)
{
    if (!listener)
        return;
    const auto it = Find(listener);
    if (it != Registry().end())
        ++it->second;
    else
        Registry().emplace_back(listener, 1);
}

void RemoveUnitLabelListener(IUnitLabelListener* listener)
{
    const auto it = Find(listener);
    if (it == Registry().end())
        return;
    // The last use erases the entry, so a stored count is at least 1.
    if (it->second < 2)
        Registry().erase(it);
    else
        --it->second;
}

int UnitLabelListenerCount(const IUnitLabelListener* listener)
{
    const auto it = Find(listener);
    return it == Registry().end() ? 0 : it->second;
}

} // namespace fx
