/*
 * Keeps the model check's findings and its table of category rows, and starts a new check when the
 * document reports a relevant change. Checks hand their findings to AddError, and the queries
 * select them by category bits. Saving covers the limits and rows but not the findings, and
 * loading clears the findings and joins the listeners of the archive's document. The running mark
 * stops an update raised during a check from starting another.
 */
#include "checks/ModelErrorSettings.h"

#include "checks/ModelErrors.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CModelErrorSettings, CObject, VERSIONABLE_SCHEMA | CModelErrorSettings::kSchema)

namespace {
// Four int32_t fields of 4 bytes each; it must follow TModelErrorRow as Serialize writes it.
constexpr int64_t kRowBytes = 16;
// Files of schema 0 predate the properties-conflict check.
constexpr TModelErrorRow kPropsConflictRow{kErrPropsConflict, 0, 1, 1};

bool SharesBits(const CModelError& error, uint32_t mask)
{
    return (error.GetCategory() & mask) != 0;
}
} // namespace

CModelErrorSettings::CModelErrorSettings() : m_rows(DefaultRows()) {}

CModelErrorSettings::CModelErrorSettings(CObject* document) : m_rows(DefaultRows())
{
    Listen(document);
}

CModelErrorSettings::~CModelErrorSettings()
{
    StopListening();
}

void CModelErrorSettings::Listen(CObject* document)
{
    // Leaving comes before the pointer changes, because StopListening finds the old document
    // through m_pDocument.
    if (document != m_pDocument)
        StopListening();
    m_pDocument = document;
    if (auto* doc = dynamic_cast<CDocFacade*>(document)) {
        doc->GetUpdateListeners().Add(this);
        m_listening = true;
    }
}

void CModelErrorSettings::StopListening()
{
    if (!m_listening)
        return;
    // The document is not owned but is used here, so it must still exist while the store listens
    // to it.
    if (auto* doc = dynamic_cast<CDocFacade*>(m_pDocument))
        doc->GetUpdateListeners().Remove(this);
    m_listening = false;
}

void CModelErrorSettings::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // A hint of 0x220 passes the mask and starts one run; 0x1000 shares no bit with it and is
    // ignored.
    if (!(hintLow & kRecheckHints) || m_checkRunning)
        return;
    auto* doc = dynamic_cast<CFernixDoc*>(m_pDocument);
    if (!doc || !doc->IsReady())
        return;
    // After a document is replaced, the solver elements are fetched first so that the checks below
    // see them up to date.
    if (hintLow & 0x20)
        doc->GetGridPipeline().GetSolverElements();
    // A listener asks nothing: the zonal-grid question belongs to the start of a run.
    doc->GetModelData().RunChecks();
}

CModelErrorSettings* GetModelErrorSettings(CObject* document)
{
    auto* doc = dynamic_cast<CFernixDoc*>(document);
    return doc ? dynamic_cast<CModelErrorSettings*>(doc->GetModelErrorSettings()) : nullptr;
}

std::vector<TModelErrorRow> CModelErrorSettings::DefaultRows()
{
    return {
        {4, 0, 1, 0},   {8, 1, 0, 0},   {16, 1, 1, 0},  {32, 1, 0, 1},   {64, 1, 0, 1},
        {128, 1, 1, 1}, {256, 1, 1, 1}, {512, 1, 1, 1}, {1024, 1, 0, 1}, {2048, 0, 1, 1},
    };
}

void CModelErrorSettings::Serialize(CArchive& ar)
{
    // Both branches must keep the same field order; a change to it needs a new schema and a
    // loading path for older files.
    if (ar.IsStoring()) {
        ar << maxFanVelocity << maxConductivity << limit3 << limit4;
        ar << static_cast<int32_t>(m_rows.size());
        for (const TModelErrorRow& row : m_rows)
            ar << row.category << row.switchable << row.on << row.asksBeforeSolve;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    Listen(ar.m_pDocument);
    ar >> maxFanVelocity >> maxConductivity >> limit3 >> limit4;
    // The old findings describe the model before loading and the archive holds none to replace
    // them.
    ClearErrors();
    m_rows.clear();
    int32_t count = 0;
    ar >> count;
    // The count comes from the file, so it is checked against the row size before memory is
    // reserved for it.
    ar.CheckCount(count, kRowBytes);
    m_rows.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TModelErrorRow row;
        ar >> row.category >> row.switchable >> row.on >> row.asksBeforeSolve;
        m_rows.push_back(row);
    }
    // Without this row IsOn would return 0 for the category, as it does for any category with no
    // row.
    if (schema == 0)
        m_rows.push_back(kPropsConflictRow);
}

int32_t CModelErrorSettings::IsSwitchable(int32_t category) const
{
    for (const TModelErrorRow& row : m_rows)
        if (row.category == category)
            return row.switchable;
    return 0;
}

int32_t CModelErrorSettings::IsOn(int32_t category) const
{
    for (const TModelErrorRow& row : m_rows)
        if (row.category == category)
            return row.on;
    return 0;
}

void CModelErrorSettings::SetOn(int32_t category, int32_t on)
{
    // A row that can't be switched is passed over and the search goes on; if no row fits, nothing
    // changes.
    for (TModelErrorRow& row : m_rows) {
        if (row.category == category && row.switchable != 0) {
            row.on = on;
            return;
        }
    }
}

bool CModelErrorSettings::AddError(CModelError* error)
{
    // Ownership is taken first, so a refused duplicate is deleted on return.
    std::unique_ptr<CModelError> owned(error);
    if (!owned)
        return false;
    // Only component conflicts are compared: after A with B, both A with B and B with A are
    // refused. Other findings are stored even when they repeat.
    if (const auto* pair = dynamic_cast<const CComponentConflict*>(owned.get())) {
        for (const auto& stored : m_findings) {
            const auto* other = dynamic_cast<const CComponentConflict*>(stored.get());
            if (!other)
                continue;
            const bool same = pair->path1 == other->path1 && pair->path2 == other->path2;
            const bool swapped = pair->path1 == other->path2 && pair->path2 == other->path1;
            if (same || swapped)
                return false;
        }
    }
    m_findings.push_back(std::move(owned));
    return true;
}

void CModelErrorSettings::ClearErrors()
{
    m_findings.clear();
}

void CModelErrorSettings::DeleteErrors(uint32_t mask)
{
    std::erase_if(m_findings, [mask](const std::unique_ptr<CModelError>& e) { return SharesBits(*e, mask); });
}

void CModelErrorSettings::GetErrors(uint32_t mask, std::vector<CModelError*>& out) const
{
    out.clear();
    for (const auto& e : m_findings)
        if (SharesBits(*e, mask))
            out.push_back(e.get());
}

int32_t CModelErrorSettings::CountErrors(uint32_t mask) const
{
    return static_cast<int32_t>(
        std::count_if(m_findings.begin(), m_findings.end(), [mask](const auto& e) { return SharesBits(*e, mask); }));
}

// A row counts only if it is switchable, on and asking. Of the default rows these are 128, 256 and
// 512; row 2048 is on and asks but is not switchable, so its findings are left out. A finding
// whose category shares bits with two counted rows is counted twice.
int32_t CModelErrorSettings::CountAskingWarnings() const
{
    int32_t count = 0;
    for (const TModelErrorRow& row : m_rows)
        if (row.switchable != 0 && row.on == 1 && row.asksBeforeSolve == 1)
            count += CountErrors(static_cast<uint32_t>(row.category));
    return count;
}
