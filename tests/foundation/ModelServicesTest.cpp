// The model services of a program without windows: they stand alone, with no facade installed,
// and a service a document was never given stops a debug build instead of answering a default.
#include "foundation/ModelServices.h"

#include "foundation/UnitsTable.h"
#include "platform/SessionLog.h"

#include <gtest/gtest.h>

namespace {

struct CHeard : IUpdateListener
{
    std::vector<uint32_t> hints;
    void OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*) override { hints.push_back(hintLow); }
};

} // namespace

TEST(ModelServices, AUnitChangeReachesTheDocumentFirstThenTheListenersUnlessSuppressed)
{
    CModelServices services;
    CHeard document, listener;
    services.SetDocumentListener(&document);
    services.GetUpdateListeners().Add(&listener);
    ASSERT_NE(services.Services().Units().GetUnitsTable(), nullptr);
    services.OnUnitsChanged();
    EXPECT_EQ(document.hints, std::vector<uint32_t>{kHintUnitsChanged});
    EXPECT_EQ(listener.hints, std::vector<uint32_t>{kHintUnitsChanged});
    services.SetUpdateSuppressed(true);
    services.NotifyUpdate(nullptr, 0x4, 0, nullptr);
    EXPECT_EQ(document.hints.size(), 1u) << "a document being replaced hears nothing";
    EXPECT_EQ(listener.hints, (std::vector<uint32_t>{kHintUnitsChanged, 0x4}));
}

TEST(ModelServices, TheBundleHandsOnTheServicesItWasGiven)
{
    CModelServices services;
    const TModelServices bundle = services.Services();
    services.GetAppProfile().misc.undoDepth = 7;
    EXPECT_EQ(bundle.Profile().GetUndoDepth(), 7);
    EXPECT_EQ(&bundle.UnitsTable(), services.GetUnitsTable());
    EXPECT_EQ(bundle.Colors().GetColor(kColorNewComponents), services.GetAppProfile().viewColors.newComponents);
    bundle.Log().AppendLogLine(QStringLiteral("heard"));
    EXPECT_TRUE(services.GetSessionLog().Text().contains(QStringLiteral("\theard\n")));
    // A program without windows runs no batch list, study or solver.
    EXPECT_FALSE(bundle.RunState().IsBatchRun());
    EXPECT_FALSE(bundle.RunState().IsOptimizationRunning());
    EXPECT_FALSE(bundle.RunState().IsSolverRunning());
}

#ifndef NDEBUG
TEST(ModelServicesDeathTest, AServiceNeverGivenStopsADebugBuild)
{
    const TModelServices none;
    EXPECT_DEATH(none.Units(), "never gave");
    EXPECT_DEATH(none.Profile(), "never gave");
    EXPECT_DEATH(none.Colors(), "never gave");
    EXPECT_DEATH(none.Log(), "never gave");
    EXPECT_DEATH(none.RunState(), "never gave");
}
#endif
