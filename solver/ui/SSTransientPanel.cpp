/*
 * Edits the interval, time step and output times of a transient run, holding times in SI units in
 * its members and converting them for display. Interval, step and step count are linked: a change
 * to one rewrites another, and m_nUpdatingId, -1 when idle, keeps these rewrites from setting off
 * each other's handlers. Output times live in m_times, which list editing and distributions change
 * directly and FillTimes then shows; Write copies them to the settings. The list must stay in
 * ascending order, since inserting and merging rely on it. LoadFromModel has to run before
 * OnInitDialog.
 */
#include "solver/ui/SSTransientPanel.h"

#include "dialogs/UpDownArrows.h"
#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/NumberTextG.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTime = CUnitsTable::qTime;
constexpr int kSpinMin = 1;
constexpr int kSpinMax = 1000;

constexpr int kMaxModeIds[] = {CSSPage_Transient::kMaxLabel, CSSPage_Transient::kMax, -1};
constexpr int kCountModeIds[] = {CSSPage_Transient::kCountLabel, CSSPage_Transient::kCount,
                                 CSSPage_Transient::kCountSpin, -1};

// "%g" of the value in the current unit.
QString FormatTime(double seconds, const CUnitsTable* units)
{
    return FormatNumberG(units->FromSI(kTime, seconds), 6);
}

// An integer field read as typed; false for anything else.
bool ReadInt(const QWidget* dialog, int id, int32_t* value)
{
    // A failed read leaves the caller's value alone, so callers can preset it with a fallback.
    // Only whole numbers pass: 12 reads, 12.5 and an empty field do not.
    bool ok = false;
    const int read = GetWindowText(GetDlgItem(dialog, id)).trimmed().toInt(&ok);
    if (ok)
        *value = read;
    return ok;
}

} // namespace

