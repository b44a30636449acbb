// The miscellaneous, fan velocity, conductivity and property conflict checks.
#include "checks/CheckTestSupport.h"
#include "checks/ModelCheckServices.h"
#include "common/TestPrompt.h"
#include "datacentre/Rack.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "grid/SolvElem.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "parametric/HeatSinkPinsObj.h"
#include "platform/StringTable.h"
#include "model/tree/EnclosureObj.h"
#include "packages/ChipObj.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// A 0.2 x 0.2 m fan (a face of 0.04 m^2) blowing a constant flow.
CCompObj* AddFan(CCheckDoc& doc, double flow, const char* name = "F")
{
    // The z-size is 0, so the fan is a flat rectangle and its face is the product of the x and y
    // sizes.
    CCompObj* fan = AddComp(doc.Interior(), kKindFAN, name, {0.1, 0.1, 0.5}, {0.2, 0.2, 0});
    // Makes the flow rate the governing input; the velocity then follows from it, as 4 m^3/s /
    // 0.04 m^2 = 100 m/s.
    PropsOf<CProps_FANx>(fan).SetFlowSpec(CProps_FANx::kFlowRate);
    PropsOf<CProps_FANx>(fan).GetFlowRate().SetValue(flow);
    return fan;
}

// A QFP package in its compact model with typed resistances ("Custom 2R", so nothing is run), or
// with none yet.
void AddCompactPackage(CCheckDoc& doc, bool solved)
{
    // Created with a bare new and handed to a RefPtr only when it joins the interior at the end.
    // The defaults go in before the layout is edited, and Rebuild follows the edits so that the
    // package is built from them.
    auto* chip = new CChipObj(kPackageQfp);
    chip->SetName("U1");
    chip->ResetToDefaults(&doc);
    CChipObjLayout& layout = *chip->LayoutForWriteAs<CChipObjLayout>();
    layout.model = CChipObjLayout::kCompactModel;
    layout.compactModelType = CChipObjLayout::kCompactCustom2R;
    // This is the only difference between the two variants: without a result the miscellaneous
    // check reports that the compact model was not computed.
    if (solved)
        layout.compactModel.SetResult(4, 3);
    chip->Rebuild();
    chip->GetFrame().translation = {0.1, 0.1, 0.1};
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(chip));
}

// One row of a table-driven test: a model to build, the class of findings to look at, and the
// exact findings expected.
struct TFindingCase
{
    const char* what;
    // Receives a new document each time, so cases cannot influence one another and their order
    // does not matter.
    std::function<void(CCheckDoc&)> build;
    // Findings of other classes are left out of the comparison, so a case may trip an unrelated
    // check without failing.
    uint32_t mask;
    // Compared as a whole list, so order and number count, and an empty list demands that nothing
    // of this class is found. "%IN" stands for the path of the interior.
    QStringList expected;
};

// Builds the case's model in its own application and document, runs the checks once and compares
// the findings. The application is declared before the document that refers to it, and so outlives
// it.
void CheckFindings(const TFindingCase& c)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    c.build(doc);
    QStringList expected;
    // Works on a copy, since the case is const. With an interior named Interior, "%IN/F 100"
    // becomes "/Interior/F 100".
    for (const QString& text : c.expected)
        expected << QString(text).replace("%IN", "/" + doc.Interior()->GetName());
    EXPECT_EQ(Findings(doc.Run(), c.mask), expected) << c.what;
}

} // namespace

