// The document's parametric batch study: rows that bind an object's parameter to a list of values,
// the cases expanded from them (selected or not, each named after its case file), and the column
// widths of the study's table.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/UpdateListener.h"
#include "platform/RuntimeClass.h"
#include "studies/OptCaseInstance.h"
#include "studies/OptCenterCase.h"

#include <cstdint>

class CAppFacade;

class CParametrizationCenter : public CObject, public IUpdateListener
{
    FX_DECLARE_SERIAL(CParametrizationCenter)

public:
    static constexpr uint32_t kSchema = 0;

    // Case states of this study.
    enum : int32_t { kCaseNotSelected = 0, kCaseSelected = 1 };

    // Listens to the application, so rows and cases follow the model.
    CParametrizationCenter();
    ~CParametrizationCenter() override;
    CParametrizationCenter(const CParametrizationCenter&) = delete;
    CParametrizationCenter& operator=(const CParametrizationCenter&) = delete;

    // Loading empties the study first (ClearAll).
    void Serialize(CArchive& ar) override;

    // ---- Rows ---------------------------------------------------------------------------------
    // A new row (no object, no parameter type, a new empty parameter of its own) at position; -1
    // or past the end appends.
    COptCaseInstance* InsertDefinition(int32_t position);
    void RemoveDefinition(int32_t index);
    void RemoveAllDefinitions();
    COptCaseInstance* GetDefinition(int32_t index) const { return m_rows[size_t(index)].get(); }
    int32_t GetDefinitionCount() const { return int32_t(m_rows.size()); }

    // ---- Cases --------------------------------------------------------------------------------
    COptCenterCase* GetCase(int32_t index) const { return m_cases[size_t(index)].get(); }
    int32_t GetCaseCount() const { return int32_t(m_cases.size()); }
    void AddCase(COptCenterCase* optCase); // owned from now on
    void ClearCases();
    int32_t CountSelectedCases() const;
    // Deletes the cases and the rows.
    void ClearAll();

    // The widths (twips) of the study table's columns, first column first.
    const TIntArray& GetColumnWidths() const { return m_columnWidths; }
    void SetColumnWidths(const TIntArray& widths) { m_columnWidths = widths; }

    // A destroyed node, or one that no longer offers a row's parameter type, takes its rows and
    // the cases with it.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    fx::TOwnedList<COptCaseInstance> m_rows;
    fx::TOwnedList<COptCenterCase> m_cases;
    TIntArray m_columnWidths;
    CAppFacade* m_app; // the application whose listeners this study joined
};

CArchive& operator>>(CArchive& ar, CParametrizationCenter*& study);
