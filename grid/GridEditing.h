// What the grid mode bar needs of the document's grid-editing object: the state it shows and the
// edits it starts. The grid-editing object fills the document's grid-editing slot and implements
// this; the bar finds it there by cast, so the bar stays empty of controls without one.
#pragma once

#include "foundation/CommandRouter.h"

#include <cstdint>

class CGridInsSettings;

class IGridEditing : public ICommandTarget
{
public:
    // True also without a grid pipeline or a main grid.
    virtual bool IsMainGridAutomatic() const = 0;
    // On also regenerates the default grid.
    virtual void SetAutomaticGrid(bool on) = 0;
    // The selected line; index -1 when none.
    virtual void GetSelectedLine(int32_t& axis, int32_t& index) const = 0;
    // The SI coordinate of a line; false when the line does not exist.
    virtual bool GetLineCoordinate(int32_t axis, int32_t index, double& coordinate) const = 0;
    virtual bool IsLineEditable(int32_t axis, int32_t index) const = 0;
    // False, changing nothing, when the selected line may not go there.
    virtual bool MoveSelectedLine(double coordinate) = 0;
    virtual void SelectNextLine() = 0;
    virtual void SelectPrevLine() = 0;
    // How lines are added several at a time (distribution, number, change factor).
    virtual CGridInsSettings& GetInsSettings() = 0;
    // The axes Refine and Smooth work on (the bar's X, Y and Z boxes), 0-2.
    virtual bool GetAxisFlag(int32_t axis) const = 0;
    virtual void SetAxisFlag(int32_t axis, bool on) = 0;
};
