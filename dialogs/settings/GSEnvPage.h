// CGSEnvPage: the Environment page of the Global Settings sheet: the reference temperature, the
// pressure given directly or from the altitude (the standard atmosphere, written live as the
// altitude is typed) and the gravity vector. A changed reference temperature offers to become the
// initial temperature of every component.
#pragma once

#include "dialogs/settings/GSPageBase.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/NodeTraversal.h"

class CGlobalSettings;

// Gives every component that has an initial temperature the one it holds; a wall patch also takes
// the document's ambient temperature and has its temperature set to it.
class CInitialTemperatureSetter final : public INodeProcessor
{
public:
    explicit CInitialTemperatureSetter(double temperature) : m_dTemperature(temperature) {}
    bool Process(const TNodeVisit& visit) override;

private:
    double m_dTemperature; // K
};

class CGSEnvPage : public CGSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 199;
    enum EControl : int {
        kTemperature = 10202, kTemperatureLabel = 10203,
        kPressure = 10193, kPressureLabel = 10194,
        kGravityX = 10171, kGravityY = 10172, kGravityZ = 10173, kGravityLabel = 10174,
        kAltitude = 10684, kAltitudeLabel = 11071,
        kPressureGiven = 10972, kPressureFromAltitude = 10973,
    };
    // The temperature change below which the initial temperatures are not offered, K.
    static constexpr double kTemperatureTolerance = 0.001;

    CGSEnvPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Read back, then the question when the temperature changed: Cancel keeps the page, No
    // leaves it, Yes sets the initial temperatures in the sheet's open change and leaves it.
    bool OnKillActive() override;
    void SaveToSettings() override;
    // Shown again without the altitude's live write.
    void ShowValues() override;

    double GetTemperatureAtOpen() const { return m_dTemperatureAtOpen; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableControls();
    void OnAltitudeEdited();
    void ResetInitialTemperatures();

    CGlobalSettings& m_settings;
    double m_dTemperature;
    double m_dPressure;
    TPoint3d m_gravity;
    double m_dAltitude;
    double m_dTemperatureAtOpen;
    int m_nAltitudeMode = 0; // 0 pressure given, 1 from the altitude
    bool m_bLoading = false;
    CUnitLabel m_labels[4];
};
