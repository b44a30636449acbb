// COptCenter's case map: the checks of the definition rows with their log, the combination tree of
// the parameters' values, the case files of a parametric study, and for an optimisation study the
// test of the parameter box's corners and the space-filling global map.
#include "studies/OptCenter.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ExprComp.h"
#include "foundation/FileNameCheck.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptKinds.h"
#include "studies/OptStudyTexts.h"
#include "studies/SpaceFillingDesign.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

// One value chosen for one definition row; the path from the root to a leaf is a full combination.
// Two independent parameters with 3 and 2 values give 3 nodes below the root and 6 leaves. A
// parent owns its children, so plain pointers to leaves are good only while the root lives.
struct TCaseTreeNode
{
    TCaseTreeNode* parent = nullptr;
    COptCaseInstance* row = nullptr; // null at the root
    double value = 0.0;              // SI
    int32_t valueIndex = -1;         // -1 for a value a formula computed
    std::vector<std::unique_ptr<TCaseTreeNode>> children;
};

namespace {

// Counts from a project size the tree; past this many leaves it is not built further.
constexpr size_t kMaxCaseMapLeaves = 100000;
// The question comes above this count: 100 cases are built without asking, 101 are not.
constexpr int32_t kAskAboveCases = 100;

CCmdParameter* ParameterOf(const COptCaseInstance* row)
{
    return row ? row->GetParameter() : nullptr;
}

// The parameter a linked one takes its positions from, or null.
const CCmdParameter* PartnerOf(const CCmdParameter* linked)
{
    // Only the first dependency counts as the partner.
    return linked->GetDependsOnCount() > 0 ? linked->GetDependsOnAt(0) : nullptr;
}

// The nearest node at or above `node` whose row binds the parameter; null when none.
const TCaseTreeNode* CarrierOf(const TCaseTreeNode* node, const CCmdParameter* parameter)
{
    // The root has no row, so the walk ends there. Searching upwards sees only rows placed before
    // this one, which is why the order of the rows given to the tree matters.
    for (; node && node->row; node = node->parent)
        if (ParameterOf(node->row) == parameter)
            return node;
    return nullptr;
}

bool InRows(const std::vector<COptCaseInstance*>& rows, const CCmdParameter* parameter)
{
    // Compares the parameter objects themselves, not their names.
    return std::any_of(rows.begin(), rows.end(), [parameter](const COptCaseInstance* r) { return ParameterOf(r) == parameter; });
}

// "%8.3f %s" of a value in the current display unit of the parameter's quantity.
QString DisplayValue(const CUnitsTable* units, const CCmdParameter& parameter, double value)
{
    // Without a units table, or with a negative quantity, the SI value is shown with no unit.
    const double shown = units && parameter.GetQuantity() >= 0 ? units->FromSI(parameter.GetQuantity(), value) : value;
    const QString unit = units && parameter.GetQuantity() >= 0 ? units->GetCurrentUnitName(parameter.GetQuantity()) : QString();
    return QString::asprintf("%8.3f ", shown) + unit;
}

// Listeners see the restored model once, when the cases are done: between cases they would
// check and grid a model that the next case replaces at once. The one announcement renews the
// container's id, so the restored model data are built again after it.
class CQuietCaseLoop
{
public:
    explicit CQuietCaseLoop(CFernixDoc* doc) : m_doc(doc), m_batch(doc) {}
    ~CQuietCaseLoop()
    {
        m_batch.Send();
        if (m_doc) {
            m_doc->GetModelData();
            m_doc->GetCurrentModelData();
        }
    }
    CQuietCaseLoop(const CQuietCaseLoop&) = delete;
    CQuietCaseLoop& operator=(const CQuietCaseLoop&) = delete;

private:
    CFernixDoc* m_doc;
    CDocUpdateBatch m_batch;
};

} // namespace

void COptCenter::Log(const QString& text)
{
    if (m_listener)
        m_listener->Log(text);
}

