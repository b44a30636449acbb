// What the document needs of a preprocessed model (the flat picture of one model tree that the
// model check owns): its build for a root, its sizes and objects, and the model check over it. The
// checks subsystem, above the document, installs a factory; without one the document keeps a plain
// list of the tree's active components and finds nothing to report.
#pragma once

#include <cstdint>
#include <memory>

class CFernixDoc;
class CNodeObj;

// One object record of the preprocessed model.
struct TPreprocObjectRef
{
    int32_t kind = -1;        // kind index of the component's properties; -1 without properties
    CNodeObj* node = nullptr; // the component; valid until the next build
};

class IPreprocModelData
{
public:
    virtual ~IPreprocModelData() = default;

    // Brings the model up to date for the root (null: no model); rebuilds only when the root or
    // its change stamp differ from the last build's.
    virtual void Build(CNodeObj* root) = 0;
    // The next Build rebuilds whatever the stamp says.
    virtual void Invalidate() = 0;

    // The largest dimension of the model's bounds (1.0 without a model).
    virtual double GetExtent() const = 0;
    // The geometric tolerance: 0.8 times the project's minimum object size (0 without a model).
    virtual double GetTolerance() const = 0;
    // The object records, one per active component in traversal order.
    virtual int32_t GetObjectCount() const = 0;
    virtual TPreprocObjectRef GetObject(int32_t index) const = 0;

    // ---- Model check over this model; the findings go to the document's findings store ----
    // Every check, no message of its own.
    virtual void RunChecks() = 0;
    // The checks, then the zonal-grid test (which may offer to switch the radiation model).
    virtual void CheckModel() = 0;
    // Whether nested grid zones may run with the global settings' radiation model, without a
    // message: false for grid zones together with the Fast radiation model.
    virtual bool IsZonalGridCompatible() = 0;
    // Fixes every closely-spaced-grid-lines finding without showing the page.
    virtual void AutoFixCloseSpacedLines() = 0;
    // Findings of the store whose category shares a bit with the mask, and the warnings that make
    // a solver start ask.
    virtual int32_t CountErrors(uint32_t mask) const = 0;
    virtual int32_t CountAskingWarnings() const = 0;
};

// Finding categories the document counts.
inline constexpr uint32_t kModelErrorConflicts = 0x1;
inline constexpr uint32_t kModelErrorCloseSpacedLines = 0x400;

using TPreprocModelDataFactory = std::unique_ptr<IPreprocModelData> (*)(CFernixDoc& document);

// Installs the factory of new documents' model data (null: the plain list); returns the previous.
TPreprocModelDataFactory SetPreprocModelDataFactory(TPreprocModelDataFactory factory);
// A model data object for the document from the installed factory, or the plain list.
std::unique_ptr<IPreprocModelData> CreatePreprocModelData(CFernixDoc& document);