TEST(PropertyChecks, FanVelocity)
{
    // A finding is the path followed by the velocity in m/s. 25 passes and 52.5 warns, so the
    // limit lies between them; a velocity of 0 warns too. The failed fan also has no flow, which
    // would warn as in the first case if failed fans were looked at.
    const TFindingCase cases[] = {
        {"a fan without flow warns with 0", [](CCheckDoc& d) { AddFan(d, 0.0); }, kErrFanVelocity, {"%IN/F 0"}},
        {"4 m^3/s through 0.04 m^2 is 100 m/s", [](CCheckDoc& d) { AddFan(d, 4.0); }, kErrFanVelocity, {"%IN/F 100"}},
        {"1 m^3/s is 25 m/s, below the limit", [](CCheckDoc& d) { AddFan(d, 1.0); }, kErrFanVelocity, {}},
        {"a curve of three points above the limit warns three times",
         [](CCheckDoc& d) {
             // The constant 1.0 would give 25 m/s and pass; the warnings come from the curve that
             // replaces it.
             CCompObj* fan = AddFan(d, 1.0);
             // The second number of each point is the flow. Over 0.04 m^2 the points give 75,
             // 62.5, 52.5 and 10 m/s, so the first three warn, in curve order, and the last does
             // not.
             PropsOf<CProps_FANx>(fan).GetFlowRate().SetFunction(
                 new CPieceLinearFunc({{0.0, 3.0}, {50.0, 2.5}, {100.0, 2.1}, {150.0, 0.4}}));
         },
         kErrFanVelocity, {"%IN/F 75", "%IN/F 62.5", "%IN/F 52.5"}},
        {"a failed fan is not checked",
         [](CCheckDoc& d) { PropsOf<CProps_FANx>(AddFan(d, 0.0)).SetFailed(true); }, kErrFanVelocity, {}},
        {"a fan without a face is skipped",
         [](CCheckDoc& d) { AddFan(d, 4.0)->SetSize(0.2, 0.0, 0.0); }, kErrFanVelocity, {}},
        {"a fan given by its velocity",
         [](CCheckDoc& d) {
             // The flow rate of 0 would warn by itself. Once the fan is given by its velocity that
             // number no longer counts, and the single finding carries -60.
             CCompObj* fan = AddFan(d, 0.0);
             PropsOf<CProps_FANx>(fan).SetFlowSpec(CProps_FANx::kVelocity);
             // A negative velocity is judged by its magnitude, while the finding keeps the sign.
             PropsOf<CProps_FANx>(fan).SetVelocity(-60.0);
         },
         kErrFanVelocity, {"%IN/F -60"}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

// Low and high values share one class of finding, and the number in the text tells them apart. A
// block with the same value in all three directions is reported once.
TEST(PropertyChecks, Conductivity)
{
    const auto block = [](double k) {
        // Captures k by copy because the returned function runs later, in CheckFindings, after
        // block has returned and its parameter is gone.
        return [k](CCheckDoc& d) {
            PropsOf<CProps_SBL>(AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}))
                .SetConductivity(k, k, k);
        };
    };
    // The upper limit is inclusive, as 1000 itself is reported. At the lower end 0 is exempt,
    // although 0.0005 is too low.
    const TFindingCase cases[] = {
        {"0.0005 W/(m K) is too low", block(0.0005), kErrConductivity, {"%IN/B 0.0005"}},
        {"exactly 0 is not checked as low", block(0.0), kErrConductivity, {}},
        {"1000 W/(m K) reaches the limit", block(1000.0), kErrConductivity, {"%IN/B 1000"}},
        {"an ordinary conductivity", block(10.0), kErrConductivity, {}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

TEST(PropertyChecks, MinimumSizes)
{
    // QString::arg fills only markers made of a percent sign and digits, so %IN survives it and is
    // replaced later by CheckFindings.
    const QString below = "Component's %IN/%1 %2-size, %3 mm, is less than 0.0001 mm (100 nm)";
    // Sizes are given in metres and reported in millimetres: 5e-8 m is 50 nm, or 5e-05 mm, half of
    // the 0.0001 mm limit. Having no z-size is proper to a flat rectangle but not to a box.
    const TFindingCase cases[] = {
        {"a flat rectangle passes the 100 nm test",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindPLT, "R", {0.1, 0.1, 0.1}, {0.2, 0.2, 0}); },
         kErrMiscellaneous, {}},
        {"a box of no thickness fails it",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.2, 0.2, 0}); },
         kErrMiscellaneous, {below.arg("B", "z", "0")}},
        {"a box 50 nm wide",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {5e-8, 0.2, 0.2}); },
         kErrMiscellaneous, {below.arg("B", "x", "5e-05")}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
    // Below the project's minimum object size (1 mm) a component is a conflict that names its axis.
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    // 0.0005 m is 0.5 mm: under the 1 mm minimum of the project, yet far above the 100 nm limit of
    // the cases before.
    AddComp(doc.Interior(), kKindSBL, "Thin", {0.1, 0.1, 0.1}, {0.2, 0.0005, 0.2});
    std::vector<CModelError*> found;
    doc.Run().GetErrors(kErrPropsConflict, found);
    // Stops the test here when the count is wrong, since found[0] is read next.
    ASSERT_EQ(found.size(), 1u);
    // The static_cast relies on the records of the class kErrPropsConflict being
    // CCompPropsConflict objects; a different type under this mask would make the reads below
    // invalid.
    const auto* conflict = static_cast<const CCompPropsConflict*>(found[0]);
    // Code 7 is the conflict for a component that is too small. Its text gives the bare name
    // "Thin", unlike the 100 nm message, which gives the path.
    EXPECT_EQ(conflict->code, 7);
    EXPECT_EQ(conflict->text,
              "Component's Thin y-size, 0.5 mm, is less than Minimum Allowed Object Size, 1 mm.");
}

