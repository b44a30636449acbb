// CKindPanelBase: a panel of a kind dialog whose refusals the user can always answer: a field
// that a check refuses is shown (its panel first, through the owners) and enabled with its label
// before it takes the focus, even where the project's switches keep it disabled.
#pragma once

#include "dialogs/DlgPanelBase.h"

#include <cstdint>

// Who shows a panel that holds a refused field (a kind dialog, or a panel holding panels).
class IPanelRevealer
{
public:
    virtual void RevealPanel(CDlgPanelBase& panel) = 0;

protected:
    ~IPanelRevealer() = default;
};

class CKindPanelBase : public CDlgPanelBase
{
public:
    bool FocusControl(int controlId, bool selectAll) override;
    // Panels that edit the properties themselves write them here, when the owner applies.
    virtual void ApplyToModel() {}

protected:
    // The message with the error icon, then the field focused; always false.
    bool RefuseField(int controlId, uint32_t messageId);
};
