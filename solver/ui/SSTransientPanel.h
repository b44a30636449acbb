// CSSPage_Transient: the transient panel of the Steady/Transient page: the simulated time
// interval, the time step (a constant, or a curve over time in a project that was transient
// when the sheet opened), the number of steps derived from both, and the output times: a
// one-column list edited in place, with a generator of evenly spaced times.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/DlgPanelBase.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/Arrays.h"
#include "foundation/ui/UnitLabel.h"

#include <vector>

class CFernixDoc;
class CSolverSettings;

class CSSPage_Transient : public CDlgPanelBase, public CInPlaceTextBox::ICompletionListener, public IGridCtrlListener
{
public:
    static constexpr uint32_t kTemplateId = 261;
    enum : int {
        kIntervalLabel = 11099, kInterval = 10587, kStepLabel = 11100, kStep = 10594, kCurve = 10598,
        kSteps = 10563, kTimesLabel = 11101, kTimes = 11052, kRemoveAll = 10592,
        kMin = 10847, kStepSize = 10732, kMaxLabel = 10727, kMax = 10733, kMaxMode = 10694,
        kCountLabel = 10728, kCount = 10734, kCountMode = 10927, kCountSpin = 10735, kAddDistribution = 10736,
        kCellEditor = 1,
    };
    // Two times closer than this are the same output time (s).
    static constexpr double kSameTime = 1e-7;
    // A distribution adds at most this many steps.
    static constexpr int32_t kMaxDistributionSteps = 100000;
    enum EMode { kModeMaxAndStep = 0, kModeCount = 1 };

    // tableAllowed: the time step may be a curve (the project was transient when the sheet
    // opened); unitListener: where the unit labels report.
    CSSPage_Transient(CFernixDoc& doc, IUnitLabelListener* unitListener, bool tableAllowed);
    ~CSSPage_Transient() override;

    void LoadFromModel() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Interval, time step and every output time greater than 0, in this order.
    bool Validate() override;
    void Write(CSolverSettings& settings) const;
    // After a unit change: the unit labels and the list in the new unit.
    void RefreshUnits();

    // The output times (s, ascending) and the list that shows them.
    const TDoubleArray& GetOutputTimes() const { return m_times; }
    CGridCtrl* GetGrid() const;
    CInPlaceTextBox* GetCellEditor() const { return m_pEditor; }
    CDependentPropEdit& GetTimeStepEdit() { return m_timeStep; }
    // Add Distribution, as its button does.
    void OnAddDistribution();
    // Starts editing the current row, with its text or (typed) with that text.
    void BeginCellEdit(const QString* typed);

    // The time step's curve box changed (posted by its editor).
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // CInPlaceTextBox::ICompletionListener
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    // IGridCtrlListener
    void OnGridDblClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;

    double m_dInterval = 0;
    int32_t m_nSteps = 0;
    double m_dMin = 0;
    double m_dMax = 0;
    double m_dStepSize = 0;
    int m_nMode = kModeCount;
    int32_t m_nDistributionSteps = 10;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void FillTimes();
    void SelectRow(int row);
    // The number of steps the interval and a constant step give, or -1 when it is not a
    // positive count that fits an int32.
    int32_t DerivedSteps(double step) const;
    void ShowSteps(int32_t steps);
    void SetFieldQuietly(int id, const QString& text);
    void OnStepChanged();
    void OnStepsChanged();
    void OnIntervalChanged();
    void OnCurveClicked();
    void OnModeChosen();
    void EnableByMode();
    void OnCountSpin(int step);
    void OnRemoveAll();
    // The time step's value: the constant, or the curve's value at time 0.
    double TimeStepValue() const;
    // Refuses a bad cell text; true when the entry went into the list.
    bool AcceptCellText(const QString& text);
    void MoveAfterEdit(int reason, int key, Qt::KeyboardModifiers modifiers);

    CFernixDoc& m_doc;
    IUnitLabelListener* m_pUnitListener;
    bool m_bTableAllowed;
    CUnitLabel m_intervalLabel;
    CUnitLabel m_stepLabel;
    CUnitLabel m_timesLabel;
    CDependentPropEdit m_timeStep;
    TDoubleArray m_times;
    // The times the list's rows show, in the unit they were formatted in: a refill writes only
    // the rows that changed.
    std::vector<double> m_shownTimes;
    int m_nShownUnit = -1;
    CInPlaceTextBox* m_pEditor = nullptr;
    int m_nEditRow = -1;
    bool m_bEndingEdit = false;
    int m_nUpdatingId = -1;
    bool m_bInitialised = false;
};
