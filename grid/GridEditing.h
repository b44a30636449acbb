// What the grid mode bar needs of the document's grid-editing object beyond the document's own
// needs (the selected line, its coordinate, moving it): the state it shows and the edits it starts. The grid-editing object fills the document's grid-editing slot and implements
// this; the bar finds it there by cast, so the bar stays empty of controls without one.
#pragma once

#include "document/GridEditing.h"

#include <cstdint>

class CGridInsSettings;

class IGridEditing : public IDocGridEditing
{
public:
    // True also without a grid pipeline or a main grid.
    virtual bool IsMainGridAutomatic() const = 0;
    // On also regenerates the default grid.
    virtual void SetAutomaticGrid(bool on) = 0;
    virtual void SelectNextLine() = 0;
    virtual void SelectPrevLine() = 0;
    // How lines are added several at a time (distribution, number, change factor).
    virtual CGridInsSettings& GetInsSettings() = 0;
    // The axes Refine and Smooth work on (the bar's X, Y and Z boxes), 0-2.
    virtual bool GetAxisFlag(int32_t axis) const = 0;
    virtual void SetAxisFlag(int32_t axis, bool on) = 0;
};
