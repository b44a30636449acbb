// CDependentPropImpl: a physical value that is a constant or a piecewise-linear curve, embedded in
// the properties object that owns it, and its archive forms. The curve is shared by reference with
// those who ask for it; copying a value clones it, so two owners never share a curve after a copy.
#pragma once

#include "model/kinds/PropHandles.h"

#include <cstdint>

class CArchive;
class CPieceLinearFunc;

class CDependentPropImpl : public zRef::ObjRefCounterDummyImpl<IDependentProp>
{
public:
    // Constant mode, no curve.
    explicit CDependentPropImpl(double constant = 0.0);
    // Assign: the curve is cloned.
    CDependentPropImpl(const CDependentPropImpl& other);
    CDependentPropImpl& operator=(const CDependentPropImpl& other);
    virtual ~CDependentPropImpl();

    // IDependentPropConst
    bool IsFunction() const override { return m_bIsFunction; }
    double GetValue() const override { return m_dValue; }
    bool GetFunction(fx::RefPtr<CPieceLinearFunc>& curve) const override;
    // A plain value never equals a probe-bound one, whichever of the two is asked.
    bool Compare(const IDependentPropConst& other) const override;

    // IDependentProp
    void AssignScaled(const IDependentPropConst& other, double valueFactor, double argumentFactor) override;
    bool IsZero() const override { return !m_bIsFunction && m_dValue == 0.0; }
    int32_t GetSign() const override;
    void SetValue(double x) override;
    void SetConstant(double x) override { m_dValue = x; }
    void SetFunction(CPieceLinearFunc* curve) override;
    void ReplaceFunction(CPieceLinearFunc* curve) override;
    bool UseFunction(bool wanted) override;

    // Constant and mode copied, the curve replaced by a clone of other's (or none).
    virtual void Assign(const IDependentPropConst& other);
    // The constant and every curve value times factor, or plus offset (arguments unchanged): the
    // load-time upgraders convert older files with them. A shared curve is replaced by a changed
    // copy, so its other holders keep their values.
    void MultiplyBy(double factor);
    void AddOffset(double offset);

    CPieceLinearFunc* GetCurve() const { return m_curve.Get(); }

    // The archive forms' common tail: the constant (double), then the curve object. Reading
    // releases the old curve before the new one is read; the mode becomes isFunction when a curve
    // was read and constant mode otherwise, also when the read fails.
    void WriteConstantAndCurve(CArchive& ar) const;
    void ReadConstantAndCurve(CArchive& ar, bool isFunction);

protected:
    // The probe-bound form is never equal to a plain value.
    virtual bool IsProbeBound() const { return false; }
    // Compare of the plain part only.
    bool ComparePlain(const IDependentPropConst& other) const;
    // Both absent, or the same points.
    static bool SameCurves(const CPieceLinearFunc* mine, const CPieceLinearFunc* theirs);

private:
    friend void ReadDependentProp(CArchive& ar, CDependentPropImpl& value);
    // The curve after the constant, and the mode it gives.
    void ReadCurve(CArchive& ar, bool isFunction);

    double m_dValue;
    fx::RefPtr<CPieceLinearFunc> m_curve;
    bool m_bIsFunction = false;
};

// The archive form: the is-function byte (0 or 1), the constant (double), the curve object
// (class tag on first appearance, back reference later, null marker for none). A stored function
// mode without a curve is read as constant mode, so the invariant holds for every file.
void WriteDependentProp(CArchive& ar, const CDependentPropImpl& value);
void ReadDependentProp(CArchive& ar, CDependentPropImpl& value);
// Kind schemas that stored a plain number: one double; constant mode without a curve.
void ReadDependentPropAsConstant(CArchive& ar, CDependentPropImpl& value);
// Kind schemas that stored a table without a switch: a signed 32-bit count, then the pairs
// (argument, value). 0 points give the constant 0, one point the constant of its value (both in
// constant mode); two or more a curve in function mode with the constant kept. A negative count
// is the generic archive error.
void ReadLegacyCurveProp(CArchive& ar, CDependentPropImpl& value);

namespace fx {
// Hands out an embedded dependent value (it counts no references; its owner keeps it alive).
bool HandOutDependent(RefPtr<IDependentProp>& handle, CDependentPropImpl& value);
bool HandOutDependent(RefPtr<IDependentPropConst>& handle, const CDependentPropImpl& value);
} // namespace fx
