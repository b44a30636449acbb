// CGSOptionsPage: the Options page of the Global Settings sheet: the solver's minimum allowed
// temperature and the project's minimum allowed object size. The size row is hidden until
// Ctrl+Shift+H shows it.
#pragma once

#include "dialogs/settings/GSPageBase.h"
#include "foundation/ui/UnitLabel.h"

class CProjectSettings;
class CSolverSettings;

class CGSOptionsPage : public CGSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 205;
    enum EControl : int {
        kTemperatureLabel = 11391, kTemperature = 11392,
        kSizeGroup = 11405, kSizeLabel = 11280, kSize = 11281, kDefaultSize = 11282,
    };
    static constexpr double kSmallestObjectSize = 1e-8; // m

    CGSOptionsPage(CSolverSettings* solver, CProjectSettings* project, CGlobalSettingsDlg& sheet);

    // The size row shows or hides (Ctrl+Shift+H).
    void ToggleSizeRow();
    bool IsSizeRowShown() const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void SaveToSettings() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDefaultSizeClicked();

    CSolverSettings* m_pSolver;
    CProjectSettings* m_pProject;
    double m_dMinTemperature;
    double m_dMinObjectSize;
    int m_bDefaultSize;
    CUnitLabel m_labels[2];
};