CSSPage_Transient::CSSPage_Transient(CFernixDoc& doc, IUnitLabelListener* unitListener, bool tableAllowed)
    : m_doc(doc), m_pUnitListener(unitListener), m_bTableAllowed(tableAllowed)
{
    MapNotify(kSteps, EN_CHANGE, [this] { OnStepsChanged(); });
    MapNotify(kInterval, EN_CHANGE, [this] { OnIntervalChanged(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kAddDistribution, [this] { OnAddDistribution(); });
    MapCommand(kMaxMode, [this] { OnModeChosen(); });
    MapCommand(kCountMode, [this] { OnModeChosen(); });
}

CSSPage_Transient::~CSSPage_Transient()
{
    // An open cell editor has this panel as its owner, so it is ended while the panel still
    // exists.
    if (m_pEditor)
        m_pEditor->EndForGoingOwner();
}

void CSSPage_Transient::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Label(kIntervalLabel, QStringLiteral("Time &Interval (%s)"));
    b.Edit(kInterval);
    b.Skip();
    b.Label(kStepLabel, QStringLiteral("Time St&ep (%s)"));
    b.Edit(kStep);
    b.CheckBox(kCurve, QStringLiteral("&Curve"));
    b.Label(IDC_STATIC, QStringLiteral("&Max Number Steps"));
    b.Edit(kSteps);
    b.Skip();
    b.EndGrid();
    b.BeginRow();
    b.BeginColumn();
    b.Label(kTimesLabel, QStringLiteral(" Output Times  (%s)"));
    b.Add(kTimes, new CGridCtrl);
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.EndColumn();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Uniform Distribution Settings"));
    b.BeginGrid(3);
    b.Skip();
    b.Label(IDC_STATIC, QStringLiteral("Min"));
    b.Edit(kMin);
    b.Skip();
    b.Label(IDC_STATIC, QStringLiteral("Step Size"));
    b.Edit(kStepSize);
    b.Radio(kMaxMode, QString(), ERadio::kFirstInGroup);
    b.Label(kMaxLabel, QStringLiteral("Max"));
    b.Edit(kMax);
    b.Radio(kCountMode, QString());
    b.Label(kCountLabel, QStringLiteral("# of Steps"));
    b.BeginRow();
    b.Edit(kCount);
    b.Add(kCountSpin, new CUpDownArrows(Qt::Vertical));
    b.EndRow();
    b.EndGrid();
    b.Button(kAddDistribution, QStringLiteral("Add &Distribution"));
    b.EndGroup();
    b.EndRow();
}

void CSSPage_Transient::LoadFromModel()
{
    const CSolverSettings& s = *m_doc.GetSolverSettings();
    m_dInterval = s.m_dTimeInterval;
    m_times = s.m_outputTimes;
    m_timeStep.GetPlainValue().Assign(s.m_timeStep);
    // The distribution fields start from the interval and are not stored: 5 s gives a step of 0.5
    // s and 10 steps, reaching from 0 to 5 s.
    m_nDistributionSteps = 10;
    m_dMin = 0.0;
    m_dMax = m_dInterval;
    m_nMode = kModeCount;
    m_dStepSize = m_dInterval / 10.0;
}

bool CSSPage_Transient::OnInitDialog()
{
    m_intervalLabel.Attach(this, kIntervalLabel, kTime, m_pUnitsTable, m_pUnitListener);
    m_stepLabel.Attach(this, kStepLabel, kTime, m_pUnitsTable, m_pUnitListener);
    m_timesLabel.Attach(this, kTimesLabel, kTime, m_pUnitsTable, m_pUnitListener);
    for (CUnitLabel* label : {&m_intervalLabel, &m_stepLabel, &m_timesLabel})
        label->UpdateUnitText();
    m_timeStep.Bind(this, kStep, kCurve, m_pUnitsTable, kTime, true);
    if (m_bTableAllowed) {
        m_timeStep.EnableTable(IDS_TIME_STEP_CURVE, IDS_TIME_STEP, IDS_TIME, kTime, false);
        // Returns 0 to accept a pair, or the id of the message that refuses it. The time may be 0,
        // but the step must be above 0.
        m_timeStep.SetValidation([](double time, double step) -> uint32_t {
            if (time < 0.0)
                return IDP_TIME_NON_NEGATIVE;
            return step <= 0.0 ? IDP_TIME_STEP_POSITIVE : 0;
        });
    }
    m_timeStep.BuildCommandMap();
    m_timeStep.SetChangeCallback([this](CUtilDlgBase&) {
        OnStepChanged();
        return true;
    });
    AddCmdTarget(&m_timeStep);
    if (CGridCtrl* grid = GetGrid()) {
        grid->SetFixedRows(0);
        grid->SetCols(1);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->SetListener(this);
        FillTimes();
    }
    if (auto* spin = GetDlgItemAs<CUpDownArrows>(kCountSpin))
        spin->SetStepHandler([this](int step) { OnCountSpin(step); });
    SetRadioGroupIndex(this, kMaxMode, m_nMode);
    SetDlgItemUnitValue(this, kMin, m_dMin, m_pUnitsTable, kTime);
    SetDlgItemUnitValue(this, kMax, m_dMax, m_pUnitsTable, kTime);
    SetDlgItemUnitValue(this, kStepSize, m_dStepSize, m_pUnitsTable, kTime);
    SetDlgItemText(kCount, QString::number(m_nDistributionSteps));
    EnableByMode();
    // RefreshUnits does nothing before this point, as the labels and the grid are not set up until
    // now.
    m_bInitialised = true;
    return true;
}

void CSSPage_Transient::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        DDX_UnitValue(dx, kInterval, m_dInterval, m_pUnitsTable, kTime);
        dx.PrepareEditCtrl(kStep);
        if (!m_timeStep.UpdateData(true))
            DDX_FailWithMessage(dx, kStep, NumberEntryMessageId(false));
        return;
    }
    // Showing values is not an edit: the linked fields keep still until all are shown.
    m_nUpdatingId = kInterval;
    DDX_UnitValue(dx, kInterval, m_dInterval, m_pUnitsTable, kTime);
    m_timeStep.UpdateData(false);
    m_nUpdatingId = -1;
    // Run after the guard is lifted, this derives the step count from the values just shown and
    // sets whether that field is enabled.
    OnCurveClicked();
}