TEST(PropertyChecks, Miscellaneous)
{
    // Taken from the string table by id, so the case checks which message is raised and does not
    // depend on its wording.
    const QString noOpenings = LoadString(1067);
    const TFindingCase cases[] = {
        {"a ventilation duct without openings",
         [](CCheckDoc& d) {
             // Side 0 of axis 2 is the floor of the room. Patches there are placed with a z of 0
             // and have no z-size.
             AddComp(d.GetPackage()->GetEnclosure()->GetSide(2, 0), kKindEFN, "D", {0.2, 0.2, 0}, {0.2, 0.2, 0});
         },
         kErrMiscellaneous, {noOpenings}},
        {"a ventilation duct with a vent",
         [](CCheckDoc& d) {
             // The same duct as in the case before; the vent beside it on the floor is what
             // silences the warning.
             CGroupObj* floor = d.GetPackage()->GetEnclosure()->GetSide(2, 0);
             AddComp(floor, kKindEFN, "D", {0.2, 0.2, 0}, {0.2, 0.2, 0});
             AddComp(floor, kKindEVT, "V", {0.6, 0.6, 0}, {0.2, 0.2, 0});
         },
         kErrMiscellaneous, {}},
        {"a threshold for closely spaced grids other than 0.002",
         [](CCheckDoc& d) { d.GetProjectSettings()->m_dCloseSpacingThreshold = 0.01; }, kErrMiscellaneous,
         {"The recommended Threshold for Closely Spaced Grids is 0.002. The specified value is 0.01."}},
        {"a grid that joins components",
         [](CCheckDoc& d) { d.GridSettings(d.GetPackage()).m_bDoNotJoinComponents = 0; }, kErrMiscellaneous,
         {"Not recommended - Do Not Join Components box is unchecked for grid '" + QString("Room") + "'."}},
        {"a compact package whose resistances were never computed",
         [](CCheckDoc& d) { AddCompactPackage(d, false); }, kErrMiscellaneous,
         {"U1: compact model not computed; previous resistances used."}},
        {"a compact package with its resistances", [](CCheckDoc& d) { AddCompactPackage(d, true); },
         kErrMiscellaneous, {}},
        {"flow and heat transfer both off",
         [](CCheckDoc& d) {
             // The case turns off both, as the message concerns a model with nothing left to
             // solve.
             d.GetGlobalSettings()->m_bFlow = 0;
             d.GetGlobalSettings()->m_bHeatTransfer = 0;
         },
         kErrMiscellaneous, {LoadString(1234)}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

// These findings read as a conflict code, a space and the path of what is at fault. Settings have
// no path in the tree and appear under an MRKR_ marker instead.
TEST(PropertyChecks, PropertyConflicts)
{
    const TFindingCase cases[] = {
        {"a plate with the cold-plate model",
         [](CCheckDoc& d) {
             PropsOf<CProps_PLT>(AddComp(d.Interior(), kKindPLT, "P", {0.1, 0.1, 0.1}, {0.2, 0.2, 0}))
                 .SetThermalModel(kThermalColdPlate);
         },
         kErrPropsConflict, {"18 %IN/P"}},
        {"a minimum temperature above the reference temperature",
         [](CCheckDoc& d) { d.GetSolverSettings()->m_dMinTemperature = 400.0; }, kErrPropsConflict,
         {"12 MRKR_GLOBALSETTINGS"}},
        {"a cyclic side with the fast pressure solver",
         [](CCheckDoc& d) {
             // The conflict takes two settings together, a cyclic side and the algebraic multigrid
             // solver for pressure. It is reported against the solver settings, not against the
             // side.
             CESideObj* side = d.GetPackage()->GetEnclosure()->GetSide(0, 0);
             side->SetBoundaryKind(kKindECY);
             d.GetSolverSettings()->m_amg[CSolverSettings::kAmgPressure].useAmg = 1;
         },
         kErrPropsConflict, {"17 MRKR_SOLVERSETTINGS"}},
        {"sun without a direction",
         [](CCheckDoc& d) {
             d.GetGlobalSettings()->m_bSolar = 1;
             d.GetGlobalSettings()->m_gravity = {0, 0, 0};
             // Called after the gravity is zeroed, so that the sun's direction is worked out again
             // from the new settings. The finding has no path, which is why the expected text is
             // "4 " with its trailing space.
             d.GetGlobalSettings()->UpdateSolarDirection();
         },
         kErrPropsConflict, {"4 "}},
        {"a fan curve in a transient run",
         [](CCheckDoc& d) {
             // The curve and the transient run are both needed for code 13; the fan is named as
             // the culprit, not the run kind.
             d.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunTransient;
             PropsOf<CProps_FANx>(AddFan(d, 1.0)).GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 1}, {10, 0}}));
         },
         kErrPropsConflict, {"13 %IN/F"}},
        {"a compact pin-fin heat sink without flow",
         [](CCheckDoc& d) {
             // The fin type is chosen before the defaults are filled in, and the compact flag is
             // set after them, just before Rebuild. The RefPtr passed to AddChild takes over the
             // bare pointer.
             auto* sink = new CHeatSinkPinsObj;
             sink->SetFinType(CHeatSinkPinsLayout::kPins);
             sink->ResetToDefaults(&d);
             sink->LayoutForWriteAs<CHeatSinkPinsLayout>()->compact = 1;
             sink->Rebuild();
             sink->SetName("HS");
             d.Interior()->AddChild(fx::RefPtr<CNodeObj>(sink));
             // Only the flow is switched off, with heat transfer left alone, so this is not the
             // "both off" case of the miscellaneous checks.
             d.GetGlobalSettings()->m_bFlow = 0;
         },
         kErrPropsConflict, {"3 %IN/HS"}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

namespace {

// The data-centre subsystem's answer for one rack group.
class CRackRowsDouble final : public IModelCheckServices
{
public:
    // The fixed answers here and below keep the other questions of the checks out of the way, so
    // that only the rack rows matter.
    bool IsPinFinHeatSink(const CNodeObj&, bool&) const override { return false; }
    // Recognises the group by its address, not by its name, and leaves out untouched for any other
    // node.
    bool GetRackServerRows(const CNodeObj& group, std::vector<TRackServerRow>& out) const override
    {
        if (&group != rack)
            return false;
        out = rows;
        return true;
    }
    bool IsFlatBoard(const CNodeObj&) const override { return true; }
    bool IsThickEnoughForLayers(const CNodeObj&) const override { return true; }
    // Not owned; the test's document keeps the group alive. While it is null no group matches,
    // because the address of a reference is not null.
    const CNodeObj* rack = nullptr;
    std::vector<TRackServerRow> rows;
};

} // namespace

// A rack of two components is looked at once: one warning per server or whole-rack row, the heat
// load before the flow rate; open rows and blanking panels are not servers.
TEST(PropertyChecks, RackServerRows)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    CGroupObj* rack = AddGroup(doc.Interior(), "Rack");
    AddComp(rack, kKindSBL, "Frame", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    AddComp(rack, kKindSBL, "Door", {0.4, 0.1, 0.1}, {0.2, 0.2, 0.2});
    CRackRowsDouble services;
    services.rack = rack;
    // Each row is a kind, a flow rate in m^3/s and a heat load in W. The first passes both limits
    // but is reported for its 25 kW alone. Kinds 1 and 2 are not servers, so 30 kW raises nothing.
    // Kind 3 has a small load, and its 2.0 m^3/s is over 1.5. The last row is within both limits.
    services.rows = {{0, 2.0, 25000.0}, {1, 2.0, 30000.0}, {2, 2.0, 0.0}, {3, 2.0, 100.0}, {0, 1.0, 100.0}};
    // Puts the double in place of the real service for the rest of the test. It is declared after
    // the double and so is destroyed first, which means the slot does not outlive what it points
    // to.
    TServiceScope<IModelCheckServices> installed(&services);
    EXPECT_EQ(Findings(doc.Run(), kErrMiscellaneous),
              QStringList({"Server heat load of rack '/Interior/Rack' is more than 20 kW",
                           "Server flow rate of rack '/Interior/Rack' is more than 1.5 m^3/sec"}));
}

// A rack's own items are its server rows: a server over 20 kW is reported once, by the rack's path.
TEST(PropertyChecks, ARackOfTheRoomReportsItsServersOverTwentyKilowatts)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app, {4, 3, 4});
    fx::RefPtr<CRack> rack(new CRack);
    rack->SetName("R1");
    CRackLayout* layout = rack->LayoutForWriteAs<CRackLayout>();
    // Drops the items a new rack starts with, so the two servers added below are the only rows the
    // check can see.
    layout->Items.RemoveAll();
    for (double heat : {25000.0, 100.0}) {
        RackItem& server = layout->Items.AppendDefault();
        server.Height = 0.5;
        // Well under the 1.5 m^3/s limit, so only the heat load can raise a warning: 25 kW does,
        // 100 W does not.
        server.FlowRate = 0.1;
        server.HeatLoad = heat;
    }
    rack->GetFrame().translation = {1, 0.3048, 2};
    doc.Interior()->AddChild(rack);
    // Rebuilt after the layout has been edited and the rack has joined the interior, so the check
    // sees the two new servers.
    rack->Rebuild();
    EXPECT_EQ(Findings(doc.Run(), kErrMiscellaneous),
              QStringList({"Server heat load of rack '/Interior/R1' is more than 20 kW"}));
}

