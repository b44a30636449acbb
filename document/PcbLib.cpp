/*
 * Stores and reads the library header followed by one container object that the library owns; the
 * container is made through a runtime class looked up by name, so its own type is not needed here.
 */
#include "document/PcbLib.h"

#include "platform/Archive.h"

FX_IMPLEMENT_DYNAMIC(CPcbLib, CFernixLib)

namespace {

const CRuntimeClass* ContainerClass()
{
    return CRuntimeClass::FromName(CPcbLib::kContainerClassName);
}

} // namespace

CPcbLib::CPcbLib() = default;

CPcbLib::~CPcbLib() = default;

void CPcbLib::Serialize(CArchive& ar)
{
    CFernixLib::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_contents.get());
        return;
    }
    // The new object is read completely before reset destroys the old one.
    m_contents.reset(ReadContents(ar, ContainerClass()));
}

void CPcbLib::DeleteContents()
{
    m_contents.reset();
}

void CPcbLib::CreateContents()
{
    const CRuntimeClass* cls = ContainerClass();
    m_contents.reset(cls ? cls->CreateObject() : nullptr);
}
