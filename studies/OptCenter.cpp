/*
 * Keeps a study's definition rows, its cases and the best case found, and stores and loads them.
 * The insert and remove methods set m_mapStale while ClearCases resets it, so the order of such
 * calls decides what the flag says afterwards. EvaluateCase turns a case's results into an
 * objective and a penalty and may move the best case as a side effect; the two update methods
 * change parts and then run it over every case. The study listens for document updates from
 * construction to destruction, so that rows and cases let go of destroyed model nodes.
 */
#include "studies/OptCenter.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/FileHelpers.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "studies/OptKinds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(COptCenter, CObject, VERSIONABLE_SCHEMA | COptCenter::kSchema)

namespace {

// A position that is negative or past the last row appends. With three rows, 1 inserts before the
// second, while 3 and -1 both append. The plain pointer is taken before the move empties row; the
// list owns the object.
template <class T>
T* InsertRow(fx::TOwnedList<T>& rows, int32_t position, std::unique_ptr<T> row)
{
    T* inserted = row.get();
    if (position < 0 || size_t(position) >= rows.size())
        rows.push_back(std::move(row));
    else
        rows.insert(rows.begin() + position, std::move(row));
    return inserted;
}

template <class T>
void RemoveRow(fx::TOwnedList<T>& rows, int32_t index)
{
    // An index outside the list changes no row, though the callers mark the map stale all the
    // same.
    if (index >= 0 && size_t(index) < rows.size())
        rows.erase(rows.begin() + index);
}

template <class T>
bool RemoveRowsOf(fx::TOwnedList<T>& rows, const CObject* node)
{
    const size_t before = rows.size();
    // Only addresses are compared, both as CObject pointers, because the node is being destroyed.
    std::erase_if(rows, [node](const std::unique_ptr<T>& row) {
        return static_cast<const CObject*>(row->GetObject()) == node;
    });
    return rows.size() != before;
}

template <class T>
bool AnyPartOf(const fx::TOwnedList<T>& parts, const CObject* node)
{
    return std::any_of(parts.begin(), parts.end(),
                       [node](const std::unique_ptr<T>& part) { return static_cast<const CObject*>(part->object) == node; });
}

} // namespace

COptCenter::COptCenter() : m_app(&GetAppFacade())
{
    m_app->GetUpdateListeners().Add(this);
}

COptCenter::~COptCenter()
{
    // The search stops before anything it might use is taken apart. The run pointer is cleared
    // only when it names this study, so another study's run stays registered.
    m_search.Stop();
    if (GetOptimizationRun() == this)
        SetOptimizationRun(nullptr);
    m_app->GetUpdateListeners().Remove(this);
}

void COptCenter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This sequence is the file format: the loading half reads the same order, with schema
        // tests around the fields that came with later schemas.
        fx::WriteOwnedList(ar, m_caseDefs);
        fx::WriteOwnedList(ar, m_objFuncs);
        ar << m_mapStale << m_details;
        fx::WriteOwnedList(ar, m_cases);
        fx::WriteOwnedList(ar, m_constraints);
        ar << m_bestCase << m_bestObjective << m_bestPenalty << m_method;
        ar << m_fixCloseLines << m_unconvergedPrecision;
        ar << m_casesPerParameter << m_searchPrecision;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // An archive without a CFernixDoc behind it leaves m_doc as it was.
    if (auto* doc = dynamic_cast<CFernixDoc*>(ar.m_pDocument))
        m_doc = doc;
    // Comes before the reads, so that lists an older archive does not hold end up empty and the
    // best case is reset.
    ClearAll();
    fx::ReadOwnedList(ar, m_caseDefs);
    fx::ReadOwnedList(ar, m_objFuncs);
    ar >> m_mapStale >> m_details;
    if (schema >= 1)
        fx::ReadOwnedList(ar, m_cases);
    // Here and below, the default is assigned before the schema test, so an older archive does not
    // keep a value from earlier use. A schema 3 archive, for example, supplies
    // m_unconvergedPrecision itself but ends with 5 for m_casesPerParameter and 0.01 for
    // m_searchPrecision.
    m_method = kParametricStudy;
    if (schema >= 2) {
        fx::ReadOwnedList(ar, m_constraints);
        ar >> m_bestCase >> m_bestObjective >> m_bestPenalty >> m_method;
    }
    m_fixCloseLines = 1;
    m_unconvergedPrecision = 0.01;
    if (schema >= 3)
        ar >> m_fixCloseLines >> m_unconvergedPrecision;
    m_casesPerParameter = 5;
    if (schema >= 4) {
        // Schemas 4 and 5 hold one more integer here. It has to be read, though its value is not
        // used, or m_casesPerParameter would receive it.
        if (schema <= 5) {
            int32_t dropped = 0;
            ar >> dropped;
        }
        ar >> m_casesPerParameter;
    }
    m_searchPrecision = 0.01;
    if (schema >= 5)
        ar >> m_searchPrecision;
}

