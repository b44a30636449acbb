// What the tests of the kinds' properties share: byte builders for the stored forms that every
// kind record uses (dependent values, probe-bound values, curves), storing and loading a
// properties object as a component does, the round trip, and the damaged-record checks.
#pragma once

#include "common/DamagedInputs.h"

#include "common/ArchiveBytes.h"
#include "foundation/BoxGeometry.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeFrame.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cstdint>
#include <initializer_list>

namespace fxtest {

// A dependent value in constant mode without a curve: the is-function byte, the constant, null.
Bytes& AppendDependent(Bytes& b, double constant);
// A dependent value with a curve stored whole (its class tag is new when curveIsNew, else the
// known-class reference 0x8000 | curveClassIndex).
Bytes& AppendDependentCurve(Bytes& b, bool isFunction, double constant,
                            std::initializer_list<TPoint2d> points, bool curveIsNew = true,
                            unsigned curveClassIndex = 0);
// The probe-bound form of version 2 without a curve or probes.
Bytes& AppendDependentObj(Bytes& b, double constant, double extra, int32_t mode = 0);
// The heat-source part (class partClass, "CProps_HS2" or "CProps_HS3") that ends an owner's
// current record: its default values but for the two powers, in constant mode. The owner's
// record took classes 1 and 3 (CModelProps) and object 2, so the part's class, its object and
// CProps_HSx take 4, 5 and 6, and the part's base tag refers back to class 3.
Bytes& AppendHeatSourcePart(Bytes& b, const char* partClass, double power, double temperaturePower);

// A properties object as a component writes it: its class tag, then its fields.
QByteArray StoreProps(const CModelProps& props);
// Reads one properties object; the test fails when bytes are left over.
fx::RefPtr<CModelProps> LoadProps(const QByteArray& bytes);
// The same, of class T; the test fails on any other class.
template <class T>
fx::RefPtr<T> LoadPropsAs(const QByteArray& bytes)
{
    const fx::RefPtr<CModelProps> props = LoadProps(bytes);
    T* typed = dynamic_cast<T*>(props.Get());
    if (props && !typed)
        ADD_FAILURE() << "loaded a " << props->GetRuntimeClass()->m_lpszClassName;
    return fx::RefPtr<T>(typed);
}
// Reads one properties object and lets it go: the reader of the damaged-input tables.
void ReadPropsRecord(CArchive& ar);
// The archive exception's cause of loading the bytes as properties, or -1 when none is thrown.
int LoadPropsCause(const QByteArray& bytes);

// Stores, loads back: the same class, equal both ways, and the same bytes stored again.
void ExpectRoundTrip(const CModelProps& props);
// Every shorter prefix of a good record fails with end of file.
void ExpectTruncationsFail(const QByteArray& bytes);

// A copy of the bytes with the WORD at offset replaced.
QByteArray WithWord(QByteArray bytes, int offset, uint16_t word);

// A placement that swaps x and y and turns the new y round.
NodeFrame SwapXYFrame();

} // namespace fxtest
