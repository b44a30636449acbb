// The properties base: the base object's answers, the factory hook that the kinds fill, the
// parameter-type table, the comparison over the typed accessors, the dialogs and writers that
// later subsystems register, and the base part of a kind's archive record.
#include "model/kinds/ModelProps.h"

#include "model/kinds/DependentProp.h"
#include "model/ModelClasses.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/PropsWriters.h"
#include "model/services/UiOperations.h"

#include "common/DamagedInputs.h"

#include "common/ArchiveBytes.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares as hex text, so a failure prints readable bytes.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// A kind as the kind classes are built: values of its own, accessors handing out handles on them,
// parameters 10-12 for its conductivity, and a record whose base part is tagged from schema 1.
class CProps_TST : public CModelProps
{
    FX_DECLARE_SERIAL(CProps_TST)

public:
    // Schema 1 is the first with a base tag in the record; Serialize still reads schema 0 without
    // one.
    static constexpr uint32_t kSchema = 1;

    // Inside a constructor the call runs this class's own SetDefaults, so a new object, also one
    // made by the factory, starts with these values.
    CProps_TST() { SetDefaults(0); }
    // Clone relies on this copy constructor. It copies the values below, while the base's part
    // leaves flags, reference count and object id to start afresh.
    CProps_TST(const CProps_TST&) = default;
    fx::RefPtr<CModelProps> Clone() const override { return fx::MakeRef<CProps_TST>(*this); }
    // Must match the index under which the fixture registers the class, or the factory test would
    // see an object of another kind.
    int32_t GetKindIndex() const override { return 27; }
    void SetDefaults(int32_t) override
    {
        // The three conductivities differ, so that an accessor reading the wrong component is
        // noticed. Emissivity is not reset here and keeps its initial 0.9 on both sides.
        density = 2700.0;
        conductivity[0] = 1.0;
        conductivity[1] = 2.0;
        conductivity[2] = 3.0;
        power.SetValue(5.0);
    }

    // The handle refers to the member itself, so writing through it changes this object.
    bool GetPowerProp(fx::RefPtr<IDependentProp>& h) override { return fx::HandOutDependent(h, power); }
    bool GetPowerPropConst(fx::RefPtr<IDependentPropConst>& h) const override
    {
        return fx::HandOutDependent(h, power);
    }
    bool GetDensityProp(fx::RefPtr<IScalarProp>& h) override { return fx::HandOutScalar(h, density); }
    bool GetEmissivityProp(fx::RefPtr<ISurfaceProp>& h) override
    {
        return fx::HandOutSurface(h, emissivity[0], emissivity[1]);
    }
    bool GetConductivityProp(fx::RefPtr<IScalarProp>& h, bool smallest) override
    {
        // No search is made: component 0 counts as the smallest and component 2 as the other
        // choice, which holds for the defaults 1, 2, 3 but not after a test changes them.
        return fx::HandOutScalar(h, smallest ? conductivity[0] : conductivity[2]);
    }
    bool HasParam(int32_t type) const override
    {
        return type >= kParamConductivityX && type <= kParamConductivityZ;
    }
    bool GetParam(int32_t type, double& value) const override
    {
        // Also guards the index below: a type outside 10 to 12 returns before the array is touched
        // and leaves the caller's value as it was.
        if (!HasParam(type))
            return false;
        // The three types are consecutive, so type 11 reads conductivity[11 - 10], which is 2.0 by
        // default.
        value = conductivity[type - kParamConductivityX];
        return true;
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The base part goes before the kind's own values, and loading has to read in the same
            // order.
            WriteModelPropsBase(ar, *this);
            // Density is the one value stored. Conductivity, emissivity and power come back from a
            // load with their defaults.
            ar << density;
            return;
        }
        // A record with a schema above kSchema is refused with badSchema here, before its content
        // is read in a layout this class does not know.
        const uint32_t schema = CheckArchiveSchema(ar, kSchema);
        // In a schema 0 record the density follows the class tag directly, so looking for a base
        // tag there would take the first bytes of the density for one.
        if (schema >= 1)
            ReadModelPropsBase(ar, *this);
        else
            ReadModelPropsBaseUntagged(ar, *this);
        ar >> density;
    }

    double density = 0.0;
    double conductivity[3] = {};
    double emissivity[2] = {0.9, 0.9};
    CDependentPropImpl power;
};
// The versionable flag lets records of an older schema through to Serialize, which then tells them
// apart; a plain schema number, as used for the class below, accepts its own version alone.
FX_IMPLEMENT_SERIAL(CProps_TST, CModelProps, VERSIONABLE_SCHEMA | CProps_TST::kSchema)

