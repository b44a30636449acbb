// The solver record of a compact heat sink's porous block, as the solver-input writer of porous
// volumes writes it for a pin sink and a plate-fin sink: the sink's metal and pins, exact text.
#include "solver/RecordTestSupport.h"

#include "model/kinds/Props_PVR.h"
#include "model/shapes/CompObj.h"
#include "parametric/HeatSinkPinsObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class CompactPorousRecordTest : public CRecordTest
{
protected:
    // A default compact sink of the fin type in the room, upright, at the place.
    CHeatSinkPinsObj* AddCompactSink(int32_t finType, const TPoint3d& at)
    {
        auto* sink = new CHeatSinkPinsObj;
        sink->SetFinType(finType);
        sink->ResetToDefaults(&m_doc);
        sink->LayoutForWriteAs<CHeatSinkPinsLayout>()->compact = 1;
        sink->Rebuild();
        sink->GetFrame().translation = at;
        m_doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(sink));
        return sink;
    }
    static const CCompObj* PorousBlock(const CHeatSinkPinsObj& sink)
    {
        return sink.GetChildAt(1)->AsGroupObj()->GetChildAt(0)->AsCompObj();
    }
};

TEST_F(CompactPorousRecordTest, PinAndPlateSinksWriteTheirMetalAndPins)
{
    struct TCase
    {
        int32_t finType;
        TPoint3d at;
        int type;         // 4 pins, 3 plate fins
        int pinsAlong;
        double sizeAlong; // a plate fin runs the base's length
    };
    const TCase cases[] = {{CHeatSinkPinsLayout::kPins, {0.1, 0.1, 0.1}, 4, 5, 0.01},
                           {CHeatSinkPinsLayout::kPlateFins, {0.5, 0.5, 0.5}, 3, 1, 0.11}};
    std::vector<const CCompObj*> blocks;
    for (const TCase& c : cases)
        blocks.push_back(PorousBlock(*AddCompactSink(c.finType, c.at)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        const CSolvElem* element = ElementOf(blocks[i]);
        ASSERT_NE(element, nullptr) << c.finType;
        const auto& props = static_cast<const CProps_PVR&>(*blocks[i]->GetProps());
        CExpected e;
        e.I(c.type, "type_POROUS").R(1.0, "muc_POROUS");
        e.R(225.94, "lam_POROUS_X").R(225.94, "lam_POROUS_Y").R(225.94, "lam_POROUS_Z");
        e.F(false, "POROUS.useTable");
        e.Table("POROUS.lam", "Temperature", "Value", {{0, props.GetTemperatureConductivity().GetValue()}});
        e.R(2698, "rho_POROUS").R(920.5, "C_POROUS");
        e.R(props.GetCustomOpenRatio(), "kappa_POROUS").I(CProps_PVR::kCustom, "type").I(1, "direction");
        e.R(props.GetInertialResistance(), "cFlt_POROUS").R(props.GetPermeability(), "kFlt_POROUS");
        e.Table("POROUS.Velocity", "dP", "V", {{0, 0}});
        e.R(props.GetEmissivity(), "emiss_POROUS");
        e.Table("PVR.Temperature", "Time", "T", {{0, props.GetSpecifiedTemperature().GetValue()}}, TLevel());
        e.I(5, "numPinsW_POROUS").I(c.pinsAlong, "numPinsL_POROUS");
        e.R(0.01, "sizePinsW_POROUS").R(c.sizeAlong, "sizePinsL_POROUS");
        e.R(0, "offPinsW_POROUS").R(0, "offPinsL_POROUS");
        // Upright: the base lies on the package's -z side and the pins' rows run along y.
        e.I(-3, "baseSide_POROUS").I(2, "lwDir_POROUS");
        EXPECT_EQ(Record(*element->GetProps(), element), e.Text()) << c.finType;
    }
}

} // namespace
