// The project report as an HTML page: collapsible sections, groups, tables with a numbered first
// column and properties with their units, under the head and script that the sections use.
#pragma once

#include "checks/ReportWriterToFile.h"

class CReportWriterHtml : public CReportWriterToFile
{
public:
    CReportWriterHtml() : CReportWriterToFile(ECharset::kLatin1WithReferences) {}

    void WriteRaw(const QString& text) override;

protected:
    void OnBeginReport() override;
    void OnEndReport() override;
    void OnBeginSection(bool expanded) override;
    void OnEndSection() override;
    void OnBeginGroup() override;
    void OnEndGroup() override;
    void OnBeginTable() override;
    void OnEndRow() override;
    void OnEndTable() override;
    void OnBeginProperty() override;
    void OnVector(bool inTable, double x, double y, double z, bool lowerCase) override;
    void AppendValue(bool inTable, QStringView text, bool isString) override;

    // The column's name, then its unit in a unit span when it has a quantity.
    QString GetColumnTitle(int32_t column) const;

private:
    void AppendEscaped(QStringView text);
    void AppendHeaderRow();
    void AppendCellPrefix(bool inTable);
};
