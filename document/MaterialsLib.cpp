/*
 * Saves and loads a materials container behind the base library's own data, and creates or drops
 * it on request.
 */
#include "document/MaterialsLib.h"

#include "model/materials/MaterialsContainer.h"
#include "platform/Archive.h"

FX_IMPLEMENT_DYNAMIC(CMaterialsLib, CFernixLib)

CMaterialsLib::CMaterialsLib() = default;

// Defined here, where the container class is complete, because unique_ptr has to delete it.
CMaterialsLib::~CMaterialsLib() = default;

void CMaterialsLib::Serialize(CArchive& ar)
{
    CFernixLib::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_contents.get());
        return;
    }
    m_contents.reset(static_cast<CMaterialsContainer*>(ReadContents(ar, RUNTIME_CLASS(CMaterialsContainer))));
}

void CMaterialsLib::DeleteContents()
{
    m_contents.reset();
}

void CMaterialsLib::CreateContents()
{
    m_contents = std::make_unique<CMaterialsContainer>();
}
