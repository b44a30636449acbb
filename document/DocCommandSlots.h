// Handlers of document commands whose work belongs to higher subsystems (dialogs, imports, the
// solver, plotting, parametric objects): each fills its command's slot at start-up. The document's
// table keeps the enabling rule; an empty slot leaves the command disabled.
#pragma once

#include <cstdint>
#include <functional>

class CFernixDoc;

struct TDocCommandSlot
{
    std::function<void(CFernixDoc& doc, uint32_t id)> run;
    // Extra enabling beyond the table's rule; empty means enabled.
    std::function<bool(const CFernixDoc& doc, uint32_t id)> enabled = {};
    // The check mark; empty means unchecked.
    std::function<bool(const CFernixDoc& doc, uint32_t id)> checked = {};
};

class CDocCommandSlots
{
public:
    // Replaces the slot of the command; a slot without run empties it.
    static void Fill(uint32_t id, TDocCommandSlot slot);
    // The filled slot, or null.
    static const TDocCommandSlot* Find(uint32_t id);
    static void Clear();
};

// Fills a slot for a scope (tests) and empties it again.
class CDocCommandSlotScope
{
public:
    CDocCommandSlotScope(uint32_t id, TDocCommandSlot slot) : m_id(id) { CDocCommandSlots::Fill(id, std::move(slot)); }
    ~CDocCommandSlotScope() { CDocCommandSlots::Fill(m_id, {}); }
    CDocCommandSlotScope(const CDocCommandSlotScope&) = delete;
    CDocCommandSlotScope& operator=(const CDocCommandSlotScope&) = delete;

private:
    uint32_t m_id;
};
