// A named design parameter: its physical quantity, its list of values (SI) and its kind
// (independent, linked to one independent parameter, or a formula over independent ones), with
// the links between the parameters that take values from each other.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>

class CCmdParameter;
using TCmdParameterArray = TGrowArray<CCmdParameter*>;

class CCmdParameter : public CObjBase
{
    FX_DECLARE_SERIAL(CCmdParameter)

public:
    static constexpr uint32_t kSchema = 0;

    enum Kind : int32_t { kIndependent = 0, kLinked = 1, kFunction = 2 };

    CCmdParameter() = default;
    // A new parameter (new object id, the returned pointer its one owner) with every field copied,
    // the links included.
    virtual fx::RefPtr<CCmdParameter> Clone() const;

    void Serialize(CArchive& ar) override;

    const QString& GetParamName() const { return m_name; }
    void SetParamName(const QString& name) { m_name = name; }
    // A quantity index of the units table; -1 is dimensionless.
    int32_t GetQuantity() const { return m_quantity; }
    void SetQuantity(int32_t quantity) { m_quantity = quantity; }
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    // Kept, but used only by function parameters.
    const QString& GetFormula() const { return m_formula; }
    void SetFormula(const QString& formula) { m_formula = formula; }

    // ---- Values (SI) --------------------------------------------------------------------------
    int32_t GetValueCount() const { return m_values.GetCount(); }
    const TDoubleArray& GetValues() const { return m_values; }
    // False for an index outside the list.
    bool GetValue(int32_t index, double& value) const;
    bool SetValue(int32_t index, double value);
    bool AddValue(double value);
    // False for an empty list or an index at or past the count; a negative index changes nothing.
    bool RemoveValueAt(int32_t index);
    bool ClearValues();
    // False for an empty list and for a function parameter.
    bool GetMinValue(double& value) const;
    bool GetMaxValue(double& value) const;

    // ---- Links (no references are held) -------------------------------------------------------
    // The parameters this one takes its values from, and those that take values from it.
    void AddDependsOn(CCmdParameter* parameter) { m_dependsOn.Add(parameter); }
    void AddUsedBy(CCmdParameter* parameter) { m_usedBy.Add(parameter); }
    bool DependsOn(const CCmdParameter* parameter) const;
    int32_t GetDependsOnCount() const { return m_dependsOn.GetCount(); }
    CCmdParameter* GetDependsOnAt(int32_t index) const { return m_dependsOn[index]; }
    int32_t GetUsedByCount() const { return m_usedBy.GetCount(); }
    CCmdParameter* GetUsedByAt(int32_t index) const { return m_usedBy[index]; }
    // Takes this parameter out of its partners' link arrays, then empties its own.
    void ClearLinks();
    // The formulas of the function parameters that use this one name it newName from now on,
    // where the old name stands between delimiters (a blank is none). The name itself is the
    // caller's to set, after this call.
    void RenameInFormulas(const QString& newName);

private:
    friend class CCmdParametersLib;

    QString m_name;
    int32_t m_quantity = -1;
    TDoubleArray m_values;
    TCmdParameterArray m_dependsOn;
    TCmdParameterArray m_usedBy;
    QString m_formula;
    int32_t m_kind = kIndependent;
};

// Reads a stored parameter array (a signed 32-bit count, then object references) and appends the
// parameters to the array, leaving null entries out. Takes no references.
void ReadCmdParameterArray(CArchive& ar, TCmdParameterArray& parameters);
void WriteCmdParameterArray(CArchive& ar, const TCmdParameterArray& parameters);

// Reads one object reference that must be a CCmdParameter (or null).
CArchive& operator>>(CArchive& ar, CCmdParameter*& parameter);
