// CGRSParamsPage: the Parameters page of the Grid Settings sheet: the anchor tolerances (shown
// in the length unit, stored as fractions of the model extent), joining, the minimum cells, the
// stretch and aspect ratios and the document's grid-zone ratio.
#pragma once

#include "dialogs/PropertyPage.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/UnitLabel.h"
#include "grid/ui/ResetPage.h"

class CFernixDoc;
class CGridGenSettings;

class CGRSParamsPage : public CPropertyPage, public IResetPage, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 198;
    enum EControl : int {
        kToleranceCaption = 11228,
        kToleranceIsotropic = 10204,
        kToleranceX = 10206, kToleranceY = 10207, kToleranceZ = 10208,
        kDoNotJoin = 10182,
        kMinCellsChannels = 10154, kMinCellsChannelsSpin = 10155,
        kMinCellsSolids = 10156, kMinCellsSolidsSpin = 10157,
        kStretchRatio = 11462, kStretchRatioDefault = 11461,
        kGridZoneRatio = 10743,
        kAspectRatioLabel = 11463, kAspectRatio = 11460,
    };
    static constexpr int kToleranceIds[3] = {kToleranceX, kToleranceY, kToleranceZ};
    static constexpr double kDefaultStretchRatio = 5.0;

    CGRSParamsPage(CFernixDoc& doc, CGridGenSettings* settings, double modelExtent, double mainGridExtent);

    // Another zone's settings and extent; the grid-zone ratio typed so far stays.
    void Bind(CGridGenSettings* settings, double mainGridExtent);
    CGridGenSettings* GetSettings() const { return m_pSettings; }
    int GetSpareSwitch() const { return m_nSpareSwitch; }
    // Reads the working copy from the settings again and shows it.
    void Reload();
    // The hidden aspect-ratio row shows or hides (Ctrl+Shift+H).
    void ToggleAspectRow();
    bool IsAspectRowShown() const { return m_bAspectShown; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;
    void Reset() override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadWorkingCopy(bool keepZoneRatio);
    void Show();
    void EnableControls();
    void OnToleranceXEdited();
    void StepMinCells(int id, int step);

    CFernixDoc& m_doc;
    CGridGenSettings* m_pSettings;
    double m_dModelExtent;
    double m_dMainGridExtent;
    double m_dTolerance[3] = {0, 0, 0}; // m
    int m_bToleranceIsotropic = 1;
    int m_bDoNotJoin = 0;
    int32_t m_nMinCellsChannels = 1;
    int32_t m_nMinCellsSolids = 1;
    int m_nSpareSwitch = 1;
    double m_dStretchRatio = kDefaultStretchRatio;
    int m_bStretchRatioDefault = 1;
    double m_dAspectRatio = 100.0;
    double m_dGridZoneRatio = 1.0;
    bool m_bAspectShown = false;
    bool m_bLoading = false;
    CUnitLabel m_toleranceLabel;
};