// Another kind with no values: a base object in all but its index.
class CProps_EMP : public CModelProps
{
    FX_DECLARE_SERIAL(CProps_EMP)
public:
    // Differs from the test kind's 27 and the base's -1, so comparing with either must fail on the
    // kind.
    int32_t GetKindIndex() const override { return 12; }
};
FX_IMPLEMENT_SERIAL(CProps_EMP, CModelProps, CModelProps::kSchema)

class ModelProps : public testing::Test
{
protected:
    // The test kind stands in for kind 27 and gives the real class back afterwards.
    void SetUp() override
    {
        CRuntimeClass::Register(RUNTIME_CLASS(CProps_TST));
        // The current class has to be fetched before the next line replaces it, or TearDown would
        // have nothing to restore.
        m_kind27 = GetModelPropsKindClass(27);
        RegisterModelPropsKind(27, RUNTIME_CLASS(CProps_TST));
    }
    void TearDown() override
    {
        // The real kind's class comes back for the tests that follow.
        RegisterModelPropsKind(27, m_kind27);
        // Handlers registered by the tests capture local variables by reference. They must be gone
        // before another test could call them with those locals out of scope.
        CUiOperations::Clear();
        CPropsWriters::Clear();
    }

private:
    const CRuntimeClass* m_kind27 = nullptr;
};

} // namespace

TEST_F(ModelProps, BaseObjectAnswersNothing)
{
    // Made through the runtime class instead of the constructor, so the test also requires that
    // the base class can be created dynamically.
    const fx::RefPtr<CModelProps> props(static_cast<CModelProps*>(RUNTIME_CLASS(CModelProps)->CreateObject()));
    ASSERT_TRUE(props);
    EXPECT_EQ(props->GetKindIndex(), -1);
    EXPECT_EQ(props->GetTablePointCount(), 1);
    EXPECT_EQ(props->GetFlags(), 0u);
    EXPECT_FALSE(props->IsSourceOfFlow());
    EXPECT_FALSE(props->IsNonConducting());
    EXPECT_FALSE(props->SupportsRadiation());
    EXPECT_FALSE(props->HasEditableProps());
    EXPECT_FALSE(props->HasPower());
    EXPECT_FALSE(props->HasThickness());
    EXPECT_FALSE(props->HasEmissivity());
    EXPECT_FALSE(props->ManagesSize());
    for (int32_t axis = 0; axis < 3; ++axis) {
        EXPECT_FALSE(props->IsSizeAxisEditable(axis));
    }
    double x = 1, y = 2, z = 3;
    EXPECT_FALSE(props->GetMinSize(x, y, z));
    // The outputs must stay untouched when there is no minimum size: 1 + 2 + 3 is still 6.
    EXPECT_EQ(x + y + z, 6.0);
    // Set once before the loop and checked after it, so a refusing GetParam that writes to its
    // output for even one type is caught.
    double value = 7.0;
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        EXPECT_FALSE(props->HasParam(type));
        EXPECT_FALSE(props->SetParam(type, 1.0));
        EXPECT_FALSE(props->GetParam(type, value));
    }
    EXPECT_EQ(value, 7.0);
    EXPECT_FALSE(props->HasObjFunc(7));
}

