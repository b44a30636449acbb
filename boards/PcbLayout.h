// The layout of the parametric board: one board and the placements on it. Build regenerates the
// object's children: a "Board" group (the plate, then the cutouts) and a "Components" group (per
// placement, the part and then its gap).
#pragma once

#include "boards/PcbBoard.h"
#include "boards/PcbCompInstance.h"
#include "parametric/ObjLayout.h"

#include <memory>

class CPcbCompsContainer;

class CPcbLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CPcbLayout)

public:
    static constexpr uint32_t kSchema = 2;
    static constexpr double kDefaultBoardSize = 0.1;

    // No board, no placements.
    CPcbLayout() = default;
    // A copy of the board and of every placement; the copies share their library components.
    CPcbLayout(const CPcbLayout& other);
    ~CPcbLayout() override;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CPcbLayout>(*this); }
    // A 0.1 m square board of default material, no placements; the document is not used.
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double&, double&, double&) const override { return false; }
    bool IsSizeEditable(int32_t) const override { return false; }
    bool IsEqual(const CObjLayout&) const override { return true; }

    // No board, no placements.
    void Clear();
    // Binds every placement's component to the container (a pasted board), in order.
    void MergeComponentsIntoContainer(CPcbCompsContainer& container);
    // Whether the board, its geometry, outline and material are all there: a damaged file may
    // lack one, and such a layout builds nothing.
    bool HasCompleteBoard() const;

    std::unique_ptr<CPcbBoard> board;
    TPcbPlacements components;

private:
    // The component test of the radiation switch for one library component.
    static bool IsSmallRadiating(const CPcbComp_Box& c, double size);
    bool IsBoardSmall(double size) const;
};
