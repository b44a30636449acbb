/*
 * Keeps the report's file name, format, section mask and selected items with the project, and
 * answers which items a report covers. Serialize both stores and loads, so its two halves must
 * keep one field order; the selected items come last and exist only from schema 1.
 */
#include "document/ReportFileSettings.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CReportFileSettings, CExternalFileSettings, VERSIONABLE_SCHEMA | CReportFileSettings::kSchema)

QString GetReportFormatExtension(int32_t format)
{
    switch (format) {
    case CReportFileSettings::kFormatHtml:
        return QStringLiteral("htm");
    case CReportFileSettings::kFormatXml:
        return QStringLiteral("xml");
    default:
        return {};
    }
}

void CReportFileSettings::SetDefaults()
{
    CExternalFileSettings::ClearName();
    m_nFormat = kFormatHtml;
    m_nSections = kDefaultSections;
    m_bReportWithInputFiles = 1;
    m_selectedItems.RemoveAll();
}

QString CReportFileSettings::GetDefaultExtension() const
{
    return GetReportFormatExtension(m_nFormat);
}

void CReportFileSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CExternalFileSettings::Serialize(ar);
        ar << m_nFormat << m_nSections << m_bReportWithInputFiles;
        WriteStringArray(ar, m_selectedItems);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    CExternalFileSettings::Serialize(ar);
    // The stored format is read even though it is replaced below, because the section mask and the
    // switch follow it in the file.
    ar >> m_nFormat >> m_nSections >> m_bReportWithInputFiles;
    // The format is chosen anew for each report; a file never makes it XML.
    m_nFormat = kFormatHtml;
    // Emptied before the schema test, so that loading schema 0 leaves no items from earlier
    // contents.
    m_selectedItems.RemoveAll();
    if (schema >= 1)
        ReadStringArray(ar, m_selectedItems);
}

bool CReportFileSettings::IsItemSelected(const QString& itemText) const
{
    return m_bAllItems || m_selectedItems.Find(itemText) >= 0;
}