void COptCenter::ShowCannotStart()
{
    AfxMessageBox(QString::fromLatin1(fx::kOptCannotStart), MB_OK | MB_ICONINFORMATION);
}

bool COptCenter::SaveModelState(const fx::TOwnedList<COptCenterCase>& cases)
{
    // Stands in for the missing first case, as front() may not be called on an empty list. Cases
    // made from one tree name the same objects and parameter types, so the parts of the first tell
    // what to record for all of them.
    static const fx::TOwnedList<COptCenterCasePart> none;
    const bool read = m_modelState.SaveValues(cases.empty() ? none : cases.front()->caseParts);
    // The grids are recorded even when a value could not be read, so the caller can still call
    // RestoreModel after a false result.
    m_modelState.SaveGrids(m_doc ? m_doc->GetPackageRoot() : nullptr);
    return read;
}

void COptCenter::RestoreModel()
{
    m_modelState.RestoreInDocument(m_doc);
}

QString COptCenter::CaseFilePath(const COptCenterCase& optCase, const char* extension) const
{
    QString path;
    if (m_studyFolder.isEmpty() || !BuildChildPath(m_studyFolder, optCase.name + QLatin1String(extension), path))
        return {};
    return path;
}

// A failure here is only logged; the case keeps its state and still counts as valid in the
// parametric map.
void COptCenter::SaveCaseFile(const COptCenterCase& optCase)
{
    const QString path = CaseFilePath(optCase, ".hqd");
    if (path.isEmpty()) {
        Log(QStringLiteral("The case name \"%1\" is not a file name of the study folder: no case file").arg(optCase.name));
        return;
    }
    QString error;
    if (!m_doc->SaveToFile(path, &error))
        Log(QStringLiteral("%1 was not written: %2").arg(path, error));
}

