// The rack's layout: its outer size, the sides air enters and leaves by, its filling from the
// bottom up (servers, open slots, blanking panels or one entry for the whole rack), an optional
// rear door heat exchanger, top exhaust duct and cable cutout. The build turns these into the
// body, the open slots, the flow sources tied together and the duct walls.
#pragma once

#include "datacentre/CoolMdlLayout.h"

#include <cstdint>
#include <vector>

// One entry of the rack's filling.
struct RackItem
{
    enum EType : int32_t { kServer = 0, kOpen = 1, kBlankingPanel = 2, kWholeRack = 3 };
    static constexpr double kDefaultTemperatureRise = 11.1111; // K (20 F); not stored
    // The marker of the current record form; a smaller first word is an older record's type.
    static constexpr int32_t kRecordMarker = 10;

    int32_t Type = kServer;
    int32_t FlowGiven = 0;
    double Height = 0.0;   // m
    double FlowRate = 0.0; // m3/s
    double TemperatureRise = kDefaultTemperatureRise;
    double HeatLoad = 0.0; // W

    bool IsDifferent(const RackItem& o) const
    {
        return Type != o.Type || FlowGiven != o.FlowGiven || Height != o.Height || FlowRate != o.FlowRate ||
               HeatLoad != o.HeatLoad || TemperatureRise != o.TemperatureRise;
    }
    // 36 bytes; reading accepts the older 28-byte record.
    void Serialize(CArchive& ar);
};

// The rack's filling, bottom first.
class RackItemArray
{
public:
    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    const RackItem& operator[](int32_t i) const { return m_items[static_cast<size_t>(i)]; }
    RackItem& operator[](int32_t i) { return m_items[static_cast<size_t>(i)]; }
    void Append(const RackItem& item) { m_items.push_back(item); }
    // Copies of count items from items.
    void AppendRange(const RackItem* items, int32_t count) { m_items.insert(m_items.end(), items, items + count); }
    RackItem& AppendDefault() { return m_items.emplace_back(); }
    void RemoveAll() { m_items.clear(); }
    void Assign(const RackItemArray& other) { m_items = other.m_items; }
    bool IsDifferent(const RackItemArray& other) const;

    // An int32 count, then the items; reading appends.
    void Read(CArchive& ar);
    void Write(CArchive& ar) const;

private:
    std::vector<RackItem> m_items;
};

class CRackLayout : public CCoolMdlLayout
{
    FX_DECLARE_SERIAL_FOR_LOADING(CRackLayout)

public:
    static constexpr uint32_t kSchema = 3;
    // Air enters by (front, rear, top, bottom) and leaves by (front, rear, top, bottom).
    enum EFlowSide : int32_t {
        kInFront = 1, kInRear = 2, kInTop = 4, kInBottom = 8,
        kOutFront = 16, kOutRear = 32, kOutTop = 64, kOutBottom = 128,
    };
    static constexpr double kStripHeight = 0.3048; // m
    static constexpr double kReturnTemperature = 297.15; // K: the outlets' return reference

    CRackLayout();
    // The new rack's values without its equipment, which every stored schema replaces.
    explicit CRackLayout(fx::TForLoading);
    CRackLayout(const CRackLayout&) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CRackLayout>(*this); }
    void Build(CParametricObj& object) override;
    bool IsSizeEditable(int32_t axis) const override { return axis == 1; }
    int32_t GetModelType() const override { return kRack; }

    // Every field and item equal (the equality slot compares the base only).
    bool IsSameAs(const CRackLayout& other) const;

    // The depth with the rear door.
    double GetEffectiveDepth() const { return Depth + (HasRearDoorHeatExchanger ? RearDoorThickness : 0.0); }
    // The share of the heat that stays in the room: the rear door takes 0-100 % of it.
    double GetHeatFactor() const;
    double GetTotalFlow() const;
    double GetTotalHeat() const;

    double DuctA = 0.0, DuctB = 0.0, DuctC = 0.0, DuctD = 0.0;
    double DuctHeight = 0.3048;
    double MaxInletTemperature = 297.0388888; // K (75 F)
    int32_t FlowConfiguration = kInFront | kOutRear;
    bool HasRearDoorHeatExchanger = false;
    double RearDoorHeatRemoval = 70.0; // %
    bool HasCableCutout = false;
    double CableCutoutArea = 0.064516; // m2
    RackItemArray Items;
    bool HasTopExhaustDuct = false;
    double RearDoorThickness = 0.14224;   // m
    double CableCutoutPercentOpen = 20.0; // %
};
