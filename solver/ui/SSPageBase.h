// The base of the Solver Settings sheet's pages: the document whose settings they edit. The
// settings are looked up when used, since an undo put back after a failed write replaces them.
#pragma once

#include "dialogs/PropertyPage.h"

class CFernixDoc;
class CSolverSettings;

class CSSPageBase : public CPropertyPage
{
public:
    CSSPageBase(uint32_t templateId, const QString& title, CFernixDoc& doc);

    CFernixDoc& GetDocument() const { return m_doc; }
    CSolverSettings& Settings() const;

private:
    CFernixDoc& m_doc;
};
