// What the subsystems above the document read of a document: its settings objects and its monitor
// probes. The document class implements it; callers that hold the document as a CDocFacade, or
// as the CObject an archive carries, reach it by a cross cast.
#pragma once

#include "foundation/Arrays.h"

#include <cstdint>

class CDocFacade;
class CGlobalSettings;
class CNodeObj;
class CObject;
class CProjectSettings;
class CSolverSettings;

class IDocSettingsAccess
{
public:
    // Each may be null while the document has none.
    virtual CGlobalSettings* GetGlobalSettings() const = 0;
    virtual CProjectSettings* GetProjectSettings() const = 0;
    virtual CSolverSettings* GetSolverSettings() const = 0;
    // Clears the array, then appends the monitor probes of the package tree in the model's order;
    // answers their number.
    virtual int32_t CollectMonitorProbes(TGrowArray<CNodeObj*>& probes) const = 0;

protected:
    ~IDocSettingsAccess() = default;
};

// Null for null, or for a document that does not implement it.
IDocSettingsAccess* GetDocSettingsAccess(CDocFacade* document);
IDocSettingsAccess* GetDocSettingsAccess(CObject* document);
