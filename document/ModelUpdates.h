// Walks and reshapes of the whole package tree that the document runs: switching off the
// radiation of objects too small to matter, and giving the package a new size.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeTraversal.h"

#include <cstdint>

class CNodeObj;
class CPackageObj;

// What the parametric objects answer for their layouts: whether a layout can switch radiation off
// for objects below the threshold size, and doing it. Installed by the parametric objects.
class IRadiationLayoutServices
{
public:
    virtual bool CanDisableRadiation(const CNodeObj* parametric, double threshold) const = 0;
    virtual void DisableRadiationIfSmall(CNodeObj* parametric, double threshold) = 0;

protected:
    virtual ~IRadiationLayoutServices() = default;
};

// Switches off the radiation of components whose largest dimension is below the threshold, and
// has parametric layouts do the same; the walk always goes on.
class CEmissivityUpdater : public INodeProcessor
{
public:
    explicit CEmissivityUpdater(double threshold) : m_threshold(threshold) {}
    bool Process(const TNodeVisit& visit) override;
    bool HasChanged() const { return m_changed; }

private:
    double m_threshold;
    bool m_changed = false;
};

// The package's new size with its contents: where the axis mask (three flags; null for none) is
// set, the contents move by the growth so that they keep their distance to the upper face. Returns
// that move, which the package grid's user lines take too.
TPoint3d ResizePackageContents(CPackageObj* package, const TPoint3d& size, const int32_t* axisMask);
