// What the parametric objects answer to the document, the load-time upgrade, the radiation
// update and grid generation. Each implementation keeps the one it replaced in its slot and
// passes on every question about objects that are not its own.
#pragma once

#include "document/ImpObjUpdater.h"
#include "document/ModelUpdates.h"
#include "document/ServiceLinks.h"
#include "grid/GridLayoutServices.h"

class CParametricDocServices final : public CDocObjectServicesLink
{
public:

    using CDocObjectServicesLink::CDocObjectServicesLink;

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    bool HasLocalTriad(const CNodeObj& node) const override;
    void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) override;
    bool StartsAtOrigin(const CNodeObj& node) const override;
    bool HasLiveLayout(const CNodeObj& node) const override;
    bool IsSizeEditable(const CNodeObj& node, int axis) const override;
    const CRuntimeClass* GetLayoutClass(const CNodeObj& node) const override;
    bool LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const override;
    void TakeLayout(CNodeObj& node, const CNodeObj& source) override;
    // The wrapped object becomes the objects array's source at the array's origin (its
    // orientation kept); the array takes its defaults.
    bool WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped) override;
    // The source given back at the array's place.
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc& doc, CNodeObj& array) override;
};

class CParametricUpgradeServices final : public CLoadTimeUpgradeLink
{
public:
    using CLoadTimeUpgradeLink::CLoadTimeUpgradeLink;

    // A fin heat sink whose fins are no cylinders and that is compact or tapered.
    void RebuildCompactHeatsink(CNodeObj* node) override;
    // The fan properties of an axial or cross-flow fan's layout.
    CModelProps* GetLayoutFanProps(CNodeObj* node) override;
    // A fin heat sink whose legacy layout could not be converted, or an old components array of
    // a kind arrays no longer hold.
    bool IsInvalidParametricObj(const CParametricObj* node) const override;
};

class CParametricRadiationServices final : public IRadiationLayoutServices
{
public:
    explicit CParametricRadiationServices(IRadiationLayoutServices* next) : m_next(next) {}
    bool CanDisableRadiation(const CNodeObj* parametric, double threshold) const override;
    void DisableRadiationIfSmall(CNodeObj* parametric, double threshold) override;

private:
    IRadiationLayoutServices* m_next;
};

class CParametricGridServices final : public IGridLayoutServices
{
public:
    explicit CParametricGridServices(IGridLayoutServices* next) : m_next(next) {}
    bool GetHeatSinkGridInfo(const CNodeObj* group, THeatSinkGridInfo& info) const override;
    bool GetImportedObjectPlanes(const CNodeObj* component, std::vector<double> planes[3]) const override;
    bool RendersItself(const CNodeObj* object) const override;
    int32_t GetFacetCount(const CNodeObj* object) const override;
    bool GetFacet(const CNodeObj* object, int32_t index, TPolygonRecord& facet) const override;
    int32_t GetSegmentCount(const CNodeObj* object) const override;
    bool GetSegment(const CNodeObj* object, int32_t index, TSegmentRecord& segment) const override;
    bool IsBlower(const CNodeObj* object) const override;
    bool IsImportedObject(const CNodeObj* object) const override;
    void CutVoxelBoxes(const CNodeObj* imported, const std::vector<double> lines[3],
                       std::vector<TBox3d>& boxes) const override;
    CModelProps* GetLayoutProps(const CNodeObj* imported) const override;

private:
    IGridLayoutServices* m_next;
};

class CParametricImportedServices final : public IImportedObjectServices
{
public:
    explicit CParametricImportedServices(IImportedObjectServices* next) : m_next(next) {}
    bool IsImportedObject(const CNodeObj* node) const override;
    // The layout holds the updater's progress while the object is rebuilt.
    void Regenerate(CNodeObj* node, int32_t count, int32_t index, IProgressSink& progress,
                    const QString& text) override;

private:
    IImportedObjectServices* m_next;
};

// Installs the five services in front of what their slots hold, at the first call only: the
// services installed later in front of them stay.
void InstallParametricServices();
