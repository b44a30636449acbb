/*
 * Saves a tree of groups and components to an archive and rebuilds it, refusing input that does
 * not fit the format. Writing descends through each node's virtual Write; reading goes through
 * ReadNode, which picks the class from the kind byte and calls its Read, and a group's Read calls
 * ReadNode again for its children. Each Read must take the fields in the order its Write puts
 * them. Damage is reported by throwing, which ReadZelFile turns into a null result and a message.
 */
#include "standins/zeldata/ZelData.h"

#include "model/looks/VisualProps.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QFile>

#include <cmath>

namespace {

constexpr char kMagic[8] = {'F', 'X', 'Z', 'E', 'L', 'D', 'A', 'T'};
constexpr const char* kTimeFormat = "yyyy-MM-ddTHH:mm:ss";
// The smallest node on file: kind, two empty strings, two ints, hidden, the temperature pair.
constexpr int64_t kMinNodeBytes = 1 + 1 + 1 + 4 + 4 + 1 + 1 + 8;

// A new object with one reference for the caller.
template <class T>
void CreateCounted(T** out)
{
    *out = new T;
    (*out)->AddRef();
}

// Marked as never returning, so callers need no fallback after it: ReadNode relies on this where
// its node would still be null.
[[noreturn]] void Damaged(CArchive& ar, const QString& what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), what);
}

bool ReadFlagByte(CArchive& ar, const char* what)
{
    uint8_t flag = 0;
    ar >> flag;
    // A byte other than 0 or 1 means the data or the reading position is off, so it is refused
    // instead of being taken as true.
    if (flag > 1)
        Damaged(ar, QStringLiteral("the %1 mark is %2, not 0 or 1").arg(QLatin1String(what)).arg(flag));
    return flag != 0;
}

fx::RefPtr<CZelNode> ReadNode(CArchive& ar, int depth)
{
    // Depth is 0 at the root and grows by one per group, so 256 still passes and 257 throws. This
    // bounds the recursion between ReadNode and Read, which the file's contents drive.
    if (depth > CZelData::kMaxDepth)
        Damaged(ar, QStringLiteral("the tree nests deeper than %1 levels").arg(CZelData::kMaxDepth));
    uint8_t kind = 0;
    ar >> kind;
    fx::RefPtr<CZelNode> node;
    if (kind == CZelNode::kGroup) {
        CZelNodeGroup* group = nullptr;
        CZelNodeGroup::CreateNew(&group);
        // CreateNew already counted one reference for the caller; Adopt takes it over, so the node
        // is not counted twice.
        node = fx::RefPtr<CZelNode>::Adopt(group);
    } else if (kind == CZelNode::kComponent) {
        CZelNodeComponent* component = nullptr;
        CZelNodeComponent::CreateNew(&component);
        node = fx::RefPtr<CZelNode>::Adopt(component);
    } else {
        Damaged(ar, QStringLiteral("a node of unknown kind %1").arg(kind));
    }
    node->Read(ar, depth);
    return node;
}

} // namespace

// ---- CZelNode -----------------------------------------------------------------------------------

void CZelNode::SetNodeInfo(const QString& name, const QString& text, int32_t typeCode, int32_t viewMode, bool hidden)
{
    m_name = name;
    m_text = text;
    m_nTypeCode = typeCode;
    m_nViewMode = viewMode;
    m_bHidden = hidden;
}

void CZelNode::SetMaxTemperature(double temperature)
{
    m_bHasMaxTemperature = true;
    m_dMaxTemperature = temperature;
}

void CZelNode::Write(CArchive& ar) const
{
    // The temperature is written even when its mark is 0, so these fields have the same layout in
    // every node.
    ar << static_cast<uint8_t>(GetKind()) << m_name << m_text << m_nTypeCode << m_nViewMode
       << static_cast<uint8_t>(m_bHidden ? 1 : 0) << static_cast<uint8_t>(m_bHasMaxTemperature ? 1 : 0)
       << m_dMaxTemperature;
}

void CZelNode::Read(CArchive& ar, int /*depth*/)
{
    // The kind byte was read by the caller, which chose the class from it.
    ar >> m_name >> m_text >> m_nTypeCode >> m_nViewMode;
    m_bHidden = ReadFlagByte(ar, "hidden");
    m_bHasMaxTemperature = ReadFlagByte(ar, "maximum-temperature");
    ar >> m_dMaxTemperature;
}

// ---- CZelNodeGroup ------------------------------------------------------------------------------

void CZelNodeGroup::CreateNew(CZelNodeGroup** out)
{
    CreateCounted(out);
}

void CZelNodeGroup::AppendNode(CZelNode* node)
{
    // Null is skipped here, so Write can call each child without a test.
    if (node)
        m_nodes.emplace_back(node);
}

void CZelNodeGroup::Write(CArchive& ar) const
{
    CZelNode::Write(ar);
    ar << static_cast<int32_t>(m_nodes.size());
    for (const auto& node : m_nodes)
        node->Write(ar);
}

