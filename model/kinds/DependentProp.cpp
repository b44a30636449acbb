/*
 * Keeps a constant, an optional curve and a mode flag side by side, and moves the three through
 * comparison, copying, scaling and the archive. Function mode needs a curve, so each path that
 * sets the flag ties it to one. Constant mode may still hold a curve, which lets a caller switch
 * back to it. Changes of scale or offset build a new curve instead of editing the held one, since
 * others may share it.
 */
#include "model/kinds/DependentProp.h"

#include "model/tree/ObjRefArchive.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/tree/PointPairArchive.h"
#include "platform/Archive.h"

#include <algorithm>
#include <typeinfo>

CDependentPropImpl::CDependentPropImpl(double constant) : m_dValue(constant) {}

CDependentPropImpl::CDependentPropImpl(const CDependentPropImpl& other)
    : ObjRefCounterDummyImpl(other), m_dValue(other.m_dValue)
{
    CDependentPropImpl::Assign(other);
}

CDependentPropImpl& CDependentPropImpl::operator=(const CDependentPropImpl& other)
{
    // The qualified call bypasses overrides of Assign, so this operator used on a derived object
    // changes its plain part only.
    if (this != &other)
        CDependentPropImpl::Assign(other);
    return *this;
}

CDependentPropImpl::~CDependentPropImpl() = default;

// Answers by whether a curve is held, not by the mode: after SetValue the curve is still handed
// out.
bool CDependentPropImpl::GetFunction(fx::RefPtr<CPieceLinearFunc>& curve) const
{
    curve.Reset();
    curve.Store(m_curve.Get());
    return curve != nullptr;
}

bool CDependentPropImpl::Compare(const IDependentPropConst& other) const
{
    // Two plain values, by far the most compared, answer from their fields: no cast search, no
    // curve handed out.
    if (typeid(*this) == typeid(CDependentPropImpl) && typeid(other) == typeid(CDependentPropImpl)) {
        const auto& plain = static_cast<const CDependentPropImpl&>(other);
        if (m_dValue != plain.m_dValue || m_bIsFunction != plain.m_bIsFunction)
            return false;
        return SameCurves(m_curve.Get(), plain.m_curve.Get());
    }
    const auto* impl = dynamic_cast<const CDependentPropImpl*>(&other);
    // Without this test a plain value could equal a probe-bound one with the same constant and
    // curve, while the reverse question answers false.
    if (impl && impl->IsProbeBound() != IsProbeBound())
        return false;
    return ComparePlain(other);
}

bool CDependentPropImpl::ComparePlain(const IDependentPropConst& other) const
{
    if (m_dValue != other.GetValue() || m_bIsFunction != other.IsFunction())
        return false;
    fx::RefPtr<CPieceLinearFunc> theirs;
    other.GetFunction(theirs);
    return SameCurves(m_curve.Get(), theirs.Get());
}

bool CDependentPropImpl::SameCurves(const CPieceLinearFunc* mine, const CPieceLinearFunc* theirs)
{
    if (!mine || !theirs)
        return !mine && !theirs;
    const int32_t count = mine->GetCount();
    if (count != theirs->GetCount())
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const TPoint2d& a = mine->GetPoint(i);
        const TPoint2d& b = theirs->GetPoint(i);
        if (a.y != b.y || a.x != b.x)
            return false;
    }
    return true;
}

void CDependentPropImpl::AssignScaled(const IDependentPropConst& other, double valueFactor, double argumentFactor)
{
    // Everything is read from other before anything changes: other may be this value.
    const bool isFunction = other.IsFunction();
    const double constant = other.GetValue();
    fx::RefPtr<CPieceLinearFunc> theirs;
    other.GetFunction(theirs);

    m_dValue = constant * valueFactor;
    // A factor of 0 would flatten the curve to zeros, so the constant 0 stands for it. Otherwise a
    // constant of 20 with a valueFactor of 2 gives 40, and argumentFactor reaches only the curve.
    if (theirs && valueFactor != 0.0) {
        m_curve = fx::MakeRef<CPieceLinearFunc>(*theirs, valueFactor, argumentFactor);
        m_bIsFunction = isFunction;
    } else {
        m_curve.Reset();
        m_bIsFunction = false;
    }
}

int32_t CDependentPropImpl::GetSign() const
{
    if (m_bIsFunction && m_curve)
        return m_curve->GetSign();
    if (m_dValue < 0.0)
        return -1;
    return m_dValue > 0.0 ? 1 : 0;
}

void CDependentPropImpl::SetValue(double x)
{
    m_dValue = x;
    // The curve stays, so UseFunction(true) can return to it.
    m_bIsFunction = false;
}

