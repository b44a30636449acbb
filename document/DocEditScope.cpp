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
        CDocUpdateBatch batch(m_doc);
        m_doc.NotifyUpdate(nullptr, m_hints);
        batch.Send();
    }
    m_open = false;
    m_doc.EndChange(true);
}

CDocUpdateBatch::CDocUpdateBatch(CFernixDoc& doc) : m_doc(doc)
{
    m_doc.BeginUpdateBatch();
}

CDocUpdateBatch::~CDocUpdateBatch()
{
    if (m_open)
        m_doc.EndUpdateBatch(false);
}

void CDocUpdateBatch::Send()
{
    if (!m_open)
        return;
    m_open = false;
    m_doc.EndUpdateBatch(true);
}
