/*
 * Supplies small property classes holding a single value and swaps them in for the six kinds a
 * side keeps. The scope's constructor remembers the class registered for each kind before
 * replacing it, and its destructor registers the remembered ones again. A room must therefore be
 * created while a scope is alive to get the test classes.
 */
#include "model/tree/RoomTestSupport.h"

#include "model/tree/EnclosureObj.h"
#include "platform/Archive.h"

namespace fxtest {

void CSideKindProps::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

FX_IMPLEMENT_SERIAL(CTestSide07, CModelProps, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestSide08, CModelProps, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestSide09, CModelProps, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestSide10, CModelProps, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestSide11, CModelProps, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestSide19, CModelProps, VERSIONABLE_SCHEMA | 0)

const char* const CSideKindsScope::kNames[6] = {"CTestSide07", "CTestSide08", "CTestSide09",
                                                "CTestSide10", "CTestSide11", "CTestSide19"};

CSideKindsScope::CSideKindsScope()
{
    // Listed in the order of kKeptKinds, because one index picks both the class and its kind.
    const CRuntimeClass* standIns[6] = {RUNTIME_CLASS(CTestSide07), RUNTIME_CLASS(CTestSide08),
                                        RUNTIME_CLASS(CTestSide09), RUNTIME_CLASS(CTestSide10),
                                        RUNTIME_CLASS(CTestSide11), RUNTIME_CLASS(CTestSide19)};
    for (int i = 0; i < 6; ++i) {
        const int32_t kind = CESideObj::kKeptKinds[i];
        m_saved[i] = GetModelPropsKindClass(kind);
        CRuntimeClass::Register(standIns[i]);
        RegisterModelPropsKind(kind, standIns[i]);
    }
}

CSideKindsScope::~CSideKindsScope()
{
    for (int i = 0; i < 6; ++i)
        RegisterModelPropsKind(CESideObj::kKeptKinds[i], m_saved[i]);
}

} // namespace fxtest
