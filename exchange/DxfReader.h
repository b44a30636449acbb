// The model import's own reader of ASCII DXF drawings (the pre-R13 form). It builds no geometry:
// each entity leaves an axis-aligned box, and the boxes are merged per layer, per layer colour
// or per entity into import records.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/DirectionFrame.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One record per layer, per colour or per entity.
enum EDxfImportMethod : int32_t { kDxfByLayer = 0, kDxfByColor = 1, kDxfByEntity = 2 };

// A box that starts empty with the drawing format's own sentinels.
struct TDxfBox
{
    static constexpr double kEmptyMin = 2147483647.0;
    static constexpr double kEmptyMax = -2147483648.0;

    TPoint3d lo{kEmptyMin, kEmptyMin, kEmptyMin};
    TPoint3d hi{kEmptyMax, kEmptyMax, kEmptyMax};

    bool IsEmpty() const { return lo.x >= kEmptyMin || hi.x <= kEmptyMax; }
    void Include(const TPoint3d& p);
    void Include(const TDxfBox& b)
    {
        Include(b.lo);
        Include(b.hi);
    }
    TPoint3d GetSize() const { return hi - lo; }
};

struct TDxfImportRecord
{
    std::string name;
    int32_t color = -1; // from the LAYER table's group 62
    TDxfBox box;
};

inline bool IsEmptyImportRecord(const TDxfImportRecord& record)
{
    return record.box.IsEmpty();
}

// What a failed read says: the reader's own box (shown with an empty caption, before the common
// message; empty when it has none) and where the damage is.
struct TDxfReadFailure
{
    QString notice;
    QString where;
};

// One object per read: it holds the state of that read only.
class TDxfReader
{
public:
    // 1 with the records filled; 0 with the failure filled (records left empty).
    int Read(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records, TDxfReadFailure& failure);
    // The same over the file's bytes.
    int ReadBytes(std::string_view bytes, int32_t method, std::vector<TDxfImportRecord>& records,
                  TDxfReadFailure& failure);

    static int ClassifyControl(std::string_view word);
    static int ClassifySection(std::string_view word);
    static int ClassifyTable(std::string_view word);
    static int ClassifyEntity(std::string_view word);

private:
    struct TNode
    {
        std::string entity;
        std::string layer;
        TDxfBox box;
    };

    int ReadPair();
    bool ReadPairOnce();
    double AsDouble();
    int AsInt() const;
    void Process();
    void ProcessControl();
    void ProcessGroup();
    void AppendEntity(const std::string& keyword);
    TDirectionFrame BuildOcsFrame() const;
    void AddPoint();
    void SetCircleBox();
    void SetArcBox();
    void Finish(std::vector<TDxfImportRecord>& records);
    [[noreturn]] void Fail(QString where, QString notice = {});

    std::string_view m_text;
    size_t m_pos = 0;
    int m_physicalLine = 1; // of the text position
    int m_pairLine = 0;     // physical line of the current pair's code
    int m_valueLine = 0;    // and of its value
    int32_t m_method = 0;

    std::string m_value;
    std::string m_keyword;
    int m_code = 0;
    int m_lineCount = 0;
    int m_section = 0;
    int m_table = 0;
    int64_t m_layerCapacity = 0;
    bool m_layerRecords = false;
    int m_entity = 0;
    TPoint3d m_point;
    bool m_seen[3] = {false, false, false};
    double m_radius = 0, m_startAngle = 0, m_endAngle = 0;
    double m_thickness = 0, m_top = 0, m_elevation = 0;
    TPoint3d m_extrusion{0, 0, 1};
    bool m_ocs = false;
    TPoint3d m_drawingMin;
    bool m_extMin = false, m_extMax = false;
    bool m_done = false;
    std::vector<TNode> m_nodes; // the first is the placeholder
    std::vector<TDxfImportRecord> m_records;
};

// Reads the drawing at path into records; 0 when the read fails (failure says why and where).
int ReadDxfDrawing(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                   TDxfReadFailure& failure);
