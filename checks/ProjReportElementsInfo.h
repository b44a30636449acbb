// The catalogue of the project report's elements: sections 0-11, groups 12-67, properties 68-330,
// tables 331-357 and enumerations 358-390, each titled from the string table. No state: callers
// make one beside their report writer.
#pragma once

#include "document/ReportWriter.h"

class CProjReportElementsInfo final : public IReportElementInfoProvider
{
public:
    // The application's title in "%s Project Report".
    void GetReportTitle(QString& title) const override;
    bool GetSectionTitle(int32_t id, QString& title) const override;
    bool GetGroupTitle(int32_t id, QString& title) const override;
    bool GetPropertyInfo(int32_t id, QString& name, int32_t& valueType, int32_t& quantity,
                         int32_t& enumKind) const override;
    bool GetEnumText(int32_t enumKind, int32_t value, QString& text) const override;
    bool GetTableInfo(int32_t id, QString& title, int32_t& columnCount) const override;
    bool GetColumnInfo(int32_t tableId, int32_t column, QString& name, int32_t& valueType, int32_t& quantity,
                       int32_t& enumKind) const override;
};
