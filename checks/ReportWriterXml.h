// The project report as a plain XML tree: sections and groups with their titles, properties with
// name, unit and values; a table is a group of untitled row groups. Markers are left out.
#pragma once

#include "checks/ReportWriterToFile.h"

class CReportWriterXml : public CReportWriterToFile
{
public:
    CReportWriterXml() : CReportWriterToFile(ECharset::kUtf8) {}

    // Markers and pictures belong to the HTML page only.
    void WriteRaw(const QString&) override {}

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

    // Inside a table: a row group at the first column, then the cell's property with its name
    // and unit.
    void BeginValue(bool inTable);

private:
    void AppendEscaped(QStringView text);
    void AppendUnit(const CUnitsUnit* unit);
};