COptCaseInstance* COptCenter::InsertCaseInstance(int32_t position, const COptCaseInstance* model)
{
    auto row = std::make_unique<COptCaseInstance>();
    // A position of -1 gives a blank row even when a model is passed. Otherwise the parameter and
    // property are copied but not the object, which still has to be chosen before the row
    // validates.
    if (model && position != -1) {
        row->SetParameter(model->GetParameter());
        row->SetParamType(model->GetParamType());
    }
    m_mapStale = 1;
    return InsertRow(m_caseDefs, position, std::move(row));
}

CObjFuncInstance* COptCenter::InsertObjFuncInstance(int32_t position, const CObjFuncInstance* model)
{
    auto row = std::make_unique<CObjFuncInstance>();
    // Only the kind is taken over; the new row starts with minimize and a weight of 1.0 whatever
    // the model has.
    if (model && position != -1)
        row->SetKind(model->GetKind());
    m_mapStale = 1;
    return InsertRow(m_objFuncs, position, std::move(row));
}

CConstraintInstance* COptCenter::InsertConstraintInstance(int32_t position, const CConstraintInstance* model)
{
    auto row = std::make_unique<CConstraintInstance>();
    // The relation and limit are not copied either, so the new row starts as "at most 0.0".
    if (model && position != -1)
        row->SetKind(model->GetKind());
    m_mapStale = 1;
    return InsertRow(m_constraints, position, std::move(row));
}

void COptCenter::RemoveCaseInstance(int32_t index)
{
    RemoveRow(m_caseDefs, index);
    m_mapStale = 1;
}

void COptCenter::RemoveObjFuncInstance(int32_t index)
{
    RemoveRow(m_objFuncs, index);
    m_mapStale = 1;
}

void COptCenter::RemoveConstraintInstance(int32_t index)
{
    RemoveRow(m_constraints, index);
    m_mapStale = 1;
}

void COptCenter::RemoveAllCaseInstances()
{
    m_caseDefs.clear();
    m_mapStale = 1;
}

void COptCenter::RemoveAllObjFuncInstances()
{
    m_objFuncs.clear();
    m_mapStale = 1;
}

void COptCenter::RemoveAllConstraintInstances()
{
    m_constraints.clear();
    m_mapStale = 1;
}

void COptCenter::AddCase(COptCenterCase* optCase)
{
    // The list takes ownership, so the caller must hand over a heap object and not delete it.
    m_cases.emplace_back(optCase);
}

void COptCenter::ClearCases()
{
    m_cases.clear();
    m_mapStale = 0;
}

void COptCenter::ClearAll()
{
    RemoveAllCaseInstances();
    RemoveAllObjFuncInstances();
    RemoveAllConstraintInstances();
    // Follows the row removals because each of them sets m_mapStale; in this order the emptied
    // study ends with 0.
    ClearCases();
    ResetBestCase();
}

void COptCenter::SetBestCase(int32_t index, double objective, double penalty)
{
    m_bestCase = index;
    m_bestObjective = objective;
    m_bestPenalty = penalty;
}

void COptCenter::OnDocUpdate(const void*, uint32_t, uint32_t hintHigh, CObject* object)
{
    // A null object must stop here: rows whose object is not chosen yet hold null and would all
    // match it.
    if (!(hintHigh & kHintHighNodeDestroyed) || !object)
        return;
    bool removed = RemoveRowsOf(m_caseDefs, object);
    // The call stands to the left of the ||, so this list is searched even when an earlier one has
    // already lost a row.
    removed = RemoveRowsOf(m_objFuncs, object) || removed;
    removed = RemoveRowsOf(m_constraints, object) || removed;
    // Parts keep pointers too: a part of a row removed earlier must not outlive its node.
    const bool inCases = std::any_of(m_cases.begin(), m_cases.end(), [object](const auto& c) {
        return AnyPartOf(c->caseParts, object) || AnyPartOf(c->funcParts, object) ||
               AnyPartOf(c->constraintParts, object);
    });
    if (removed || inCases) {
        // ClearCases sets the flag to 0, so the earlier value is carried across the call.
        const int32_t stale = m_mapStale;
        ClearCases();
        m_mapStale = stale;
    }
}

