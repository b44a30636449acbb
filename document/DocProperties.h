// CDocProperties: the title, subject, author, company and comments that describe a project.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>

class CDocProperties : public CObject
{
    FX_DECLARE_SERIAL(CDocProperties)

public:
    // Not versionable: a file of any other schema is refused at its class tag.
    static constexpr uint32_t kSchema = 0;

    CDocProperties() = default;
    explicit CDocProperties(CObject* document) : m_pDocument(document) {}

    // The five texts in order; loading takes the document from the archive.
    void Serialize(CArchive& ar) override;

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

    QString m_strTitle;
    QString m_strSubject;
    QString m_strAuthor;
    QString m_strCompany;
    QString m_strComments;

private:
    CObject* m_pDocument = nullptr; // not owned
};
