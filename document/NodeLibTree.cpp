/*
 * Holds the tree of a library as folder, item and root parts, and moves it to and from archive
 * files. Each folder keeps one child list, folders first and items after, split by m_nFolderCount,
 * which the inserting, removing and reading code must keep right. Reading is recursive: a node is
 * marked read at the end of its own reading, and its folder then adopts it once, which catches
 * nodes that occur twice. The root part wraps this for whole files, turning exceptions during
 * loading into an error text and updating path and flags only on success.
 */
#include "document/NodeLibTree.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"

#include <QtCore/QFile>
#include <QtCore/QFileDevice>

#include <algorithm>
#include <exception>

namespace {

// The node classes are versionable, schema 0.
constexpr uint32_t kNodeSchema = 0;

[[noreturn]] void ThrowDamaged(const CArchive& ar, const QString& what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), what);
}

// The node's base-class tag, as a base part: the tag of a class read before resolves inline.
void ReadNodeTag(CArchive& ar, const TNodeLibClasses& classes)
{
    ar.ReadBasePart(classes.node, [&] { CheckArchiveSchema(ar, kNodeSchema); });
}

} // namespace

// ---- Folders ---------------------------------------------------------------------------------

CLibTreeNode* CLibFolderPart::GetChildAt(int32_t index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index].get() : nullptr;
}

CLibTreeNode* CLibFolderPart::GetFolderAt(int32_t index) const
{
    return index >= 0 && index < m_nFolderCount ? m_children[index].get() : nullptr;
}

CLibTreeNode* CLibFolderPart::GetItemAt(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? m_children[m_nFolderCount + index].get() : nullptr;
}

int32_t CLibFolderPart::IndexOf(const CLibTreeNode* node) const
{
    const auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == node; });
    return it == m_children.end() ? -1 : static_cast<int32_t>(it - m_children.begin());
}

bool CLibFolderPart::Contains(const CLibTreeNode* node) const
{
    // The owner counts as contained, which lets InsertChild refuse to put a folder into itself.
    if (node == &m_owner)
        return true;
    for (const auto& child : m_children) {
        if (child.get() == node)
            return true;
        if (const CLibFolderPart* folder = child->GetFolderPart(); folder && folder->Contains(node))
            return true;
    }
    return false;
}

void CLibFolderPart::MakeRoomForOneMore()
{
    // A full list doubles its capacity, with kMinGrowth as the least. The insert that follows then
    // needs no allocation.
    if (m_children.size() == m_children.capacity())
        m_children.reserve(std::max<size_t>(kMinGrowth, 2 * m_children.capacity()));
}

CLibTreeNode* CLibFolderPart::AddFolder(std::unique_ptr<CLibTreeNode> folder, int32_t capacity, bool readOnly)
{
    // A refused folder is destroyed with the parameter, since ownership came in with the call.
    if (m_owner.IsReadOnly() || !folder || !folder->GetFolderPart())
        return nullptr;
    // A capacity of -1 leaves the folder's read-only state as it is and ignores readOnly; 0 sets
    // the state but reserves nothing.
    if (capacity != -1) {
        if (capacity > 0)
            folder->GetFolderPart()->m_children.reserve(static_cast<size_t>(capacity));
        folder->SetReadOnly(readOnly);
    }
    CLibTreeNode* added = folder.get();
    MakeRoomForOneMore();
    // Goes behind the last folder and before the first item; the count must follow, or the new
    // folder would be looked up as an item.
    m_children.insert(m_children.begin() + m_nFolderCount, std::move(folder));
    ++m_nFolderCount;
    return added;
}

CLibTreeNode* CLibFolderPart::AddItem(std::unique_ptr<CLibTreeNode> item)
{
    if (m_owner.IsReadOnly() || !item || item->GetFolderPart())
        return nullptr;
    item->SetReadOnly(false);
    MakeRoomForOneMore();
    m_children.push_back(std::move(item));
    return m_children.back().get();
}

bool CLibFolderPart::RemoveChild(CLibTreeNode* node, bool keep)
{
    const int32_t index = IndexOf(node);
    if (m_owner.IsReadOnly() || index < 0)
        return false;
    // Taken out of its slot first, so that the node outlives the erase and is either released to
    // the caller or deleted on return.
    std::unique_ptr<CLibTreeNode> removed = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    if (index < m_nFolderCount)
        --m_nFolderCount;
    if (keep)
        (void)removed.release(); // the caller's now
    return true;
}

