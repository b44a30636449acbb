// A placement of a board component on a parametric board: its reference designator, position,
// quarter turns, side, own power, the gap under it, the shared library component and the look of
// the generated part.
#pragma once

#include "boards/PcbComp_Box.h"
#include "boards/PcbOwnedPart.h"
#include "foundation/BoxGeometry.h"
#include "foundation/UniqueName.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CPcbCompsContainer;
class CVisualProps;

// The layer between a placed component and the board.
class CPcbCompInterface : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbCompInterface)

public:
    static constexpr uint32_t kSchema = 1;
    enum GapType : int32_t { kNone = 0, kAir = 1, kSolidBlock = 2, kPlate = 3 };

    CPcbCompInterface() { SetDefaults(); }
    CPcbCompInterface(const CPcbCompInterface&) = default;
    CPcbCompInterface& operator=(const CPcbCompInterface&) = default;

    // No gap, 1 mm high, 38.7 W/(m K).
    void SetDefaults();
    void Serialize(CArchive& ar) override;

    int32_t gapType = kNone;
    double height = 0.001; // m; a plate's thickness
    double kGap = 38.7;    // W/(m K), solid block and plate
};

class CPcbCompInstance : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbCompInstance)

public:
    static constexpr uint32_t kSchema = 3;
    enum Side : int32_t { kTop = 0, kBottom = 1 };

    // An empty placement: no component, a default gap, no look.
    CPcbCompInstance();
    // The gap copied, the component shared, the look cloned.
    CPcbCompInstance(const CPcbCompInstance& other);
    CPcbCompInstance& operator=(const CPcbCompInstance&) = delete;
    ~CPcbCompInstance() override;

    void Serialize(CArchive& ar) override;

    // A fresh placement of the component (may be null): origin, no turn, top side, a default gap;
    // the look becomes a clone of the component's (without one the power is the placement's own
    // and the look stays).
    void Reset(CPcbComp_Box* component);
    // The placement's own power when it overrides, else the component's (0 without one).
    double GetPower() const;

    CPcbComp_Box* GetComponent() const { return m_component.Get(); }
    // Takes a reference on the new component, then releases the old one.
    void SetComponent(CPcbComp_Box* component);
    CPcbCompInterface* GetGap() const { return m_gap.get(); }
    void SetGap(std::unique_ptr<CPcbCompInterface> gap) { m_gap = std::move(gap); }
    CVisualProps* GetVisualProps() const { return m_visualProps.Get(); }
    void SetVisualProps(CVisualProps* look);

    // Binds the placement to the container's equal component, or names its own uniquely there and
    // appends it.
    void MergeComponentIntoContainer(CPcbCompsContainer& container);

    QString refDes;
    TPoint2d position;    // m, the placement frame's origin on the board
    int32_t rotation = 0; // quarter turns counter-clockwise, 0-3
    int32_t side = kTop;
    double power = 0.0;   // W
    int32_t overridePower = 0;

private:
    std::unique_ptr<CPcbCompInterface> m_gap;
    fx::RefPtr<CPcbComp_Box> m_component;
    fx::RefPtr<CVisualProps> m_visualProps;
    // The look an older file stored, which the type's default replaces: kept alive, because the
    // same archive may name it again.
    fx::RefPtr<CVisualProps> m_storedLook;
};

// The placements of one board, in placement order.
using TPcbPlacements = std::vector<std::unique_ptr<CPcbCompInstance>>;

// Merges the components of every placement, in order.
void MergeComponentsIntoContainer(const TPcbPlacements& placements, CPcbCompsContainer& container);

// Component names: unique within a container (self excepted); no container accepts every name.
class CPcbCompNameChecker : public INameChecker
{
public:
    CPcbCompNameChecker(const CPcbCompsContainer* container, const CPcbComp_Box* self)
        : m_container(container), m_self(self) {}
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CPcbCompsContainer* m_container;
    const CPcbComp_Box* m_self;
};

// Reference designators: unique within one board's placements (self excepted).
class CPcbCompInstNameChecker : public INameChecker
{
public:
    CPcbCompInstNameChecker(const TPcbPlacements* placements, const CPcbCompInstance* self)
        : m_placements(placements), m_self(self) {}
    bool IsNameAcceptable(const QString& name) const override;

private:
    const TPcbPlacements* m_placements;
    const CPcbCompInstance* m_self;
};
