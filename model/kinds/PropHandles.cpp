/*
 * Implements the shared value handles and the functions that create them. A HandOut function
 * clears the caller's variable and stores a new handle in it. Ordinary handles hold bare pointers
 * to doubles in a properties object, so a write lands there at once and the object must outlive
 * them. The dependent value helpers answer from the curve in function mode and fall back to the
 * constant.
 */
#include "model/kinds/PropHandles.h"

#include "model/kinds/PieceLinearFunc.h"

double IDependentPropConst::GetMaxValue(bool constantOnly) const
{
    fx::RefPtr<CPieceLinearFunc> curve;
    // The mode is tested before the curve is fetched, because a curve may be kept in constant mode
    // and must not count then.
    if (!constantOnly && IsFunction() && GetFunction(curve))
        return curve->GetMaxValue();
    return GetValue();
}

double IDependentPropConst::GetMinValue(bool constantOnly) const
{
    fx::RefPtr<CPieceLinearFunc> curve;
    if (!constantOnly && IsFunction() && GetFunction(curve))
        return curve->GetMinValue();
    return GetValue();
}

// Unlike the two extremes above, this has no constantOnly switch: the mode alone decides.
double IDependentPropConst::GetMinArgument() const
{
    fx::RefPtr<CPieceLinearFunc> curve;
    if (IsFunction() && GetFunction(curve))
        return curve->GetMinArgument();
    return GetValue();
}

int32_t GetDependentPropPointCount(const IDependentPropConst& value)
{
    fx::RefPtr<CPieceLinearFunc> curve;
    if (value.IsFunction() && value.GetFunction(curve))
        return curve->GetCount();
    return 1;
}

double CSurfacePropImpl::GetValue(int32_t /*axis*/, int32_t side) const
{
    return *m_pSide[side == 1 ? 1 : 0];
}

void CSurfacePropImpl::SetValue(int32_t /*axis*/, int32_t side, double x)
{
    *m_pSide[side == 1 ? 1 : 0] = x;
}

void CSurfacePropImpl::SetBoth(double x)
{
    *m_pSide[0] = x;
    *m_pSide[1] = x;
}

CScalarPropArrayImpl::CScalarPropArrayImpl()
{
    m_members.Reserve(2);
}

CScalarPropArrayImpl::~CScalarPropArrayImpl() = default;

void CScalarPropArrayImpl::Add(IScalarProp* member)
{
    // Dropping null here lets the reads and writes below call every member unchecked.
    if (member)
        m_members.Add(fx::RefPtr<IScalarProp>(member));
}

double CScalarPropArrayImpl::GetValue() const
{
    return m_members.IsEmpty() ? 0.0 : m_members[0]->GetValue();
}

void CScalarPropArrayImpl::SetValue(double x)
{
    // Reading afterwards asks only the first member, so members that were changed separately stay
    // unnoticed until the next write makes them equal.
    for (const fx::RefPtr<IScalarProp>& member : m_members)
        member->SetValue(x);
}

namespace {

// Holds its own copy of the number, so no properties object has to stay alive behind it.
class CFixedSurfaceProp final : public zRef::ObjRefCounterImpl<ISurfaceProp>
{
public:
    explicit CFixedSurfaceProp(double value) : m_dValue(value) {}
    double GetValue(int32_t, int32_t) const override { return m_dValue; }
    void SetValue(int32_t, int32_t, double) override {}
    void SetBoth(double) override {}

private:
    double m_dValue;
};

} // namespace

namespace fx {

bool HandOutScalar(RefPtr<IScalarProp>& handle, double& member)
{
    handle.Reset();
    handle.Store(new CScalarPropImpl(&member));
    return true;
}

bool HandOutScalar(RefPtr<IScalarPropConst>& handle, const double& member)
{
    handle.Reset();
    // The handle goes out through the read-only interface only.
    handle.Store(new CScalarPropImpl(const_cast<double*>(&member)));
    return true;
}

bool HandOutSurface(RefPtr<ISurfaceProp>& handle, double& side0, double& side1)
{
    handle.Reset();
    handle.Store(new CSurfacePropImpl(&side0, &side1));
    return true;
}

bool HandOutFixedSurface(RefPtr<ISurfaceProp>& handle, double value)
{
    handle.Reset();
    handle.Store(new CFixedSurfaceProp(value));
    return true;
}

} // namespace fx
