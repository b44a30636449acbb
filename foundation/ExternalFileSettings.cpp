#include "foundation/ExternalFileSettings.h"

#include "foundation/DocumentPathName.h"
#include "foundation/PathParts.h"
#include "platform/Archive.h"

// Never tagged on its own: derived classes write this part first, untagged.
FX_IMPLEMENT_SERIAL(CExternalFileSettings, CObject, 0)

void CExternalFileSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
}

QString CExternalFileSettings::GetFullPath() const
{
    const QString projectPath = GetDocumentPathName(m_pDocument);
    if (projectPath.isEmpty())
        return {}; // without a project a name relative to it names nothing
    if (m_strName.isEmpty())
        return ReplaceExtension(projectPath, GetDefaultExtension());
    return MakeAbsolutePath(m_strName, projectPath);
}
