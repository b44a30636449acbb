// CReportFileSettings: where the project report goes (a file name relative to the project), its
// format, its sections and the items it covers.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/ExternalFileSettings.h"
#include "model/services/ReportItemSelection.h"

#include <cstdint>

class CReportFileSettings : public CExternalFileSettings, public IReportItemSelection
{
    FX_DECLARE_SERIAL(CReportFileSettings)

public:
    static constexpr uint32_t kSchema = 1;
    static constexpr int32_t kFormatHtml = 0;
    static constexpr int32_t kFormatXml = 1;
    static constexpr int32_t kDefaultSections = 55;

    CReportFileSettings() = default;
    explicit CReportFileSettings(CObject* document) : CExternalFileSettings(document) {}

    // No file name, HTML, the default sections, a report beside written input files, no items.
    virtual void SetDefaults();
    // "htm" for HTML, "xml" for XML, none for any other format.
    QString GetDefaultExtension() const override;

    // Schema 1: the file name, format, sections, the input-files switch and the selected items.
    // A loaded report always starts as HTML; schema 0 has no items.
    void Serialize(CArchive& ar) override;

    // True while every item counts as selected, or when the name is a selected item exactly.
    bool IsItemSelected(const QString& itemText) const override;

    int32_t m_nFormat = kFormatHtml;
    int32_t m_nSections = kDefaultSections; // bit mask of the report's sections
    int32_t m_bReportWithInputFiles = 1;    // written beside solver input files saved by the user
    TStringArray m_selectedItems;
    bool m_bAllItems = false;               // not stored; set while a solver run writes its report
};

// The extension of a report format, without its point: "htm", "xml", or none.
QString GetReportFormatExtension(int32_t format);
