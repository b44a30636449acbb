#include "studies/ParametrizationCenter.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <bit>
#include <unordered_map>

FX_IMPLEMENT_SERIAL(CParametrizationCenter, CObject, VERSIONABLE_SCHEMA | CParametrizationCenter::kSchema)

namespace {
// Property changes: a row or part whose node no longer offers its parameter type.
constexpr uint32_t kHintProperties = 0x800;
constexpr uint32_t kStrUntitledProject = 357;

// The project file's name before its last "."; empty for a document never saved.
QString BaseFileStem(const CFernixDoc* doc)
{
    if (!doc || doc->GetFolder().isEmpty())
        return {};
    const QString name = QFileInfo(doc->GetPathName()).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

bool Offers(const CNodeObj* node, int32_t type)
{
    return node->HasParam(type);
}

// A part that can be applied: an object, a known type, and the object offers it.
bool VariesSomething(const CNodeObj* node, int32_t type)
{
    return node && GetParamTypeInfo(type) && Offers(node, type);
}

// Equal doubles hash alike: -0 as 0 (NaN equals nothing, so its bits may hash as they are).
uint64_t ValueHashBits(double value)
{
    return value == 0.0 ? 0 : std::bit_cast<uint64_t>(value);
}

size_t HashCase(const COptCenterCase& c)
{
    uint64_t h = 0xcbf29ce484222325ull ^ c.caseParts.size();
    const auto mix = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    for (const auto& part : c.caseParts) {
        mix(reinterpret_cast<uintptr_t>(part->object));
        mix(static_cast<uint32_t>(part->paramType));
        mix(ValueHashBits(part->value));
    }
    return static_cast<size_t>(h);
}

bool SameCase(const COptCenterCase& a, const COptCenterCase& b)
{
    return std::equal(a.caseParts.begin(), a.caseParts.end(), b.caseParts.begin(), b.caseParts.end(),
                      [](const auto& p, const auto& q) {
                          return p->object == q->object && p->paramType == q->paramType && p->value == q->value;
                      });
}
} // namespace

std::unique_ptr<COptCaseInstance> CopyDefinitionRow(const COptCaseInstance& row)
{
    auto copy = std::make_unique<COptCaseInstance>();
    copy->SetObject(row.GetObject());
    copy->SetParamType(row.GetParamType());
    auto parameter = fx::MakeRef<CCmdParameter>();
    if (const CCmdParameter* values = row.GetParameter())
        for (double v : values->GetValues())
            parameter->AddValue(v);
    copy->SetParameter(parameter.Get());
    return copy;
}

CParametrizationCenter::CParametrizationCenter() : m_app(&GetAppFacade())
{
    m_app->GetUpdateListeners().Add(this);
}

CParametrizationCenter::~CParametrizationCenter()
{
    m_app->GetUpdateListeners().Remove(this);
}

void CParametrizationCenter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteOwnedList(ar, m_rows);
        fx::WriteOwnedList(ar, m_cases);
        WriteIntArray(ar, m_columnWidths);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    if (auto* doc = dynamic_cast<CFernixDoc*>(ar.m_pDocument))
        m_doc = doc;
    ClearAll();
    fx::ReadOwnedList(ar, m_rows);
    fx::ReadOwnedList(ar, m_cases);
    m_columnWidths.RemoveAll();
    ReadIntArray(ar, m_columnWidths);
}

COptCaseInstance* CParametrizationCenter::InsertDefinition(int32_t position)
{
    auto row = std::make_unique<COptCaseInstance>();
    row->SetParameter(fx::MakeRef<CCmdParameter>().Get());
    COptCaseInstance* inserted = row.get();
    if (position < 0 || size_t(position) >= m_rows.size())
        m_rows.push_back(std::move(row));
    else
        m_rows.insert(m_rows.begin() + position, std::move(row));
    return inserted;
}

void CParametrizationCenter::RemoveDefinition(int32_t index)
{
    if (index >= 0 && size_t(index) < m_rows.size())
        m_rows.erase(m_rows.begin() + index);
}

void CParametrizationCenter::RemoveAllDefinitions()
{
    m_rows.clear();
}

void CParametrizationCenter::AddCase(COptCenterCase* optCase)
{
    m_cases.emplace_back(optCase);
}

void CParametrizationCenter::ClearCases()
{
    m_cases.clear();
}

int32_t CParametrizationCenter::CountSelectedCases() const
{
    return int32_t(std::count_if(m_cases.begin(), m_cases.end(),
                                 [](const auto& c) { return c->state == kCaseSelected; }));
}

void CParametrizationCenter::ClearAll()
{
    ClearCases();
    RemoveAllDefinitions();
    ClearHistory();
    m_modelState.Clear();
}

QString CParametrizationCenter::GetProjectName() const
{
    return m_doc ? m_doc->GetBaseName() : LoadString(kStrUntitledProject);
}

