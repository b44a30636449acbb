// The model-tree export: the tree of groups and components that the post-processor shows beside
// the results, with the numbers by which the elements file names components. Nodes are counted
// objects; a holder (a group, the export) keeps a reference to what it is given.
//
// File format, version 1: a framework archive (little-endian, archive strings)
//   8 bytes   magic "FXZELDAT"
//   uint16    format version (1)
//   uint32    program version (packed), int32 reserved (0), string project path,
//   string    local time of the export, "yyyy-MM-ddTHH:mm:ss"
//   uint8     1 when a root node follows, else 0
//   node      (pre-order)  uint8 kind (1 group, 2 component), string name, string text,
//             int32 type code, int32 view mode, uint8 hidden,
//             uint8 has maximum temperature, double maximum temperature;
//     group:      int32 child count, then the children
//     component:  uint16 link id, uint8 has power, int32 power kind, double power,
//                 visual properties (framework object writing, null tag for none),
//                 9 doubles: the rotation into package axes, row by row
// and nothing after the tree.
#pragma once

#include "model/tree/ObjBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

class CArchive;
class CVisualProps;

// Row-major: package coordinates = rotation x local coordinates.
using TZelRotation = std::array<double, 9>;

class CZelNode : public zRef::ObjRefCounterImpl<zRef::DefBaseClass>
{
public:
    enum EKind : uint8_t { kGroup = 1, kComponent = 2 };

    virtual EKind GetKind() const = 0;

    void SetNodeInfo(const QString& name, const QString& text, int32_t typeCode, int32_t viewMode, bool hidden);
    const QString& GetName() const { return m_name; }
    const QString& GetText() const { return m_text; }
    int32_t GetTypeCode() const { return m_nTypeCode; }
    int32_t GetViewMode() const { return m_nViewMode; }
    bool IsHidden() const { return m_bHidden; }

    void SetMaxTemperature(double temperature);
    bool HasMaxTemperature() const { return m_bHasMaxTemperature; }
    double GetMaxTemperature() const { return m_dMaxTemperature; }

    // The node's own fields and then its kind's, in the file's order.
    virtual void Write(CArchive& ar) const;
    virtual void Read(CArchive& ar, int depth);

private:
    QString m_name;
    QString m_text;
    int32_t m_nTypeCode = 0;
    int32_t m_nViewMode = 0;
    bool m_bHidden = false;
    bool m_bHasMaxTemperature = false;
    double m_dMaxTemperature = 0.0;
};

class CZelNodeGroup : public CZelNode
{
public:
    // A new group with one reference for the caller.
    static void CreateNew(CZelNodeGroup** out);

    EKind GetKind() const override { return kGroup; }
    // The group keeps a reference to the node.
    void AppendNode(CZelNode* node);
    int32_t GetNodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
    CZelNode* GetNode(int32_t index) const { return m_nodes[static_cast<size_t>(index)].Get(); }

    void Write(CArchive& ar) const override;
    void Read(CArchive& ar, int depth) override;

private:
    std::vector<fx::RefPtr<CZelNode>> m_nodes;
};

class CZelNodeComponent : public CZelNode
{
public:
    static void CreateNew(CZelNodeComponent** out);

    EKind GetKind() const override { return kComponent; }
    void SetLinkId(uint16_t id) { m_nLinkId = id; }
    uint16_t GetLinkId() const { return m_nLinkId; }
    void SetPower(int32_t kind, double power);
    bool HasPower() const { return m_bHasPower; }
    int32_t GetPowerKind() const { return m_nPowerKind; }
    double GetPower() const { return m_dPower; }
    // The component keeps a reference to the look (null for none).
    void SetVisualProps(CVisualProps* look);
    CVisualProps* GetVisualProps() const { return m_look.Get(); }
    void SetRotation(const TZelRotation& rotation) { m_rotation = rotation; }
    const TZelRotation& GetRotation() const { return m_rotation; }

    void Write(CArchive& ar) const override;
    void Read(CArchive& ar, int depth) override;

private:
    uint16_t m_nLinkId = 0;
    bool m_bHasPower = false;
    int32_t m_nPowerKind = 0;
    double m_dPower = 0.0;
    fx::RefPtr<CVisualProps> m_look;
    TZelRotation m_rotation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

class CZelData : public zRef::ObjRefCounterImpl<zRef::DefBaseClass>
{
public:
    static constexpr uint16_t kFormatVersion = 1;
    // Trees nest no deeper than this in a file; a deeper one is refused when read.
    static constexpr int kMaxDepth = 256;

    static void CreateNew(CZelData** out);

    void SetProjectInfo(uint32_t programVersion, int32_t reserved, const QString& projectPath,
                        const QDateTime& localTime);
    uint32_t GetProgramVersion() const { return m_nProgramVersion; }
    int32_t GetReserved() const { return m_nReserved; }
    const QString& GetProjectPath() const { return m_projectPath; }
    const QDateTime& GetLocalTime() const { return m_localTime; }

    // The export keeps a reference to the root (null for none).
    void SetRootObject(CZelNode* root);
    CZelNode* GetRootObject() const { return m_root.Get(); }

    // The whole export into an archive opened for storing.
    void WriteObject(CArchive& ar) const;
    // Replaces the contents from an archive opened for loading; a damaged export throws the
    // archive's exception (a wrong magic or kind, a newer version, a tree too deep: generic).
    void ReadObject(CArchive& ar);

private:
    uint32_t m_nProgramVersion = 0;
    int32_t m_nReserved = 0;
    QString m_projectPath;
    QDateTime m_localTime;
    fx::RefPtr<CZelNode> m_root;
};

// Reads an export file; null, with *error saying why, when it cannot be read.
fx::RefPtr<CZelData> ReadZelFile(const QString& path, QString* error = nullptr);
