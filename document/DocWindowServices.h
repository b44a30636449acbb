// The modeless windows of the document that the current object's logic asks about: the solver
// settings window, the Measure dialog and the 3-D drawing of solver elements. The user interface
// installs the implementation in its slot (TServiceSlot); an empty slot means no window is open.
#pragma once

#include "model/services/ServiceSlot.h"

#include <cstdint>

class CFernixDoc;
class CNodeObj;
class CObject;

class IDocModelessWindows
{
public:
    // The modeless solver settings window is open: the current object may change even while
    // another property dialog holds the document.
    virtual bool IsSolverSettingsOpen() const = 0;
    virtual bool IsMeasureOpen() const = 0;
    // A view's pick handed to the open Measure dialog.
    virtual void SetMeasurePick(CNodeObj* node, int32_t vertex) = 0;
    // The root of the solver elements for the document's 3-D element drawing.
    virtual void ShowSolverElements(CFernixDoc& doc, CObject* elements) = 0;

protected:
    virtual ~IDocModelessWindows() = default;
};