// Each handle is first filled from another object, so finding it null afterwards proves that the
// accessor cleared it. A caller that ignores the returned false then cannot go on using the
// previous object's value.
TEST_F(ModelProps, AccessorsOfTheBaseClearTheCallersHandle)
{
    CModelProps props;
    CProps_TST other;
    fx::RefPtr<IDependentProp> dependent;
    fx::HandOutDependent(dependent, other.power);
    EXPECT_FALSE(props.GetPowerProp(dependent));
    EXPECT_EQ(dependent, nullptr);
    fx::HandOutDependent(dependent, other.power);
    EXPECT_FALSE(props.GetExtraDependentProp(dependent));
    EXPECT_EQ(dependent, nullptr);
    fx::HandOutDependent(dependent, other.power);
    EXPECT_FALSE(props.GetInflowTemperatureProp(dependent));
    EXPECT_EQ(dependent, nullptr);

    // The lambdas give accessors with different signatures, such as the one with the smallest
    // flag, a common form that one loop can check.
    const std::function<bool(fx::RefPtr<IScalarProp>&)> scalarAccessors[] = {
        [&](auto& h) { return props.GetThicknessProp(h); },
        [&](auto& h) { return props.GetInitialTemperatureProp(h); },
        [&](auto& h) { return props.GetConductivityProp(h, true); },
        [&](auto& h) { return props.GetDensityProp(h); },
        [&](auto& h) { return props.GetSpecificHeatProp(h); },
        [&](auto& h) { return props.GetSolarAbsorptivityProp(h); },
    };
    for (const auto& accessor : scalarAccessors) {
        fx::RefPtr<IScalarProp> handle;
        // Filled anew in each pass, because the preceding accessor is expected to have emptied its
        // handle.
        fx::HandOutScalar(handle, other.density);
        EXPECT_FALSE(accessor(handle));
        EXPECT_EQ(handle, nullptr);
    }
    fx::RefPtr<ISurfaceProp> surface;
    fx::HandOutSurface(surface, other.emissivity[0], other.emissivity[1]);
    EXPECT_FALSE(props.GetEmissivityProp(surface));
    EXPECT_EQ(surface, nullptr);
    fx::RefPtr<CModelProps> part = fx::MakeRef<CProps_EMP>();
    EXPECT_FALSE(props.GetHeatSourcePart(part));
    EXPECT_EQ(part, nullptr);
}

TEST_F(ModelProps, CloneForFrameOfTheBaseHandsOutItself)
{
    const auto props = fx::MakeRef<CModelProps>();
    fx::RefPtr<CModelProps> handle = fx::MakeRef<CProps_EMP>(); // released first
    EXPECT_FALSE(props->CloneForFrame(NodeFrame(), 2.0, handle));
    EXPECT_EQ(handle.Get(), props.Get());
    // One reference is held by props and one by handle; a copy would have left the count at 1.
    EXPECT_EQ(props->GetRefCount(), 2);
}

TEST_F(ModelProps, CopiesStartWithoutFlagsAndOwners)
{
    CProps_TST props;
    // Gives the original a flag, so the zero read from the clone shows that flags are not copied.
    // The equality at the end shows that they are not compared either.
    props.SetFlags(CModelProps::kFlagAmbientShifted);
    const fx::RefPtr<CModelProps> clone(props.Clone());
    EXPECT_EQ(clone->GetFlags(), 0u);
    EXPECT_EQ(clone->GetRefCount(), 1);
    EXPECT_NE(clone->GetObjId(), props.GetObjId());
    EXPECT_TRUE(clone->IsEqual(props));
}

TEST_F(ModelProps, FactoryAnswersRegisteredKindsOnly)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(27));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CProps_TST));
    EXPECT_EQ(made->GetKindIndex(), 27);
    EXPECT_EQ(made->GetRefCount(), 1); // the factory handed it out with count 0
    EXPECT_EQ(static_cast<CProps_TST*>(made.Get())->density, 2700.0); // the kind's defaults

    // 28 is the first index past the last kind, so it must give nothing although 27 is registered.
    for (int32_t kind : {-1, 28, 1000}) {
        EXPECT_EQ(CreateModelProps(kind), nullptr) << kind;
    }

    // Only classes derived from CModelProps that can be created are taken; a refused class
    // leaves the kind's registration as it was.
    const CRuntimeClass* kind3 = GetModelPropsKindClass(3);
    const CRuntimeClass* kind4 = GetModelPropsKindClass(4);
    // These two refused classes are serializable objects but not properties. The next call offers
    // a valid class at an index out of range, so class and index are checked separately.
    RegisterModelPropsKind(3, RUNTIME_CLASS(CPieceLinearFunc));
    RegisterModelPropsKind(4, RUNTIME_CLASS(CObjBase));
    RegisterModelPropsKind(28, RUNTIME_CLASS(CProps_TST));
    // Compared with the class saved above and not with null, since the model may have registered
    // its own kinds already.
    EXPECT_EQ(GetModelPropsKindClass(3), kind3);
    EXPECT_EQ(GetModelPropsKindClass(4), kind4);
    EXPECT_EQ(GetModelPropsKindClass(28), nullptr);
}

