// CCompObj, a leaf of the model tree: one physical object with a shape, a kind with its physical
// properties, and a look, each a counted part that the component owns. Size, boxes, mass, icon,
// dialogs and design parameters are answered by the part they belong to.
#pragma once

#include "model/tree/NodeObj.h"

#include <cstdint>

class CCompGeom;
class CModelProps;
class CVisualProps;

class CCompObj : public CNodeObj
{
    FX_DECLARE_SERIAL(CCompObj)

public:
    static constexpr uint32_t kSchema = 5;

    // An empty component (the archive's creation): no shape, properties or look until read.
    CCompObj();
    // The node part copied; shape, properties and look each cloned (never shared).
    CCompObj(const CCompObj& other);
    // Releases the look, the properties and the shape, in this order.
    ~CCompObj() override;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;
    CCompObj* AsCompObj() override { return this; }

    bool IsSizeValid(double x, double y, double z) const override;
    // The properties set the size when they manage it; otherwise the shape.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override;
    bool HasSize() const override { return true; }
    bool IsPlanar() const override;
    void GetBox(TBox3d& box, const NodeFrame& frame) const override;
    // Empty for an inactive component.
    void GetActiveBox(TBox3d& box, const NodeFrame& frame) const override;
    // Density times volume; 0 without a density.
    double GetMass() const override;
    int32_t GetIconIndex() const override;
    int32_t GetKindNameId() const override;
    bool HasEditableProps() const override;
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    // 0-2 and 6 are the node's; 3-5 the shape's; 7 and above the properties'.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;
    bool HasConstraint(int32_t type) const override;
    bool GetConstraintValue(int32_t type, double& value) const override;
    bool HasObjFunc(int32_t type) const override;

    CCompGeom* GetShape() const { return m_pGeom.Get(); }
    CModelProps* GetProps() const { return m_pProps.Get(); }
    CVisualProps* GetVisualProps() const { return m_pVisual.Get(); }
    // Each adds a reference to the new part, then releases the old one.
    void SetShape(CCompGeom* shape);
    void SetProps(CModelProps* props);
    void SetVisualProps(CVisualProps* look);

    // The properties' kind index; -1 without properties.
    int32_t GetKindIndex() const;
    // The shape's index; -1 without a shape.
    int32_t GetShapeIndex() const;

private:
    fx::RefPtr<CCompGeom> m_pGeom;
    fx::RefPtr<CModelProps> m_pProps;
    fx::RefPtr<CVisualProps> m_pVisual;
    // The look an older file stored, replaced by m_pVisual: kept, because the same archive may
    // name it again for another component.
    fx::RefPtr<CVisualProps> m_pStoredLook;
};

// A new component of the kind (properties from CreateModelProps) with the shape and its default
// look, held by the returned pointer.
fx::RefPtr<CCompObj> CreateCompObj(int32_t kind, int32_t shape);
// A new component with the given properties (a reference added; may be null) and a new shape of
// the index (none for an index outside 0-12). plainLook gives a plain look of colour 0, otherwise
// the default look of the shape and kind.
fx::RefPtr<CCompObj> CreateCompObjFromProps(CModelProps* props, int32_t shape, bool plainLook);
// The look a component of the shape and kind starts with (count 0): faced for shapes 0, 1, 4 and
// 12, solid for 2, 3 and 5, plain otherwise and for cutouts, submodels and fluid regions. A look
// to copy is taken over into that class.
CVisualProps* CreateDefaultVisualProps(int32_t shape, int32_t kind, const CVisualProps* copy);

// True when a component in the subtree has a free-standing kind (freeStanding) or a room-side kind.
bool SubtreeHasPlacementKind(const CNodeObj* node, bool freeStanding);

// The component part of derived classes: the class tag of exactly CCompObj, then its part.
void ReadCompObjBase(CArchive& ar, CCompObj& comp);
void WriteCompObjBase(CArchive& ar, const CCompObj& comp);
// Reads a component (or null); bad class for any other class.
CArchive& operator>>(CArchive& ar, CCompObj*& comp);