bool CSSPage_Transient::Validate()
{
    if (!ValidateGreater(m_dInterval, 0.0, m_pUnitsTable, kTime, this, kInterval) ||
        !ValidateGreater(TimeStepValue(), 0.0, m_pUnitsTable, kTime, this, kStep))
        return false;
    // The negated test also catches NaN, and 0 itself is refused. The first offending row is
    // selected so the user sees which time is meant.
    for (int32_t i = 0; i < m_times.GetCount(); ++i)
        if (!(m_times[i] > 0.0)) {
            ShowResWarning(this, IDP_OUTPUT_TIME_POSITIVE);
            if (CGridCtrl* grid = GetGrid())
                grid->setFocus();
            SelectRow(i);
            return false;
        }
    return true;
}

void CSSPage_Transient::Write(CSolverSettings& s) const
{
    s.m_dTimeInterval = m_dInterval;
    s.m_timeStep.Assign(const_cast<CDependentPropEdit&>(m_timeStep).GetPlainValue());
    s.m_outputTimes = m_times;
}

void CSSPage_Transient::RefreshUnits()
{
    if (!m_bInitialised)
        return;
    m_intervalLabel.UpdateUnitText();
    m_stepLabel.UpdateUnitText();
    m_timesLabel.UpdateUnitText();
    FillTimes();
}

CGridCtrl* CSSPage_Transient::GetGrid() const
{
    return GetDlgItemAs<CGridCtrl>(kTimes);
}

bool CSSPage_Transient::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message != CDependentPropEdit::kDependenceChangedMessage)
        return CDlgPanelBase::OnDlgMessage(message, wParam, lParam);
    OnCurveClicked();
    return true;
}

// ---- Time step, interval and number of steps ----------------------------------------------------

double CSSPage_Transient::TimeStepValue() const
{
    // Validate uses this one number for both forms of step. A curve without points yields 0, which
    // it refuses.
    const CDependentPropImpl& step = const_cast<CDependentPropEdit&>(m_timeStep).GetPlainValue();
    if (step.IsFunction()) {
        const CPieceLinearFunc* curve = step.GetCurve();
        // The curve's points start at time 0 or later, so its first value is the one at 0.
        return curve && curve->GetCount() > 0 ? curve->GetPoint(0).y : 0.0;
    }
    return step.GetValue();
}

int32_t CSSPage_Transient::DerivedSteps(double step) const
{
    // Rounded up so that a last partial step counts: 10 s at 3 s is 3.33, so 4 steps. The range is
    // tested before the cast, which is undefined for values that do not fit; a step of 0, giving
    // infinity or NaN, becomes -1 just as a negative result does.
    const double steps = std::ceil(m_dInterval / step);
    if (!(steps > 0.0) || !(steps <= std::numeric_limits<int32_t>::max()))
        return -1;
    return static_cast<int32_t>(steps);
}

void CSSPage_Transient::ShowSteps(int32_t steps)
{
    SetFieldQuietly(kSteps, steps > 0 ? QString::number(steps) : QString());
}

void CSSPage_Transient::SetFieldQuietly(int id, const QString& text)
{
    // Setting the text raises a change notice, and with the id set the handlers return at once.
    // Otherwise typing 3 steps for 10 s could write a step of 3.33333, which counts back as 4
    // steps. The guard does not nest: it ends at -1 whatever it was before.
    m_nUpdatingId = id;
    SetDlgItemText(id, text);
    m_nUpdatingId = -1;
}

void CSSPage_Transient::OnStepChanged()
{
    if (m_nUpdatingId != -1 || m_timeStep.GetPlainValue().IsFunction())
        return;
    // The field's text is used, and an unreadable or zero step leaves the count as it was. A
    // negative step blanks the count, but m_nSteps keeps its last good value.
    double step = 0.0;
    if (!GetDlgItemUnitValue(this, kStep, &step, m_pUnitsTable, kTime) || step == 0.0)
        return;
    const int32_t steps = DerivedSteps(step);
    if (steps > 0)
        m_nSteps = steps;
    ShowSteps(steps);
}

void CSSPage_Transient::OnStepsChanged()
{
    if (m_nUpdatingId != -1 || m_timeStep.GetPlainValue().IsFunction())
        return;
    int32_t steps = 0;
    if (!ReadInt(this, kSteps, &steps) || steps <= 0)
        return;
    // The typed count is kept so that a later interval change can use it; here 10 s in 4 steps
    // sets a step of 2.5 s.
    m_nSteps = steps;
    SetFieldQuietly(kStep, FormatFieldUnitValue(m_dInterval / steps, m_pUnitsTable, kTime));
}