void CZelNodeGroup::Read(CArchive& ar, int depth)
{
    CZelNode::Read(ar, depth);
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        Damaged(ar, QStringLiteral("a group of %1 nodes").arg(count));
    // The count is checked against the smallest node, 21 bytes, before the old children are
    // dropped and new ones read.
    ar.CheckCount(count, kMinNodeBytes);
    m_nodes.clear();
    for (int32_t i = 0; i < count; ++i)
        m_nodes.push_back(ReadNode(ar, depth + 1));
}

// ---- CZelNodeComponent --------------------------------------------------------------------------

void CZelNodeComponent::CreateNew(CZelNodeComponent** out)
{
    CreateCounted(out);
}

void CZelNodeComponent::SetPower(int32_t kind, double power)
{
    // The mark tells a power of 0 apart from none having been set.
    m_bHasPower = true;
    m_nPowerKind = kind;
    m_dPower = power;
}

void CZelNodeComponent::SetVisualProps(CVisualProps* look)
{
    m_look = fx::RefPtr<CVisualProps>(look);
}

void CZelNodeComponent::Write(CArchive& ar) const
{
    CZelNode::Write(ar);
    ar << m_nLinkId << static_cast<uint8_t>(m_bHasPower ? 1 : 0) << m_nPowerKind << m_dPower;
    fx::WriteObjRef(ar, m_look);
    // The nine values go without a count; the array's fixed size tells Read how many to take.
    for (const double value : m_rotation)
        ar << value;
}

void CZelNodeComponent::Read(CArchive& ar, int depth)
{
    CZelNode::Read(ar, depth);
    ar >> m_nLinkId;
    m_bHasPower = ReadFlagByte(ar, "power");
    ar >> m_nPowerKind >> m_dPower;
    fx::ReadObjRef(ar, m_look);
    for (double& value : m_rotation)
        ar >> value;
}

// ---- CZelData -----------------------------------------------------------------------------------

void CZelData::CreateNew(CZelData** out)
{
    CreateCounted(out);
}

void CZelData::SetProjectInfo(uint32_t programVersion, int32_t reserved, const QString& projectPath,
                              const QDateTime& localTime)
{
    m_nProgramVersion = programVersion;
    m_nReserved = reserved;
    m_projectPath = projectPath;
    m_localTime = localTime;
}

void CZelData::SetRootObject(CZelNode* root)
{
    m_root = fx::RefPtr<CZelNode>(root);
}

void CZelData::WriteObject(CArchive& ar) const
{
    ar.Write(kMagic, sizeof kMagic);
    // The time is kept to whole seconds, and an unset one is written as an empty string.
    ar << kFormatVersion << m_nProgramVersion << m_nReserved << m_projectPath
       << m_localTime.toString(QLatin1String(kTimeFormat));
    ar << static_cast<uint8_t>(m_root ? 1 : 0);
    if (m_root)
        m_root->Write(ar);
}

void CZelData::ReadObject(CArchive& ar)
{
    char magic[sizeof kMagic] = {};
    ar.ReadExactBytes(magic, sizeof magic);
    if (!std::equal(magic, magic + sizeof magic, kMagic))
        Damaged(ar, QStringLiteral("it is not a model-tree export"));
    uint16_t version = 0;
    ar >> version;
    // The version is tested before the fields whose layout it governs; with kFormatVersion at 1,
    // both 0 and 2 are refused.
    if (version == 0 || version > kFormatVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName(),
                                 QStringLiteral("model-tree export version %1").arg(version));
    QString time;
    ar >> m_nProgramVersion >> m_nReserved >> m_projectPath >> time;
    m_localTime = QDateTime::fromString(time, QLatin1String(kTimeFormat));
    // An empty string stands for an unset time and leaves m_localTime invalid; other text must
    // parse.
    if (!time.isEmpty() && !m_localTime.isValid())
        Damaged(ar, QStringLiteral("the export time \"%1\" is not a time").arg(time));
    m_root = ReadFlagByte(ar, "root") ? ReadNode(ar, 0) : fx::RefPtr<CZelNode>();
    if (ar.BytesLeft() > 0)
        Damaged(ar, QStringLiteral("%1 bytes follow the tree").arg(ar.BytesLeft()));
}

fx::RefPtr<CZelData> ReadZelFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The model-tree export \"%1\" could not be opened: %2.").arg(path, file.errorString());
        return {};
    }
    CZelData* data = nullptr;
    CZelData::CreateNew(&data);
    fx::RefPtr<CZelData> result = fx::RefPtr<CZelData>::Adopt(data);
    try {
        // The archive lives inside the try block, so it is gone before the file it reads from, and
        // an exception from Close is caught too.
        CArchive ar(&file, CArchive::load, 4096, path);
        result->ReadObject(ar);
        ar.Close();
    } catch (const CException& e) {
        if (error)
            *error = e.GetErrorMessage();
        // A throw may leave result partly filled; returning null drops it.
        return {};
    }
    return result;
}
