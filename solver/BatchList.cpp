/*
 * Holds the ordered batch items, reads and writes them through an archive, and keeps m_nCurrent,
 * the index up to which the queue has scanned. Items are owned through pointers and carry an id
 * for the life of the process, so a reference or id outlasts a reordering while an index does not.
 * Edits that disturb the scanned part set m_nCurrent to -1, which makes the next scan begin at the
 * front.
 */
#include "solver/BatchQueue.h"

#include "foundation/PathParts.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"

#include <QtCore/QFile>

#include <algorithm>

using namespace fx;

namespace {

// Shared by InsertItem and Serialize. Ids start at 1 because 0 marks an item that has none yet;
// they are not stored, so loading a list hands out new ones.
int g_nextItemId = 1;
// The smallest stored item: three int32 and two empty strings' length bytes... and one more.
constexpr int64_t kMinItemBytes = 4 + 1 + 4 + 1 + 1;

} // namespace

QString CBatchItem::GetRestartFilePath() const
{
    // Worked out from the project path on each call, so assigning another m_strProjectPath can
    // change the result.
    return ApplyPathPart(m_strRestartFile, m_strProjectPath);
}

void CBatchItem::SetRestartFilePath(const QString& path)
{
    m_strRestartFile = GetDifferingPathPart(path, m_strProjectPath);
}

void CBatchItem::Read(CArchive& ar)
{
    int32_t state = 0;
    // The order and types must match Write, since the stream carries no field names.
    ar >> state >> m_strProjectPath >> m_bRestart >> m_strRestartFile >> m_strMessage;
    // Only finished states are kept: a stored "running" item would never end.
    m_nState = state == kDone || state == kFailed ? state : kWaiting;
}

void CBatchItem::Write(CArchive& ar) const
{
    ar << m_nState << m_strProjectPath << m_bRestart << m_strRestartFile << m_strMessage;
}

void CBatchList::Clear()
{
    m_items.clear();
    m_nCurrent = -1;
    m_strFilePath.clear();
    m_bModified = false;
}

void CBatchList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetCount() << m_nCurrent;
        for (const auto& item : m_items)
            item->Write(ar);
        return;
    }
    m_items.clear();
    int32_t count = 0, current = -1;
    ar >> count >> current;
    if (count > kMaxItems)
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName(), QStringLiteral("%1 batch items").arg(count));
    // Checked before the loop allocates items. A zero or negative count skips this and the loop,
    // which leaves the list empty.
    if (count > 0)
        ar.CheckCount(count, kMinItemBytes);
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<CBatchItem>();
        item->m_id = g_nextItemId++;
        item->Read(ar);
        m_items.push_back(std::move(item));
    }
    // With three items, a stored 2 is kept and a stored 3 becomes -1.
    m_nCurrent = current >= -1 && current < GetCount() ? current : -1;
}

bool CBatchList::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    try {
        CArchive ar(&file, CArchive::load, 4096, path);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // Drops the items read before the failure, so no partial list remains. A file that could
        // not be opened, by contrast, leaves the existing list as it was.
        m_items.clear();
        m_nCurrent = -1;
        if (error)
            *error = e.GetErrorMessage();
        return false;
    }
    m_strFilePath = path;
    m_bModified = false;
    return true;
}

bool CBatchList::Save(const QString& path, QString* error)
{
    const bool saved = SafeSave(
        path,
        [this, &path](QFileDevice& file) {
            CArchive ar(&file, CArchive::store, 4096, path);
            Serialize(ar);
            ar.Close();
        },
        error);
    // A failed save keeps the old path and the modified flag, so the changes still count as
    // unsaved.
    if (saved) {
        m_strFilePath = path;
        m_bModified = false;
    }
    return saved;
}

CBatchItem& CBatchList::InsertItem(int32_t index, std::unique_ptr<CBatchItem> item)
{
    // The batch has already passed PrepareBatch by now, so the new item is marked ready here;
    // otherwise the running scan would skip it.
    if (CountRunning() > 0)
        item->m_bReady = 1;
    if (item->m_id == 0)
        item->m_id = g_nextItemId++;
    const int32_t at = std::clamp(index, 0, GetCount());
    // Taken before the move empties the pointer. It refers to the item itself, which stays in
    // place when the vector grows.
    CBatchItem& inserted = *item;
    m_items.insert(m_items.begin() + at, std::move(item));
    m_bModified = true;
    return inserted;
}

int32_t CBatchList::MoveItem(int32_t from, int32_t to)
{
    // The target is a gap, not an entry: GetCount() means behind the last one, and both from and
    // from + 1 leave the order as it is.
    if (from < 0 || from >= GetCount() || to < 0 || to > GetCount() || to == from || to == from + 1)
        return from;
    auto item = std::move(m_items[static_cast<size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    // Erasing shifts the later entries down by one. In A B C D, moving index 1 to gap 4 inserts at
    // 3 and gives A C D B.
    const int32_t at = to > from ? to - 1 : to;
    m_items.insert(m_items.begin() + at, std::move(item));
    // The position survives only when the item moves wholly within the entries before the current
    // one.
    if (m_nCurrent >= 0 && (at >= m_nCurrent || from >= m_nCurrent))
        m_nCurrent = -1;
    m_bModified = true;
    return at;
}

void CBatchList::RemoveItem(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items.erase(m_items.begin() + index);
    // The entries after the gap moved up: a scan after the old current index would pass one by.
    if (index <= m_nCurrent)
        m_nCurrent = -1;
    m_bModified = true;
}

void CBatchList::Empty()
{
    // Unlike Clear, this keeps the file path and marks the list modified, so a save writes the
    // empty list to the same file.
    m_items.clear();
    m_nCurrent = -1;
    m_bModified = true;
}

void CBatchList::RemoveAll()
{
    m_items.clear();
}

void CBatchList::ResetStates()
{
    // Failed and finished items become waiting again, but m_bReady is left for PrepareBatch to
    // set.
    for (auto& item : m_items) {
        item->m_nState = CBatchItem::kWaiting;
        item->m_strMessage.clear();
    }
    m_nCurrent = -1;
}

int32_t CBatchList::CountRunning() const
{
    return static_cast<int32_t>(
        std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->m_nState == CBatchItem::kRunning; }));
}

bool CBatchList::IsRunning(int32_t index) const
{
    return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)]->m_nState == CBatchItem::kRunning;
}

CBatchItem* CBatchList::FindItem(int id)
{
    const int32_t index = IndexOf(id);
    return index < 0 ? nullptr : m_items[static_cast<size_t>(index)].get();
}

int32_t CBatchList::IndexOf(int id) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_id == id)
            return static_cast<int32_t>(i);
    return -1;
}