// The rows are samples from the table, while the loop after them visits each type. Types 16 and 33
// share one name and id, as do 13 and 46, so a name does not identify a type; the type number
// does.
TEST_F(ModelProps, ParameterTypeTable)
{
    struct Row
    {
        int32_t type;
        uint32_t nameId;
        int32_t quantity;
        bool isInteger;
        const char* name;
    };
    const Row rows[] = {
        {0, 1129, CUnitsTable::qLength, false, "X Position"},
        {6, 1202, CUnitsTable::qDimensionless, false, "Enable/Disable Object"},
        {7, 1135, CUnitsTable::qPower, false, "Power"},
        {8, 1172, CUnitsTable::qVolumetricFlowRate, false, "Flow Rate"},
        {9, 1173, CUnitsTable::qAngularVelocity, false, "Swirl"},
        {12, 1197, CUnitsTable::qThermalConductivity, false, "Thermal Conductivity, z"},
        {13, 1551, CUnitsTable::qDimensionless, true, "Number of Fins"},
        {16, 1184, CUnitsTable::qLength, false, "Pitch Size, x"},
        {33, 1184, CUnitsTable::qLength, false, "Pitch Size, x"},
        {43, 1194, CUnitsTable::qLength, false, "Offset, Lengthwise"},
        {46, 1551, CUnitsTable::qDimensionless, true, "Number of Fins"},
        {49, 1174, CUnitsTable::qLength, false, "dx Size"},
        {55, 1180, CUnitsTable::qDimensionless, true, "Number of Components, z"},
        {61, 1198, CUnitsTable::qLength, false, "Pitch Size, z"},
        {62, 1253, CUnitsTable::qVelocity, false, "Velocity"},
        {64, 1286, CUnitsTable::qCurrent, false, "Current"},
        {67, 1295, CUnitsTable::qResistivity, false, "Specified Resistivity"},
        {70, 1417, CUnitsTable::qThermalResistance, false, "Resistance, J-C"},
        {71, 1573, CUnitsTable::qPressure, false, "Ambient pressure"},
        {74, 1576, CUnitsTable::qHeatFlux, false, "Specified heat flux"},
        {76, 1578, CUnitsTable::qHeatTransferCoefficient, false, "Heat transfer coefficient"},
    };
    for (const Row& r : rows) {
        const TParamTypeInfo* info = GetParamTypeInfo(r.type);
        ASSERT_TRUE(info) << r.type;
        EXPECT_EQ(info->nameId, r.nameId) << r.type;
        EXPECT_EQ(info->quantity, r.quantity) << r.type;
        EXPECT_EQ(info->isInteger, r.isInteger) << r.type;
        EXPECT_EQ(GetParamTypeName(r.type), QString::fromUtf8(r.name)) << r.type;
    }
    int integers = 0;
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        // Each type from 0 up to the count must have an entry, since the pointer is used below
        // without a null check.
        const TParamTypeInfo* info = GetParamTypeInfo(type);
        EXPECT_FALSE(GetParamTypeName(type).isEmpty()) << type;
        // A count is a pure number.
        if (info->isInteger) {
            ++integers;
            EXPECT_EQ(info->quantity, CUnitsTable::qDimensionless) << type;
        }
    }
    // The ranges add up as 1 + 5 + 5 + 3 = 14.
    EXPECT_EQ(integers, 14); // 13, 25-29, 44-48, 53-55
    // Both ends just outside the table give null, and the name lookup gives an empty string
    // instead of failing.
    EXPECT_EQ(GetParamTypeInfo(-1), nullptr);
    EXPECT_EQ(GetParamTypeInfo(kParamTypeCount), nullptr);
    EXPECT_TRUE(GetParamTypeName(kParamTypeCount).isEmpty());
}

TEST_F(ModelProps, EqualityComparesEveryValueHandedOut)
{
    struct Case
    {
        const char* what;
        std::function<void(CProps_TST&)> change;
    };
    const Case cases[] = {
        {"density", [](CProps_TST& p) { p.density += 1.0; }},
        {"emissivity side 1", [](CProps_TST& p) { p.emissivity[1] = 0.5; }},
        {"power constant", [](CProps_TST& p) { p.power.SetConstant(6.0); }},
        {"power curve", [](CProps_TST& p) { p.power.SetFunction(fx::MakeRef<CPieceLinearFunc>().Get()); }},
        // The smallest component is the handle; the comparison reads all three as parameters.
        {"conductivity x", [](CProps_TST& p) { p.conductivity[0] = 9.0; }},
        {"conductivity z", [](CProps_TST& p) { p.conductivity[2] = 9.0; }},
    };
    for (const Case& c : cases) {
        // A new pair for each case keeps one change from hiding the next.
        CProps_TST a;
        CProps_TST b;
        // Without this check a pair that was unequal from the start would make the two
        // expectations below pass for the wrong reason.
        EXPECT_TRUE(a.IsEqual(b)) << c.what;
        c.change(b);
        EXPECT_FALSE(a.IsEqual(b)) << c.what;
        EXPECT_FALSE(b.IsEqual(a)) << c.what;
    }
    CProps_TST a;
    CProps_EMP empty;
    CModelProps base;
    EXPECT_FALSE(a.IsEqual(empty));
    EXPECT_FALSE(empty.IsEqual(base)); // kinds differ
    // Two separate base objects, neither with values to hand out, are equal because their kinds
    // match.
    EXPECT_TRUE(base.IsEqual(CModelProps()));
    // Every handle taken for the comparison was let go.
    EXPECT_EQ(a.power.GetCurve(), nullptr);
}

