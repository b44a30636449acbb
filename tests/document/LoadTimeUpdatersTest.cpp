/*
 * Checks the load-time upgrade by building trees whose objects hold known old values, running the
 * whole upgrade for a body version or a single updater, and reading back what changed. Conversions
 * that need other subsystems are seen through recorded calls instead: the services double and the
 * two context callbacks note which node they were given. The fixture owns the services, the
 * document facade and the context the upgrade is built from. ResetTrees points that context at new
 * trees and clears the records, so it has to run before a case adds its objects.
 */
#include "document/LoadTimeUpdaters.h"
#include "document/LoadTimeUpgradeServices.h"

#include "common/ArchiveBytes.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/kinds/DependentPropObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace fx::upgrade;

namespace {

constexpr double kAmbient = 100000.0;

// Stand-ins for the objects of later subsystems: they only answer the typed casts.
class CTestPcbNode : public CNodeObj
{
public:
    // The result is good as an address only: there is no CNewPcbObj behind it. The recording
    // services store and compare it without using it as a board.
    CNewPcbObj* AsNewPcbObj() override { return reinterpret_cast<CNewPcbObj*>(this); }
};

class CTestParametricNode : public CNodeObj
{
public:
    CParametricObj* AsParametricObj() override { return reinterpret_cast<CParametricObj*>(this); }
};

// An IC package object of a fixed size.
class CTestChipNode : public CTestParametricNode
{
public:
    // With this size a resistor layout of conductivity 1.0 gets the side resistance 0.04 / (2 *
    // 0.02 * 0.01 * 1.0) = 100.
    TPoint3d GetSize() const override { return {0.04, 0.02, 0.01}; }
};

// Properties whose power is bound to probe nodes named by path, as older files stored them.
class CTestBoundPowerProps : public CModelProps
{
public:
    CTestBoundPowerProps()
    {
        // The byte 6 before the path is its length, the six characters of "/Probe"; it has to
        // change along with the path.
        const QByteArray bytes = Bytes()
                                     .u8(1)
                                     .f64(2.0)
                                     .newClass(0, "CPieceLinearFunc").i32(1).f64(300).f64(5)
                                     .u8(6).raw("/Probe")
                                     .u8(0)
                                     .f64(0.0)
                                     .i32(1);
        // Reading the power through an archive leaves it bound by path text, as after a real load.
        // Setting the node directly would leave row 3 nothing to resolve.
        LoadBytes(bytes, [&](CArchive& ar) { ReadDependentPropObj(ar, m_power); });
    }
    // The override lets code that knows just CModelProps reach m_power; row 3 has no other way to
    // it here.
    bool GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const override
    {
        return fx::HandOutDependent(handle, m_power);
    }
    CDependentPropObjImpl m_power;
};

// Records what the rows ask of the later subsystems, in order.
class CRecordingServices final : public ILoadTimeUpgradeServices
{
public:
    void UpgradeBoard(CNewPcbObj* board) override { Record("pcb", board); }
    void RebuildCompactHeatsink(CNodeObj* node) override { Record("heatsink", node); }
    // The count comes first because operator[] would insert a null entry for every node asked
    // about.
    CModelProps* GetLayoutFanProps(CNodeObj* node) override { return layoutFan.count(node) ? layoutFan[node] : nullptr; }
    CModelProps* GetPackageResistorProps(CNodeObj* node) override
    {
        return packageResistor.count(node) ? packageResistor[node] : nullptr;
    }
    // Answers yes for every parametric node, so each one is converted whenever row 10 runs, and
    // the recorded question shows that the row ran.
    bool IsInvalidParametricObj(const CParametricObj* node) const override
    {
        Record("invalid?", node);
        return true;
    }
    bool IsOldPcbObj(const CParametricObj* node) const override
    {
        Record("oldpcb?", node);
        return true;
    }

    template <class T>
    void Record(const char* what, T* node) const
    {
        // Nodes are kept as bare addresses, so one list can hold boards, plain nodes and
        // parametric objects, and the order across all kinds of call is preserved.
        calls.push_back({what, reinterpret_cast<const void*>(node)});
    }
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call.first == what;
        return n;
    }

