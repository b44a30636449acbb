/*
 * Builds the grid mode bar and carries edits both ways between its controls and the document's
 * IGridEditing object. OnInitDialog prepares the controls, OnCmdMsg passes clicks and field
 * changes to the handlers, and OnDocUpdate looks up m_gridUi again and refills what the hint bits
 * name. Handlers test m_gridUi first, since it is null outside grid mode. m_writingFields is set
 * around the bar's own writes to the amount field, so that they are not taken for typing.
 */
#include "app/GridModeBar.h"

#include "dialogs/UpDownArrows.h"
#include "document/DocViewState.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "grid/GridEditing.h"
#include "grid/GridInsSettings.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <initializer_list>

namespace {

// Ids the bar's groups name that its template lacks are passed over.
const int kGridControls[] = {10132, 10146, 10145, 10143, 10141, 10144, 10142, 10129, 10130,
                             10128, 10151, 10149, 10150, 11306, kEndOfIds};
// What an automatic grid locks. The Automatic box (11306) is left out, or the user could not
// switch back to a manual grid.
const int kManualGridControls[] = {10132, 10146, 10145, 10143, 10141, 10144, 10142, 10129, 10130, 10128, 10151,
                                   10149, 10150, ID_GRID_CLEAR, ID_GRID_SMOOTH, ID_GRID_REFINE, ID_GRID_DEFAULT, 11010, 11011, 11012, kEndOfIds};
// The distribution radios, amount and change with their labels and spin. They are enabled apart
// from the lists above, since they serve only the two Multiple tools.
const int kAddParameterControls[] = {10140, 10139, 10138, 10135, 10133, 10134, 10137, 10136, kEndOfIds};

} // namespace

CGridModeBar::CGridModeBar() = default;

