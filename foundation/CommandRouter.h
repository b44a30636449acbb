// Command routing without windows: a command id is offered to an ordered list of targets until
// one handles it, and its state (enabled, checked) is asked the same way. Menus, toolbars, idle
// updates and tests all go through one router; an id that no target answers is disabled.
#pragma once

#include <cstdint>
#include <vector>

struct TCommandState
{
    bool enabled = false;
    bool checked = false;

    friend bool operator==(const TCommandState&, const TCommandState&) = default;
};

class ICommandTarget
{
public:
    // True when the target handled the command.
    virtual bool OnCommand(uint32_t id) = 0;
    // True when the target answers for the command; it then sets the state.
    virtual bool OnUpdateCommand(uint32_t id, TCommandState& state) = 0;

protected:
    virtual ~ICommandTarget() = default;
};

class CCommandRouter : public ICommandTarget
{
public:
    // The fixed route, front to back. A slot holds at most one target; an empty slot is skipped.
    enum ESlot : int {
        kSlotActiveView,
        kSlotDocument,
        kSlotGridEditing,
        kSlotMainFrame,
        kSlotApplication,
        kSlotObjectsLibrary,
        kSlotPcbLibrary,
        kSlotMaterialsLibrary,
        kSlotCount
    };

    // Installs a target (not owned; null empties the slot) and returns the previous one.
    ICommandTarget* SetTarget(ESlot slot, ICommandTarget* target);
    ICommandTarget* GetTarget(ESlot slot) const { return m_slots[slot]; }

    // A modal dialog puts its targets in front of the route while it runs; the last pushed is
    // asked first. Pop removes that target wherever it stands.
    void PushFront(ICommandTarget* target);
    void PopFront(ICommandTarget* target);

    // Offers the command along the route; false when nobody handled it.
    bool OnCommand(uint32_t id) override;
    // Asks along the route; false, with the state disabled and unchecked, when nobody answers.
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;
    // The state alone.
    TCommandState GetState(uint32_t id);

private:
    template <class Visit>
    bool Route(Visit&& visit) const;

    ICommandTarget* m_slots[kSlotCount] = {};
    std::vector<ICommandTarget*> m_front;
};

// Puts a dialog's target in front of the route for a scope.
class CCommandFrontScope
{
public:
    CCommandFrontScope(CCommandRouter& router, ICommandTarget* target) : m_router(router), m_target(target)
    {
        m_router.PushFront(m_target);
    }
    ~CCommandFrontScope() { m_router.PopFront(m_target); }
    CCommandFrontScope(const CCommandFrontScope&) = delete;
    CCommandFrontScope& operator=(const CCommandFrontScope&) = delete;

private:
    CCommandRouter& m_router;
    ICommandTarget* m_target;
};

// A command-update probe: whether a target (or a whole route) has a command enabled now. The
// document's autosave posts Save only when the probe finds it enabled.
class CTestEnableCmdUI
{
public:
    explicit CTestEnableCmdUI(uint32_t id) : m_id(id) {}
    // Asks the target; an unanswered command stays disabled.
    bool Test(ICommandTarget& target)
    {
        TCommandState state;
        m_enabled = target.OnUpdateCommand(m_id, state) && state.enabled;
        return m_enabled;
    }
    bool IsEnabled() const { return m_enabled; }

private:
    uint32_t m_id;
    bool m_enabled = false;
};
