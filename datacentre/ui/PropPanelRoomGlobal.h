// CPropPanelRoomGlobal, the "Global Settings" page of the room dialog: altitude, reference
// temperature, humidity and gravity of the room's air, steady or transient, and the turbulence
// model.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"
#include "foundation/BoxGeometry.h"

#include <array>

class CFernixDoc;

class CPropPanelRoomGlobal : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 5381;
    enum : int {
        kAltitude = 14068, kAltitudeLabel = 14075, kTemperature = 14172, kTemperatureLabel = 14173,
        kHumidity = 14202, kGravityLabel = 14194, kGravityX = 14191, kGravityY = 14192, kGravityZ = 14193,
        kSteady = 14195, kTransient = 14196, kAlgebraic = 14199, kEddyViscosity = 14200,
        kTurbulenceLevel = 14201,
    };

    explicit CPropPanelRoomGlobal(CFernixDoc& doc);
    ~CPropPanelRoomGlobal() override;

    bool OnInitDialog() override;
    // The document's global and solver settings.
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    // The values into the global settings (pressure from the altitude, the derived values
    // recomputed) and the run kind into the solver settings.
    void ApplyToModel();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CFernixDoc& m_doc;
    std::array<CUnitLabel, 3> m_labels;
    double m_altitude = 0;
    double m_temperature = 0;
    double m_humidity = 0;
    TPoint3d m_gravity;
    double m_turbulenceLevel = 0;
    int m_transient = 0;
    int m_turbulence = -1; // 0 Algebraic, 1 Eddy Viscosity, -1 a model the page has no button for
};
