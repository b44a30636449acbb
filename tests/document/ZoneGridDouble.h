// A grid zone's grid for the document tests, standing in for the grid subsystem's: it records
// how its user lines were shifted.
#pragma once

#include "model/services/ObjectGridBase.h"

#include <vector>

namespace fxtest {

class CZoneGridDouble : public CObjectGridBase
{
public:
    void InitForGroup(CGroupObj*, int32_t) override {}
    CObjectGridBase* CloneForGroup(CGroupObj*) const override { return new CZoneGridDouble; }
    TPoint3d GetSize() const override { return {1, 1, 1}; }
    void SetSize(double, double, double) override {}
    bool IsSizeValid(double, double, double) const override { return true; }
    bool HasSettings() const override { return false; }
    bool IsHtcZone() const override { return false; }
    TBox3d GetStoredBox() const override { return {}; }
    void SetStoredBox(const TBox3d&) override {}
    void ShiftUserLines(const TPoint3d& delta) override { shifts.push_back(delta); }

    std::vector<TPoint3d> shifts;
};

} // namespace fxtest
