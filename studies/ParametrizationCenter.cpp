/*
 * Turns the definition rows of a parametric study, each an object, a parameter type and a list of
 * values, into one case per distinct combination of values. Rows are edited first, then BuildCases
 * replaces the whole list of cases. PushHistory records copies of the rows and column widths,
 * which Undo and Redo copy back. Rows and cases point to model nodes they do not own, so
 * OnDocUpdate removes the rows that a model change invalidates and has the cases dropped.
 */
#include "studies/ParametrizationCenter.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/BatchQueue.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <bit>
#include <vector>

FX_IMPLEMENT_SERIAL(CParametrizationCenter, CObject, VERSIONABLE_SCHEMA | CParametrizationCenter::kSchema)

namespace {
// Property changes: a row or part whose node no longer offers its parameter type.
constexpr uint32_t kHintProperties = 0x800;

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

uint64_t MixHash(uint64_t h, uint64_t v)
{
    // The shifts make the result depend on the order of the calls, so the values (1, 2) and (2, 1)
    // will normally hash differently.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// The final spread of a hash over the table's low bits.
uint64_t SpreadHash(uint64_t h)
{
    // The table takes only the low bits, and small whole numbers stored as doubles have those bits
    // zero; the shifts bring the high half down to them.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// "<prefix><number><extension>" in one allocation: a map names its cases by the ten thousand.
QString CaseName(const QString& prefix, int32_t number, const QString& extension)
{
    char16_t digits[12];
    int n = 0;
    // Digits come out last first, 120 as 0, 2, 1, and are reversed below. The n == 0 test gives
    // the number 0 its one digit; a 32-bit number has at most ten, so the buffer is large enough.
    for (uint32_t v = uint32_t(number); n == 0 || v != 0; v /= 10)
        digits[n++] = char16_t(u'0' + v % 10);
    std::reverse(digits, digits + n);
    QString name;
    name.reserve(prefix.size() + n + extension.size());
    name.append(prefix).append(QStringView(digits, n)).append(extension);
    return name;
}

// One index per distinct item, in an open-addressed table of indices: a map of 10^5 cases costs
// no node per case. Equal items must hash alike.
class CDistinctItems
{
public:
    // The argument is the largest number of items that will be inserted. The size is a power of
    // two, as the mask in Insert requires, and at least twice that number, so a free bucket
    // remains to end a search: 100 items get 256 buckets.
    explicit CDistinctItems(size_t most)
    {
        size_t size = 16;
        while (size < 2 * most)
            size <<= 1;
        m_buckets.assign(size, -1);
    }
    // True, remembering the index, when no remembered item is equal (equal(j) for index j).
    template <class Equal>
    bool Insert(uint64_t hash, int32_t index, Equal&& equal)
    {
        const size_t mask = m_buckets.size() - 1;
        size_t at = size_t(SpreadHash(hash)) & mask;
        // Neighbouring buckets may hold items with other hashes, so equal must compare the items
        // in full. -1 marks a free bucket, which is why an index must not be negative.
        for (; m_buckets[at] >= 0; at = (at + 1) & mask)
            if (equal(m_buckets[at]))
                return false;
        m_buckets[at] = index;
        return true;
    }

private:
    std::vector<int32_t> m_buckets;
};

uint64_t HashCase(const COptCenterCase& c)
{
    uint64_t h = c.caseParts.size();
    for (const auto& part : c.caseParts) {
        h = MixHash(h, reinterpret_cast<uintptr_t>(part->object));
        h = MixHash(h, static_cast<uint32_t>(part->paramType));
        h = MixHash(h, ValueHashBits(part->value));
    }
    return h;
}

bool SameCase(const COptCenterCase& a, const COptCenterCase& b)
{
    // With both ends given, cases with different numbers of parts are unequal. A NaN value makes a
    // case unequal to any other, so such cases are kept.
    return std::equal(a.caseParts.begin(), a.caseParts.end(), b.caseParts.begin(), b.caseParts.end(),
                      [](const auto& p, const auto& q) {
                          return p->object == q->object && p->paramType == q->paramType && p->value == q->value;
                      });
}
} // namespace

// The values go into a new CCmdParameter, so that adding values to one row does not change the
// other, as the history needs. The node pointer is shared, and a row without a parameter gets an
// empty one.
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
    // The listeners were given a plain pointer to this object, which must not outlive it there.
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
    // ReadOwnedList appends, so the old rows and cases must go first; the history goes with them,
    // as it describes the old rows and is not stored.
    ClearAll();
    fx::ReadOwnedList(ar, m_rows);
    fx::ReadOwnedList(ar, m_cases);
    m_columnWidths.RemoveAll();
    ReadIntArray(ar, m_columnWidths);
}

// A negative position, or one past the last row, appends. The new row has an empty parameter, so
// BuildCases skips it until it has values. The row stays owned by m_rows.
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
    return m_doc ? m_doc->GetBaseName() : LoadString(IDS_UNTITLED);
}

