// CModelProps: the abstract base of the physical properties of the 28 component kinds. It fixes
// what every kind answers (identity, copying, defaults, the typed value accessors, sizes,
// comparison), offers the kinds' design parameters, creates properties by kind index and writes
// the base part of their archive records. Report rows, solver-input records and dialogs of a kind
// are supplied by later subsystems (CPropsWriters and the UI registry); the base does nothing.
#pragma once

#include "model/tree/ObjBase.h"
#include "model/kinds/ParamProperty.h"
#include "model/kinds/PropHandles.h"

#include <cstdint>

class CArchive;
class CCompGeom;
class CDocFacade;
class CNodeObj;
class QObject;
class QWidget;
struct NodeFrame;
struct TPoint3d;
struct TReportArgs;
struct TSolverInputArgs;

class CModelProps : public CObjBase, public IParamProperty, public IObjFunc
{
    FX_DECLARE_SERIAL(CModelProps)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindCount = 28;
    // Bit of the flags word: the load-time upgrade has shifted this object's gauge pressure.
    static constexpr uint32_t kFlagAmbientShifted = 0x1;

    CModelProps() = default;
    // A copy starts with its flags word 0 and count 0.
    CModelProps(const CModelProps& other) : CObjBase(other) {}
    CModelProps& operator=(const CModelProps&) = delete;
    ~CModelProps() override;

    // The base part stores nothing; loading checks the stored schema.
    void Serialize(CArchive& ar) override;

    // ---- Identity, copying, defaults -----------------------------------------------------------
    // A new object of the same class whose one owner is the returned pointer (deep copies of curves
    // and sub-properties).
    virtual fx::RefPtr<CModelProps> Clone() const;
    // Takes over the values of an object of the same class.
    virtual void CopyFrom(const CModelProps& other);
    virtual void SetDefaults(int32_t variant);
    // Takes the document's ambient conditions into the kind's values.
    virtual void ApplyAmbient(CDocFacade* doc);
    // The kind's row of the kind table; -1 for the base.
    virtual int32_t GetKindIndex() const;
    virtual bool IsSourceOfFlow() const;

    // ---- Typed accessors ------------------------------------------------------------------------
    // Each lets go of what the caller's variable held, then stores a handle on this object's own
    // storage and answers true, or leaves it null and answers false when the kind has no such value.
    // A handle stays valid only while this object lives.
    virtual bool GetPowerProp(fx::RefPtr<IDependentProp>& handle);
    virtual bool GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const;
    virtual bool GetThicknessProp(fx::RefPtr<IScalarProp>& handle);
    virtual bool GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const;
    virtual bool GetEmissivityProp(fx::RefPtr<ISurfaceProp>& handle);
    virtual bool GetExtraDependentProp(fx::RefPtr<IDependentProp>& handle);
    virtual bool GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle);
    virtual bool GetInitialTemperatureProp(fx::RefPtr<IScalarProp>& handle);
    virtual bool GetInitialTemperaturePropConst(fx::RefPtr<IScalarPropConst>& handle) const;
    // smallest: the handle on the smallest of the conductivity components.
    virtual bool GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest);
    virtual bool IsNonConducting() const;
    virtual bool SupportsRadiation() const;
    virtual void DisableRadiation();
    virtual bool GetDensityProp(fx::RefPtr<IScalarProp>& handle);
    virtual bool GetSpecificHeatProp(fx::RefPtr<IScalarProp>& handle);
    virtual bool GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle);

    // ---- Writers of later subsystems ----------------------------------------------------------
    // The kind's report rows and solver-input records, through the writers registered for its
    // class (CPropsWriters); nothing without one.
    virtual void WriteReport(const TReportArgs& args) const;
    virtual void WriteSolverInput(const TSolverInputArgs& args) const;

    // ---- Frames and parts -------------------------------------------------------------------------
    // Properties for a copy placed in another frame and scaled by factor: the base hands out
    // itself (one more reference) and answers false; kinds whose values depend on the orientation
    // hand out a new object and answer true.
    virtual bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle);
    // The heat-source part that a solid block, plate, porous resistance or resistor model owns.
    virtual bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle);
    // The points of the kind's tables (GetDependentPropPointCount of its values); 1 for the base.
    virtual int32_t GetTablePointCount() const;

    // ---- Dialogs (through the UI registry; false, or null, when none is registered) ------------
    virtual bool HasEditableProps() const;
    // component: the component that owns the properties (may be null).
    virtual bool EditModal(CNodeObj* component, CDocFacade* doc, QWidget* parent);
    // lastPage: the page shown last; 0 when no dialog was shown.
    virtual bool EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t firstPage, int32_t& lastPage,
                                 QWidget* parent);
    virtual QObject* CreateModelessDialog(CNodeObj* component, CDocFacade* doc, QWidget* parent);

    // ---- Sizes owned by the properties ----------------------------------------------------------
    virtual bool ManagesSize() const;
    virtual bool IsSizeAxisEditable(int32_t axis) const;
    // False and the outputs untouched when the kind sets no minimum.
    virtual bool GetMinSize(double& x, double& y, double& z) const;
    virtual void SetSize(const TPoint3d& size, CNodeObj* component, CCompGeom* shape);

    // ---- Comparison -----------------------------------------------------------------------------
    // Same kind, and every value that this object hands out through an accessor is handed out
    // equal by other (the kinds add their own values after this).
    virtual bool IsEqual(const CModelProps& other) const;

    // ---- Questions built on the accessors ------------------------------------------------------
    bool HasPower() const;
    bool HasThickness() const;
    bool HasEmissivity() const;

    // The flags word, kept in memory only.
    uint32_t GetFlags() const { return m_nFlags; }
    void SetFlags(uint32_t flags) { m_nFlags = flags; }

private:
    uint32_t m_nFlags = 0;
};

// A new properties object of the kind's class (count 0, the kind's defaults), or null for an index
// outside 0-27 or a kind whose class is not registered.
CModelProps* CreateModelProps(int32_t kind);
// The class whose default constructor makes the properties of a kind (a class derived from
// CModelProps with a creation function); null removes the kind's class. Other indices are ignored.
void RegisterModelPropsKind(int32_t kind, const CRuntimeClass* cls);
const CRuntimeClass* GetModelPropsKindClass(int32_t kind);

// Reads a properties object (or null); bad class for an object of any other class.
CArchive& operator>>(CArchive& ar, CModelProps*& props);

// The base part of a kind's record from the schema at which the kind stored it: the class tag of
// exactly CModelProps (bad class, 6, otherwise), then the base part under the schema stored with it.
void ReadModelPropsBase(CArchive& ar, CModelProps& props);
void WriteModelPropsBase(CArchive& ar, const CModelProps& props);
// The base part of a kind's older schemas, stored without a tag: read under object schema 0.
void ReadModelPropsBaseUntagged(CArchive& ar, CModelProps& props);
// The base part of a kind's record of the stored schema, whose tag began at schema taggedFrom.
void ReadModelPropsBaseFrom(CArchive& ar, CModelProps& props, uint32_t schema, uint32_t taggedFrom);