// Works depth first, one row per level, so the first row's value changes slowest in the leaves.
// The list of rows must not be empty, and a linked or function row must come after the rows it
// reads. A node that gets no child yields no leaf, which is how an impossible combination drops
// out. With A = {1, 2} and B = {10, 20} linked to A, the leaves are (1, 10) and (2, 20), not four.
bool COptCenter::BuildCaseTree(TCaseTreeNode* parent, const std::vector<COptCaseInstance*>& valid, int32_t level,
                               std::vector<TCaseTreeNode*>& leaves, bool extremesOnly)
{
    COptCaseInstance* row = valid[size_t(level)];
    const CCmdParameter& p = *row->GetParameter();
    const bool last = size_t(level) + 1 == valid.size();
    auto addChild = [&](double value, int32_t index) {
        auto child = std::make_unique<TCaseTreeNode>();
        child->parent = parent;
        child->row = row;
        child->value = value;
        child->valueIndex = index;
        parent->children.push_back(std::move(child));
    };
    // The values of the parameter's own list, or the value an ancestor of the same parameter took.
    auto addListValues = [&]() {
        // Several rows may bind the same parameter. The later row repeats the choice made above
        // it, so a parameter with 3 values on two rows gives 3 branches, not 9.
        const TCaseTreeNode* same = CarrierOf(parent, &p);
        if (same && same->valueIndex != -1) {
            double v = 0.0;
            if (p.GetValue(same->valueIndex, v))
                addChild(v, same->valueIndex);
            return;
        }
        // With extremesOnly, just the values equal to a bound are kept, with their positions in
        // the full list: for bounds 1 and 5, the list 1, 3, 5 gives children with the indexes 0
        // and 2.
        const double low = fx::ParamMin(p), high = fx::ParamMax(p);
        for (int32_t i = 0; i < p.GetValueCount(); ++i) {
            const double v = p.GetValues()[i];
            if (!extremesOnly || v == low || v == high)
                addChild(v, i);
        }
    };

    if (p.GetKind() == CCmdParameter::kLinked) {
        const CCmdParameter* partner = PartnerOf(&p);
        const TCaseTreeNode* carrier = partner ? CarrierOf(parent, partner) : nullptr;
        // The partner's position, not its value, picks the value here: a partner at index 2 takes
        // the third value of this list. When this list is shorter, no child is added and the
        // branch ends.
        if (carrier && carrier->valueIndex != -1) {
            double v = 0.0;
            if (carrier->valueIndex >= p.GetValueCount() || !p.GetValue(carrier->valueIndex, v)) {
                Log(QStringLiteral("Linked parameter %1 undefined when parameter %2 = %3; case removed")
                        .arg(p.GetParamName(), partner->GetParamName(), DisplayValue(ServicesOf(m_doc).Units().GetUnitsTable(), *partner, carrier->value)));
            } else {
                addChild(v, carrier->valueIndex);
            }
        } else {
            // With no partner above it, the row acts as an independent one and multiplies the
            // combinations by its own values.
            addListValues();
        }
    } else if (p.GetKind() == CCmdParameter::kFunction) {
        std::vector<TParameterValue> values;
        // Text for the log only; each source is inserted before the closing bracket.
        QString description = QStringLiteral("()");
        for (int32_t i = 0; i < p.GetDependsOnCount(); ++i) {
            const CCmdParameter* source = p.GetDependsOnAt(i);
            const TCaseTreeNode* carrier = CarrierOf(parent, source);
            if (!carrier || carrier->valueIndex == -1)
                continue;
            values.push_back({source, carrier->value});
            description.insert(description.size() - 1,
                               QStringLiteral(" %1 = %2").arg(source->GetParamName(), DisplayValue(ServicesOf(m_doc).Units().GetUnitsTable(), *source, carrier->value)));
        }
        try {
            const CCmdParametersLib* library = m_doc ? dynamic_cast<CCmdParametersLib*>(m_doc->GetCmdParametersLib()) : nullptr;
            // Index -1 marks the value as computed, so no row further down takes a list position
            // from it. A formula that fails costs just this branch; its sisters go on.
            addChild(EvaluateParameterFormula(library, p, values), -1);
        } catch (const TEEEBase&) {
            Log(QStringLiteral("Function %1 undefined at %2; case removed").arg(p.GetParamName(), description));
        }
    } else {
        addListValues();
    }

    // The leaf is added before the count is checked, so the list holds 100001 entries when the
    // build gives up. The false result passes up through every level at once.
    for (const auto& child : parent->children) {
        if (last) {
            leaves.push_back(child.get());
            if (leaves.size() > kMaxCaseMapLeaves)
                return false;
        } else if (!BuildCaseTree(child.get(), valid, level + 1, leaves, extremesOnly)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<COptCenterCase> COptCenter::MakeCaseFromLeaf(const TCaseTreeNode* leaf) const
{
    // Collected from the leaf upwards and then read backwards, so the parts stand in the order of
    // the rows. Every case of a tree therefore has the same parts at the same positions, and
    // values are later applied to the model in that order.
    std::vector<const TCaseTreeNode*> path;
    for (const TCaseTreeNode* node = leaf; node && node->row; node = node->parent)
        path.push_back(node);
    auto optCase = std::make_unique<COptCenterCase>();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        auto part = std::make_unique<COptCenterCasePart>();
        part->object = (*it)->row->GetObject();
        part->paramType = (*it)->row->GetParamType();
        part->value = (*it)->value;
        optCase->caseParts.push_back(std::move(part));
    }
    return optCase;
}

void COptCenter::AddObjFuncParts(COptCenterCase& optCase, const std::vector<CObjFuncInstance*>& rows) const
{
    // Used as the scale for one quantity only; with a reference of 300, a result of 330 counts as
    // 1.1. Without a document or its settings the scale is 1, which leaves the result as it is.
    const double reference = m_doc && m_doc->GetGlobalSettings() ? m_doc->GetGlobalSettings()->m_dRefTemperature : 1.0;
    for (const CObjFuncInstance* row : rows) {
        auto part = std::make_unique<COptCenterFuncPart>();
        part->object = row->GetObject();
        part->kind = row->GetKind();
        part->sense = row->GetSense();
        part->weight = row->GetWeight();
        // No result has been read yet; this is also the value of a new part.
        part->result = -DBL_MAX;
        part->scale = GetObjFuncKindQuantity(row->GetKind()) == 19 ? reference : 1.0;
        optCase.funcParts.push_back(std::move(part));
    }
}

void COptCenter::BuildCaseMap()
{
    // Reset before any check, so a build that is refused or declined before cases are added leaves
    // 0, even where the old cases stay. The parametric map does not set it again.
    m_numMapCases = 0;
    GetStudyFolder();
    if (m_listener)
        m_listener->ClearLog();
    // A document never saved has no folder to put its case files in; its default path would put
    // them (and the emptying) in the working folder.
    if (m_studyFolder.isEmpty()) {
        Log(QStringLiteral("The project has not been saved yet, so it has no study folder: save the project first"));
        ShowCannotStart();
        return;
    }
    if (m_method == kOptimisationStudy)
        BuildOptimisationMap();
    else
        BuildParametricMap();
}

namespace {

int32_t Ask(IOptStudyListener* listener, uint32_t question)
{
    return listener ? listener->AskBuildCaseMap(question) : 0;
}

// The rows that pass their validation, with the log of the heading, each refusal and the count.
template <class T>
std::vector<T*> ValidRows(const fx::TOwnedList<T>& rows, const char* heading, const char* label,
                          const std::function<void(const QString&)>& log)
{
    // The heading and the count are logged for an empty list too. The pointers returned belong to
    // the study's rows and last only as long as those rows do. Row numbers in the log start at 1.
    log(QString::fromLatin1(heading));
    std::vector<T*> valid;
    QString reason;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->Validate(reason))
            valid.push_back(rows[i].get());
        else
            log(QStringLiteral("%1 #%2 invalid - %3").arg(QLatin1String(label)).arg(i + 1).arg(reason));
    }
    log(QStringLiteral("%1 %2(s) valid").arg(valid.size()).arg(QLatin1String(label)));
    return valid;
}

std::vector<CObjFuncInstance*> ValidObjectives(const fx::TOwnedList<CObjFuncInstance>& rows,
                                               const std::function<void(const QString&)>& log)
{
    return ValidRows(rows, "Processing Objective Functions...", "Objective Function", log);
}

} // namespace