bool CLibFolderPart::InsertChild(CLibTreeNode* node, const CLibTreeNode* relative)
{
    if (!node || !relative || m_owner.IsReadOnly() || IndexOf(node) >= 0)
        return false;
    // The owner as relative gives -1, so p + 1 is 0 and the node goes to the front of its section.
    const int32_t p = relative == &m_owner ? -1 : IndexOf(relative);
    if (p < 0 && relative != &m_owner)
        return false;
    // A folder taken into itself or below itself would leave the library's tree.
    if (const CLibFolderPart* folder = node->GetFolderPart(); folder && folder->Contains(&m_owner))
        return false;
    // Done while the caller still owns the node: if the allocation throws, nothing has been taken
    // over.
    MakeRoomForOneMore();
    if (node->IsFolder()) {
        // With 2 folders and 2 items, a folder put after the first item (p = 2) is held to min(3,
        // 2) = 2, the end of the folders.
        const int32_t at = std::min(p + 1, m_nFolderCount);
        m_children.insert(m_children.begin() + at, std::unique_ptr<CLibTreeNode>(node));
        ++m_nFolderCount;
    } else {
        // An item put after the first of 2 folders (p = 0) goes to max(1, 2) = 2, the first item
        // position.
        const int32_t at = std::max(p + 1, m_nFolderCount);
        m_children.insert(m_children.begin() + at, std::unique_ptr<CLibTreeNode>(node));
    }
    return true;
}

void CLibFolderPart::RemoveAll()
{
    if (m_owner.IsReadOnly())
        return;
    m_children.clear();
    m_nFolderCount = 0;
}

void CLibFolderPart::CopyInto(CLibFolderPart& copy) const
{
    copy.m_children.clear();
    copy.m_children.reserve(m_children.size());
    // Children are cloned in order, so the folder count can be taken over unchanged.
    for (const auto& child : m_children)
        copy.m_children.emplace_back(child->Clone());
    copy.m_nFolderCount = m_nFolderCount;
    copy.m_strName = m_strName;
}

void CLibFolderPart::Serialize(CArchive& ar, const TNodeLibClasses& classes)
{
    if (ar.IsStoring()) {
        // The read below relies on the same order: tag, child count, children, folder count, name.
        ar.WriteClass(classes.node);
        ar << static_cast<int32_t>(m_children.size());
        for (const auto& child : m_children)
            ar.WriteObject(child.get());
        ar << m_nFolderCount;
        ar << m_strName;
        return;
    }

    ReadNodeTag(ar, classes);
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 2); // a child is at least its two-byte tag
    // Only the reservation is capped; a larger count still loads, the vector growing as children
    // arrive.
    m_children.reserve(m_children.size() + std::min<size_t>(static_cast<size_t>(count), CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = ar.ReadObject(classes.node);
        auto* child = static_cast<CLibTreeNode*>(object);
        if (!child)
            ThrowDamaged(ar, QStringLiteral("a folder holds an empty child"));
        const CRuntimeClass* cls = child->GetRuntimeClass();
        if (cls != classes.folder && cls != classes.item) {
            // No node of another class is ever taken, so this one is new and nobody else's.
            delete child;
            AfxThrowArchiveException(CArchiveException::badClass, ar.GetFileName(),
                                     QLatin1StringView(cls->m_lpszClassName));
        }
        // An adopted node is no longer kLoadRead when a second reference brings it up. A new
        // folder still being read, as an enclosing one would be, is refused too, since it gets
        // that state only at its end.
        if (child->m_loadState != CLibTreeNode::kLoadRead)
            ThrowDamaged(ar, QStringLiteral("a node stands twice in the library"));
        child->m_loadState = CLibTreeNode::kLoadAdopted;
        m_children.emplace_back(child);
    }
    int32_t folders = 0;
    ar >> folders;
    // The folder count says where the items begin: the folder and item lookups index with it.
    if (folders < 0 || folders > GetChildCount())
        ThrowDamaged(ar, QStringLiteral("a folder count of %1 for %2 children").arg(folders).arg(GetChildCount()));
    // A count within range can still split wrongly: with 2, children 0 and 1 must be folders and
    // the rest not.
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (m_children[i]->IsFolder() != (i < folders))
            ThrowDamaged(ar, QStringLiteral("the folder count %1 does not end the folders").arg(folders));
    m_nFolderCount = folders;
    ar >> m_strName;
    m_owner.m_loadState = CLibTreeNode::kLoadRead;
}

