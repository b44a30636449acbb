// CGSHeatPage: the Heat Transfer page of the Global Settings sheet: heat transfer on or off, the
// radiation model with its patch sizes (lengths shown, fractions of the model's extent stored),
// the minimum component size, and the sun. The sun is shown in the views as it is edited; Cancel
// takes it back.
#pragma once

#include "dialogs/settings/GSPageBase.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ui/UnitLabel.h"

class CFernixDoc;
class CGlobalSettings;
class QComboBox;
class QSlider;

class CGSHeatPage : public CGSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 201;
    enum EControl : int {
        kHeatTransfer = 10177,
        kRadiationLabel = 10196, kRadiation = 10195,
        kInteriorPatchLabel = 10181, kInteriorPatch = 10179,
        kEnclosurePatchLabel = 10169, kEnclosurePatch = 10168,
        kComponentSizeLabel = 10747, kComponentSize = 10745,
        kComponentPercentLabel = 10748, kComponentPercent = 10746,
        kReset = 10681,
        kSolarGroup = 11245, kSolar = 11229,
        kElevationLabel = 11232, kElevation = 11230, kElevationSlider = 11234,
        kAzimuthLabel = 11233, kAzimuth = 11231, kAzimuthSlider = 11235,
        kFluxLabel = 11236, kFlux = 11237,
        kNorthLabel = 11239, kNorth = 11238,
    };
    enum ERadiationItem : int { kRadiationNone = 0, kRadiationFastItem = 1, kRadiationAdvancedItem = 2 };

    // extent: the largest dimension of the model (one metre when it is not positive and finite);
    // fastUnavailable: the model's grid zones rule out the Fast radiation model.
    CGSHeatPage(CGlobalSettings& settings, CFernixDoc* doc, double extent, bool fastUnavailable,
                CGlobalSettingsDlg& sheet);

    static TPoint3d NorthDirectionFromIndex(int index);
    // -1 for a vector that is not exactly one of the six axis directions.
    static int NorthIndexFromDirection(const TPoint3d& direction);
    static double SolarElevationFromSlider(int position);
    static double SolarAzimuthFromSlider(int position);
    static int SliderFromSolarElevation(double elevation);
    static int SliderFromSolarAzimuth(double azimuth);

    // Whether the model's grid zones rule out the Fast radiation model.
    static bool IsFastUnavailable(CFernixDoc& doc);

    double GetExtent() const { return m_dExtent; }
    bool IsFastRadiationUnavailable() const { return m_bFastUnavailable; }
    QComboBox* GetRadiationCombo() const;
    QSlider* GetElevationSlider() const;
    QSlider* GetAzimuthSlider() const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void SaveToSettings() override;
    // The sun as it was when the page was loaded.
    void OnSheetCancel() override;

    // The sun controls into the settings and the views: what reads is taken, without a message.
    void ApplySolarPreview();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void ApplyRules();
    void EnableSolarControls();
    void OnRadiationChosen();
    void OnSliderMoved(int id, int position);
    void OnSolarFieldEdited();
    void OnComponentSizeEdited();
    void OnComponentPercentEdited();
    void OnReset();
    void PlaceSliders();

    CGlobalSettings& m_settings;
    CFernixDoc* m_pDoc;
    double m_dExtent;
    bool m_bFastUnavailable;
    int m_bHeatTransfer;
    int m_nRadiation;
    int m_nAcceptedRadiation;
    double m_dInteriorPatch; // m
    double m_dEnclosurePatch;
    double m_dComponentSize;
    double m_dComponentPercent;
    int m_bSolar;
    double m_dElevation; // rad
    double m_dAzimuth;
    double m_dFlux;
    int m_nNorth;
    // The sun as loaded, for Cancel.
    struct TSun
    {
        int32_t solar;
        double elevation;
        double azimuth;
        int32_t heatTransfer;
        TPoint3d north;
    } m_loaded;
    bool m_bWritingField = false;  // the page itself writes an angle field
    bool m_bPlacingSlider = false; // the page itself moves a slider
    bool m_bLoading = false;
    CUnitLabel m_labels[6];
};
