// CReportWriter turns report calls (sections, groups, tables, properties and their values) into
// text through the output operations of a derived writer. Every element is named by an id of the
// report's catalogue (IReportElementInfoProvider), which gives titles, value types, unit
// quantities and enumerations; values arrive in SI and reach the output in display units.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CUnitsTable;
class CUnitsUnit;
struct TPoint3d;

// The catalogue of report elements by id. Text and int arguments after the id are outputs; every
// operation but the first answers whether it knows the id and leaves its outputs alone when it
// does not (quantity and enumeration kind are preset to -1 all the same).
class IReportElementInfoProvider
{
public:
    virtual void GetReportTitle(QString& title) const = 0;
    virtual bool GetSectionTitle(int32_t id, QString& title) const = 0;
    virtual bool GetGroupTitle(int32_t id, QString& title) const = 0;
    virtual bool GetPropertyInfo(int32_t id, QString& name, int32_t& valueType, int32_t& quantity,
                                 int32_t& enumKind) const = 0;
    virtual bool GetEnumText(int32_t enumKind, int32_t value, QString& text) const = 0;
    virtual bool GetTableInfo(int32_t id, QString& title, int32_t& columnCount) const = 0;
    // column counts from 1.
    virtual bool GetColumnInfo(int32_t tableId, int32_t column, QString& name, int32_t& valueType,
                               int32_t& quantity, int32_t& enumKind) const = 0;

protected:
    ~IReportElementInfoProvider() = default;
};

// Value types of the catalogue's properties and columns.
enum EReportValueType : int32_t {
    kReportValueNone = 0,
    kReportValueText = 1,
    kReportValueBool = 2,
    kReportValueEnum = 3,
    kReportValueInt = 4,
    kReportValueDouble = 5,
    kReportValueVector = 6,
};

class CReportWriter
{
public:
    CReportWriter() = default;
    virtual ~CReportWriter() = default;
    CReportWriter(const CReportWriter&) = delete;
    CReportWriter& operator=(const CReportWriter&) = delete;

    // ---- Calls, in this order: BeginReport, nested elements closed in reverse, EndReport ------
    // Neither the provider nor the table is owned; both must outlive the report. The brief and
    // difference-column flags are left as they are.
    void BeginReport(const IReportElementInfoProvider& provider, const CUnitsTable& units);
    void EndReport();
    void BeginSection(int32_t id, bool expanded);
    void EndSection();
    void BeginGroup(int32_t id);
    void EndGroup();
    // A table the catalogue does not know opens none: its cells behave as property values.
    void BeginTable(int32_t id);
    void NextRow();
    void EndTable();
    // The property that the next value belongs to (outside a table).
    void BeginProperty(int32_t id);

    // Values: the open property's, or the next cell of the open table. Doubles and vectors are
    // given in SI.
    void WriteString(const QString& value);
    void WriteBool(bool value);
    void WriteEnum(int32_t value);
    void WriteInt(int32_t value);
    void WriteDouble(double value);
    void WriteVector(double x, double y, double z, bool lowerCase = true);
    void WriteVector(const TPoint3d& value, bool lowerCase = true);

    // A text written as it is (markers that another program looks for); any time.
    virtual void WriteRaw(const QString& text) = 0;

    // ---- State ------------------------------------------------------------------------------
    // Report records of objects write a short selection while brief.
    bool IsBrief() const { return m_brief; }
    void SetBrief(bool brief) { m_brief = brief; }
    // While set, values of a table's column 1 convert as differences (without the unit's offset).
    bool IsDifferenceColumn() const { return m_differenceColumn; }
    void SetDifferenceColumn(bool on) { m_differenceColumn = on; }
    // An element (report part, section, group, table or property) is open.
    bool HasOpenElement() const { return !m_stack.empty(); }
    // The open table's column count; 0 outside a table.
    int32_t GetColumnCount() const { return m_columnCount; }
    const IReportElementInfoProvider* GetProvider() const { return m_provider; }
    const CUnitsTable* GetUnitsTable() const { return m_units; }

protected:
    // ---- Output operations; they read the state below ----------------------------------------
    virtual void OnBeginReport() = 0;
    virtual void OnEndReport() = 0;
    virtual void OnBeginSection(bool expanded) = 0;
    virtual void OnEndSection() = 0;
    virtual void OnBeginGroup() = 0;
    virtual void OnEndGroup() = 0;
    virtual void OnBeginTable() = 0;
    virtual void OnEndRow() = 0;
    virtual void OnEndTable() = 0;
    virtual void OnBeginProperty() = 0;
    virtual void OnString(bool inTable, const QString& value) = 0;
    virtual void OnBool(bool inTable, bool value) = 0;
    // The text of an enumerated value.
    virtual void OnText(bool inTable, const QString& value) = 0;
    virtual void OnInt(bool inTable, int32_t value) = 0;
    // Values already in display units.
    virtual void OnDouble(bool inTable, double value) = 0;
    virtual void OnVector(bool inTable, double x, double y, double z, bool lowerCase) = 0;

    // The title of the element being opened, the open property's name or the cell's column name.
    const QString& GetTitle() const { return m_title; }
    // The display unit of the open property or cell; null for none.
    const CUnitsUnit* GetUnit() const { return m_unit; }
    int32_t GetValueType() const { return m_valueType; }
    int32_t GetRow() const { return m_row; }
    int32_t GetColumn() const { return m_column; }
    // The innermost open element's id; -1 when none is open.
    int32_t GetTopElement() const { return m_stack.empty() ? -1 : m_stack.back(); }
    // The current display unit of a quantity; null for -1 or a quantity the table lacks.
    const CUnitsUnit* UnitOfQuantity(int32_t quantity) const;

private:
    void Reset();
    void Pop();
    void SetUnitAndEnum(int32_t quantity, int32_t enumKind);
    // The cell at (row, column): the column's name, type, unit and enumeration.
    void PrepareCell();
    // Before a value: the cell's details inside a table. After it: the property closes outside a
    // table, the next column inside one.
    bool BeginValue();
    void EndValue(bool inTable);
    double FromSI(double value, bool difference) const;

    bool m_brief = false;
    const CUnitsTable* m_units = nullptr;
    const IReportElementInfoProvider* m_provider = nullptr;
    std::vector<int32_t> m_stack; // open element ids, innermost last
    QString m_title;
    int32_t m_valueType = kReportValueNone;
    const CUnitsUnit* m_unit = nullptr;
    int32_t m_enumKind = -1;
    int32_t m_columnCount = 0;
    int32_t m_row = 0;
    int32_t m_column = 0;
    bool m_differenceColumn = false;
};

class IDependentPropConst;

// A dependent value into the report: with its curve (unless constantOnly) as table tableId of
// (argument, value) rows, plus a third column of value x scale when scale is not 0; otherwise
// property propertyId with the constant.
void ReportDependentProp(const IDependentPropConst& value, CReportWriter& writer, int32_t propertyId,
                         int32_t tableId, bool constantOnly, double scale);

// Sets the writer's difference-column flag for a scope.
class CReportDifferenceColumnScope
{
public:
    explicit CReportDifferenceColumnScope(CReportWriter& writer) : m_writer(writer) { m_writer.SetDifferenceColumn(true); }
    ~CReportDifferenceColumnScope() { m_writer.SetDifferenceColumn(false); }
    CReportDifferenceColumnScope(const CReportDifferenceColumnScope&) = delete;
    CReportDifferenceColumnScope& operator=(const CReportDifferenceColumnScope&) = delete;

private:
    CReportWriter& m_writer;
};
