#include "document/DocEditScope.h"

#include "document/FernixDoc.h"

CDocEditScope::CDocEditScope(CFernixDoc& doc, int32_t bothTrees) : m_doc(doc)
{
    m_doc.BeginChange(bothTrees);
}

CDocEditScope::~CDocEditScope()
{
    if (m_open)
        m_doc.EndChange(false);
}

void CDocEditScope::Commit()
{
    if (!m_open)
        return;
    m_doc.SetModifiedFlag(true);
    {
        CDocUpdateBatch batch(&m_doc);
        m_doc.NotifyUpdate(nullptr, m_hints);
        batch.Send();
    }
    m_open = false;
    m_doc.EndChange(true);
}