// Checks the rows, multiplies their values out into a tree, turns the leaves into cases and drops
// the duplicates. Each case is then applied to the model, saved as a file and undone again. The
// old cases go before the rows are checked, so a refusal further down leaves the study without
// cases.
void COptCenter::BuildParametricMap()
{
    const auto log = [this](const QString& text) { Log(text); };
    if (!m_cases.empty() && Ask(m_listener, IOptStudyListener::kQuestionEraseResults) != IOptStudyListener::kProceedWithBuild)
        return;
    // Emptying can fail halfway, when some of the old case files are already gone. The cases are
    // therefore cleared in either event, and the failure is reported after that.
    const bool folderReady = PrepareStudyFolder(true, true);
    ClearCases();
    if (!folderReady) {
        Log(QStringLiteral("The study folder %1 could not be made or emptied").arg(m_studyFolder));
        AfxMessageBox(QString::fromLatin1(fx::kOptCannotCreateFolder), MB_OK | MB_ICONINFORMATION);
        return;
    }

    Log(QStringLiteral("Processing Case Definitions..."));
    // Filled in two passes, independent parameters first, because the tree looks for partners and
    // formula sources only above a node. If row 1 is linked to row 2, row 2 still becomes the
    // first level of the tree.
    std::vector<COptCaseInstance*> valid;
    // Remembers the outcome of Validate, so the second pass neither repeats the check nor logs a
    // refusal twice.
    std::vector<bool> passed(m_caseDefs.size(), false);
    QString reason;
    for (size_t i = 0; i < m_caseDefs.size(); ++i) {
        COptCaseInstance* row = m_caseDefs[i].get();
        if (!row->Validate(reason)) {
            Log(QStringLiteral("Case Definition #%1 invalid - %2").arg(i + 1).arg(reason));
            continue;
        }
        passed[i] = true;
        const CCmdParameter& p = *row->GetParameter();
        if (p.GetKind() != CCmdParameter::kIndependent)
            continue;
        if (p.GetValueCount() == 0)
            Log(QStringLiteral("Case Definition #%1 invalid - parameter %2 has no values").arg(i + 1).arg(p.GetParamName()));
        else
            valid.push_back(row);
    }
    for (size_t i = 0; i < m_caseDefs.size(); ++i) {
        COptCaseInstance* row = m_caseDefs[i].get();
        if (!passed[i])
            continue;
        const CCmdParameter& p = *row->GetParameter();
        if (p.GetKind() == CCmdParameter::kLinked) {
            if (p.GetValueCount() == 0) {
                Log(QStringLiteral("Case Definition #%1 invalid - parameter %2 has no values").arg(i + 1).arg(p.GetParamName()));
                continue;
            }
            // A missing partner is only a note in the log; the row is kept and its own values are
            // combined with all the others.
            const CCmdParameter* partner = PartnerOf(&p);
            if (!partner || !InRows(valid, partner))
                Log(QStringLiteral("Case Definition #%1 - parameter %2 treated as independent").arg(i + 1).arg(p.GetParamName()));
            valid.push_back(row);
        } else if (p.GetKind() == CCmdParameter::kFunction) {
            const CCmdParameter* missing = nullptr;
            // Only rows accepted so far count, so a linked row that a formula reads must stand
            // before the function row. The search stops at the first missing source, which is the
            // one named in the log.
            for (int32_t d = 0; d < p.GetDependsOnCount() && !missing; ++d)
                if (!InRows(valid, p.GetDependsOnAt(d)))
                    missing = p.GetDependsOnAt(d);
            if (missing)
                Log(QStringLiteral("Case Definition #%1 invalid - function %2 in parameter %3 cannot be evaluated")
                        .arg(i + 1)
                        .arg(missing->GetParamName(), p.GetParamName()));
            else
                valid.push_back(row);
        }
    }
    Log(QStringLiteral("%1 Case Definition(s) valid").arg(valid.size()));
    // An empty list is no obstacle here, unlike in an optimisation study; the cases then have no
    // objective parts.
    const std::vector<CObjFuncInstance*> objectives = ValidObjectives(m_objFuncs, log);
    Log(QStringLiteral("Removing Invalid Cases..."));
    if (valid.empty()) {
        Log(QStringLiteral("%1 Case(s) valid").arg(0));
        ShowCannotStart();
        return;
    }

    std::vector<TCaseTreeNode*> leaves;
    {
        // The leaves point into this tree, so the cases are made inside the block, before the root
        // is destroyed with all its nodes.
        TCaseTreeNode root;
        if (!BuildCaseTree(&root, valid, 0, leaves, false)) {
            Log(QStringLiteral("The case map would hold more than %1 cases; use fewer values").arg(kMaxCaseMapLeaves));
            ShowCannotStart();
            return;
        }
        // Answering no leaves the study with no cases, as the old ones were cleared above.
        if (leaves.size() > size_t(kAskAboveCases) &&
            AfxMessageBox(QStringLiteral("Case map contains %1 cases. Proceed?").arg(leaves.size()),
                          MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
        for (const TCaseTreeNode* leaf : leaves) {
            std::unique_ptr<COptCenterCase> optCase = MakeCaseFromLeaf(leaf);
            AddObjFuncParts(*optCase, objectives);
            m_cases.push_back(std::move(optCase));
        }
    }
    // Runs from the end, so an erase does not shift the cases still to be checked. The duplicate
    // searched for is an earlier one, so the first of several equal cases stays: of the values 1,
    // 2, 1 the last is erased.
    for (int32_t j = GetCaseCount() - 1; j >= 1; --j)
        if (FindDuplicateCase(j) >= 0)
            m_cases.erase(m_cases.begin() + j);
    // Named only after the duplicates are gone, so the numbers have no gaps and the case files
    // carry the final names.
    for (int32_t j = 0; j < GetCaseCount(); ++j) {
        COptCenterCase& optCase = *GetCase(j);
        optCase.state = kCaseWaiting;
        optCase.SetDefaultName(j);
        optCase.mapFlag = 1;
    }

    int32_t validCases = 0;
    CQuietCaseLoop quiet(m_doc);
    for (const auto& optCase : m_cases) {
        // Recorded anew for each case, from the model as RestoreModel left it. When a value cannot
        // be read, no parameter is set and the case becomes invalid.
        bool applied = SaveModelState(m_cases);
        for (const auto& part : optCase->caseParts)
            if (!applied || !part->object->SetParam(part->paramType, part->value)) {
                applied = false;
                break;
            }
        if (applied) {
            // The case file carries model data built from the case's model.
            m_doc->ResetModelData();
            m_doc->GetModelData();
            SaveCaseFile(*optCase);
            ++validCases;
        } else {
            // The case stays in the list, so the numbers in the names still match the positions;
            // it just has no case file.
            optCase->state = kCaseInvalid;
        }
        // Needed after a refused value too, since the parameters before it were already set.
        // Without it the next round would record this case's values as the user's own.
        RestoreModel();
    }
    m_modelState.Clear();
    Log(QStringLiteral("%1 Case(s) valid").arg(validCases));
}

// Checks the rows, the size of the map and the corners of the parameter box before it touches the
// old cases or the folder, so a refusal up to there keeps them and only marks the map stale. After
// that the old map is replaced or kept, and new cases are added until the wanted number of map
// cases is reached.
void COptCenter::BuildOptimisationMap()
{
    const auto log = [this](const QString& text) { Log(text); };
    Log(QStringLiteral("Processing Case Definitions..."));
    std::vector<COptCaseInstance*> valid, independent;
    // Functions wait with their row number until all independent rows are known, so a function may
    // stand before its parameters and the log still names the right row.
    std::vector<std::pair<size_t, COptCaseInstance*>> functions;
    QString reason;
    for (size_t i = 0; i < m_caseDefs.size(); ++i) {
        COptCaseInstance* row = m_caseDefs[i].get();
        if (!row->Validate(reason)) {
            Log(QStringLiteral("Case Definition #%1 invalid - %2").arg(i + 1).arg(reason));
            continue;
        }
        const CCmdParameter& p = *row->GetParameter();
        if (p.GetKind() == CCmdParameter::kLinked) {
            Log(QStringLiteral("Linked parameter %1 cannot be used in Optimization Study").arg(p.GetParamName()));
        } else if (p.GetKind() == CCmdParameter::kFunction) {
            functions.emplace_back(i, row);
        } else if (p.GetValueCount() < 2 || fx::ParamMin(p) == fx::ParamMax(p)) {
            // Equal bounds leave the search no range: its tolerance would be 0.
            Log(QStringLiteral("Case Definition #%1 invalid - parameter %2 has less than two values").arg(i + 1).arg(p.GetParamName()));
        } else {
            valid.push_back(row);
            independent.push_back(row);
        }
    }
    std::vector<COptCaseInstance*> functionRows;
    for (const auto& [number, row] : functions) {
        const CCmdParameter& p = *row->GetParameter();
        bool complete = true;
        // Goes on after a missing source, so each one gets its own line in the log. Only
        // independent rows count as sources, so a function of another function is refused.
        for (int32_t d = 0; d < p.GetDependsOnCount(); ++d)
            if (!InRows(independent, p.GetDependsOnAt(d))) {
                Log(QStringLiteral("Case Definition #%1 invalid - function %2 in parameter %3 cannot be evaluated")
                        .arg(number + 1)
                        .arg(p.GetDependsOnAt(d)->GetParamName(), p.GetParamName()));
                complete = false;
            }
        if (complete)
            functionRows.push_back(row);
    }
    // Functions go last so that the tree finds their sources above them.
    valid.insert(valid.end(), functionRows.begin(), functionRows.end());
    Log(QStringLiteral("%1 Case Definition(s) valid").arg(valid.size()));
    const std::vector<CObjFuncInstance*> objectives = ValidObjectives(m_objFuncs, log);
    const std::vector<CConstraintInstance*> constraints =
        ValidRows(m_constraints, "Processing Constraints...", "Constraint", log);
    const auto refuse = [this](const QString& why) {
        // A stale map cannot be kept by the next build: the user is then asked about erasing it,
        // not about using it.
        m_mapStale = 1;
        if (!why.isEmpty())
            Log(why);
        Log(QStringLiteral("Incomplete data specified"));
        ShowCannotStart();
    };
    // Constraints may be missing, but a search needs something to vary and something to judge by.
    if (valid.empty() || objectives.empty() || independent.empty())
        return refuse({});
    // Multiplied in 64 bits, with a negative setting taken as 0. Once the product has passed the
    // limit, the plain 32-bit products below cannot overflow. Three parameters with 5 cases each
    // want 15.
    const int64_t wanted = int64_t(independent.size()) * std::max(m_casesPerParameter, 0);
    // Each placed point costs up to 10^4 energy evaluations over the points placed before it.
    if (wanted > int64_t(kMaxCaseMapLeaves))
        return refuse(QStringLiteral("A global map of %1 cases is too large; use fewer cases per parameter").arg(wanted));

    // The corners of the box, each tried on the model.
    fx::TOwnedList<COptCenterCase> corners;
    {
        TCaseTreeNode root;
        std::vector<TCaseTreeNode*> leaves;
        // Function rows add one child per node and do not multiply the corners. With each bound
        // listed once, 3 different parameters give 8 corners, 16 give 65536, and 17 give 131072,
        // which is over the limit.
        if (!BuildCaseTree(&root, valid, 0, leaves, true))
            return refuse(QStringLiteral("The parameter box has too many corners"));
        for (const TCaseTreeNode* leaf : leaves)
            corners.push_back(MakeCaseFromLeaf(leaf));
    }
    Log(QStringLiteral("Testing bounds..."));
    QString failedCorner;
    // Held in an optional so that it can be ended before the end of the method: the restored model
    // is announced before the messages and questions below appear.
    std::optional<CQuietCaseLoop> quiet(std::in_place, m_doc);
    for (const auto& corner : corners) {
        bool passed = SaveModelState(corners);
        QString description;
        for (const auto& part : corner->caseParts) {
            description += QStringLiteral("%1:%2-%3;").arg(part->object->GetName(), GetParamTypeName(part->paramType),
                                                         FormatNumber(part->value));
            // SetParam stands first in the condition, so it is called for every part even after a
            // failure. The other way round, one failure would leave the remaining values of the
            // corner unset.
            passed = part->object->SetParam(part->paramType, part->value) && passed;
        }
        // The model data are rebuilt from the corner's values before the model is asked about
        // conflicts.
        m_doc->ResetModelData();
        m_doc->GetModelData();
        if (m_doc->HasConflicts(true))
            passed = false;
        // Comes before the break, so a failed corner does not stay in the model either.
        RestoreModel();
        if (!passed) {
            failedCorner = description;
            break;
        }
    }
    quiet.reset();
    m_modelState.Clear();
    corners.clear();
    // Every corner has at least one part, so the text of a failed one is not empty and can serve
    // as the sign of failure. Only the first failed corner is reported.
    if (!failedCorner.isEmpty()) {
        m_mapStale = 1;
        Log(QStringLiteral("Wrong Bound {") + failedCorner + u'}');
        Log(QStringLiteral("Incorrect bounds"));
        ShowCannotStart();
        return;
    }

    const auto rebuild = [this]() {
        // The folder comes first here: when it cannot be prepared, the old cases and the best case
        // remain.
        if (!PrepareStudyFolder(true, true)) {
            Log(QStringLiteral("The study folder %1 could not be made or emptied").arg(m_studyFolder));
            AfxMessageBox(QString::fromLatin1(fx::kOptCannotCreateFolder), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        ClearCases();
        ResetBestCase();
        return true;
    };
    if (!m_cases.empty()) {
        // A map that is out of date cannot be extended, and with 0 cases per parameter there is
        // nothing to extend it to, so the choice is to erase it or to leave things alone.
        if (m_mapStale != 0 || m_casesPerParameter == 0) {
            if (Ask(m_listener, IOptStudyListener::kQuestionEraseResults) != IOptStudyListener::kProceedWithBuild || !rebuild())
                return;
        } else {
            const int32_t answer = Ask(m_listener, IOptStudyListener::kQuestionSettingsChanged);
            if (answer == IOptStudyListener::kProceedWithBuild) {
                if (!rebuild())
                    return;
            } else if (answer == IOptStudyListener::kUseCurrentCaseMap) {
                // The folder is made if it is missing, but its files stay because the cases they
                // belong to are kept.
                PrepareStudyFolder(true, false);
            } else {
                return;
            }
        }
    } else if (!rebuild()) {
        return;
    }

    const int32_t n = int32_t(independent.size());
    if (m_casesPerParameter > 0) {
        const int32_t k = GetCaseCount();
        // Only cases made with the map count towards the wanted number; those added by the search
        // do not.
        const int32_t m = int32_t(std::count_if(m_cases.begin(), m_cases.end(), [](const auto& c) { return c->mapFlag == 1; }));
        Log(QStringLiteral("Building global map of %1 cases").arg(n * m_casesPerParameter));
        TSpaceFillingDesign design;
        design.Init(k == 0);
        design.SetDimension(n);
        for (int32_t j = 0; j < n; ++j) {
            const CCmdParameter& p = *independent[size_t(j)]->GetParameter();
            design.SetBounds(j, fx::ParamMin(p), fx::ParamMax(p));
            design.SetInteger(j, IsIntegerParamType(independent[size_t(j)]->GetParamType()));
        }
        // Asks only for what is missing: with 2 parameters, 5 cases each and 6 map cases kept, 10
        // - 6 = 4 are added.
        design.Generate(n * m_casesPerParameter - m);
        for (int32_t i = 0; i < design.GetCount(); ++i) {
            // One coordinate per independent row, in the order of that list, since AppendCase gets
            // both and pairs them by position.
            std::vector<double> point;
            for (int32_t j = 0; j < n; ++j)
                point.push_back(design.GetValue(i, j));
            if (!AppendCase(point, independent, functionRows, objectives, constraints, 1)) {
                // The cases added so far stay and are counted, while refuse marks the map stale.
                // The end reason is cleared because the refusal is reported here and must not turn
                // up at the end of a later run.
                m_numMapCases = GetCaseCount();
                m_endReason.clear();
                return refuse({});
            }
        }
        m_numMapCases = GetCaseCount();
        Log(QStringLiteral("Setup complete, Press Start to start Optimization Process"));
        // Five more cases are reckoned for each valid row, functions included: 10 cases with 2
        // parameters and 1 function give 10 + 15 = 25.
        Log(QStringLiteral("Estimated number of cases to reach optimum - %1").arg(GetCaseCount() + 5 * int32_t(valid.size())));
    } else {
        // With 0 cases per parameter, rebuild has already emptied the list, so a run begins
        // without map cases.
        m_numMapCases = 0;
        Log(QStringLiteral("Setup complete, Press Start to start Optimization Process"));
        Log(QStringLiteral("Estimated number of cases to reach optimum - %1").arg(5 * int32_t(valid.size())));
    }
}
