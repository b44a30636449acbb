// The board group of a layered board: the board body (a solid block, or an imported object with
// solid-block properties) and the values it is homogenised from: the dielectric, the layers of the
// board above it and, by method, a uniform via array or the individual vias of an import.
#pragma once

#include "model/services/BoardServices.h"
#include "model/tree/GroupObj.h"

#include <cstdint>
#include <vector>

class CNewPcbBoard;
class CNewPcbObj;
class CProps_SBL;
class CProps_THV;

// One via of an imported board, in the board's local x-y plane (m).
struct PcbVia
{
    double x = 0.0;
    double y = 0.0;
    double diameter = 1.0;
};

struct TBoardMaterial
{
    double conductivity = 0.0;  // W/(m K)
    double density = 0.0;       // kg/m^3
    double specificHeat = 0.0;  // J/(kg K)
};

class CNewPcbBoardGrp : public CGroupObj
{
    FX_DECLARE_SERIAL(CNewPcbBoardGrp)

public:
    static constexpr uint32_t kSchema = 3;
    // How the effective conductivity is found.
    enum EMethod : int32_t {
        kMethodImportedVias = 0, // layers and the imported vias, per grid cell
        kMethodUniformVias = 1,  // layers and a uniform via array
        kMethodLayers = 2,       // layers only
        kMethodManual = 3,       // the body's values as entered
    };
    enum EShape : int32_t { kBoardBox = 0, kBoardCylinder = 1, kBoardOutline = 2 };
    static constexpr int32_t kDefaultViaCount = 10000;
    static constexpr uint32_t kGroupFlags = 0x1780;
    static constexpr uint32_t kBodyFlags = 0x9D80;
    static constexpr uint32_t kBodyLateFlags = 0x40000;

    enum TNewGroup { kNewGroup };

    // For reading: method 1, shape 0, no vias, via properties of 10000 vias, no body.
    CNewPcbBoardGrp();
    // A new group named "Board" with its 0.2 x 0.4 x 0.0016 m board body.
    explicit CNewPcbBoardGrp(TNewGroup);
    CNewPcbBoardGrp(const CNewPcbBoardGrp& other);
    ~CNewPcbBoardGrp() override;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;
    CNewPcbBoardGrp* AsNewPcbBoardGrp() override { return this; }

    // A resize gives the only component child the size, recomputes the effective values, and
    // after a change of thickness the thermal vias of the board.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override;
    // The board's dialog opens from the group: these forward to the layered board above.
    bool HasEditableProps() const override;
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    // The layered board this group belongs to; null when it stands elsewhere.
    CNewPcbObj* GetBoard() const;
    // The body's solid-block properties (component, or imported object's layout); null for none.
    CProps_SBL* GetBoardProps() const;

    const TBoardMaterial& GetDielectricMaterial() const { return m_dielectric; }
    void SetDielectricMaterial(const TBoardMaterial& material);
    void GetEffectiveProps(TBoardEffectiveProps& props) const;
    // kx = ky = in-plane, kz = through-plane, into the group and every child with solid-block
    // properties.
    void SetEffectiveProps(double inPlane, double throughPlane, double density, double specificHeat);
    // The homogenisation of the dielectric, the layers and (method 1) the via array.
    void UpdateEffectiveProps();
    // Stored values that are not numbers are found again once the board is complete.
    void RecomputeIfNotFinite();
    // A layer of the board takes its metal from imported traces.
    bool HasImportedLayer() const;
    void SetBoardShape(int32_t shape);
    int32_t GetBoardShape() const { return m_shape; }
    void InitFromLegacyBoard(const CNewPcbBoard* legacy);
    bool IsSameAs(const CNewPcbBoardGrp& other) const;

    CProps_THV* GetViaProps() const { return m_viaProps.Get(); }
    // Takes a reference (null allowed).
    void SetViaProps(CProps_THV* props);

    int32_t method = kMethodUniformVias;
    std::vector<PcbVia> vias;

private:
    friend class CNewPcbObj;
    // Dielectric, layers and thickness: kx (= ky), kz, density, specific heat; false when any is
    // not a finite number.
    bool ComputeLayeredValues(double values[4]) const;
    void CopyValuesFrom(const CNewPcbBoardGrp& other);

    fx::RefPtr<CProps_THV> m_viaProps;
    TBoardMaterial m_dielectric{0.3, 1200.0, 880.0};
    double m_effConductivity[3] = {0.3, 0.3, 0.3};
    double m_effDensity = 1200.0;
    double m_effSpecificHeat = 880.0;
    int32_t m_shape = kBoardBox;
};
