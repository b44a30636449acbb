// Stand-ins for the six kinds a room side switches between, so the room's own behaviour is tested
// apart from the kinds: each keeps one value and stores only it.
#pragma once

#include "model/kinds/ModelProps.h"

#include <cstdint>

namespace fxtest {

class CSideKindProps : public CModelProps
{
public:
    void Serialize(CArchive& ar) override;
    double value = 0.0;
};

#define FX_TEST_SIDE_KIND(Name, kind)                                                   \
    class Name : public CSideKindProps                                                  \
    {                                                                                   \
        FX_DECLARE_SERIAL(Name)                                                         \
    public:                                                                             \
        int32_t GetKindIndex() const override { return kind; }                          \
        fx::RefPtr<CModelProps> Clone() const override { return fx::MakeRef<Name>(*this); }                 \
    };

FX_TEST_SIDE_KIND(CTestSide07, 7)
FX_TEST_SIDE_KIND(CTestSide08, 8)
FX_TEST_SIDE_KIND(CTestSide09, 9)
FX_TEST_SIDE_KIND(CTestSide10, 10)
FX_TEST_SIDE_KIND(CTestSide11, 11)
FX_TEST_SIDE_KIND(CTestSide19, 19)
#undef FX_TEST_SIDE_KIND

// Puts the stand-ins in place of the kinds' classes for one scope and gives the real ones back.
class CSideKindsScope
{
public:
    CSideKindsScope();
    ~CSideKindsScope();
    CSideKindsScope(const CSideKindsScope&) = delete;
    CSideKindsScope& operator=(const CSideKindsScope&) = delete;

    // The class names of the stand-ins, in the order of the kept sets.
    static const char* const kNames[6];

private:
    const CRuntimeClass* m_saved[6] = {};
};

} // namespace fxtest
