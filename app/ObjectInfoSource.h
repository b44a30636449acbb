// Where the object information panel takes its figures: the report lines of an object's kind or
// of a Global Settings section, the power and volume totals below an object, and grid cell
// counts. The program's source asks the document, its model data and its grid; tests count.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CFernixDoc;
class CGroupObj;
class CNodeObj;

struct TInfoLine
{
    QString label;
    QString value;
    friend bool operator==(const TInfoLine&, const TInfoLine&) = default;
};

struct TInfoTotals
{
    double power = 0.0;  // W
    double volume = 0.0; // m^3
    int32_t powered = 0; // components with non-zero power
    friend bool operator==(const TInfoTotals&, const TInfoTotals&) = default;
};

class IObjectInfoSource
{
public:
    // The kind's report lines of the object (empty when no writer applies).
    virtual std::vector<TInfoLine> GetObjectLines(CFernixDoc& doc, CNodeObj& object) = 0;
    // The lines of one Global Settings section (page index 0-4).
    virtual std::vector<TInfoLine> GetSettingsLines(CFernixDoc& doc, int32_t page) = 0;
    // Over the components at or below the object, in the current container's model data.
    virtual TInfoTotals SumPowerAndVolume(CFernixDoc& doc, CNodeObj& object) = 0;
    // The cells of the whole grid tree as it stands (no rebuild).
    virtual int64_t CollectTotalCells(CFernixDoc& doc) = 0;
    // The cells of the grid built for the group's own grid settings; false when there is none.
    virtual bool FindGroupGridCells(CFernixDoc& doc, CGroupObj& group, int64_t& cells) = 0;

protected:
    virtual ~IObjectInfoSource() = default;
};

// The program's source.
IObjectInfoSource& GetDefaultObjectInfoSource();
// (nx - 1)(ny - 1)(nz - 1) without overflow; an axis of fewer than two lines has no cells.
int64_t CellCountOfLines(int64_t nx, int64_t ny, int64_t nz);