// ---- Items -----------------------------------------------------------------------------------

bool IsPayloadClass(const TNodeLibClasses& classes, const CRuntimeClass* cls)
{
    // The list ends with a null entry, and a null list allows nothing. Classes must match exactly;
    // a derived class is not accepted.
    for (const CRuntimeClass* const* allowed = classes.payloads; allowed && *allowed; ++allowed)
        if (*allowed == cls)
            return true;
    return false;
}

void SerializeLibItem(CArchive& ar, const TNodeLibClasses& classes, CLibTreeNode& item,
                      fx::RefPtr<CObjBase>& payload)
{
    if (ar.IsStoring()) {
        ar.WriteClass(classes.node);
        ar.WriteObject(payload.Get());
        return;
    }
    ReadNodeTag(ar, classes);
    // A reference back to an object read before is somebody else's (its count is above 0), and
    // only the listed classes make a usable item.
    CObject* object = ar.ReadObject(classes.payloadBase);
    if (!object)
        ThrowDamaged(ar, QStringLiteral("an item holds no object"));
    auto* counted = static_cast<CObjBase*>(object);
    if (counted->GetRefCount() != 0)
        ThrowDamaged(ar, QStringLiteral("an object stands in two items"));
    // Held from here on, so that the throw below releases an object of a wrong class.
    fx::RefPtr<CObjBase> read(counted);
    if (!IsPayloadClass(classes, object->GetRuntimeClass()))
        AfxThrowArchiveException(CArchiveException::badClass, ar.GetFileName(),
                                 QLatin1StringView(object->GetRuntimeClass()->m_lpszClassName));
    // Only a fully checked object replaces the item's former payload.
    payload = std::move(read);
    item.m_loadState = CLibTreeNode::kLoadRead;
}

// ---- Libraries -------------------------------------------------------------------------------

QString CLibRootPart::TitleOfPath(const QString& path)
{
    // For C:\libs\my.v2.dcl the name starts after the last separator, and cutting at the last dot
    // leaves my.v2. A colon counts too, for C:my.dcl; a name of just .dcl gives an empty title.
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] == u'\\' || path[i] == u'/' || path[i] == u':')
            start = i + 1;
    QString name = path.mid(start);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

const QString& CLibRootPart::GetTitle()
{
    m_strTitle = TitleOfPath(m_strPath);
    return m_strTitle;
}

bool CLibRootPart::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!fx::OpenArchiveFile(file)) {
        m_strLastError = file.errorString();
        return false;
    }
    try {
        CWaitCursor wait;
        // An exception may leave the root partly filled; the callers in CNodeLibManager drop such
        // a library.
        fx::ReadArchiveFile(file, m_root);
    } catch (const CException& e) {
        m_strLastError = e.GetErrorMessage();
        return false;
    } catch (const std::exception& e) {
        m_strLastError = QString::fromLocal8Bit(e.what());
        return false;
    }
    OnFileDone(path);
    return true;
}

void CLibRootPart::OnFileDone(const QString& path)
{
    m_strPath = path;
    m_bUntitled = 0;
    m_bModified = 0;
    m_strLastError.clear();
}

bool CLibRootPart::SaveToFile(const QString* path)
{
    if (!path && IsUntitled()) {
        m_strLastError = QStringLiteral("the library has no file yet");
        return false;
    }
    const QString target = path ? *path : m_strPath;
    QString error;
    CWaitCursor wait;
    const bool saved = fx::SafeSave(
        target,
        [&](QFileDevice& file) {
            CArchive ar(&file, CArchive::store, fx::kArchiveFileBuffer, target);
            ar.m_pDocument = &m_root;
            m_root.Serialize(ar);
            // Closed inside the callback so that the buffered rest is written while SafeSave still
            // has the file in hand.
            ar.Close();
        },
        &error);
    if (!saved) {
        m_strLastError = error;
        return false;
    }
    OnFileDone(target);
    return true;
}
