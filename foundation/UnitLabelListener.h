// Announcing a change of a current display unit: every registered listener (a dialog that shows
// values) hears about it just before and just after, so typed numbers survive the change.
#pragma once

class IUnitLabelListener
{
public:
    // Before a current unit changes: read pending input into SI values. The result is not used.
    virtual int OnUnitChanging() = 0;
    // After it changed: show the values again.
    virtual void OnUnitChanged() = 0;

protected:
    ~IUnitLabelListener() = default;
};

// Calls OnUnitChanging of every registered listener once; answers the last result (0 for none).
int BroadcastUnitChanging();
// Calls OnUnitChanged of every registered listener once.
void BroadcastUnitChanged();

namespace fx {

// The registry counts, per listener, the unit labels that name it: each label adds one when
// attached and removes one when destroyed; the listener leaves with its last label.
void AddUnitLabelListener(IUnitLabelListener* listener);
void RemoveUnitLabelListener(IUnitLabelListener* listener);
// The number of labels that name the listener (0 when it is not registered).
int UnitLabelListenerCount(const IUnitLabelListener* listener);

} // namespace fx