void CSSPage_Transient::OnIntervalChanged()
{
    if (m_nUpdatingId != -1)
        return;
    double interval = 0.0;
    if (!GetDlgItemUnitValue(this, kInterval, &interval, m_pUnitsTable, kTime))
        return;
    m_dInterval = interval;
    // The count stays and the step gives way: with 4 steps, going from 10 s to 20 s changes the
    // step from 2.5 s to 5 s.
    if (m_nSteps > 0 && !m_timeStep.GetPlainValue().IsFunction())
        SetFieldQuietly(kStep, FormatFieldUnitValue(m_dInterval / m_nSteps, m_pUnitsTable, kTime));
}

void CSSPage_Transient::OnCurveClicked()
{
    // With a curve there is no single step to divide by, so the count is blanked and disabled,
    // while m_nSteps is kept.
    const bool curve = m_timeStep.GetPlainValue().IsFunction();
    EnableDlgItem(this, kSteps, !curve);
    if (curve) {
        ShowSteps(-1);
        return;
    }
    const int32_t steps = DerivedSteps(TimeStepValue());
    if (steps > 0)
        m_nSteps = steps;
    ShowSteps(steps);
}

// ---- Output times --------------------------------------------------------------------------------

void CSSPage_Transient::FillTimes()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    const int32_t count = m_times.GetCount();
    grid->SetRedraw(false);
    // One blank row beyond the times is where a new one is typed.
    grid->SetRows(count + 1);
    if (const int unit = m_pUnitsTable->GetQuantity(kTime)->GetCurrentIndex(); unit != m_nShownUnit) {
        m_shownTimes.clear(); // every row in the new unit
        m_nShownUnit = unit;
    }
    // NaN marks a row not filled in the current unit (NaN never equals a time).
    m_shownTimes.resize(static_cast<size_t>(count), std::numeric_limits<double>::quiet_NaN());
    std::vector<CGridCtrl::TCellText> changed;
    for (int32_t i = 0; i < count; ++i) {
        if (m_shownTimes[static_cast<size_t>(i)] == m_times[i])
            continue;
        changed.push_back({i, FormatTime(m_times[i], m_pUnitsTable)});
        m_shownTimes[static_cast<size_t>(i)] = m_times[i];
    }
    // After a removal the blank row may still hold the text of an old time: going from 3 times to
    // 2, row 2 showed the third.
    if (!grid->GetTextMatrix(count, 0).isEmpty())
        changed.push_back({count, QString()});
    grid->SetColumnTexts(0, changed);
    grid->SetRedraw(true);
}

void CSSPage_Transient::SelectRow(int row)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || grid->GetRows() == 0)
        return;
    // Callers may pass a row one past either end, as the arrow keys do; it is held inside the
    // list.
    row = std::clamp(row, 0, grid->GetRows() - 1);
    grid->SetRow(row);
    grid->ShowRow(row);
}

void CSSPage_Transient::BeginCellEdit(const QString* typed)
{
    CGridCtrl* grid = GetGrid();
    if (!grid || m_pEditor)
        return;
    int row = grid->GetRow();
    // Without a valid current row the edit goes to the blank last row, so it adds a time.
    if (row < 0 || row >= grid->GetRows())
        row = grid->GetRows() - 1;
    SelectRow(row);
    m_nEditRow = row;
    m_pEditor = CInPlaceTextBox::CreateInPlace(grid->parentWidget(), grid->GetCellRect(row, 0), this, kCellEditor);
    m_pEditor->setFont(grid->font());
    m_pEditor->setText(typed ? *typed : grid->GetTextMatrix(row, 0));
    if (!typed)
        m_pEditor->selectAll();
    m_pEditor->setFocus();
}

