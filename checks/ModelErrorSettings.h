// The document's model-check state: the findings of the last check (kept in memory only), one row
// per check category (switchable, on, asks before a solve) and the limits of two property checks.
// It listens to the document and checks the model again after structural and grid changes.
#pragma once

#include "foundation/UpdateListener.h"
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

class CModelErrorSettings : public CObject, public IUpdateListener
{
    FX_DECLARE_SERIAL(CModelErrorSettings)

public:
    static constexpr uint32_t kSchema = 1;

    // The hints after which the model is checked again: document replaced, tree structure,
    // geometry in place, grid lines and 0x20000.
    static constexpr uint32_t kRecheckHints = 0x20 | 0x200 | 0x400 | 0x10000 | 0x20000;

    // Default limits and rows, no findings; loading takes the document from the archive. With a
    // document, the store listens to its updates until it goes.
    CModelErrorSettings();
    explicit CModelErrorSettings(CObject* document);
    ~CModelErrorSettings() override;
    CModelErrorSettings(const CModelErrorSettings&) = delete;
    CModelErrorSettings& operator=(const CModelErrorSettings&) = delete;

    // Limits, rows; findings are never stored. Loading listens to the archive's document.
    void Serialize(CArchive& ar) override;

    // After the hints above, once the document's contents are ready, the checks run again over
    // the package model (after a new document, on the solver elements brought up to date). The
    // run shows no message, and hints raised while a check runs start no other run.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    // A check of this store's document is running (CModelCheckRunScope).
    bool IsCheckRunning() const { return m_checkRunning; }
    void SetCheckRunning(bool on) { m_checkRunning = on; }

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
    // Joins or leaves the document's update listeners.
    void Listen(CObject* document);
    void StopListening();

    std::vector<std::unique_ptr<CModelError>> m_findings;
    std::vector<TModelErrorRow> m_rows;
    CObject* m_pDocument = nullptr; // not owned
    bool m_listening = false;
    bool m_checkRunning = false;
};

// Marks a check as running on the store for a scope; a scope inside another keeps the mark.
class CModelCheckRunScope
{
public:
    explicit CModelCheckRunScope(CModelErrorSettings& store) : m_store(store), m_outer(store.IsCheckRunning())
    {
        m_store.SetCheckRunning(true);
    }
    ~CModelCheckRunScope() { m_store.SetCheckRunning(m_outer); }
    CModelCheckRunScope(const CModelCheckRunScope&) = delete;
    CModelCheckRunScope& operator=(const CModelCheckRunScope&) = delete;

private:
    CModelErrorSettings& m_store;
    bool m_outer;
};

// The document's findings store; null when it has none.
CModelErrorSettings* GetModelErrorSettings(CObject* document);
