// CGRSDistribPage: the Cells Distribution page of the Grid Settings sheet: per axis the change
// factor, the cell size and the context sensitivity, optionally the same on all three axes.
#pragma once

#include "dialogs/PropertyPage.h"
#include "grid/GridGenSettings.h"
#include "grid/ui/ResetPage.h"

class QSlider;

class CGRSDistribPage : public CPropertyPage, public IResetPage
{
public:
    static constexpr uint32_t kTemplateId = 197;
    enum EControl : int {
        kIsotropic = 10127,
        kChangeFactorX = 10118, kChangeFactorY = 10119, kChangeFactorZ = 10120,
        kCellSizeX = 10115, kCellSizeY = 10116, kCellSizeZ = 10117,
        kSensitivityX = 10121, kSensitivityY = 10122, kSensitivityZ = 10123,
    };
    static constexpr int kChangeFactorIds[3] = {kChangeFactorX, kChangeFactorY, kChangeFactorZ};
    static constexpr int kCellSizeIds[3] = {kCellSizeX, kCellSizeY, kCellSizeZ};
    static constexpr int kSensitivityIds[3] = {kSensitivityX, kSensitivityY, kSensitivityZ};

    explicit CGRSDistribPage(CGridGenSettings* settings);

    // Another zone's settings: the working copy is read again and shown when the page is.
    void Bind(CGridGenSettings* settings);
    CGridGenSettings* GetSettings() const { return m_pSettings; }
    // The user changed a control since the page was loaded.
    bool IsModified() const { return m_bModified; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Only a page the user changed writes: looking at it leaves the settings as they are.
    void ApplyChanges() override;
    void Reset() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void LoadWorkingCopy();
    void ShowWorkingCopy();
    void EnableIsotropic();
    void OnChangeFactorEdited(int axis);
    void OnSliderMoved(int id, int position);
    void OnIsotropicClicked();
    QSlider* Slider(int id) const;

    CGridGenSettings* m_pSettings;
    TGridAxisDistribution m_axes[3];
    int m_bIsotropic = 1;
    bool m_bModified = false;
    bool m_bLoading = false;
};