namespace {

CCompObj* AddHeatSource(CGroupObj* parent, const char* name, double watts, TPoint3d at, TPoint3d size)
{
    CCompObj* source = AddComp(parent, kKindHS3, name, at, size);
    PropsOf<CProps_HSx>(source).SetPower(watts);
    return source;
}

// The patch measures 0.4 by 0.5 m, an area of 0.2 m^2. The type decides whether amount is a total
// power in W or a flux in W/m^2, and the value goes to the matching property.
CCompObj* AddHeatedPatch(CCheckDoc& doc, int32_t type, double amount)
{
    CGroupObj* floor = doc.GetPackage()->GetEnclosure()->GetSide(2, 0);
    CCompObj* patch = AddComp(floor, kKindEWP, "P", {0.2, 0.2, 0}, {0.4, 0.5, 0});
    auto& props = PropsOf<CProps_EWP>(patch);
    props.SetPatchType(type);
    (type == CProps_EWP::kSpecifiedPower ? props.GetPower() : props.GetHeatFlux()).SetValue(amount);
    return patch;
}

} // namespace

// The model's power against the power of its solver elements (code 16, the package as path).
TEST(PropertyChecks, PowerOnTheGrid)
{
    // An empty list means that the two sums agree. The patch with a flux has to bring 40 * 0.2 = 8
    // W to the grid, the one with a power 7 W whatever its area.
    const TFindingCase cases[] = {
        {"heat sources, one cut by a block, reach the grid whole",
         [](CCheckDoc& d) {
             AddHeatSource(d.Interior(), "H", 10.0, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             // The block spans x from 0.2 to 0.25 inside the source's 0.1 to 0.3 and takes a
             // quarter of its volume. The elements that remain must still carry the full 10 W.
             AddComp(d.Interior(), kKindSBL, "B", {0.2, 0.1, 0.1}, {0.05, 0.2, 0.2});
             AddHeatSource(d.Interior(), "H2", 2.5, {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
         },
         kErrPropsConflict, {}},
        {"a floor patch of 40 W/m^2 on 0.2 m^2", [](CCheckDoc& d) { AddHeatedPatch(d, CProps_EWP::kSpecifiedHeatFlux, 40.0); },
         kErrPropsConflict, {}},
        {"a floor patch of 7 W", [](CCheckDoc& d) { AddHeatedPatch(d, CProps_EWP::kSpecifiedPower, 7.0); },
         kErrPropsConflict, {}},
        {"a power curve of a patch in a transient run",
         [](CCheckDoc& d) {
             // The curve starts at 7 W and rises to 20 W. A power that varies in the run must not
             // be taken for power lost on the grid.
             d.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunTransient;
             PropsOf<CProps_EWP>(AddHeatedPatch(d, CProps_EWP::kSpecifiedPower, 7.0))
                 .GetPower()
                 .SetFunction(new CPieceLinearFunc({{0, 7}, {10, 20}}));
         },
         kErrPropsConflict, {}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

namespace {

// The first heat-source element below the root of the document's solver elements.
CSolvElem* FindHeatSourceElement(CSolvElemsContainer& container)
{
    // Looks through the container's own elements before going down into its children. The pointer
    // returned still belongs to the container and is valid only while the elements are not
    // generated again.
    for (const auto& element : container.GetElements())
        if (element->GetKindIndex() == kKindHS3)
            return element.get();
    for (const auto& child : container.GetChildren())
        if (CSolvElem* found = FindHeatSourceElement(*child))
            return found;
    // Null tells the caller one level up to go on with the next child; at the top it means that
    // there is no heat source at all.
    return nullptr;
}

QStringList RunAgainOnTheSameElements(CCheckDoc& doc)
{
    // Runs the checks directly and not through doc.Run(), so that they meet the elements the test
    // has just altered by hand.
    doc.Data().RunChecks(false);
    return Findings(doc.Store(), kErrPropsConflict);
}

} // namespace

// Elements that carry less power than the model, or the solar pass's loads that the model does not
// have: only the first is power lost on the grid.
TEST(PropertyChecks, PowerLostOnTheGrid)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddHeatSource(doc.Interior(), "H", 10.0, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    // The baseline: the untouched elements carry the model's 10 W. Without it a later finding
    // could not be put down to the changes made below.
    EXPECT_EQ(Findings(doc.Run(), kErrPropsConflict), QStringList());
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.Pipeline().GetSolverElements());
    ASSERT_TRUE(root);
    CSolvElem* source = FindHeatSourceElement(*root);
    ASSERT_TRUE(source);

    CSolvElemsContainer& container = *root->GetChildren().front();
    CGridNode* nodes[6];
    // Takes over the source's six nodes, so the added box occupies the same cells as the source.
    for (int i = 0; i < 6; ++i)
        nodes[i] = source->GetNode(i);
    fx::RefPtr<CModelProps> load;
    source->GetProps()->CloneForFrame(NodeFrame(), 1.0, load);
    // Adds a second 10 W to the elements, 20 W against the model's 10 W. The temporary flag marks
    // it as a load that the model does not have, and no conflict may follow.
    container.AddElement(std::make_unique<CSolvElemBox>(source->GetFragment(), load.Get(), nodes))->SetTemporary(true);
    EXPECT_EQ(RunAgainOnTheSameElements(doc), QStringList()) << "a temporary solar load";

    fx::RefPtr<CModelProps> halved;
    // The factor 0.5 scales the power, leaving the source element with 5 W. The temporary 10 W is
    // still in place: were it counted, the elements would hold 15 W and hide the loss.
    source->GetProps()->CloneForFrame(NodeFrame(), 0.5, halved);
    source->SetProps(halved.Get());
    EXPECT_EQ(RunAgainOnTheSameElements(doc), QStringList({"16 " + doc.GetPackage()->GetName()})) << "5 W of 10 W";
}

TEST(PropertyChecks, ObjectsUnderProjectObjectsTakeNoPartInTheSolution)
{
    // The finding names the object without a path, and %1 is filled in for each case.
    const QString outside = "%1 is under Project Objects, outside the room: it takes no part in the solution. Drag it "
                            "onto the room in the objects manager to take it in.";
    const TFindingCase cases[] = {
        {"a block in the room", [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}); },
         kErrMiscellaneous, {}},
        {"an imported group and a block under Project Objects",
         [](CCheckDoc& d) {
             // The group holds a block of its own, yet only two findings are expected: objects
             // directly under the root are reported, and "inner" is covered by its group.
             CGroupObj* group = AddGroup(d.GetComponentsRoot(), "part.stl");
             AddComp(group, kKindSBL, "inner", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.GetComponentsRoot(), kKindSBL, "spare", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
         },
         kErrMiscellaneous, {outside.arg("part.stl"), outside.arg("spare")}},
    };
    for (const TFindingCase& c : cases)
        CheckFindings(c);
}

TEST(PropertyChecks, ACheckRunLeavesTheReferencePressureAsTheUserSetIt)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    CCheckDoc doc(app);
    AddFan(doc, 0.5);
    // A pressure with more digits than the check compares, as the altitude gives one.
    const double pressure = 98765.43210987654;
    // Set straight into the settings, and compared exactly at the end, so a run that rounded the
    // value and stored it back would fail.
    doc.GetGlobalSettings()->m_dRefPressure = pressure;
    doc.Run();
    // The second run starts from whatever the first one left, so a change that appears only on
    // repetition is caught too.
    doc.Run();
    EXPECT_EQ(doc.GetGlobalSettings()->m_dRefPressure, pressure);
}