    mutable std::vector<std::pair<std::string, const void*>> calls; // the questions count as calls too
    std::map<CNodeObj*, CModelProps*> layoutFan;
    std::map<CNodeObj*, CModelProps*> packageResistor;
};

// Counts the update batches and still passes them on to the base class, so a test can check that
// every batch opened is closed and that two rows share one.
class CBatchCountingDoc final : public CDocFacade
{
public:
    void BeginUpdateBatch() override
    {
        ++opened;
        CDocFacade::BeginUpdateBatch();
    }
    void EndUpdateBatch(bool send) override
    {
        ++closed;
        CDocFacade::EndUpdateBatch(send);
    }
    int opened = 0;
    int closed = 0;
};

// Adds a component of the kind and returns its properties. The cast is unchecked, so Props must be
// the class that belongs to the kind. The pointer is borrowed: the component in the tree holds the
// properties, and it goes stale once they are replaced or the tree is dropped.
template <class Props>
Props* AddPropsComp(CGroupObj* parent, int32_t kind, const char* name, TPoint3d size = {0.04, 0.02, 0.01})
{
    fx::RefPtr<CCompObj> comp = CreateCompObj(kind, IsKindPlanar(kind) ? kShapeRect : kShapeBox);
    comp->SetName(QString::fromLatin1(name));
    comp->SetSize(size.x, size.y, size.z);
    parent->AddChild(comp);
    return static_cast<Props*>(comp->GetProps());
}

// One tree holding an object for every row, with values each row changes in a known way.
struct TRowObjects
{
    // Fills the given root. Apart from sblComp the members are raw pointers to objects the tree
    // holds, so they may be used only as long as that tree lives.
    explicit TRowObjects(CGroupObj* root)
    {
        // The probe lies directly below the root, where the path "/Probe" of the bound power
        // leads.
        probe = new CNodeObj;
        probe->SetName(QStringLiteral("Probe"));
        root->AddChild(fx::RefPtr<CNodeObj>(probe));
        pcb = new CTestPcbNode;
        root->AddChild(fx::RefPtr<CNodeObj>(pcb));
        parametric = new CTestParametricNode;
        root->AddChild(fx::RefPtr<CNodeObj>(parametric));

        fsr = AddPropsComp<CProps_FSR>(root, kKindFSR, "fsr");
        fsr->SetConvertedToMass(true);
        fsr->SetVolumeFlowRate(2.0);
        // -1 marks an untouched value. The upgrade writes 2.0 times the density, 2.4 here, or 2.0
        // without one, so a changed value cannot be mistaken for it.
        fsr->SetMassFlowRate(-1.0);

        fx::RefPtr<CCompObj> hs = CreateCompObjFromProps(new CTestBoundPowerProps, kShapeBox, true);
        // Points into the properties object that the component holds, not at a copy, so Applied
        // sees the binding the upgrade makes.
        bound = &static_cast<CTestBoundPowerProps*>(hs->GetProps())->m_power;
        root->AddChild(hs);

        res = AddPropsComp<CProps_RES>(root, kKindRES, "res");
        // Generation 0 is what row 5 converts, and the conductivity must not be zero or there is
        // no finite resistance to write.
        res->SetModelGeneration(0);
        res->SetBodyConductivity(2.0);

        evt = AddPropsComp<CProps_EVT>(root, kKindEVT, "vent");
        evt->GetGaugePressure().SetConstant(kAmbient + 50.0);

        fan = AddPropsComp<CProps_FAN>(root, kKindFAN, "fan");
        fan->SetFlowSpec(CProps_FANx::kFlowRate);
        // The z part, 0.8, is the factor row 7 applies. It has to differ from 1, or the scaled
        // flow rate would equal the old one and the row would look skipped.
        fan->SetFlowDirection({0, 0.6, 0.8});
        fan->GetFlowRate().SetConstant(2.0);

        // The component is kept rather than its properties, because row 9 replaces the properties
        // object with one of another kind.
        sblComp = CreateCompObj(kKindSBL, kShapeBox);
        sblComp->SetSize(0.1, 0.2, 0.3);
        auto* sbl = static_cast<CProps_SBL*>(sblComp->GetProps());
        sbl->SetThermalModel(2);
        sbl->SetThermalResistance(0.5);
        root->AddChild(sblComp);
    }

