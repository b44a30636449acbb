// The settings of a file that belongs to a project (a report, say): its name stored relative to
// the project file, and the document that owns it.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

class CExternalFileSettings : public CObject
{
    FX_DECLARE_SERIAL(CExternalFileSettings)
public:
    CExternalFileSettings() = default;
    explicit CExternalFileSettings(CObject* document) : m_pDocument(document) {}

    // The stored name as one archive string, and nothing else.
    void Serialize(CArchive& ar) override;

    virtual void ClearName() { m_strName.clear(); }
    // The extension, without its point, that a file named after the project gets; none here.
    virtual QString GetDefaultExtension() const { return {}; }

    // Without a stored name, the project path with the default extension; otherwise the stored
    // name resolved against the project path. Empty when the name cannot be resolved or the
    // document tells no path.
    QString GetFullPath() const;

    // Empty, a file name, or a path relative to the project file.
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

protected:
    QString m_strName;
    CObject* m_pDocument = nullptr; // not owned
};