bool CSSPage_Transient::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    // A focus loss while a refusal's message is up belongs to the end being handled.
    if (m_bEndingEdit)
        return false;
    const QString text = textBox->text().trimmed();
    if (reason != CInPlaceTextBox::kEscape && !text.isEmpty()) {
        m_bEndingEdit = true;
        const bool accepted = AcceptCellText(text);
        m_bEndingEdit = false;
        if (!accepted) {
            // A refused text is cleared and the editor stays in use: m_pEditor and m_nEditRow are
            // left set for the next try.
            textBox->clear();
            textBox->setFocus();
            return false;
        }
        // Moves from the row where the time landed in the sorted list, which AcceptCellText
        // selected, not from the row that was edited.
        MoveAfterEdit(reason, textBox->GetLastKey(), textBox->GetLastKeyFlags());
    }
    // Nothing typed, or Escape: the list stays as it was.
    m_pEditor = nullptr;
    m_nEditRow = -1;
    if (CGridCtrl* grid = GetGrid())
        grid->setFocus();
    return true;
}

bool CSSPage_Transient::AcceptCellText(const QString& text)
{
    double typed = 0.0;
    const double seconds = ParseFieldNumber(text, false, &typed) ? m_pUnitsTable->ToSI(kTime, typed)
                                                                 : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(seconds)) {
        ShowResWarning(this, IDP_ENTER_VALID_NUMBER);
        return false;
    }
    // The edited row is left out of the comparison, so retyping its own time is accepted. The list
    // is not touched until both checks have passed.
    for (int32_t i = 0; i < m_times.GetCount(); ++i)
        if (i != m_nEditRow && std::fabs(m_times[i] - seconds) <= kSameTime) {
            ShowResWarning(this, IDP_TIME_ALREADY_LISTED);
            return false;
        }
    // The old time goes first, then the new one takes its sorted place: with 1, 2 and 3, changing
    // 1 to 2.5 leaves 2 and 3, the search stops at index 1, and the list becomes 2, 2.5, 3. For
    // the blank row nothing is removed.
    if (m_nEditRow >= 0 && m_nEditRow < m_times.GetCount())
        m_times.RemoveAt(m_nEditRow);
    int32_t at = 0;
    while (at < m_times.GetCount() && m_times[at] <= seconds)
        ++at;
    m_times.InsertAt(at, seconds);
    FillTimes();
    SelectRow(at);
    return true;
}

void CSSPage_Transient::MoveAfterEdit(int reason, int key, Qt::KeyboardModifiers modifiers)
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    int step = 0;
    if (reason == CInPlaceTextBox::kEnter) {
        step = 1;
    } else if (reason == CInPlaceTextBox::kMove && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool shift = modifiers & Qt::ShiftModifier;
        if (key == Qt::Key_Tab)
            step = shift ? -1 : 1;
        else if (key == Qt::Key_Backtab)
            step = -1;
        else if (key == Qt::Key_Up && !shift)
            step = -1;
        else if (key == Qt::Key_Down && !shift)
            step = 1;
    }
    if (step != 0)
        SelectRow(grid->GetRow() + step);
}

void CSSPage_Transient::OnGridDblClick(CGridCtrl&)
{
    BeginCellEdit(nullptr);
}

bool CSSPage_Transient::OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        SelectRow(grid.GetRow() + (key == Qt::Key_Up ? -1 : 1));
        return true;
    case Qt::Key_Delete:
        if (modifiers & Qt::ShiftModifier)
            return false;
        // On the blank row Delete removes nothing but still counts as handled. After a removal the
        // same index holds the next time, or the blank row if the last one went.
        if (const int row = grid.GetRow(); row >= 0 && row < m_times.GetCount()) {
            m_times.RemoveAt(row);
            FillTimes();
            SelectRow(row);
        }
        return true;
    case Qt::Key_F2:
        BeginCellEdit(nullptr);
        return true;
    default:
        return false;
    }
}

bool CSSPage_Transient::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    // Text that does not start with a printable character is not handled here; other text opens
    // the editor and becomes its first content.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    BeginCellEdit(&text);
    return true;
}

void CSSPage_Transient::OnRemoveAll()
{
    m_times.RemoveAll();
    FillTimes();
}

// ---- Distributions -------------------------------------------------------------------------------

void CSSPage_Transient::OnModeChosen()
{
    m_nMode = GetRadioGroupIndex(this, kMaxMode) == kModeMaxAndStep ? kModeMaxAndStep : kModeCount;
    EnableByMode();
}