void CGridModeBar::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kAutomatic, QStringLiteral("&Automatic Grid"));
    b.BeginGroup(kPositionGroup, QString());
    b.BeginRow();
    // A pattern, not a caption: OnInitDialog keeps it and ShowSelectedLine fills in axis and
    // index.
    b.Label(kLineLabel, QStringLiteral("%s[%d]:"));
    b.Edit(kPosition);
    b.Add(kLineSpin, new CUpDownArrows(Qt::Horizontal));
    b.EndRow();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral(" Edit Mode "));
    // Same order as kToolIds and kToolModes: the position in the group is the index into all
    // three.
    const char* tools[] = {"&Select", "&Delete", "Add  |  &Line", "Add --- L&ine", "&Multiple  |  Lines",
                           "M&ultiple --- Lines"};
    for (int i = 0; i < 6; ++i)
        b.Radio(kToolIds[i], QString::fromLatin1(tools[i]), i == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Add Parameters"));
    // The position chosen here is stored as m_nDistribution, so the order is part of the setting:
    // 0 is Symmetric, 2 is Contraction.
    const char* distributions[] = {"Symm&etric", "Expa&nsion", "C&ontraction"};
    for (int i = 0; i < 3; ++i)
        b.Radio(kDistributionIds[i], QString::fromLatin1(distributions[i]),
                i == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
    b.BeginGrid(3);
    b.Label(kAmountLabel, QStringLiteral("Amoun&t"));
    b.Edit(kAmount);
    b.Add(kAmountSpin, new CUpDownArrows(Qt::Vertical));
    b.Label(kChangeLabel, QStringLiteral("Chan&ge"));
    b.Edit(kChange);
    // Change has no spin, so the third cell of its row stays empty.
    b.Skip();
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Algorithms"));
    b.BeginGrid(2);
    b.Button(ID_GRID_CLEAR, QStringLiteral("Clea&r"));
    b.Button(ID_GRID_CHECK, QStringLiteral("C&heck"));
    b.Button(ID_GRID_SMOOTH, QStringLiteral("Smooth"));
    b.Button(ID_GRID_REFINE, QStringLiteral("Refine"));
    b.Button(ID_GRID_DEFAULT, QStringLiteral("De&fault"));
    b.Button(ID_GRID_SETTINGS, QStringLiteral("Settings..."));
    b.EndGrid();
    b.EndGroup();
    b.BeginRow();
    b.CheckBox(kAxisIds[0], QStringLiteral("&X"));
    b.CheckBox(kAxisIds[1], QStringLiteral("&Y"));
    b.CheckBox(kAxisIds[2], QStringLiteral("&Z"));
    b.EndRow();
    b.Stretch();
}

bool CGridModeBar::OnInitDialog()
{
    // A group's title is no label: it names the length unit as a plain text.
    SetUnitText(kPositionGroup, QStringLiteral(" &Position (%s) "), CUnitsTable::qLength);
    // Read before the OnDocUpdate below, which overwrites the label with a filled or blank text.
    m_lineLabelTemplate = GetDlgItemText(kLineLabel);
    if (auto* spin = GetDlgItemAs<CUpDownArrows>(kLineSpin))
        spin->SetStepHandler([this](int step) { OnLineSpin(step); });
    if (auto* spin = GetDlgItemAs<CUpDownArrows>(kAmountSpin))
        spin->SetStepHandler([this](int step) { OnAmountSpin(step); });
    CDlgPanelBase::OnInitDialog();
    // Hint 0x20 is in each mask OnDocUpdate tests (0x62, 0x60, 0x64, 0x50062), so this one call
    // fills the whole bar.
    OnDocUpdate(nullptr, 0x20, 0, nullptr);
    return true;
}

void CGridModeBar::UpdateUnitLabels()
{
    RefreshUnitTexts();
}

bool CGridModeBar::OnCmdMsg(int id, int code)
{
    if (code == BN_CLICKED) {
        if (id == kAutomatic) {
            if (m_gridUi)
                m_gridUi->SetAutomaticGrid(IsDlgButtonChecked(this, kAutomatic));
            // Hint 0 renews the enabled states and the Automatic box but leaves units, settings
            // fields, tool radios and the selected line as they are.
            OnDocUpdate(nullptr, 0, 0, nullptr);
            return true;
        }
        if (std::find(std::begin(kToolIds), std::end(kToolIds), id) != std::end(kToolIds)) {
            OnToolClicked();
            return true;
        }
        if (std::find(std::begin(kDistributionIds), std::end(kDistributionIds), id) != std::end(kDistributionIds)) {
            if (m_gridUi)
                m_gridUi->GetInsSettings().m_nDistribution = GetRadioGroupIndex(this, kDistributionIds[0]);
            return true;
        }
        // A click on one axis writes all three flags, so the grid's flags match the boxes whatever
        // they were before.
        if (std::find(std::begin(kAxisIds), std::end(kAxisIds), id) != std::end(kAxisIds)) {
            if (m_gridUi)
                for (int axis = 0; axis < 3; ++axis)
                    m_gridUi->SetAxisFlag(axis, IsDlgButtonChecked(this, kAxisIds[axis]));
            return true;
        }
    }
    if (id == kAmount && code == EN_CHANGE) {
        OnAmountChanged();
        return true;
    }
    if (id == kAmount && code == EN_KILLFOCUS) {
        // A typed amount beyond the range shows the amount that was kept.
        if (m_gridUi) {
            // Typing 5000 stores 1000 at once but leaves 5000 in the field until the focus goes.
            // The flag keeps this write from coming back as an edit.
            m_writingFields = true;
            SetDlgItemText(kAmount, QString::number(m_gridUi->GetInsSettings().m_nLines));
            m_writingFields = false;
        }
        return true;
    }
    if (id == kChange && code == EN_KILLFOCUS) {
        OnChangeKillFocus();
        return true;
    }
    return CModeBarBase::OnCmdMsg(id, code);
}

void CGridModeBar::OnToolClicked()
{
    // Negative when no tool is checked, which must not index kToolModes.
    const int position = GetRadioGroupIndex(this, kToolIds[0]);
    if (position < 0)
        return;
    // Positions and modes differ in order: position 2 (Add | Line) sets mode 3, position 3 sets
    // mode 2.
    if (m_doc)
        m_doc->GetViewState().SetGridDisplayMode(kToolModes[position]);
    // Positions 4 and 5 are the two Multiple tools, the ones that use amount and change.
    EnableAddParameters(position == 4 || position == 5);
}

void CGridModeBar::EnableAddParameters(bool enable)
{
    EnableBarItems(kAddParameterControls, enable);
}

void CGridModeBar::OnAmountChanged()
{
    // Only what the user types: the bar's own writes are not read back.
    if (!m_gridUi || m_writingFields)
        return;
    bool ok = false;
    // An empty field or letters fail here and the earlier amount stays. The wide type lets a
    // number such as 5000000000 be cut to 1000 before it is narrowed to 32 bits.
    const qulonglong typed = GetDlgItemText(kAmount).trimmed().toULongLong(&ok);
    if (!ok)
        return;
    // Kept within the range: billions of lines would exhaust memory.
    m_gridUi->GetInsSettings().m_nLines = static_cast<int32_t>(std::min<qulonglong>(typed, kMaxAmount));
}

void CGridModeBar::OnAmountSpin(int step)
{
    if (!m_gridUi)
        return;
    CGridInsSettings& settings = m_gridUi->GetInsSettings();
    // Stays within 1 to 1000: a step down from 1 leaves 1, a step up from 1000 leaves 1000.
    settings.m_nLines = std::clamp(settings.m_nLines + step, 1, kMaxAmount);
    m_writingFields = true;
    SetDlgItemText(kAmount, QString::number(settings.m_nLines));
    m_writingFields = false;
}

// Takes over the change factor when the field loses the focus, not at each key, so a half-typed
// number raises no message.
void CGridModeBar::OnChangeKillFocus()
{
    if (!m_gridUi)
        return;
    double value = 0.0;
    // The finite rule: a typed "nan" is no number and changes nothing.
    if (!GetDlgItemNumber(this, kChange, &value))
        return;
    if (value < kMinChange || value > kMaxChange) {
        // Filled in two rounds: the inner call puts in the lower bound, the outer one the upper
        // bound.
        const QString text = fx::FormatMessageG(fx::FormatMessageG(LoadString(IDP_CHANGE_FACTOR_RANGE), kMinChange),
                                                kMaxChange);
        AfxMessageBox(text, MB_OK | MB_ICONWARNING, IDP_CHANGE_FACTOR_RANGE);
        // The nearest bound replaces the typed value in the field and in the settings: 2.5 becomes
        // 2.0, 0.5 becomes 1.0.
        value = std::clamp(value, kMinChange, kMaxChange);
        SetDlgItemNumber(this, kChange, value);
    }
    m_gridUi->GetInsSettings().m_dRatio = value;
}

void CGridModeBar::OnLineSpin(int step)
{
    if (!m_gridUi || step == 0)
        return;
    if (step > 0)
        m_gridUi->SelectNextLine();
    else
        m_gridUi->SelectPrevLine();
}

void CGridModeBar::Apply()
{
    if (!m_gridUi)
        return;
    double x = 0.0;
    // A position that does not read as a number ends the call and moves nothing.
    if (!GetDlgItemNumber(this, kPosition, &x, false))
        return;
    // The grid takes SI positions. Without a units table the typed number counts as SI already.
    const double si = m_pUnitsTable ? m_pUnitsTable->ToSI(CUnitsTable::qLength, x) : x;
    // When the grid refuses the position, the focus returns to the field so the user can correct
    // it.
    if (!m_gridUi->MoveSelectedLine(si)) {
        AfxMessageBox(LoadString(IDP_INVALID_GRID_LINE_POSITION), MB_OK | MB_ICONERROR, IDP_INVALID_GRID_LINE_POSITION);
        FocusControl(kPosition, true);
    }
}

// Brings the bar in line with the document. The order matters: find the grid object, set the
// enabled states from the widest list to the narrowest, then refill the fields the hint names.
void CGridModeBar::OnDocUpdate(const void*, uint32_t hint, uint32_t, CObject*)
{
    m_doc = GetActiveFernixDoc();
    // Cleared first, so a pointer from an earlier document or mode is not kept when the conditions
    // below fail.
    m_gridUi = nullptr;
    if (m_doc && m_doc->GetPackageRoot() && m_doc->GetMode() == CFernixDoc::kModeGrid)
        m_gridUi = dynamic_cast<IGridEditing*>(m_doc->GetGridEditingTarget());
    // The unit shows whether the bar is in use or not.
    if (hint & 0x62)
        UpdateUnitLabels();
    // Enables the wide list first; the manual list below then switches part of it off again for an
    // automatic grid.
    EnableBarItems(kGridControls, m_gridUi != nullptr);
    if (!m_gridUi) {
        EnableBarItems(kManualGridControls, false);
        EnableAddParameters(false);
        SetDlgItemText(kLineLabel, QString());
        SetDlgItemText(kPosition, QString());
        EnableBarItem(kPosition, false);
        EnableBarItem(kLineSpin, false);
        // 10148 is kPositionGroup, the frame around the position field.
        for (int id : std::initializer_list<int>{ID_GRID_CHECK, ID_GRID_SETTINGS, 10148})
            EnableBarItem(id, false);
        return;
    }
    for (int id : std::initializer_list<int>{ID_GRID_CHECK, ID_GRID_SETTINGS, kLineSpin, kPositionGroup})
        EnableBarItem(id, true);
    const bool automatic = m_gridUi->IsMainGridAutomatic();
    if (auto* box = GetDlgItemAs<QCheckBox>(kAutomatic))
        box->setChecked(automatic);
    EnableBarItems(kManualGridControls, !automatic);
    // An automatic grid puts the views back to Select (mode 0). This comes before the mode is read
    // below, so that the tool radios follow it.
    if (automatic && m_doc)
        m_doc->GetViewState().SetGridDisplayMode(0);
    if (hint & 0x60) {
        const CGridInsSettings& settings = m_gridUi->GetInsSettings();
        // The earlier value is restored rather than false, so an update that arrives during
        // another write does not lift that write's guard.
        const bool writing = m_writingFields;
        m_writingFields = true;
        SetDlgItemNumber(this, kChange, settings.m_dRatio);
        SetDlgItemText(kAmount, QString::number(settings.m_nLines));
        SetRadioGroupIndex(this, kDistributionIds[0], settings.m_nDistribution);
        for (int axis = 0; axis < 3; ++axis)
            if (auto* box = GetDlgItemAs<QCheckBox>(kAxisIds[axis]))
                box->setChecked(m_gridUi->GetAxisFlag(axis));
        m_writingFields = writing;
    }
    const int mode = m_doc ? m_doc->GetViewState().GetGridDisplayMode() : 0;
    // The way back from mode to radio position: mode 5 is found at index 4. A mode outside the
    // table gives -1, no tool.
    const int* match = std::find(std::begin(kToolModes), std::end(kToolModes), mode);
    const int position = match == std::end(kToolModes) ? -1 : static_cast<int>(match - std::begin(kToolModes));
    if (hint & 0x64) {
        SetRadioGroupIndex(this, kToolIds[0], position);
    }
    EnableAddParameters(!automatic && (position == 4 || position == 5));
    if (hint & 0x50062)
        ShowSelectedLine();
}

// Needs m_gridUi; OnDocUpdate calls it only past its null return.
void CGridModeBar::ShowSelectedLine()
{
    int32_t axis = -1, index = -1;
    m_gridUi->GetSelectedLine(axis, index);
    // The tests on the axis also guard the "XYZ" lookup below, which has letters for 0 to 2 only.
    // The grid may still report no coordinate for the line.
    const std::optional<double> line =
        index == -1 || axis < 0 || axis > 2 ? std::nullopt : m_gridUi->GetLineCoordinate(axis, index);
    if (!line) {
        SetDlgItemText(kLineLabel, QString());
        SetDlgItemText(kPosition, QString());
        EnableBarItem(kPosition, false);
        return;
    }
    QString label = m_lineLabelTemplate;
    // With the pattern "%s[%d]:", axis 0 and index 12 give "X[12]:".
    label.replace(QLatin1String("%s"), QString(QChar(u"XYZ"[axis])));
    label.replace(QLatin1String("%d"), QString::number(index));
    SetDlgItemText(kLineLabel, label);
    SetDlgItemUnitValue(this, kPosition, *line, m_pUnitsTable, CUnitsTable::qLength);
    // A line that may not be moved still shows its position, but the field is disabled.
    EnableBarItem(kPosition, m_gridUi->IsLineEditable(axis, index));
}
