// The compact model of an electronic package as the document reaches it: the heat sources of a
// detailed package go in, two thermal resistances come out. The IC-package subsystem installs
// the service; with the slot empty only typed resistances can be used.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/services/ServiceSlot.h"

#include <cstdint>
#include <memory>

class TModelServices;

// The resistor models the compact model computes.
enum ECompactModelType : int32_t { kCompactKelb2RPlus = 1, kCompactJedec2R = 2 };
// The cooling the package sees.
enum ECompactConvection : int32_t { kForcedConvection = 0, kFreeConvection = 1 };

// One run of the compact model: the heat sources are added, then Compute runs it once.
class ICompactModel
{
public:
    virtual ~ICompactModel() = default;
    // A heat source: its box in the package's frame (m), its conductivities along x, y, z
    // (W/(m K)) and its share of the package's total power (0 to 1).
    virtual void AddHeatSource(const TBox3d& box, const TPoint3d& conductivity, double powerShare) = 0;
    // Runs the model over the heat sources added; true with the junction-to-board and
    // junction-to-case resistances (K/W), false when it could not be computed (nothing stored;
    // the cause goes to the services' log). The run uses the services' program folder and
    // private temporary folder.
    virtual bool Compute(const TModelServices& services, ECompactModelType type, bool heatSink,
                         ECompactConvection convection, double& rJunctionBoard, double& rJunctionCase) = 0;
};

class ICompactModelService
{
public:
    // A fresh run without heat sources.
    virtual std::unique_ptr<ICompactModel> NewCompactModel() const = 0;

protected:
    virtual ~ICompactModelService() = default;
};

using TCompactModelSlot = TServiceSlot<ICompactModelService>;
