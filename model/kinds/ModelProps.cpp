/*
 * Supplies the neutral answers for a component's properties: the base has no values, no kind and
 * no sizes, and a kind overrides what it does have. A false answer from an accessor means that the
 * value does not exist, and IsEqual and the questions HasPower, HasThickness and HasEmissivity
 * rest on that. Reports, solver input and dialogs are passed on to CPropsWriters and CUiOperations
 * together with the object. A registry with one class per kind index creates objects by kind, and
 * the functions at the end read and write the base part of an archive record.
 */
#include "model/kinds/ModelProps.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/PropsWriters.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"

#include <array>

FX_IMPLEMENT_SERIAL(CModelProps, CObjBase, VERSIONABLE_SCHEMA | CModelProps::kSchema)

namespace {

// A local static exists as soon as the first caller needs it, even for a registration made while
// another source file's static objects are being initialized. A null slot means that no class is
// registered.
std::array<const CRuntimeClass*, CModelProps::kKindCount>& KindClasses()
{
    static std::array<const CRuntimeClass*, CModelProps::kKindCount> classes{};
    return classes;
}

// One step of IsEqual: skipped when a does not hand out the value, false when b does not.
template <class Handle, class Get, class Same>
bool SameWhereHandedOut(Get get, const CModelProps& a, const CModelProps& b, Same same)
{
    // The accessors only hand out handles; comparing changes neither object.
    fx::RefPtr<Handle> ha;
    fx::RefPtr<Handle> hb;
    if (!get(const_cast<CModelProps&>(a), ha))
        return true;
    if (!get(const_cast<CModelProps&>(b), hb))
        return false;
    return same(*ha, *hb);
}

bool SameScalar(const IScalarPropConst& a, const IScalarPropConst& b)
{
    // Exact comparison without a tolerance, so even a tiny rounding difference makes two objects
    // unequal.
    return a.GetValue() == b.GetValue();
}

bool SameDependent(const IDependentPropConst& a, const IDependentPropConst& b)
{
    return a.Compare(b);
}

bool SameSurface(const ISurfacePropConst& a, const ISurfacePropConst& b)
{
    for (int32_t axis = 0; axis < 3; ++axis)
        for (int32_t side = 0; side < 2; ++side)
            if (a.GetValue(axis, side) != b.GetValue(axis, side))
                return false;
    return true;
}

} // namespace

CModelProps::~CModelProps() = default;

// Data added here must also be read in ReadModelPropsBase, which repeats the loading branch
// instead of calling this, while WriteModelPropsBase does call it.
void CModelProps::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
}

fx::RefPtr<CModelProps> CModelProps::Clone() const
{
    // Copies as exactly CModelProps; a kind has to override this, or the copy would lose the
    // kind's own part.
    return fx::MakeRef<CModelProps>(*this);
}

void CModelProps::CopyFrom(const CModelProps&) {}
void CModelProps::SetDefaults(int32_t) {}
void CModelProps::ApplyAmbient(CDocFacade*) {}

int32_t CModelProps::GetKindIndex() const
{
    // Not a valid index: GetModelPropsKindClass gives null for it, and code that indexes a table
    // by kind has to test for it first.
    return -1;
}

bool CModelProps::IsSourceOfFlow() const
{
    return false;
}

// This and the accessors below give the base's answer for a value it lacks. An override that hands
// out a handle also switches on the matching step of IsEqual.
bool CModelProps::GetPowerProp(fx::RefPtr<IDependentProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetThicknessProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetEmissivityProp(fx::RefPtr<ISurfaceProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetExtraDependentProp(fx::RefPtr<IDependentProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetInitialTemperatureProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetInitialTemperaturePropConst(fx::RefPtr<IScalarPropConst>& handle) const
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::IsNonConducting() const
{
    return false;
}
bool CModelProps::SupportsRadiation() const
{
    return false;
}
void CModelProps::DisableRadiation() {}
bool CModelProps::GetDensityProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetSpecificHeatProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutNone(handle);
}
bool CModelProps::GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutNone(handle);
}

void CModelProps::WriteReport(const TReportArgs& args) const
{
    CPropsWriters::WriteReport(*this, args);
}

void CModelProps::WriteSolverInput(const TSolverInputArgs& args) const
{
    CPropsWriters::WriteSolverInput(*this, args);
}

bool CModelProps::CloneForFrame(const NodeFrame&, double, fx::RefPtr<CModelProps>& handle)
{
    // The handle is filled although the answer is false, so a caller can use it either way. After
    // false it shares this very object, and a change made through it also reaches the original.
    handle.Reset();
    handle.Store(this);
    return false;
}

bool CModelProps::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    return fx::HandOutNone(handle);
}