bool CParametrizationCenter::BuildCases(QString* reason)
{
    ClearCases();
    struct TVaried
    {
        const COptCaseInstance* row;
        int32_t count;
    };
    std::vector<TVaried> varied;
    int64_t combinations = 1;
    for (const auto& row : m_rows) {
        const CCmdParameter* values = row->GetParameter();
        if (!values || values->GetValueCount() == 0 || !VariesSomething(row->GetObject(), row->GetParamType()))
            continue;
        varied.push_back({row.get(), values->GetValueCount()});
        // Formed only up to the bound, so the product cannot overflow.
        combinations *= values->GetValueCount();
        if (combinations > CBatchList::kMaxItems) {
            if (reason)
                *reason = QStringLiteral("The rows give more than %1 combinations of values, more than a batch list "
                                         "holds; use fewer values or fewer rows.")
                              .arg(CBatchList::kMaxItems);
            return false;
        }
    }
    if (varied.empty())
        return true;
    std::vector<int32_t> counters(varied.size(), 0);
    m_cases.reserve(size_t(combinations));
    for (int64_t k = 0; k < combinations; ++k) {
        auto c = std::make_unique<COptCenterCase>();
        c->state = kCaseSelected;
        c->caseParts.reserve(varied.size());
        for (size_t r = 0; r < varied.size(); ++r) {
            auto part = std::make_unique<COptCenterCasePart>();
            part->object = varied[r].row->GetObject();
            part->paramType = varied[r].row->GetParamType();
            part->value = varied[r].row->GetParameter()->GetValues()[counters[r]];
            c->caseParts.push_back(std::move(part));
        }
        m_cases.push_back(std::move(c));
        for (size_t r = varied.size(); r-- > 0;) {
            if (++counters[r] < varied[r].count)
                break;
            counters[r] = 0;
        }
    }
    RemoveDuplicateCases();
    const QString project = GetProjectName();
    const QString extension = m_app->GetDocExtension();
    for (size_t k = 0; k < m_cases.size(); ++k)
        m_cases[k]->name = QStringLiteral("%1-%2%3").arg(project).arg(k + 1).arg(extension);
    return true;
}

void CParametrizationCenter::RemoveDuplicateCases()
{
    std::unordered_multimap<size_t, const COptCenterCase*> kept;
    kept.reserve(m_cases.size());
    std::erase_if(m_cases, [&kept](const std::unique_ptr<COptCenterCase>& c) {
        const size_t hash = HashCase(*c);
        const auto [first, last] = kept.equal_range(hash);
        for (auto it = first; it != last; ++it)
            if (SameCase(*it->second, *c))
                return true;
        kept.emplace(hash, c.get());
        return false;
    });
}

QString CParametrizationCenter::GetDefaultBatchFileName() const
{
    return BaseFileStem(m_doc) + QStringLiteral("-batch.kbf");
}

QString CParametrizationCenter::GetCaseMapPath(const QString& folder) const
{
    return QDir(folder).filePath(BaseFileStem(m_doc) + QStringLiteral("-map.htm"));
}

void CParametrizationCenter::PushHistory()
{
    if (m_historyIndex + 1 < int32_t(m_history.size()))
        m_history.erase(m_history.begin() + (m_historyIndex + 1), m_history.end());
    if (int32_t(m_history.size()) >= kHistorySize)
        m_history.erase(m_history.begin());
    else
        ++m_historyIndex;
    THistoryState state;
    for (const auto& row : m_rows)
        state.rows.push_back(CopyDefinitionRow(*row));
    state.columnWidths = m_columnWidths;
    m_history.push_back(std::move(state));
}

bool CParametrizationCenter::CanUndo() const
{
    return !m_history.empty() && m_historyIndex > 0;
}

bool CParametrizationCenter::CanRedo() const
{
    return !m_history.empty() && m_historyIndex < int32_t(m_history.size()) - 1;
}

bool CParametrizationCenter::Undo()
{
    if (!CanUndo())
        return false;
    TakeHistoryState(--m_historyIndex);
    return true;
}

bool CParametrizationCenter::Redo()
{
    if (!CanRedo())
        return false;
    TakeHistoryState(++m_historyIndex);
    return true;
}

void CParametrizationCenter::TakeHistoryState(int32_t index)
{
    const THistoryState& state = m_history[size_t(index)];
    m_rows.clear();
    for (const auto& row : state.rows)
        m_rows.push_back(CopyDefinitionRow(*row));
    m_columnWidths = state.columnWidths;
}

void CParametrizationCenter::ClearHistory()
{
    m_history.clear();
    m_historyIndex = -1;
}

void CParametrizationCenter::DropCasesAfterModelChange()
{
    // The case being written must outlive its own notices: the cases go once the write is over.
    if (m_writingCases)
        m_casesOutdated = true;
    else
        ClearCases();
}

void CParametrizationCenter::OnDocUpdate(const void*, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Every case is checked, not only the first: parts hold plain node pointers.
    const auto anyPart = [this](const auto& test) {
        return std::any_of(m_cases.begin(), m_cases.end(), [&](const auto& c) {
            return std::any_of(c->caseParts.begin(), c->caseParts.end(), [&](const auto& p) { return test(*p); });
        });
    };
    if ((hintHigh & kHintHighNodeDestroyed) && object) {
        const size_t before = m_rows.size();
        const auto ofNode = [object](const auto& row) { return static_cast<CObject*>(row->GetObject()) == object; };
        std::erase_if(m_rows, ofNode);
        // Undo must not bring back a row that names a node no longer there.
        for (THistoryState& state : m_history)
            std::erase_if(state.rows, ofNode);
        if (m_rows.size() != before ||
            anyPart([object](const COptCenterCasePart& p) { return static_cast<CObject*>(p.object) == object; }))
            DropCasesAfterModelChange();
    }
    if (hintLow & kHintProperties) {
        const size_t before = m_rows.size();
        std::erase_if(m_rows, [](const auto& row) {
            return row->GetObject() && !Offers(row->GetObject(), row->GetParamType());
        });
        if (m_rows.size() != before ||
            anyPart([](const COptCenterCasePart& p) { return p.object && !Offers(p.object, p.paramType); }))
            DropCasesAfterModelChange();
    }
}

CArchive& operator>>(CArchive& ar, CParametrizationCenter*& study)
{
    study = ReadObjectOf<CParametrizationCenter>(ar);
    return ar;
}