    // Which rows took effect in this tree, by row number of the table.
    std::set<int> Applied(const CRecordingServices& services) const
    {
        // Each row is recognised by its own trace, a changed value or a recorded call. Row 4 has
        // no trace in these objects; its callback gets a tree's root, and the test counts that
        // separately.
        std::set<int> rows;
        // Both the call and the node must match, since the two trees of a run write into one list.
        auto called = [&](const char* what, const void* node) {
            for (const auto& call : services.calls)
                if (call.first == what && call.second == node)
                    return true;
            return false;
        };
        if (called("pcb", pcb))
            rows.insert(1);
        // Both effects are required: the flag is cleared and the marker value is gone.
        if (!fsr->IsConvertedToMass() && fsr->GetMassFlowRate() != -1.0)
            rows.insert(2);
        if (bound->GetNodeRef(0) == probe)
            rows.insert(3);
        if (res->GetModelGeneration() == 3)
            rows.insert(5);
        if (evt->GetGaugePressure().GetValue() != kAmbient + 50.0)
            rows.insert(6);
        if (fan->GetFlowRate().GetValue() != 2.0)
            rows.insert(7);
        if (called("heatsink", parametric))
            rows.insert(8);
        if (sblComp->GetKindIndex() == kKindCPL)
            rows.insert(9);
        if (called("invalid?", parametric))
            rows.insert(10);
        if (called("oldpcb?", parametric))
            rows.insert(11);
        return rows;
    }

    CNodeObj* probe = nullptr;
    CNodeObj* pcb = nullptr;
    CNodeObj* parametric = nullptr;
    CProps_FSR* fsr = nullptr;
    CDependentPropObjImpl* bound = nullptr;
    CProps_RES* res = nullptr;
    CProps_EVT* evt = nullptr;
    CProps_FAN* fan = nullptr;
    fx::RefPtr<CCompObj> sblComp;
};

class LoadTimeUpgrade : public ::testing::Test
{
protected:
    // The scope takes the address of services, which is declared before it and so is already built
    // and is destroyed after it.
    LoadTimeUpgrade() : scope(&services)
    {
        context.ambientPressure = kAmbient;
        context.fluidDensity = 1.2;
        context.doc = &doc;
        // The callback notes the node and converts nothing. The node stays in the tree, so rows 10
        // and 11 can both report the same one.
        context.convertToComplexObject = [this](CNodeObj* node) { converted.push_back(node); };
        // Goes into the same list as the service calls, so Count and the loop over calls see it
        // too.
        context.rebuildImportedObjects = [this](CNodeObj* root) { services.Record("imported", root); };
        ResetTrees();
    }

    // Fresh trees: a plain components root and a room whose x min side keeps an opening and
    // whose y min side keeps a vent with absolute pressures.
    void ResetTrees()
    {
        // Replacing the root lets go of the previous tree; pointers taken from it must not be used
        // after this.
        componentsRoot = fx::RefPtr<CGroupObj>(new CGroupObj);
        auto* room = new CPackageObj;
        packageRoot = fx::RefPtr<CGroupObj>(room);
        // The sides and the properties stored on them are fetched below, so the room has to be
        // created first.
        room->CreateRoom({1.0, 1.0, 1.0});
        context.componentsRoot = componentsRoot.Get();
        context.packageRoot = packageRoot.Get();
        sideOpening = dynamic_cast<CProps_EOP*>(room->GetEnclosure()->GetSide(0, 0)->FindStoredProps(kKindEOP));
        sideVent = dynamic_cast<CProps_EVT*>(room->GetEnclosure()->GetSide(1, 0)->FindStoredProps(kKindEVT));
        // A failure here ends ResetTrees, not the test that called it.
        ASSERT_TRUE(sideOpening && sideVent);
        sideOpening->GetGaugePressure().SetConstant(kAmbient);
        // 10 below ambient, so the shift gives -10; a side vent may go negative.
        sideVent->GetGaugePressure().SetConstant(kAmbient - 10.0);
        services.calls.clear();
        converted.clear();
        doc.opened = doc.closed = 0;
    }

