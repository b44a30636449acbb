// The value handles through which dialogs, reports, solver input, design studies and layouts
// read and write single values of a properties object without knowing its class: a scalar, a
// surface value (one per side) and a dependent value (a constant or a curve). A handle points
// into its properties object and does not keep it alive: its holder does.
#pragma once

#include "model/tree/ObjBase.h"

#include "foundation/Arrays.h"

#include <cstdint>

class CPieceLinearFunc;

// ---- Interfaces ----------------------------------------------------------------------------

class IScalarPropConst : public zRef::IObjRefCounter
{
public:
    virtual double GetValue() const = 0;
};

class IScalarProp : public IScalarPropConst
{
public:
    virtual void SetValue(double x) = 0;
};

// axis 0-2 (x, y, z) and side 0 (face at the minimum) or 1 (at the maximum). A surface value has
// one value per side, so the axis is accepted and ignored.
class ISurfacePropConst : public zRef::IObjRefCounter
{
public:
    virtual double GetValue(int32_t axis, int32_t side) const = 0;
};

class ISurfaceProp : public ISurfacePropConst
{
public:
    virtual void SetValue(int32_t axis, int32_t side, double x) = 0;
    virtual void SetBoth(double x) = 0;
};

// A constant, an optional curve and the switch between them. In function mode a curve exists.
class IDependentPropConst : public zRef::IObjRefCounter
{
public:
    virtual bool IsFunction() const = 0;
    // The constant, in either mode.
    virtual double GetValue() const = 0;
    // Stores the curve (one more reference) in the caller's variable after it let go of what it
    // held; true when there is a curve.
    virtual bool GetFunction(fx::RefPtr<CPieceLinearFunc>& curve) const = 0;
    // Equal constants, modes and curve points (exact comparison).
    virtual bool Compare(const IDependentPropConst& other) const = 0;

    // The curve's extreme in function mode (unless constantOnly), else the constant.
    double GetMaxValue(bool constantOnly = false) const;
    double GetMinValue(bool constantOnly = false) const;
    // The curve's smallest argument in function mode, else the constant.
    double GetMinArgument() const;
};

class IDependentProp : public IDependentPropConst
{
public:
    // Mode and constant × valueFactor from other; a curve of other becomes a scaled copy, except
    // that a value factor of 0 gives constant mode without a curve. other may be this value.
    virtual void AssignScaled(const IDependentPropConst& other, double valueFactor, double argumentFactor) = 0;
    // Constant mode and constant 0.
    virtual bool IsZero() const = 0;
    // The curve's sign in function mode, else the constant's: -1, 0 or +1.
    virtual int32_t GetSign() const = 0;
    // Constant := x in constant mode; the curve is kept for a later switch back.
    virtual void SetValue(double x) = 0;
    // Constant := x; the mode is unchanged.
    virtual void SetConstant(double x) = 0;
    // Stores the curve (counted); a curve switches to function mode, null to constant mode.
    virtual void SetFunction(CPieceLinearFunc* curve) = 0;
    // Stores the curve (counted) and keeps the mode, except that null switches to constant mode.
    virtual void ReplaceFunction(CPieceLinearFunc* curve) = 0;
    // Function mode when wanted and a curve exists (true); otherwise constant mode, answering
    // true exactly when wanted was false.
    virtual bool UseFunction(bool wanted) = 0;
};

// 1 in constant mode, else the curve's point count.
int32_t GetDependentPropPointCount(const IDependentPropConst& value);

// ---- Handles on the members of a properties object ---------------------------------------

class CScalarPropImpl final : public zRef::ObjRefCounterImpl<IScalarProp>
{
public:
    explicit CScalarPropImpl(double* value) : m_pValue(value) {}
    double GetValue() const override { return *m_pValue; }
    void SetValue(double x) override { *m_pValue = x; }

private:
    double* m_pValue;
};

class CSurfacePropImpl final : public zRef::ObjRefCounterImpl<ISurfaceProp>
{
public:
    CSurfacePropImpl(double* side0, double* side1) : m_pSide{side0, side1} {}
    // A side other than 1 reads and writes side 0.
    double GetValue(int32_t axis, int32_t side) const override;
    void SetValue(int32_t axis, int32_t side, double x) override;
    void SetBoth(double x) override;

private:
    double* m_pSide[2];
};

// One handle over the same value of several objects (the components a layout generates):
// reading gives the first member's value (0 without members), writing sets every member in order.
class CScalarPropArrayImpl final : public zRef::ObjRefCounterImpl<IScalarProp>
{
public:
    CScalarPropArrayImpl();
    ~CScalarPropArrayImpl() override;
    // Takes a reference; null is ignored.
    void Add(IScalarProp* member);
    int32_t GetCount() const { return m_members.GetCount(); }

    double GetValue() const override;
    void SetValue(double x) override;

private:
    TGrowArray<fx::RefPtr<IScalarProp>> m_members;
};

// ---- Handing handles out (the typed accessors of the kinds) --------------------------------
// Each lets go of what the caller's variable held, stores the new handle and answers true; the
// None form clears the variable and answers false.
namespace fx {
bool HandOutScalar(RefPtr<IScalarProp>& handle, double& member);
bool HandOutScalar(RefPtr<IScalarPropConst>& handle, const double& member);
bool HandOutSurface(RefPtr<ISurfaceProp>& handle, double& side0, double& side1);
// A surface value that reads value on both sides and ignores writes: the fixed emissivity of the
// room's boundary kinds. The handle owns its value, so it outlives nothing it points into.
bool HandOutFixedSurface(RefPtr<ISurfaceProp>& handle, double value);
template <class Handle>
bool HandOutNone(RefPtr<Handle>& handle)
{
    handle.Reset();
    return false;
}
} // namespace fx