TEST_F(ModelProps, EqualityFailsWhenOnlyThisSideHandsOutAValue)
{
    // Same kind index, but the other class hands out no density, power or emissivity.
    class CProps_TSTBare : public CModelProps
    {
    public:
        // The index equals the test kind's, so the comparison gets past the kind check and the
        // accessors decide the result.
        int32_t GetKindIndex() const override { return 27; }
    };
    CProps_TST full;
    CProps_TSTBare bare;
    EXPECT_FALSE(full.IsEqual(bare));
    // IsEqual is therefore not symmetric in general: it walks the values of the object it is
    // called on. This is why the other tests compare in both directions.
    EXPECT_TRUE(bare.IsEqual(full)); // what this side does not hand out is skipped
}

TEST_F(ModelProps, DialogsGoThroughTheUiRegistry)
{
    CProps_TST props;
    int32_t lastPage = 5;
    // With nothing registered, the dialog calls report no change and no dialog, and the page
    // variable is reset from 5 to 0.
    EXPECT_FALSE(props.EditModal(nullptr, nullptr, nullptr));
    EXPECT_FALSE(props.EditModalAtPage(nullptr, nullptr, 2, lastPage, nullptr));
    EXPECT_EQ(lastPage, 0);
    EXPECT_EQ(props.CreateModelessDialog(nullptr, nullptr, nullptr), nullptr);

    int32_t pageAsked = -1;
    // Registered for the kind itself and answers code 1, which EditModal reports as true.
    CUiOperations::Register(RUNTIME_CLASS(CProps_TST), EUiOperation::EditModal,
                            [](CObject&, const TUiArgs&) { return TUiResult{true, 1, -1, nullptr}; });
    // Registered for the base class, so the call on the kind has to find it by going up the class
    // chain. Code 0 stands for a cancelled dialog and 3 for the page it closed on.
    CUiOperations::Register(RUNTIME_CLASS(CModelProps), EUiOperation::EditModalAtPage,
                            [&](CObject& target, const TUiArgs& args) {
                                EXPECT_EQ(&target, &props);
                                pageAsked = args.page;
                                return TUiResult{true, 0, 3, nullptr};
                            });
    EXPECT_TRUE(props.EditModal(nullptr, nullptr, nullptr));
    // The answer is false and the page 3, so the base's EditModalAtPage handler was used ahead of
    // the kind's own EditModal, which would have answered true. The last page is passed back even
    // after a cancel.
    EXPECT_FALSE(props.EditModalAtPage(nullptr, nullptr, 2, lastPage, nullptr)); // cancelled
    EXPECT_EQ(pageAsked, 2);
    EXPECT_EQ(lastPage, 3);
}

TEST_F(ModelProps, WritersOfLaterSubsystemsAreFoundByClass)
{
    CProps_TST kind;
    CModelProps base;
    int solverCalls = 0;
    int reportCalls = 0;
    // Both calls must do nothing while no writer is registered.
    kind.WriteSolverInput({});
    kind.WriteReport({});

    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_TST), [&](const CModelProps& p, const TSolverInputArgs&) {
        EXPECT_EQ(&p, &kind);
        ++solverCalls;
    });
    CPropsWriters::RegisterReport(RUNTIME_CLASS(CModelProps),
                                  [&](const CModelProps&, const TReportArgs&) { ++reportCalls; });
    kind.WriteSolverInput({});
    base.WriteSolverInput({}); // no writer for the base
    kind.WriteReport({});      // the base class's writer
    base.WriteReport({});
    // The lookup goes from a class up to its bases and not down: the solver writer ran for kind
    // and not for base, while the report writer on the base class ran for both, once each.
    EXPECT_EQ(solverCalls, 1);
    EXPECT_EQ(reportCalls, 2);

    // Registering an empty function removes the writer. The base has none for solver input, so the
    // direct call finds nothing and returns false.
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_TST), {});
    EXPECT_FALSE(CPropsWriters::WriteSolverInput(kind, {}));
}

