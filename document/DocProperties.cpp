/*
 * Stores and loads a project's descriptive texts by position alone, so both branches of Serialize
 * must list the same strings in the same order.
 */
#include "document/DocProperties.h"

#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CDocProperties, CObject, CDocProperties::kSchema)

void CDocProperties::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strTitle << m_strSubject << m_strAuthor << m_strCompany << m_strComments;
        return;
    }
    m_pDocument = ar.m_pDocument;
    ar >> m_strTitle >> m_strSubject >> m_strAuthor >> m_strCompany >> m_strComments;
}