COptCenterCase* COptCenter::GetCurrentCase() const
{
    return m_currentCase >= 0 && m_currentCase < GetCaseCount() ? GetCase(m_currentCase) : nullptr;
}

int32_t COptCenter::CountRunningCases() const
{
    return int32_t(std::count_if(m_cases.begin(), m_cases.end(), [](const auto& c) { return c->state == kCaseSolving; }));
}

bool COptCenter::HasRunningServerCase() const
{
    return std::any_of(m_cases.begin(), m_cases.end(),
                       [](const auto& c) { return c->state == kCaseSolving && c->server; });
}

// Diverged cases are offered again along with waiting ones, so a caller that wants to move on has
// to pass the index after the case it just handled. A negative start means 0, and -1 comes back
// when nothing is left to run.
int32_t COptCenter::FindNextRunnableCase(int32_t first) const
{
    for (int32_t i = std::max(first, 0); i < GetCaseCount(); ++i)
        if (GetCase(i)->state == kCaseWaiting || GetCase(i)->state == kCaseDiverged)
            return i;
    return -1;
}

namespace {

// Compares relative to the larger magnitude: 100 and 100.0005 differ by about 5e-6 and match, 100
// and 100.01 differ by about 1e-4 and do not. Two zeros are handled first because 0/0 is NaN,
// which would compare as different. Zero against any other finite value gives a ratio of 1 and
// never matches.
bool SameValue(double v, double w)
{
    if (v == 0.0 && w == 0.0)
        return true;
    return std::fabs(v - w) / std::max(std::fabs(v), std::fabs(w)) <= 1e-5;
}

// Values are paired by position without a look at their object or property, so this relies on both
// cases listing their parts in the same order. The size test keeps the index valid for both.
bool SameCaseValues(const COptCenterCase& a, const COptCenterCase& b)
{
    if (!b.constraintParts.empty() || a.caseParts.size() != b.caseParts.size() ||
        a.funcParts.size() != b.funcParts.size())
        return false;
    for (size_t i = 0; i < a.caseParts.size(); ++i)
        if (!SameValue(a.caseParts[i]->value, b.caseParts[i]->value))
            return false;
    return true;
}

// A constraint part's contribution: only a violated relation adds, "==" whenever it is off.
double ConstraintPenalty(const COptCenterConstraintPart& part, double factor)
{
    // With "at most 10", a value of 12 and a factor of 1, off is 2 and the penalty 2 * 2 * 1 * 0.5
    // = 2; a value of 9 adds nothing. An equality counts as violated each time, but an exact hit
    // still adds 0 because off is 0.
    const double off = part.value - part.limit;
    const bool violated = (part.relation == kRelationAtMost && off > 0) ||
                          (part.relation == kRelationAtLeast && off < 0) || part.relation == kRelationEqual;
    return violated ? off * off * factor * 0.5 : 0.0;
}

} // namespace

// Only earlier cases are searched, so the first of several equal cases is no duplicate: for values
// 1, 2, 1, index 2 gives 0 and index 0 gives -1. A case with constraint parts gives -1 without a
// search.
int32_t COptCenter::FindDuplicateCase(int32_t index) const
{
    if (index < 0 || index >= GetCaseCount())
        return -1;
    const COptCenterCase& optCase = *GetCase(index);
    if (!optCase.constraintParts.empty())
        return -1;
    for (int32_t i = 0; i < index; ++i)
        if (SameCaseValues(optCase, *GetCase(i)))
            return i;
    return -1;
}

void COptCenter::EvaluateCase(int32_t index, double penaltyFactor, double& objective, double& penalty, double& total)
{
    // The largest double makes an index without a case rank behind any real result when totals are
    // compared.
    if (index < 0 || index >= GetCaseCount()) {
        objective = total = DBL_MAX;
        penalty = 0.0;
        return;
    }
    const COptCenterCase& optCase = *GetCase(index);
    objective = 0.0;
    for (const auto& part : optCase.funcParts) {
        // Results are turned so that smaller is better. A maximized result of 8 with weight 2 and
        // scale 4 adds 2 * -8 / 4 = -4. A scale of 0 counts as 1 to avoid the division by zero,
        // and a sense that is neither of the two adds 0.
        const double signedResult = part->sense == kSenseMinimize   ? part->result
                                    : part->sense == kSenseMaximize ? -part->result
                                                                    : 0.0;
        objective += part->weight * signedResult / (part->scale == 0.0 ? 1.0 : part->scale);
    }
    penalty = 0.0;
    for (const auto& part : optCase.constraintParts)
        penalty += ConstraintPenalty(*part, penaltyFactor);
    total = objective + penalty;
    // A case that is not solved or breaks a constraint cannot become the best. On equal objectives
    // the case evaluated last wins, because the comparison accepts a tie.
    if (optCase.state == kCaseSolved && penalty == 0.0 && objective <= m_bestObjective && penalty <= m_bestPenalty)
        SetBestCase(index, objective, penalty);
}

