// A copper layer of a layered board: its thickness, metal and share of metal, and, for a layer
// drawn from an imported drawing, the trace segments that give the share inside any rectangle of
// the board and the Joule heat of the layer's current.
#pragma once

#include "foundation/BoxGeometry.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CUnitsTable;

// One trace of an imported drawing, in drawing units: the centre line from (xa, ya) to (xb, yb)
// and the covered area (width times length).
struct TBoardTrace
{
    double xa = 0.0;
    double ya = 0.0;
    double xb = 0.0;
    double yb = 0.0;
    double area = 0.0;
};

// Where an imported drawing lies on the board: its bounds in metres and the quarter turns
// (0 none, 1 counter-clockwise, 2 half, 3 clockwise) that bring it onto the board.
struct TBoardTracePlacement
{
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    int32_t orientation = 0;
};

// One piece of a layer. The plain entity covers every rectangle whole.
class CNewPcbLayerEntity : public CObject
{
    FX_DECLARE_SERIAL(CNewPcbLayerEntity)

public:
    static constexpr uint32_t kSchema = 0;
    enum Kind : int32_t { kPlain = 0, kLine = 1 };

    CNewPcbLayerEntity() = default;
    ~CNewPcbLayerEntity() override = default;

    int32_t GetKind() const { return m_kind; }
    virtual std::unique_ptr<CNewPcbLayerEntity> Clone() const;
    // The area (m^2) the entity covers inside the rectangle of board coordinates.
    virtual double GetAreaInRect(const TRect2d& rect) const;
    // The packed form inside a layer's entity block: its size, and writing and reading it.
    virtual int32_t GetPackedSize() const { return 1; }
    virtual void PackTo(uint8_t* out) const;
    virtual void UnpackFrom(const uint8_t* in) { (void)in; }
    // The object form holds nothing beyond the class tag.
    void Serialize(CArchive& ar) override;

protected:
    explicit CNewPcbLayerEntity(int32_t kind) : m_kind(kind) {}
    CNewPcbLayerEntity(const CNewPcbLayerEntity&) = default;

private:
    int32_t m_kind = kPlain;
};

// A straight trace segment in the board's own x-y plane (origin at the board's corner, metres),
// with its covered area; its width is area / length. Single precision keeps large drawings small.
class CNewPcbLayerEntity_Line : public CNewPcbLayerEntity
{
    FX_DECLARE_SERIAL(CNewPcbLayerEntity_Line)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kPackedSize = 21;

    CNewPcbLayerEntity_Line() : CNewPcbLayerEntity(kLine) {}
    CNewPcbLayerEntity_Line(float ax1, float ay1, float ax2, float ay2, float aArea)
        : CNewPcbLayerEntity(kLine), x1(ax1), y1(ay1), x2(ax2), y2(ay2), area(aArea)
    {
    }
    // A trace of a drawing, converted from the drawing unit to metres and turned onto the board.
    // An orientation outside 0-3 leaves the end points at 0.
    CNewPcbLayerEntity_Line(const TBoardTrace& trace, const CUnitsTable& units, int unit,
                            const TBoardTracePlacement& placement);

    std::unique_ptr<CNewPcbLayerEntity> Clone() const override;
    // The area in proportion to the part of the centre line inside the rectangle (the width is not
    // clipped).
    double GetAreaInRect(const TRect2d& rect) const override;
    int32_t GetPackedSize() const override { return kPackedSize; }
    void PackTo(uint8_t* out) const override;
    void UnpackFrom(const uint8_t* in) override;
    void Serialize(CArchive& ar) override;

    // Every value is a finite number.
    bool IsFinite() const;
    double GetLength() const;

    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    float area = 0.0f; // m^2
};

// The metals a layer may be made of.
struct TBoardMetal
{
    uint32_t nameId;
    double conductivity;  // W/(m K)
    double density;       // kg/m^3
    double specificHeat;  // J/(kg K)
};
inline constexpr int32_t kBoardMetalCount = 3;
inline constexpr int32_t kBoardMetalCustom = 2;
const TBoardMetal& GetBoardMetal(int32_t index); // the index is clamped to the table

class CNewPcbLayer : public CObject
{
    FX_DECLARE_SERIAL(CNewPcbLayer)

public:
    static constexpr uint32_t kSchema = 5;
    enum Kind : int32_t { kEntered = 0, kImported = 1 };
    static constexpr double kResistivity = 1.68e-8; // ohm m, every metal

    // Empty, for reading: traces shown, not inverted, no entities.
    CNewPcbLayer();
    // Named from the string table, metal from the metal table.
    CNewPcbLayer(uint32_t nameId, int32_t metalIndex, double thickness, double metalPercent);
    // Every field (the Joule heat too) and a clone of every entity.
    CNewPcbLayer(const CNewPcbLayer& other);
    CNewPcbLayer& operator=(const CNewPcbLayer&) = delete;
    ~CNewPcbLayer() override;

    void Serialize(CArchive& ar) override;

    // The layer owns the entity from then on.
    void AddEntity(std::unique_ptr<CNewPcbLayerEntity> entity);
    void RemoveAllEntities();
    int32_t GetEntityCount() const { return static_cast<int32_t>(m_entities.size()); }
    const CNewPcbLayerEntity* GetEntity(int32_t index) const { return m_entities[static_cast<size_t>(index)].get(); }

    // The share of metal (percent) inside the rectangle of board coordinates: the entered one for
    // an entered layer, a layer without entities or an empty rectangle; else from the traces.
    double GetMetalPercent(const TRect2d& rect) const;
    // The Joule heat of the current through the traces, into jouleHeat.
    void ComputeJouleHeat();
    // Every stored field equal (exact); the entities are not compared.
    bool IsSameAs(const CNewPcbLayer& other) const;
    // The name of the first metal row whose conductivity is the layer's, else "Custom".
    QString GetMetalName() const;

    int32_t kind = kEntered;
    QString name;
    double thickness = 0.0;          // m
    double metalConductivity = 0.0;  // W/(m K)
    double metalDensity = 0.0;       // kg/m^3
    double metalSpecificHeat = 0.0;  // J/(kg K)
    double metalPercent = 0.0;       // 0-100
    int32_t tracesShown = 1;
    int32_t inverted = 0;            // the drawing shows the metal-free areas
    double offset = 0.0;             // m, the layer's place in the stack
    double current = 0.0;            // A through the traces
    double jouleHeat = 0.0;          // W, not stored

private:
    void WriteEntities(CArchive& ar) const;
    void ReadEntities(CArchive& ar);

    std::vector<std::unique_ptr<CNewPcbLayerEntity>> m_entities;
};