void CDependentPropImpl::SetFunction(CPieceLinearFunc* curve)
{
    m_curve.Store(curve);
    m_bIsFunction = curve != nullptr;
}

// Unlike SetFunction, a new curve does not switch a constant value to function mode; only losing
// the curve changes the mode.
void CDependentPropImpl::ReplaceFunction(CPieceLinearFunc* curve)
{
    m_curve.Store(curve);
    if (!curve)
        m_bIsFunction = false;
}

bool CDependentPropImpl::UseFunction(bool wanted)
{
    if (wanted && m_curve) {
        m_bIsFunction = true;
        return true;
    }
    m_bIsFunction = false;
    // Asking for function mode without a curve ends here: constant mode and the answer false.
    return !wanted;
}

void CDependentPropImpl::Assign(const IDependentPropConst& other)
{
    const double constant = other.GetValue();
    const bool isFunction = other.IsFunction();
    fx::RefPtr<CPieceLinearFunc> theirs;
    other.GetFunction(theirs);

    // Everything was read from other first, and theirs keeps the source curve alive, so assigning
    // a value to itself also works.
    m_dValue = constant;
    if (theirs)
        m_curve = theirs->Clone();
    else
        m_curve.Reset();
    m_bIsFunction = isFunction && m_curve;
}

void CDependentPropImpl::MultiplyBy(double factor)
{
    m_dValue *= factor;
    // Done in constant mode too, so a curve that is not in use stays in step with the constant.
    if (m_curve)
        m_curve = fx::MakeRef<CPieceLinearFunc>(*m_curve, factor, 1.0);
}

void CDependentPropImpl::AddOffset(double offset)
{
    m_dValue += offset;
    if (m_curve) {
        // The copy is shifted before it replaces m_curve, so a holder of the old curve never sees
        // changed points.
        auto shifted = fx::MakeRef<CPieceLinearFunc>(*m_curve);
        shifted->AddToValues(offset);
        m_curve = std::move(shifted);
    }
}

void CDependentPropImpl::WriteConstantAndCurve(CArchive& ar) const
{
    ar << m_dValue;
    ar.WriteObject(m_curve.Get());
}

void CDependentPropImpl::ReadConstantAndCurve(CArchive& ar, bool isFunction)
{
    ar >> m_dValue;
    ReadCurve(ar, isFunction);
}

void CDependentPropImpl::ReadCurve(CArchive& ar, bool isFunction)
{
    // Cleared before the read, so a read that fails partway cannot leave function mode without a
    // curve.
    m_bIsFunction = false;
    fx::ReadObjRef(ar, m_curve);
    m_bIsFunction = isFunction && m_curve;
}

void WriteDependentProp(CArchive& ar, const CDependentPropImpl& value)
{
    ar << static_cast<uint8_t>(value.IsFunction() ? 1 : 0);
    value.WriteConstantAndCurve(ar);
}

void ReadDependentProp(CArchive& ar, CDependentPropImpl& value)
{
    uint8_t isFunction = 0;
    ar.ReadValues(isFunction, value.m_dValue);
    // A constant without a curve before or after, the common value, needs nothing more.
    if (!value.m_curve && ar.TakeNullObject()) {
        value.m_bIsFunction = false;
        return;
    }
    value.ReadCurve(ar, isFunction != 0);
}

void ReadDependentPropAsConstant(CArchive& ar, CDependentPropImpl& value)
{
    double constant = 0.0;
    ar >> constant;
    // SetValue alone would keep the old curve.
    value.ReplaceFunction(nullptr);
    value.SetValue(constant);
}

void ReadLegacyCurveProp(CArchive& ar, CDependentPropImpl& value)
{
    TPoint2dArray points;
    ReadPointPairArray(ar, points);
    switch (points.GetCount()) {
    case 0:
        value.SetValue(0.0);
        break;
    case 1:
        value.SetValue(points[0].y);
        break;
    default:
        // The temporary reference lasts to the end of the statement, by which time m_curve holds
        // the curve as well.
        value.SetFunction(fx::MakeRef<CPieceLinearFunc>(points.GetData(), points.GetCount()).Get());
        break;
    }
}

namespace fx {

bool HandOutDependent(RefPtr<IDependentProp>& handle, CDependentPropImpl& value)
{
    handle.Reset();
    handle.Store(&value);
    return true;
}

bool HandOutDependent(RefPtr<IDependentPropConst>& handle, const CDependentPropImpl& value)
{
    handle.Reset();
    // The value counts no references; it goes out through the read-only interface only.
    handle.Store(const_cast<CDependentPropImpl*>(&value));
    return true;
}

} // namespace fx
