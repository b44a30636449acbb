// A board component: a reusable description of one electronic part (a block, plate, heat source
// or cylinder with its extent, power, chip conductivity, two thermal resistances, emissivity and
// look), shared by the container that lists it and by every placement that uses it.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>

class CVisualProps;

class CPcbComp_Box : public CObjBase
{
    FX_DECLARE_SERIAL(CPcbComp_Box)

public:
    static constexpr uint32_t kSchema = 3;

    enum Type : int32_t { kSolidBlock = 0, kPlate = 1, kHeatSource = 2, kCylinder = 3 };

    // The defaults of SetDefaults.
    CPcbComp_Box();
    ~CPcbComp_Box() override;
    CPcbComp_Box& operator=(const CPcbComp_Box&) = delete;

    // A new component (new id, the returned pointer its one owner) with every field copied and the
    // look cloned.
    virtual fx::RefPtr<CPcbComp_Box> Clone() const;
    void Serialize(CArchive& ar) override;

    // Empty name, a 5 mm solid block, no power or resistances, the profile's default conductivity
    // (isotropic), the default look of the type, emissivity 0.9 switched on.
    void SetDefaults();
    // Name (case-sensitive), type, box, power, the three conductivities, both resistances and the
    // emissivity with its switch; the isotropic flag, the look and the id are not compared.
    bool IsEqual(const CPcbComp_Box& other) const;

    // The shape and kind indices whose default look a component of the type gets.
    int32_t GetShapeIndex() const;
    int32_t GetKindIndex() const;

    CVisualProps* GetVisualProps() const { return m_visualProps.Get(); }
    // Takes a reference on the new look, then releases the old one.
    void SetVisualProps(CVisualProps* look);

    QString name;
    int32_t type = kSolidBlock;
    TBox3d box;             // the extent in the component's own frame, m
    double power = 0.0;     // W
    TPoint3d kChip;         // W/(m K), x y z
    int32_t isotropic = 1;  // the three conductivities are one value
    double rJunctionCase = 0.0; // K/W
    double rCaseBoard = 0.0;    // K/W
    double emissivity = 0.9;
    int32_t emissivityEnabled = 1;

private:
    CPcbComp_Box(const CPcbComp_Box& other);

    fx::RefPtr<CVisualProps> m_visualProps;
    // The look an older file stored, which the type's default replaces: kept, because the same
    // archive may name it again.
    fx::RefPtr<CVisualProps> m_storedLook;
};