void CSSPage_Transient::EnableByMode()
{
    EnableDlgItems(this, kMaxModeIds, m_nMode == kModeMaxAndStep);
    EnableDlgItems(this, kCountModeIds, m_nMode == kModeCount);
}

void CSSPage_Transient::OnCountSpin(int step)
{
    int32_t count = m_nDistributionSteps;
    // The spin starts from the typed count, or from the last stored one if the field does not
    // read, and stays within 1 to 1000: one up from 1000 is still 1000. Only the field changes;
    // the member follows in OnAddDistribution.
    ReadInt(this, kCount, &count);
    count = std::clamp(count + step, kSpinMin, kSpinMax);
    SetDlgItemText(kCount, QString::number(count));
}

void CSSPage_Transient::OnAddDistribution()
{
    m_nMode = GetRadioGroupIndex(this, kMaxMode) == kModeMaxAndStep ? kModeMaxAndStep : kModeCount;
    // A field that does not read keeps its last value.
    ReadInt(this, kCount, &m_nDistributionSteps);
    GetDlgItemUnitValue(this, kMin, &m_dMin, m_pUnitsTable, kTime);
    GetDlgItemUnitValue(this, kMax, &m_dMax, m_pUnitsTable, kTime);
    GetDlgItemUnitValue(this, kStepSize, &m_dStepSize, m_pUnitsTable, kTime);

    TDoubleArray added;
    if (m_nMode == kModeMaxAndStep) {
        if (!(m_dMin < m_dMax)) {
            ShowResWarning(this, IDP_SPECIFY_MIN_LESS_MAX);
            return;
        }
        if (!(m_dStepSize > 0.0)) {
            ShowResWarning(this, IDP_SPECIFY_STEP_SIZE);
            return;
        }
        // A tiny step would fill memory: the count of steps is bounded.
        const double smallest = (m_dMax - m_dMin) / kMaxDistributionSteps;
        // The slack of 1e-12 lets through a step meant to equal the range divided by the limit but
        // off in its last digits through rounding.
        if (!ValidateGreaterOrEqual(m_dStepSize, smallest * (1.0 - 1e-12), m_pUnitsTable, kTime, this, kStepSize))
            return;
        // Each time from Min, not summed; one just above Max by rounding is Max.
        for (int32_t k = 0; k <= kMaxDistributionSteps; ++k) {
            // From 0 to 10 by 3 this gives 0, 3, 6 and 9, and 12 ends the loop for a kSameTime
            // below 2. Max is added only when a step reaches it.
            const double t = m_dMin + k * m_dStepSize;
            if (t > m_dMax + kSameTime)
                break;
            added.Add(std::min(t, m_dMax));
        }
    } else {
        if (m_nDistributionSteps < 1) {
            ShowResWarning(this, IDP_SPECIFY_NUMBER_OF_STEPS);
            return;
        }
        if (!ValidateLessOrEqual(m_nDistributionSteps, kMaxDistributionSteps, nullptr, -1, this, kCount))
            return;
        // There is one more time than steps: Min 1, step 0.5 and 4 steps give 1, 1.5, 2, 2.5 and
        // 3. Max is not used here, and a negative step gives falling times, which is why they are
        // sorted below.
        for (int32_t k = 0; k <= m_nDistributionSteps; ++k)
            added.Add(m_dMin + k * m_dStepSize);
    }
    // Both parts are sorted: merged rather than sorted again.
    std::sort(added.begin(), added.end());
    const int32_t listed = m_times.GetCount();
    m_times.Append(added.GetData(), added.GetCount());
    std::inplace_merge(m_times.begin(), m_times.begin() + listed, m_times.end());
    // A time within the list's closeness of its predecessor goes (compacted in place).
    int32_t kept = 0;
    double previous = 0.0;
    // The comparison is with the neighbour just before, kept or not, so in a run of close times
    // only the first stays. This also drops a new time that was already listed. The write index
    // never passes the read index, so no unread time is overwritten.
    for (int32_t i = 0; i < m_times.GetCount(); ++i) {
        const double t = m_times[i];
        if (i == 0 || std::fabs(t - previous) > kSameTime)
            m_times[kept++] = t;
        previous = t;
    }
    while (m_times.GetCount() > kept)
        m_times.RemoveAt(m_times.GetCount() - 1);
    FillTimes();
}