bool COptCenter::IsParamInCaseMap(const CNodeObj* object, int32_t paramType) const
{
    if (m_cases.empty())
        return false;
    // The first case stands for the whole map, which holds as long as the cases differ in their
    // values and not in which parts they have.
    const auto& parts = m_cases.front()->caseParts;
    return std::any_of(parts.begin(), parts.end(),
                       [&](const auto& p) { return p->object == object && p->paramType == paramType; });
}

bool COptCenter::IsObjFuncInCaseMap(const CNodeObj* object, int32_t kind) const
{
    if (m_cases.empty())
        return false;
    const auto& parts = m_cases.front()->funcParts;
    return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p->object == object && p->kind == kind; });
}

bool COptCenter::IsConstraintInCaseMap(const CNodeObj* object, int32_t kind) const
{
    if (m_cases.empty())
        return false;
    const auto& parts = m_cases.front()->constraintParts;
    return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p->object == object && p->kind == kind; });
}

void COptCenter::UpdateObjFuncInCases(const CNodeObj* object, int32_t kind, int32_t sense, double weight)
{
    for (const auto& optCase : m_cases)
        for (const auto& part : optCase->funcParts)
            if (part->object == object && part->kind == kind) {
                part->sense = sense;
                part->weight = weight;
            }
    // EvaluateCase replaces the best case only with one at least as good, so an old score has to
    // go first. A best of -4 at weight 2 becomes -2 at weight 1; without the reset no case could
    // reach -4 again.
    ResetBestCase();
    for (int32_t i = 0; i < GetCaseCount(); ++i) {
        double objective = 0, penalty = 0;
        EvaluateCase(i, 1.0, objective, penalty, GetCase(i)->total);
    }
}

void COptCenter::UpdateConstraintInCases(const CNodeObj* object, int32_t kind, int32_t relation, double limit)
{
    for (const auto& optCase : m_cases)
        for (const auto& part : optCase->constraintParts)
            if (part->object == object && part->kind == kind) {
                part->relation = relation;
                part->limit = limit;
            }
    ResetBestCase();
    for (int32_t i = 0; i < GetCaseCount(); ++i) {
        double objective = 0;
        COptCenterCase& optCase = *GetCase(i);
        // The penalty and total go straight into the case through the reference parameters, while
        // the objective is only needed during the call.
        EvaluateCase(i, 1.0, objective, optCase.penalty, optCase.total);
    }
}

QString COptCenter::GetStudyFolder()
{
    // Worked out anew on each call, so it follows a document saved under another name, and it is
    // empty while the document has no folder. The path /work/fan.prj gives
    // /work/fan-Optimization/.
    m_studyFolder.clear();
    if (!m_doc || m_doc->GetFolder().isEmpty())
        return m_studyFolder;
    const QString path = m_doc->GetPathName();
    const qsizetype dot = path.lastIndexOf(u'.');
    // A path without any "." keeps all of it: the bare name would be a folder in the working one.
    m_studyFolder = (dot < 0 ? path : path.left(dot)) + QStringLiteral("-Optimization/");
    return m_studyFolder;
}

// The two flags apply to different situations: empty matters only when the folder exists, create
// only when it does not. A missing folder with create off still counts as success.
bool COptCenter::PrepareStudyFolder(bool create, bool empty)
{
    const QString folder = GetStudyFolder();
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isDir()) {
        if (!empty)
            return true;
        QDir dir(folder);
        // Hidden and system entries are listed too; otherwise they would stay behind in a folder
        // reported as emptied.
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString path = entry.filePath();
            // A link to a directory is removed as a single entry, so the contents of its target
            // stay untouched.
            const bool removed = entry.isDir() && !entry.isSymLink() ? DeleteDirectoryTree(path, folder) : QFile::remove(path);
            // Stops at the first entry that cannot be removed; those before it are already gone.
            if (!removed)
                return false;
        }
        return true;
    }
    // mkdir makes only the last level, so the document's own folder has to exist already.
    return !create || QDir().mkdir(folder);
}

CArchive& operator>>(CArchive& ar, COptCenter*& study)
{
    study = ReadObjectOf<COptCenter>(ar);
    return ar;
}
