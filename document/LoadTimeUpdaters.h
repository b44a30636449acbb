// The load-time upgrade: older meanings of a model that can be brought up to date only once the
// whole document is present (absolute pressures, scaled fan flow rates, resistor models without
// resistances, solid blocks in cold-plate mode, heat-source probes stored as paths, parametric
// objects of older kinds), chosen row by row by the body version of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CDocFacade;
class CModelProps;
class CNodeObj;

// What the upgrade works on. The document fills it; nothing in it is owned.
struct TLoadTimeUpgradeContext
{
    CNodeObj* componentsRoot = nullptr;
    CNodeObj* packageRoot = nullptr;
    // The global settings' ambient pressure (Pa) and fluid density at ambient conditions
    // (kg/m^3); none when the document has no global settings.
    std::optional<double> ambientPressure;
    std::optional<double> fluidDensity;
    // Update batches around the conversions of rows 10 and 11; none without a document.
    CDocFacade* doc = nullptr;
    // Makes the node the current node with all three options on and runs "Convert to Complex
    // Object" (32795) on it.
    std::function<void(CNodeObj* node)> convertToComplexObject;
    // The rebuild of the imported objects below a root (the document's, behind its progress
    // dialog); without one they are left as they are.
    std::function<void(CNodeObj* root)> rebuildImportedObjects;
};

// Body versions at which the rows stop applying (the row applies below them, or up to and
// including the flow-source one).
namespace fx::upgrade {
inline constexpr uint32_t kPcbBefore = 0x0B010000;
inline constexpr uint32_t kFlowSourceUpTo = 0x054C01DD;
inline constexpr uint32_t kHeatSourceBefore = 0x0B040000;
inline constexpr uint32_t kImportedBefore = 0x0D010000;
inline constexpr uint32_t kResistorBefore = 0x0D060000;
inline constexpr uint32_t kAmbientBefore = 0x0E010000;
inline constexpr uint32_t kFanBefore = 0x0E020000;
inline constexpr uint32_t kHeatsinkBefore = 0x0F0C0000;
inline constexpr uint32_t kSolidBlockBefore = 0x10010000;
inline constexpr uint32_t kInvalidParametricBefore = 0x054100C8;
inline constexpr uint32_t kOldPcbBefore = 0x05460003;
} // namespace fx::upgrade

// The run operations of the upgrade; each walks one tree root (groups visited too) with its
// updater and answers 1, the two conversions whether they converted anything. Parametric
// objects, IC packages, boards and imported objects are reached through the installed
// ILoadTimeUpgradeServices; without one those rows find nothing.
class CLoadTimeUpgrade
{
public:
    explicit CLoadTimeUpgrade(const TLoadTimeUpgradeContext& context) : m_context(context) {}

    // Every row whose condition the body version meets, in the table's order, each first on the
    // components tree root and then on the package tree root.
    void Run(uint32_t bodyVersion);

    int RunPcbUpdater(CNodeObj* root);
    int RunFlowSourceTransformer(CNodeObj* root);
    int RunHeatSourceUpdater(CNodeObj* root);
    int RunImportedObjectUpdater(CNodeObj* packageRoot);
    int RunResistorUpdater(CNodeObj* root);
    int RunAmbientUpdater(CNodeObj* root);
    void UpdateSidePressures();
    int RunFanUpdater(CNodeObj* root);
    int RunHeatsinkUpdater(CNodeObj* root);
    int RunSolidBlockUpdater(CNodeObj* root);
    bool ConvertInvalidParametricObjects(CNodeObj* root);
    bool ConvertOldPcbObjects(CNodeObj* root);

private:
    bool ConvertCollected(const std::vector<CNodeObj*>& nodes);

    TLoadTimeUpgradeContext m_context;
};

// The gauge-pressure shift of one properties object of kind 8, 9 or 10: unless bit 0 of its
// flags word is set, minus the ambient pressure is added to the constant and every curve point,
// and the bit is set. False for other kinds and for objects already shifted.
bool ShiftGaugePressure(CModelProps* props, double ambientPressure);