// False means too many combinations, and no cases are left then. True can also leave no cases,
// when no row has both values and a parameter its object offers. Rows that are not ready are
// skipped without a message.
bool CParametrizationCenter::BuildCases(QString* reason)
{
    ClearCases();
    std::vector<const COptCaseInstance*> varied;
    int64_t combinations = 1;
    for (const auto& row : m_rows) {
        const CCmdParameter* values = row->GetParameter();
        if (!values || values->GetValueCount() == 0 || !VariesSomething(row->GetObject(), row->GetParamType()))
            continue;
        varied.push_back(row.get());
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

    // One pass of the odometer: a combination equal to one kept before gets no case at all.
    // Every combination has the rows' objects and types, so its values alone decide.
    const size_t width = varied.size();
    std::vector<int32_t> counters(width, 0);
    std::vector<double> values(width);
    CDistinctItems distinct{size_t(combinations)};
    const QString prefix = GetProjectName() + u'-';
    const QString extension = m_app->GetDocExtension();
    m_cases.reserve(size_t(combinations));
    for (int64_t k = 0; k < combinations; ++k) {
        uint64_t hash = width;
        for (size_t r = 0; r < width; ++r) {
            values[r] = varied[r]->GetParameter()->GetValues()[counters[r]];
            hash = MixHash(hash, ValueHashBits(values[r]));
        }
        // GetCaseCount() is the index the case gets if it is kept, so the table and m_cases stay
        // in step only because each fresh combination is pushed below.
        const bool fresh = distinct.Insert(hash, GetCaseCount(), [&](int32_t j) {
            const auto& parts = m_cases[size_t(j)]->caseParts;
            for (size_t r = 0; r < width; ++r)
                if (!(parts[r]->value == values[r]))
                    return false;
            return true;
        });
        if (fresh) {
            auto c = std::make_unique<COptCenterCase>();
            c->state = kCaseSelected;
            // The number counts the kept cases, so a dropped duplicate leaves no gap in the names.
            c->name = CaseName(prefix, GetCaseCount() + 1, extension);
            c->caseParts.reserve(width);
            for (size_t r = 0; r < width; ++r) {
                auto part = std::make_unique<COptCenterCasePart>();
                part->object = varied[r]->GetObject();
                part->paramType = varied[r]->GetParamType();
                part->value = values[r];
                c->caseParts.push_back(std::move(part));
            }
            m_cases.push_back(std::move(c));
        }
        // The last row turns fastest: values {1, 2} and {10, 20} give (1, 10), (1, 20), (2, 10),
        // (2, 20). A counter that reaches its end returns to 0 and carries into the row before it.
        for (size_t r = width; r-- > 0;) {
            if (++counters[r] < varied[r]->GetParameter()->GetValueCount())
                break;
            counters[r] = 0;
        }
    }
    m_cases.shrink_to_fit();
    return true;
}

// Keeps the first of equal cases, in their old order; name and state are not compared. A case is
// moved only after Insert has compared it, and its place in kept is the index the table remembers.
void CParametrizationCenter::RemoveDuplicateCases()
{
    CDistinctItems distinct(m_cases.size());
    fx::TOwnedList<COptCenterCase> kept;
    kept.reserve(m_cases.size());
    for (auto& c : m_cases)
        if (distinct.Insert(HashCase(*c), int32_t(kept.size()), [&](int32_t j) { return SameCase(*kept[size_t(j)], *c); }))
            kept.push_back(std::move(c));
    m_cases = std::move(kept);
}

QString CParametrizationCenter::GetDefaultBatchFileName() const
{
    return BaseFileStem(m_doc) + QStringLiteral("-batch.kbf");
}

QString CParametrizationCenter::GetCaseMapPath(const QString& folder) const
{
    return QDir(folder).filePath(BaseFileStem(m_doc) + QStringLiteral("-map.htm"));
}

// To be called after a change, since Undo goes back to the entry before the current one; the first
// entry is thus the starting state. With 5 entries and the index at 2, entries 3 and 4 are erased
// and the new one becomes entry 3. In a full list the oldest entry goes, and the unchanged index
// again means the last entry.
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

// Copies the rows instead of moving them, so the entry can be taken again. The cases are not
// rebuilt and still belong to the earlier rows.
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
    // The node is only compared by address, as it may be partly destroyed. Its rows go before the
    // property check below, which calls HasParam on the nodes of the remaining rows.
    if ((hintHigh & kHintHighNodeDestroyed) && object) {
        const size_t before = m_rows.size();
        const auto ofNode = [object](const auto& row) { return static_cast<CObject*>(row->GetObject()) == object; };
        std::erase_if(m_rows, ofNode);
        // Undo must not bring back a row that names a node no longer there.
        for (THistoryState& state : m_history)
            std::erase_if(state.rows, ofNode);
        // Rows may have been edited since the cases were built, so a case can name the node when
        // no row does.
        if (m_rows.size() != before ||
            anyPart([object](const COptCenterCasePart& p) { return static_cast<CObject*>(p.object) == object; }))
            DropCasesAfterModelChange();
    }
    if (hintLow & kHintProperties) {
        const size_t before = m_rows.size();
        // A row without an object is unfinished and stays. The history is not searched here: if
        // Undo brings back a row whose type is no longer offered, BuildCases skips it.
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