int32_t CModelProps::GetTablePointCount() const
{
    return 1;
}

bool CModelProps::HasEditableProps() const
{
    return false;
}

bool CModelProps::EditModal(CNodeObj* component, CDocFacade* doc, QWidget* parent)
{
    // The last field is the first page, which this call leaves at 0. An operation that nobody
    // handled counts the same as a dialog that ended with another code than 1.
    const TUiResult result = CUiOperations::Invoke(*this, EUiOperation::EditModal, {doc, parent, component, 0});
    return result.handled && result.code == 1;
}

bool CModelProps::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t firstPage, int32_t& lastPage,
                                  QWidget* parent)
{
    const TUiResult result =
        CUiOperations::Invoke(*this, EUiOperation::EditModalAtPage, {doc, parent, component, firstPage});
    if (!result.handled) {
        lastPage = 0;
        return false;
    }
    // A negative page means that none was reported; lastPage then keeps what the caller put in, so
    // the caller should set it beforehand.
    if (result.page >= 0)
        lastPage = result.page;
    return result.code == 1;
}

QObject* CModelProps::CreateModelessDialog(CNodeObj* component, CDocFacade* doc, QWidget* parent)
{
    const TUiResult result =
        CUiOperations::Invoke(*this, EUiOperation::CreateModelessDialog, {doc, parent, component, 0});
    return result.handled ? result.dialog : nullptr;
}

bool CModelProps::ManagesSize() const
{
    return false;
}
bool CModelProps::IsSizeAxisEditable(int32_t) const
{
    return false;
}
bool CModelProps::GetMinSize(double&, double&, double&) const
{
    return false;
}
void CModelProps::SetSize(const TPoint3d&, CNodeObj*, CCompGeom*) {}

bool CModelProps::IsEqual(const CModelProps& other) const
{
    // Two plain base objects both answer -1 and hand out nothing, so they compare equal.
    if (GetKindIndex() != other.GetKindIndex())
        return false;
    using Self = CModelProps&;
    // The conductivity is compared by its three components, read as parameters 10-12.
    const auto sameConductivity = [this, &other] {
        // The handles serve only to find out whether both objects have a conductivity; the values
        // come from GetParam, because one handle would cover a single component.
        return SameWhereHandedOut<IScalarProp>(
        [](Self p, fx::RefPtr<IScalarProp>& h) { return p.GetConductivityProp(h, false); }, *this, other,
        [this, &other](const IScalarProp&, const IScalarProp&) {
            for (int32_t type : {kParamConductivityX, kParamConductivityY, kParamConductivityZ}) {
                // The result of GetParam is not looked at, so an output it leaves alone takes part
                // in the comparison as 0.
                double mine = 0.0;
                double theirs = 0.0;
                GetParam(type, mine);
                other.GetParam(type, theirs);
                if (mine != theirs)
                    return false;
            }
            return true;
        });
    };
    // The chain stops at the first difference. A value new to the accessors needs its own step
    // here, or objects differing in it alone would still compare equal.
    return SameWhereHandedOut<IScalarProp>([](Self p, auto& h) { return p.GetSolarAbsorptivityProp(h); }, *this,
                                           other, SameScalar) &&
           SameWhereHandedOut<IDependentProp>([](Self p, auto& h) { return p.GetExtraDependentProp(h); }, *this,
                                              other, SameDependent) &&
           SameWhereHandedOut<IDependentProp>([](Self p, auto& h) { return p.GetInflowTemperatureProp(h); }, *this,
                                              other, SameDependent) &&
           SameWhereHandedOut<IScalarProp>([](Self p, auto& h) { return p.GetDensityProp(h); }, *this, other,
                                           SameScalar) &&
           SameWhereHandedOut<ISurfaceProp>([](Self p, auto& h) { return p.GetEmissivityProp(h); }, *this, other,
                                            SameSurface) &&
           SameWhereHandedOut<IScalarProp>([](Self p, auto& h) { return p.GetSpecificHeatProp(h); }, *this, other,
                                           SameScalar) &&
           SameWhereHandedOut<IScalarPropConst>([](Self p, auto& h) { return p.GetInitialTemperaturePropConst(h); },
                                                *this, other, SameScalar) &&
           SameWhereHandedOut<IDependentPropConst>([](Self p, auto& h) { return p.GetPowerPropConst(h); }, *this,
                                                   other, SameDependent) &&
           sameConductivity() &&
           SameWhereHandedOut<IScalarPropConst>([](Self p, auto& h) { return p.GetThicknessPropConst(h); }, *this,
                                                other, SameScalar);
}

