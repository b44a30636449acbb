// The report as label/value text pairs, for the object information panel and its tool tips: one
// pair per property (its name and unit, its value) and one per table ("Table defined"). Brief:
// records write their short selection.
#pragma once

#include "document/ReportWriter.h"

#include <vector>

struct TStringPair
{
    QString label;
    QString value;
};

class CReportWriterToStrArray : public CReportWriter
{
public:
    CReportWriterToStrArray() { SetBrief(true); }

    // Forgets the pairs and begins the report.
    bool Begin(const IReportElementInfoProvider& provider, const CUnitsTable& units);
    void End();

    int GetCount() const { return static_cast<int>(m_pairs.size()); }
    QString GetLabel(int i) const { return m_pairs[static_cast<size_t>(i)].label; }
    QString GetValue(int i) const { return m_pairs[static_cast<size_t>(i)].value; }

    void WriteRaw(const QString&) override {}

protected:
    void OnBeginReport() override {}
    void OnEndReport() override {}
    void OnBeginSection(bool) override {}
    void OnEndSection() override {}
    void OnBeginGroup() override {}
    void OnEndGroup() override {}
    void OnBeginTable() override;
    void OnEndRow() override {}
    void OnEndTable() override {}
    void OnBeginProperty() override;
    void OnString(bool inTable, const QString& value) override { SetValue(inTable, value); }
    void OnBool(bool inTable, bool value) override;
    void OnText(bool inTable, const QString& value) override { SetValue(inTable, value); }
    void OnInt(bool inTable, int32_t value) override;
    void OnDouble(bool inTable, double value) override;
    void OnVector(bool inTable, double x, double y, double z, bool lowerCase) override;

private:
    // The last pair's value, outside a table.
    void SetValue(bool inTable, const QString& value);

    std::vector<TStringPair> m_pairs;
};
