/*
 * Binds a page to its document and hands out the document's settings as a reference, fetched anew
 * per call.
 */
#include "solver/ui/SSPageBase.h"

#include "document/FernixDoc.h"

CSSPageBase::CSSPageBase(uint32_t templateId, const QString& title, CFernixDoc& doc)
    : CPropertyPage(templateId, title), m_doc(doc)
{
}

CSolverSettings& CSSPageBase::Settings() const
{
    return *m_doc.GetSolverSettings();
}