TEST_F(ModelProps, BasePartIsTheClassTagAlone)
{
    const auto props = fx::MakeRef<CProps_TST>();
    // Set away from the default 2700, so that the value read back can only have come from the
    // record.
    props->density = 1.5;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(props.Get()); });
    // The kind's class takes index 1 and the object 2; the base's tag takes index 3.
    EXPECT_BYTES(bytes, Bytes().newClass(1, "CProps_TST").newClass(0, "CModelProps").f64(1.5));

    LoadBytes(bytes, [](CArchive& ar) {
        CModelProps* read = nullptr;
        ar >> read;
        // Takes the object over before the assertion, so it is released even when ASSERT_TRUE
        // leaves the lambda early.
        const fx::RefPtr<CModelProps> owner(read);
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<CProps_TST*>(read)->density, 1.5);
        // Checked after the load to show that reading leaves no object schema set in the archive.
        EXPECT_EQ(ar.GetObjectSchema(), CArchive::kUnknownSchema);
    });

    // A second kind record refers to the base class by its index.
    const QByteArray two = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(props.Get());
        ar.WriteObject(fx::MakeRef<CProps_TST>().Get());
    });
    // The second record needs no class names: 0x8001 refers to the kind's class at index 1 and
    // 0x8003 to the base at index 3. Its value is the default 2700, as the second object was not
    // changed.
    EXPECT_BYTES(two, Bytes()
                          .newClass(1, "CProps_TST").newClass(0, "CModelProps").f64(1.5)
                          .u16(0x8001).u16(0x8003).f64(2700.0));
}

TEST_F(ModelProps, OlderKindSchemaHasNoBaseTag)
{
    // The kind's tag carries schema 0 and the density follows at once. Reading 4.0 confirms that
    // no bytes were taken for a base tag.
    LoadBytes(Bytes().newClass(0, "CProps_TST").f64(4.0), [](CArchive& ar) {
        CModelProps* read = nullptr;
        ar >> read;
        const fx::RefPtr<CModelProps> owner(read);
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<CProps_TST*>(read)->density, 4.0);
    });
}

TEST_F(ModelProps, DamagedBaseParts)
{
    // The base tag must name CModelProps exactly; even the kind's own class, which derives from
    // it, is refused. The base's schema is 0 and the kind's 1, so each newer case is one above.
    // The two short records end before the tag and before the density, so both reads are seen to
    // meet the end of the data.
    const TDamagedInput inputs[] = {
        {"tag of another class", Bytes().newClass(1, "CProps_TST").newClass(0, "CObjBase").f64(1),
         CArchiveException::badClass},
        {"tag of the kind itself", Bytes().newClass(1, "CProps_TST").u16(0x8001).f64(1), CArchiveException::badClass},
        {"newer base schema", Bytes().newClass(1, "CProps_TST").newClass(1, "CModelProps").f64(1),
         CArchiveException::badSchema},
        {"newer kind schema", Bytes().newClass(2, "CProps_TST").newClass(0, "CModelProps").f64(1),
         CArchiveException::badSchema},
        {"no tag", Bytes().newClass(1, "CProps_TST"), CArchiveException::endOfFile},
        {"no value", Bytes().newClass(1, "CProps_TST").newClass(0, "CModelProps"), CArchiveException::endOfFile},
        {"not properties", Bytes().newClass(0, "CPieceLinearFunc").i32(0), CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        CModelProps* read = nullptr;
        ar >> read;
        const fx::RefPtr<CModelProps> owner(read);
    });

    // The object schema is restored after a failed base part.
    LoadBytes(Bytes().newClass(0, "CObjBase"), [](CArchive& ar) {
        CProps_TST props;
        // An arbitrary schema, set by hand because the base part is read here outside an object
        // read; it differs from the 0 in the base tag.
        ar.SetObjectSchema(4);
        try {
            ReadModelPropsBase(ar, props);
            // Reached only when the wrong tag was accepted, which would otherwise let the test
            // pass without testing the failure.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        // A caller that catches the exception still finds its own schema, and not the one from the
        // tag that failed.
        EXPECT_EQ(ar.GetObjectSchema(), 4u);
    });
}
