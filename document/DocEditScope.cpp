#include "document/DocEditScope.h"

#include "document/FernixDoc.h"
#include "document/ObjLib.h"

CDocEditScope::CDocEditScope(CFernixDoc& doc, int32_t bothTrees)
    : m_doc(doc), m_library(!bothTrees && doc.GetCurrentTreeKind() == kTreeLibrary ? GetOpenObjLib() : nullptr)
{
    if (m_library)
        m_library->BeginChange();
    else
        m_doc.BeginChange(bothTrees);
}

CDocEditScope::~CDocEditScope()
{
    if (m_open)
        End(false);
}

void CDocEditScope::Commit()
{
    if (!m_open)
        return;
    if (m_library)
        m_library->SetModified(true);
    else
        m_doc.SetModifiedFlag(true);
    {
        CDocUpdateBatch batch(&m_doc);
        m_doc.NotifyUpdate(nullptr, m_hints);
        batch.Send();
    }
    End(true);
}

void CDocEditScope::End(bool commit)
{
    m_open = false;
    if (m_library)
        m_library->EndChange(commit);
    else
        m_doc.EndChange(commit);
}