    CRecordingServices services;
    TServiceScope<ILoadTimeUpgradeServices> scope;
    CBatchCountingDoc doc;
    fx::RefPtr<CGroupObj> componentsRoot;
    fx::RefPtr<CGroupObj> packageRoot;
    CProps_EOP* sideOpening = nullptr;
    CProps_EVT* sideVent = nullptr;
    TLoadTimeUpgradeContext context;
    std::vector<CNodeObj*> converted;
};

// The table of rows: for body versions on both sides of each threshold, exactly the rows whose
// condition holds take effect, in both trees, and the hooks of later subsystems are called.
TEST_F(LoadTimeUpgrade, EachRowAppliesExactlyBelowItsVersion)
{
    struct Case
    {
        uint32_t version;
        std::set<int> rows;
    };
    const std::set<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Rows drop out one at a time as the version rises, in the order 10, 11, 2, 1, 3, 4, 5, 6, 7,
    // 8, 9. Row 10, for example, still applies at 0x054100C7 and no longer at 0x054100C8. A new
    // row needs its number in the list of all rows and in each case below its threshold.
    const Case cases[] = {
        {0x02000007, all},
        {0x054100C7, all},
        {0x054100C8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {0x05460002, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {0x05460003, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0x054C01DD, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0x054C01DE, {1, 3, 4, 5, 6, 7, 8, 9}},
        {0x0B00FFFF, {1, 3, 4, 5, 6, 7, 8, 9}},
        {0x0B010000, {3, 4, 5, 6, 7, 8, 9}},
        {0x0B040000, {4, 5, 6, 7, 8, 9}},
        {0x0D010000, {5, 6, 7, 8, 9}},
        {0x0D060000, {6, 7, 8, 9}},
        {0x0E010000, {7, 8, 9}},
        {0x0E020000, {8, 9}},
        {0x0F0C0000, {9}},
        {0x10000000, {9}},
        {0x10010000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "body version 0x" << c.version);
        // Every case needs unconverted objects, as the values and kinds changed by one run would
        // hide what the next one does.
        ResetTrees();
        TRowObjects comps(componentsRoot.Get());
        TRowObjects package(packageRoot.Get());

        CLoadTimeUpgrade(context).Run(c.version);

        std::set<int> expectedTree = c.rows;
        expectedTree.erase(4); // the imported-object updater is its own row, package tree only
        std::set<int> componentsRows = comps.Applied(services);
        // Heat-source probes are looked up in the package tree, so the components tree's probe
        // stays unbound; its power is bound to the package's probe instead.
        if (comps.bound->GetNodeRef(0) == package.probe)
            componentsRows.insert(3);
        EXPECT_EQ(componentsRows, expectedTree);
        EXPECT_EQ(package.Applied(services), expectedTree);

        EXPECT_EQ(services.Count("imported"), c.rows.count(4) ? 1 : 0);
        for (const auto& call : services.calls) {
            if (call.first == "imported") {
                EXPECT_EQ(call.second, packageRoot.Get()) << "package tree only";
            }
        }
        // The opening is stored on a room side, not on a component, so this shows that the ambient
        // row reaches side properties: 100000 - 100000 = 0.
        EXPECT_EQ(sideOpening->GetGaugePressure().GetValue(), c.rows.count(6) ? 0.0 : kAmbient);

        // Rows 10 and 11 share one batch: at 0x02000007 both apply, yet the document sees a single
        // begin and end.
        const bool batch = c.rows.count(10) || c.rows.count(11);
        EXPECT_EQ(doc.opened, batch ? 1 : 0);
        EXPECT_EQ(doc.closed, doc.opened);
        const size_t conversions = c.rows.count(10) + c.rows.count(11);
        // One parametric node per tree and row: with both rows on that makes 2 * 2 = 4
        // conversions. The check is fatal because converted[0] is read next.
        ASSERT_EQ(converted.size(), 2 * conversions);
        if (conversions) {
            EXPECT_EQ(converted[0], comps.parametric) << "components tree first";
        }
    }
}

TEST_F(LoadTimeUpgrade, EachRowChangesItsValues)
{
    TRowObjects objects(packageRoot.Get());
    CLoadTimeUpgrade(context).Run(0x02000007);

    // Volume flow times fluid density, 2.0 * 1.2 = 2.4.
    EXPECT_DOUBLE_EQ(objects.fsr->GetMassFlowRate(), 2.0 * 1.2);
    EXPECT_EQ(objects.res->GetComponentType(), 5);
    // Half the body's thickness over face area and conductivity: 0.01 / (2 * 0.04 * 0.02 * 2.0) =
    // 3.125, the same towards case and board. The side takes the 0.04 length over the 0.02 by 0.01
    // face, which gives 50.
    EXPECT_DOUBLE_EQ(objects.res->GetJunctionCaseResistance(), 0.01 / (2 * 0.04 * 0.02 * 2.0));
    EXPECT_DOUBLE_EQ(objects.res->GetJunctionBoardResistance(), 0.01 / (2 * 0.04 * 0.02 * 2.0));
    EXPECT_DOUBLE_EQ(objects.res->GetJunctionSideResistance(), 0.04 / (2 * 0.02 * 0.01 * 2.0));
    // 100050 - 100000 = 50. The flag set with it marks the pressure as already shifted.
    EXPECT_DOUBLE_EQ(objects.evt->GetGaugePressure().GetValue(), 50.0);
    EXPECT_TRUE(objects.evt->GetFlags() & CModelProps::kFlagAmbientShifted);
    EXPECT_DOUBLE_EQ(sideVent->GetGaugePressure().GetValue(), -10.0);
    EXPECT_DOUBLE_EQ(objects.fan->GetFlowRate().GetValue(), 2.0 * 0.8);

    auto* plate = dynamic_cast<CProps_CPL*>(objects.sblComp->GetProps());
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->GetCoolant(), 2);
    // Resistance times the largest face, 0.5 * 0.2 * 0.3 = 0.03; the smallest extent, x here, is
    // left out.
    EXPECT_DOUBLE_EQ(plate->GetThermalResistivity(), 0.5 * (0.2 * 0.3));
}

TEST_F(LoadTimeUpgrade, SolidBlockValuesGoIntoTheColdPlate)
{
    fx::RefPtr<CCompObj> comp = CreateCompObj(kKindSBL, kShapeBox);
    // The smallest extent is y this time, so the face is 0.3 by 0.2 and the result 0.25 * 0.06 =
    // 0.015. A fixed choice of axes would fail here or in the test above.
    comp->SetSize(0.3, 0.1, 0.2);
    auto* block = static_cast<CProps_SBL*>(comp->GetProps());
    block->SetThermalModel(2);
    block->SetDensity(990.0);
    block->SetSpecificHeat(4100.0);
    block->SetLiquidFlowRate(0.002);
    block->SetInletTemperature(300.0);
    block->SetThermalResistance(0.25);
    packageRoot->AddChild(comp);
    fx::RefPtr<CCompObj> other = CreateCompObj(kKindSBL, kShapeBox);
    static_cast<CProps_SBL*>(other->GetProps())->SetThermalModel(1);
    packageRoot->AddChild(other);

    CLoadTimeUpgrade upgrade(context);
    upgrade.RunSolidBlockUpdater(packageRoot.Get());
    // From here on the block pointer is not to be used: the component now has a different
    // properties object.
    auto* plate = dynamic_cast<CProps_CPL*>(comp->GetProps());
    ASSERT_TRUE(plate);
    EXPECT_DOUBLE_EQ(plate->GetCoolantDensity(), 990.0);
    EXPECT_DOUBLE_EQ(plate->GetCoolantHeatCapacity(), 4100.0);
    EXPECT_DOUBLE_EQ(plate->GetFlowRate(), 0.002);
    EXPECT_DOUBLE_EQ(plate->GetInletTemperature(), 300.0);
    EXPECT_DOUBLE_EQ(plate->GetThermalResistivity(), 0.25 * 0.3 * 0.2);
    EXPECT_EQ(other->GetKindIndex(), kKindSBL) << "another thermal model stays a solid block";

    upgrade.RunSolidBlockUpdater(packageRoot.Get());
    // Comparing addresses shows that the plate was left in place and not rebuilt with equal
    // values.
    EXPECT_EQ(comp->GetProps(), plate) << "a second run finds nothing to convert";
}

// Properties can hang on several components, and a change per component would be applied
// repeatedly: the vent would go from 100005 to 5 and on to -99995, the fan from 4 to 2 and on to
// 1.
TEST_F(LoadTimeUpgrade, SharedPropertiesAreChangedOnce)
{
    auto* vent = AddPropsComp<CProps_EVT>(packageRoot.Get(), kKindEVT, "a");
    vent->GetGaugePressure().SetConstant(kAmbient + 5.0);
    auto* fan = AddPropsComp<CProps_FAN>(packageRoot.Get(), kKindFAN, "b");
    // The negative z shows that the factor is the magnitude: 4.0 * 0.5 = 2.0, not -2.0.
    fan->SetFlowDirection({0, 0, -0.5});
    fan->GetFlowRate().SetConstant(4.0);
    for (CModelProps* shared : {static_cast<CModelProps*>(vent), static_cast<CModelProps*>(fan)}) {
        // Wraps the existing properties in a second component instead of creating new ones, which
        // is what makes them shared.
        fx::RefPtr<CCompObj> again = CreateCompObjFromProps(shared, shared == vent ? kShapeRect : kShapeBox, true);
        packageRoot->AddChild(again);
    }
    // A layout's fan that is also a component's fan counts once too.
    fx::RefPtr<CNodeObj> holder(new CTestParametricNode);
    packageRoot->AddChild(holder);
    services.layoutFan[holder.Get()] = fan;

    CLoadTimeUpgrade upgrade(context);
    upgrade.RunAmbientUpdater(packageRoot.Get());
    upgrade.RunAmbientUpdater(componentsRoot.Get());
    upgrade.RunFanUpdater(packageRoot.Get());
    EXPECT_DOUBLE_EQ(vent->GetGaugePressure().GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(fan->GetFlowRate().GetValue(), 2.0);
}

TEST_F(LoadTimeUpgrade, FanFlowRateIsScaledOnlyForAnInRangeDirection)
{
    struct Case
    {
        TPoint3d direction;
        int32_t spec;
        double expected;
    };
    // The factor is the magnitude of z and must lie above zero and not exceed 1: 3.0 * 0.5 = 1.5,
    // and -1.0 keeps 3.0 rather than giving -3.0. Outside that range, or when the fan is not
    // specified by flow rate, the value stays.
    const Case cases[] = {
        {{0, 0, 0.5}, CProps_FANx::kFlowRate, 1.5},
        {{0, 0, -1.0}, CProps_FANx::kFlowRate, 3.0},
        {{0, 0, 0.0}, CProps_FANx::kFlowRate, 3.0},
        {{0, 0, 1e-310}, CProps_FANx::kFlowRate, 3.0}, // below the smallest normal double
        {{0, 0, 1.5}, CProps_FANx::kFlowRate, 3.0},
        {{0, 0, 0.5}, CProps_FANx::kVelocity, 3.0},
    };
    for (const Case& c : cases) {
        ResetTrees();
        auto* fan = AddPropsComp<CProps_EFN>(packageRoot.Get(), kKindEFN, "duct");
        fan->SetFlowDirection(c.direction);
        fan->SetFlowSpec(c.spec);
        fan->GetFlowRate().SetConstant(3.0);
        CLoadTimeUpgrade(context).RunFanUpdater(packageRoot.Get());
        EXPECT_DOUBLE_EQ(fan->GetFlowRate().GetValue(), c.expected) << c.direction.z << " spec " << c.spec;
    }
}

TEST_F(LoadTimeUpgrade, AlreadyShiftedPressuresStay)
{
    auto* vent = AddPropsComp<CProps_EVT>(packageRoot.Get(), kKindEVT, "legacy vent");
    vent->GetGaugePressure().SetConstant(12.0);
    // The flag alone holds the updater back; without it 12 would become 12 - 100000 = -99988.
    vent->SetFlags(CModelProps::kFlagAmbientShifted);
    CLoadTimeUpgrade(context).Run(0x02000007);
    EXPECT_DOUBLE_EQ(vent->GetGaugePressure().GetValue(), 12.0);
}

TEST_F(LoadTimeUpgrade, WithoutGlobalSettingsFlowSourcesUseFactorOneAndPressuresStay)
{
    // Both values are optional. Without a density the flow is multiplied by 1, so 2.0 stays 2.0.
    // Without an ambient pressure nothing is shifted, and the flag must stay clear as well, or the
    // pressure would count as shifted.
    context.ambientPressure.reset();
    context.fluidDensity.reset();
    TRowObjects objects(packageRoot.Get());
    CLoadTimeUpgrade(context).Run(0x05000000);
    EXPECT_DOUBLE_EQ(objects.fsr->GetMassFlowRate(), 2.0);
    EXPECT_DOUBLE_EQ(objects.evt->GetGaugePressure().GetValue(), kAmbient + 50.0);
    EXPECT_FALSE(objects.evt->GetFlags() & CModelProps::kFlagAmbientShifted);
    EXPECT_DOUBLE_EQ(sideVent->GetGaugePressure().GetValue(), kAmbient - 10.0);
}

TEST_F(LoadTimeUpgrade, ResistorModelsOfOtherGenerationsAndPackageLayouts)
{
    auto* current = AddPropsComp<CProps_RES>(packageRoot.Get(), kKindRES, "gen3");
    // Already at the target generation, so 7.0 has to survive although the conductivity would
    // yield 3.125.
    current->SetModelGeneration(3);
    current->SetBodyConductivity(2.0);
    current->SetJunctionCaseResistance(7.0);
    auto* empty = AddPropsComp<CProps_RES>(packageRoot.Get(), kKindRES, "no body", {0.04, 0.02, 0.01});
    empty->SetModelGeneration(0);
    // Zero conductivity would mean dividing by zero. The resistances are then left alone, but the
    // generation still moves to 3.
    empty->SetBodyConductivity(0.0);
    empty->SetJunctionCaseResistance(7.0);
    // An IC package's resistor layout is converted with the package's size.
    fx::RefPtr<CTestChipNode> chip(new CTestChipNode);
    packageRoot->AddChild(chip);
    fx::RefPtr<CModelProps> layout(CreateModelProps(kKindRES));
    auto* layoutRes = static_cast<CProps_RES*>(layout.Get());
    layoutRes->SetModelGeneration(0);
    layoutRes->SetBodyConductivity(1.0);
    // The layout hangs on no component in the tree; the updater gets it by asking the services for
    // the chip's resistor. The layout pointer above keeps it alive.
    services.packageResistor[chip.Get()] = layoutRes;

    CLoadTimeUpgrade(context).RunResistorUpdater(packageRoot.Get());
    EXPECT_DOUBLE_EQ(current->GetJunctionCaseResistance(), 7.0);
    EXPECT_EQ(current->GetModelGeneration(), 3);
    EXPECT_EQ(empty->GetModelGeneration(), 3);
    EXPECT_DOUBLE_EQ(empty->GetJunctionCaseResistance(), 7.0) << "no finite resistance: the value stays";
    EXPECT_EQ(layoutRes->GetModelGeneration(), 3);
    EXPECT_DOUBLE_EQ(layoutRes->GetJunctionSideResistance(), 0.04 / (2 * 0.02 * 0.01 * 1.0));
}

TEST_F(LoadTimeUpgrade, ConversionsReportWhetherTheyFoundAnything)
{
    CLoadTimeUpgrade upgrade(context);
    // The tree has no parametric node yet, so the services, which would say yes to any, have
    // nothing to confirm.
    EXPECT_FALSE(upgrade.ConvertInvalidParametricObjects(packageRoot.Get()));
    EXPECT_FALSE(upgrade.ConvertOldPcbObjects(packageRoot.Get()));
    fx::RefPtr<CTestParametricNode> a(new CTestParametricNode), b(new CTestParametricNode);
    packageRoot->AddChild(a);
    packageRoot->AddChild(b);
    EXPECT_TRUE(upgrade.ConvertOldPcbObjects(packageRoot.Get()));
    EXPECT_EQ(converted, (std::vector<CNodeObj*>{a.Get(), b.Get()})) << "in the order found";

    // Replaces the fixture's services with none for the rest of the test. The upgrade object made
    // earlier sees the change, so it looks the services up when it runs.
    TServiceScope<ILoadTimeUpgradeServices> none(nullptr);
    converted.clear();
    EXPECT_FALSE(upgrade.ConvertInvalidParametricObjects(packageRoot.Get())) << "no parametric subsystem, nothing found";
    // The version is low enough for every row, so this also shows that a full run gets through
    // without any services.
    upgrade.Run(0x02000000);
    EXPECT_TRUE(converted.empty());
}

} // namespace
