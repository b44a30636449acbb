// CGridSettingsDlg: the modal Grid Settings sheet on one grid zone's generation settings, with a
// list of the zones to move to another one, Apply (grid mode only) to regenerate with the values
// entered so far and Reset to the defaults.
#pragma once

#include "dialogs/PropertySheet.h"

class CFernixDoc;
class CGRSDistribPage;
class CGRSParamsPage;
class CGridGenSettings;
class CGridUi;
class CNodeObj;
class QComboBox;

class CGridSettingsDlg : public CPropertySheetWithControls
{
public:
    static constexpr int kZoneCombo = 22207;
    static constexpr int kZoneLabel = 22208;
    static constexpr int kReset = 11051;
    static constexpr int kApplyButton = 12321;
    static constexpr int kBandHeight = 30;

    CGridSettingsDlg(CGridUi& ui, CFernixDoc& doc, CGridGenSettings& settings, bool gridMode, double modelExtent,
                     QWidget* parent, double mainGridExtent);
    ~CGridSettingsDlg() override;

    bool OnInitDialog() override;
    // Remembers the page for the next sheet, whichever way this one closes.
    int DoModal() override;

    // The page the next sheet opens on, for the program's life.
    static int GetRememberedPage();

    CGRSDistribPage& GetDistribPage() const { return *m_pDistrib; }
    CGRSParamsPage& GetParamsPage() const { return *m_pParams; }
    QComboBox* GetZoneCombo() const;
    // A Reset wrote defaults into the zone's settings since its change opened.
    bool IsResetPending() const { return m_bResetPending; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void FillZoneCombo();
    void OnApply();
    void OnReset();
    void OnZoneChosen();
    // The zone a row of the list names; null once that zone has gone.
    CNodeObj* ZoneAt(int row) const;

    CGridUi& m_ui;
    CFernixDoc& m_doc;
    CGRSDistribPage* m_pDistrib;
    CGRSParamsPage* m_pParams;
    CNodeObj* m_pShownZone = nullptr;
    bool m_bGridMode;
    bool m_bResetPending = false;
};
