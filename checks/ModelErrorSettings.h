// The document's model-check state: the findings of the last check (kept in memory only), one row
// per check category (switchable, on, asks before a solve) and the limits of two property checks.
#pragma once

#include "platform/RuntimeClass.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CModelError;

struct TModelErrorRow
{
    int32_t category = 0;
    int32_t switchable = 0;
    int32_t on = 0;
    int32_t asksBeforeSolve = 0;
    friend bool operator==(const TModelErrorRow&, const TModelErrorRow&) = default;
};

class CModelErrorSettings : public CObject
{
    FX_DECLARE_SERIAL(CModelErrorSettings)

public:
    static constexpr uint32_t kSchema = 1;

    // Default limits and rows, no findings; loading takes the document from the archive.
    CModelErrorSettings();
    explicit CModelErrorSettings(CObject* document);
    ~CModelErrorSettings() override;
    CModelErrorSettings(const CModelErrorSettings&) = delete;
    CModelErrorSettings& operator=(const CModelErrorSettings&) = delete;

    // Limits, rows; findings are never stored.
    void Serialize(CArchive& ar) override;

    CObject* GetDocument() const { return m_pDocument; }

    // ---- Rows ---------------------------------------------------------------------------------
    static std::vector<TModelErrorRow> DefaultRows();
    const std::vector<TModelErrorRow>& GetRows() const { return m_rows; }
    void SetRows(std::vector<TModelErrorRow> rows) { m_rows = std::move(rows); }
    // The values of the first row of the category; 0 when none.
    int32_t IsSwitchable(int32_t category) const;
    int32_t IsOn(int32_t category) const;
    // Sets the first switchable row of the category; a row that can't be switched stays.
    void SetOn(int32_t category, int32_t on);

    // ---- Findings -----------------------------------------------------------------------------
    // Takes ownership. A component conflict of a pair already stored (in either order) is deleted
    // and false returned.
    bool AddError(CModelError* error);
    void ClearErrors();
    // Deletes the findings whose category shares a bit with mask, keeping the others' order.
    void DeleteErrors(uint32_t mask);
    // The findings whose category shares a bit with mask, in store order (not owned).
    void GetErrors(uint32_t mask, std::vector<CModelError*>& out) const;
    int32_t CountErrors(uint32_t mask) const;
    // Findings of the switched-on rows that ask before a solve.
    int32_t CountAskingWarnings() const;

    // Limits of the property checks; the dialog's pages read and write them directly.
    double maxFanVelocity = 50.0;    // m/s
    double maxConductivity = 1000.0; // W/(m K)
    double limit3 = 20.0;            // stored, read by no check
    double limit4 = 5.0;             // stored, read by no check

private:
    std::vector<std::unique_ptr<CModelError>> m_findings;
    std::vector<TModelErrorRow> m_rows;
    CObject* m_pDocument = nullptr; // not owned
};
