// What the document needs of its grid-editing target (the grid mode's CGridUi, which lives with
// the grid subsystem above the document): the commands it answers after the document's table,
// and the selected line that ShowGridLine and the grid-line manipulator work on.
#pragma once

#include "foundation/CommandRouter.h"

#include <cstdint>
#include <optional>

struct TPoint3d;

class IDocGridEditing : public ICommandTarget
{
public:
    // The main grid's cell on the axis that holds the point's coordinate; false (and -1, -1)
    // outside the axis.
    virtual bool HitTestLine(int32_t axis, const TPoint3d& point, int32_t& hitAxis, int32_t& index) = 0;
    // Selects the line (an index past the axis selects none); notifies 0x40000 on a change.
    virtual void SelectLine(int32_t axis, int32_t index) = 0;
    // The selection; index -1 when none.
    virtual void GetSelectedLine(int32_t& axis, int32_t& index) const = 0;
    // A user line of a manual main grid.
    virtual bool IsLineEditable(int32_t axis, int32_t index) const = 0;
    // The coordinate of a line of the main grid; none for an index outside the axis.
    virtual std::optional<double> GetLineCoordinate(int32_t axis, int32_t index) const = 0;
    // The step lines of the main grid's zone keep along the axis when its grid steps; none otherwise.
    virtual std::optional<double> GetLineStep(int32_t axis) const = 0;
    // Moves the selected line to the coordinate as its own change; false when refused (outside
    // the grid, too close to another line, not editable).
    virtual bool MoveSelectedLine(double coordinate) = 0;
    // Regenerates the main grid when the solver grid cells are shown.
    virtual void RefreshIfCellsShown() = 0;

protected:
    ~IDocGridEditing() = default;
};