bool CModelProps::HasPower() const
{
    // The handle is a throwaway: the virtual accessor decides, so an override in a kind changes
    // this answer without further work.
    fx::RefPtr<IDependentPropConst> handle;
    return GetPowerPropConst(handle);
}

bool CModelProps::HasThickness() const
{
    fx::RefPtr<IScalarPropConst> handle;
    return GetThicknessPropConst(handle);
}

bool CModelProps::HasEmissivity() const
{
    fx::RefPtr<ISurfaceProp> handle;
    // Asking hands out a handle and changes nothing.
    return const_cast<CModelProps*>(this)->GetEmissivityProp(handle);
}

CModelProps* CreateModelProps(int32_t kind)
{
    const CRuntimeClass* cls = GetModelPropsKindClass(kind);
    // The cast relies on RegisterModelPropsKind, which admits no class that is not derived from
    // CModelProps. The caller receives a raw pointer and has to take the first reference.
    return cls ? static_cast<CModelProps*>(cls->CreateObject()) : nullptr;
}

void RegisterModelPropsKind(int32_t kind, const CRuntimeClass* cls)
{
    if (kind < 0 || kind >= CModelProps::kKindCount)
        return;
    // A class of another family, or one without a creation function, is ignored and the slot keeps
    // its former class. Null passes this test on purpose and clears the slot; a second valid class
    // for the same kind replaces the first.
    if (cls && (!cls->IsDerivedFrom(RUNTIME_CLASS(CModelProps)) || !cls->m_pfnCreateObject))
        return;
    KindClasses()[kind] = cls;
}

const CRuntimeClass* GetModelPropsKindClass(int32_t kind)
{
    if (kind < 0 || kind >= CModelProps::kKindCount)
        return nullptr;
    return KindClasses()[kind];
}

CArchive& operator>>(CArchive& ar, CModelProps*& props)
{
    props = ReadObjectOf<CModelProps>(ar);
    return ar;
}

void ReadModelPropsBase(CArchive& ar, CModelProps&)
{
    // The base part is its schema alone (what CModelProps::Serialize reads), checked here inline:
    // the properties of every component begin with it.
    ar.ReadBasePart(RUNTIME_CLASS(CModelProps), [&] { CheckArchiveSchema(ar, CModelProps::kSchema); });
}

void WriteModelPropsBase(CArchive& ar, const CModelProps& props)
{
    // The qualified call bypasses virtual dispatch; a plain props.Serialize would run the kind's
    // override in place of the base part. The const_cast is needed because one non-const Serialize
    // covers both directions.
    ar.WriteBasePart(RUNTIME_CLASS(CModelProps), [&] { const_cast<CModelProps&>(props).CModelProps::Serialize(ar); });
}

void ReadModelPropsBaseUntagged(CArchive& ar, CModelProps& props)
{
    ar.ReadUntaggedBasePart([&] { props.CModelProps::Serialize(ar); });
}

void ReadModelPropsBaseFrom(CArchive& ar, CModelProps& props, uint32_t schema, uint32_t taggedFrom)
{
    // With taggedFrom = 3, a record of schema 3 is read with its tag and one of schema 2 without.
    // The wrong branch would take the archive's next bytes for something they are not.
    if (schema >= taggedFrom)
        ReadModelPropsBase(ar, props);
    else
        ReadModelPropsBaseUntagged(ar, props);
}
