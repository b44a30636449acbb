// CCoolMdl, the base of the data-centre equipment (CRAC units, cooling devices, racks, tiles): a
// parametric object whose layout is always a CCoolMdlLayout, rebuilt whenever its layout or the
// room changes, and which keeps its own drawing geometry for the views and the grid.
#pragma once

#include "datacentre/CoolMdlLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/RenderGeometry.h"

#include <cstdint>

class CReportWriter;

class CCoolMdl : public CParametricObj, public IRenderGeometry
{
    FX_DECLARE_SERIAL(CCoolMdl)

public:
    static constexpr uint32_t kSchema = 0;

    // A bare layout (only the framework makes a bare CCoolMdl).
    CCoolMdl();
    // Takes one reference to the subclass's layout.
    explicit CCoolMdl(CCoolMdlLayout* layout);
    // No layout: the subclasses' loading construction, whose layout the archive reads.
    explicit CCoolMdl(fx::TForLoading);
    // The layout cloned, then the copy rebuilt.
    CCoolMdl(const CCoolMdl& other);
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CCoolMdl>(*this); }
    void Serialize(CArchive& ar) override;

    const CCoolMdlLayout* GetCoolLayout() const { return LayoutAs<CCoolMdlLayout>(); }
    // The layout for a write in place (a clone when another object shares it).
    CCoolMdlLayout* GetCoolLayoutForWrite() { return dynamic_cast<CCoolMdlLayout*>(GetLayoutForWrite()); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CCoolMdlLayout); }
    bool HasLiveLayout() const override { return true; }

    bool IsSizeValid(double x, double y, double z) const override;
    // Each size taken when not below the layout's minimum for that axis, then the rebuild.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override;
    bool HasSize() const override { return true; }
    bool HasEditableProps() const override { return false; }
    bool EditProps(CDocFacade* doc, QWidget* parent) override { return EditPropsModal(doc, parent, false); }

    // The property dialog run modally; true on OK. Read-only (the built-in library's items) shows
    // the object without writing it.
    virtual bool EditPropsModal(CDocFacade* doc, QWidget* parent, bool readOnly);
    // The object's rows in a report; the brief form writes one line a row.
    virtual void WriteReport(CReportWriter& writer) const;
    // Where a dropped object stands: 0 on the floor, 1 in the ceiling plane, 2 hung with its top at
    // the ceiling; -1 no placement.
    virtual int32_t GetMountLevel() const { return -1; }

    int32_t GetFacetCount() const override { return 0; }
    void GetFacet(int32_t, TPolygonRecord&) const override {}
    int32_t GetSegmentCount() const override { return 0; }
    void GetSegment(int32_t, TSegmentRecord&) const override {}

protected:
    // The concrete classes' archive: the CCoolMdl tag and part; their own stored schema is read
    // and not used.
    void SerializeCoolMdl(CArchive& ar);
};

// The base part of the concrete classes behind its tag (bad class for another one).
void ReadCoolMdlBase(CArchive& ar, CCoolMdl& object);

// The box of the low and high corners: facet i (0-11, two triangles a face, faces x min, x max,
// y min, y max, z min, z max, each counter-clockwise from outside) and edge i (0-11).
void GetBoxFacet(const TPoint3d& lo, const TPoint3d& hi, int32_t index, TPolygonRecord& facet);
// Face i (0-5) as one four-corner polygon.
void GetBoxFace(const TPoint3d& lo, const TPoint3d& hi, int32_t face, TPolygonRecord& facet);
void GetBoxSegment(const TPoint3d& lo, const TPoint3d& hi, int32_t index, TSegmentRecord& segment);
