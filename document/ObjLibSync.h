// The synchronisation of the object library with the project: before the library is closed,
// replaced or saved, the project objects taken from it that differ are offered in a dialog. The
// user interface installs it; without it every library command runs at once.
#pragma once

#include "model/services/ServiceSlot.h"

#include <functional>

class CFernixDoc;

class IObjLibSynchronizer
{
public:
    // Mode: 0 Close, 1 New, 2 Save, 3 Save As, 4 Open, -1 Synchronize. True when the dialog
    // opened (it has objects to show); then runs `then` when it closes.
    virtual bool TryOpen(CFernixDoc& doc, int mode, std::function<void()> then) = 0;

protected:
    virtual ~IObjLibSynchronizer() = default;
};

using TObjLibSynchronizerSlot = TServiceSlot<IObjLibSynchronizer>;
