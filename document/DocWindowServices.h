// The modeless windows of the document that the current object's logic asks about: the solver
// settings window and the 3-D drawing of solver elements. The user interface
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
    // The root of the solver elements for the document's 3-D element drawing.
    virtual void ShowSolverElements(CFernixDoc& doc, CObject* elements) = 0;

protected:
    virtual ~IDocModelessWindows() = default;
};

// The open Measure window takes the views' picks: a vertex of an object becomes the measured
// end point; keepStart leaves the base point where it is.
class IMeasurePickTarget
{
public:
    virtual void SetPick(CNodeObj* node, int32_t vertex, bool keepStart) = 0;

protected:
    virtual ~IMeasurePickTarget() = default;
};
