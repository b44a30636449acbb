// The preprocessed model with the model check over it: component conflicts, property checks and
// limits, closely spaced anchor lines and the zonal-grid test. Each check adds its findings to the
// document's findings store and answers how many it added. The checks subsystem installs it as the
// document's model data (RegisterChecksClasses).
#pragma once

#include "document/PreprocModelData.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CModelErrorSettings;

// A pair of neighbouring anchor lines {line1, line2}.
using TCloseLinePairs = std::vector<std::pair<double, double>>;

class CCheckedModelData : public CPreprocModelData
{
public:
    explicit CCheckedModelData(CFernixDoc& document);

    // ---- What the document asks ---------------------------------------------------------------
    void RunChecks() override { RunChecks(false); }
    void CheckModel() override { CheckModel(false); }
    bool IsZonalGridCompatible() override { return IsZonalRadiationAllowed(); }
    void AutoFixCloseSpacedLines() override;
    int32_t CountErrors(uint32_t mask) const override;
    int32_t CountAskingWarnings() const override;

    // ---- The run ------------------------------------------------------------------------------
    // Every check from an empty store, the counts to the status line; no message box. The
    // closely-spaced lines are looked for only when no component conflict was found.
    void RunChecks(bool quiet);
    // True when the model may run with the radiation settings: no zone besides the package's,
    // no radiation, the Advanced model, or only HTC zones. Otherwise quietly the run-refusal
    // code 5 and false; else message 960, which switches to the Advanced model on OK.
    bool CheckZonalRadiation(bool quiet);
    // RunChecks, then the zonal-grid test (quiet while a batch or a study runs); true.
    bool CheckModel(bool quiet);
    bool IsZonalRadiationAllowed() const;

    // ---- The checks (their findings go to the store) -----------------------------------------
    // All conflicts of the store when done.
    int32_t CheckComponentConflicts(CModelErrorSettings& store);
    int32_t CheckMiscellaneous(CModelErrorSettings& store);
    int32_t CheckFanVelocity(CModelErrorSettings& store);
    int32_t CheckConductivity(CModelErrorSettings& store);
    int32_t CheckPropertyConflicts(CModelErrorSettings& store);
    // Heat transfer and solar radiation on without a sun direction.
    bool CheckSolarSettings() const;
    // 0 without ready contents.
    int32_t CheckCloseLines(CModelErrorSettings& store);
    // The neighbouring anchor lines of the zone on the axis closer than the project allows.
    void FindCloseLines(int axis, const CPreprocGrid* zone, TCloseLinePairs& out) const;

    // ---- Shared by the checks ---------------------------------------------------------------
    // The object's path below the path root, generated parts left out.
    QString ObjectPath(const CPreprocObj& object) const;
    // The node's path below the path root, generated parts left out.
    QString NodePath(const CNodeObj* node) const;
    // The findings store of the document; null without one.
    CModelErrorSettings* GetStore() const;

private:
    // Parts of the component conflict check.
    void CheckObjectPairs(CModelErrorSettings& store);
    void CheckRoomBoundaries(CModelErrorSettings& store);
    void CheckZonesAndObjects(CModelErrorSettings& store);
    void CheckZonesAgainstZones(CModelErrorSettings& store);
    bool IsZoneUsable(const CPreprocGrid* zone) const;
    QString ZonePath(const CPreprocGrid* zone) const;
};

// An object's path (ObjectPath), made the first time a finding names it: most objects raise no
// finding, and each path walks up the tree joining the names on the way.
class CObjectPathOnDemand
{
public:
    CObjectPathOnDemand(const CCheckedModelData& data, const CPreprocObj& object) : m_data(data), m_object(object) {}
    const QString& operator()() const;

private:
    const CCheckedModelData& m_data;
    const CPreprocObj& m_object;
    mutable std::optional<QString> m_path;
};

// The model data that the document gets while the checks subsystem is linked.
std::unique_ptr<IPreprocModelData> CreateCheckedModelData(CFernixDoc& document);
