/*
 * Lists the parameters of a document's library and lets the user add, change and remove them, or
 * pick one for a caller. A chosen row fills the controls through ShowParameter. Add and Update
 * carry them back through CheckParameterControls, which gathers and checks, and
 * WriteParameterControls, which stores. Numbers stand in the current unit in the controls and in
 * SI in the parameters. The Update button's enabled state is the record of unapplied edits, while
 * m_bShowing and m_bUpdating keep the code's own changes from counting as the user's. Applied
 * changes go straight into the library, so closing does not undo them.
 */
#include "studies/ui/CmdParametersDlg.h"

#include "dialogs/UpDownArrows.h"
#include "document/FernixDoc.h"
#include "document/NameConflict.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParameterNameChecker.h"
#include "studies/CmdParameterRules.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <cmath>
#include <vector>

namespace {

// The Max and Steps lists are switched against each other by the range radios. The third list
// holds what both ranges need, the two radios included, and goes off as a whole only for a
// function.
constexpr int kMaxGroupIds[] = {CCmdParametersDlg::kMaxLabel, CCmdParametersDlg::kMax, -1};
constexpr int kStepsGroupIds[] = {CCmdParametersDlg::kStepsLabel, CCmdParametersDlg::kSteps, CCmdParametersDlg::kStepsSpin,
                               -1};
constexpr int kDistributionGroupIds[] = {
    CCmdParametersDlg::kRemoveAllValues, CCmdParametersDlg::kMin, CCmdParametersDlg::kMinLabel,
    CCmdParametersDlg::kStepSize, CCmdParametersDlg::kStepSizeLabel, CCmdParametersDlg::kAddDistribution,
    CCmdParametersDlg::kDistributionGroup, CCmdParametersDlg::kMaxRadio, CCmdParametersDlg::kStepsRadio, -1};

// 3600 twips for the grid's one column.
constexpr int kValueColumnTwips = 3600;

// A cell's number: one finite number and nothing else.
bool ReadCellNumber(const QString& text, double& value)
{
    // Parsed into a local, so the caller's value stays untouched when the text is refused.
    double v = 0.0;
    if (!ParseFieldNumber(text, false, &v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The pointer travels as an integer, so findData on a combo box finds a parameter by identity and
// not by name. The entry does not own the parameter: rows and entries have to go or be refilled
// when one leaves the library.
QVariant ParameterData(const CCmdParameter* parameter)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(parameter));
}

// An entry without data gives 0 and so a null pointer, which the callers test for.
CCmdParameter* DataParameter(const QVariant& data)
{
    return reinterpret_cast<CCmdParameter*>(data.value<quintptr>());
}

} // namespace

// A preselected parameter becomes m_pCurrent at once, and OnInitDialog shows it if the library
// still lists it. A requiredQuantity of -1 lets OnOK accept a parameter of any type.
CCmdParametersDlg::CCmdParametersDlg(CCmdParameter* preselected, CFernixDoc& doc, bool selectionMode,
                                     QWidget* parent, int requiredQuantity)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_pUnits(GetAppFacade().GetUnitsTable()),
      m_pLibrary(dynamic_cast<CCmdParametersLib*>(doc.GetCmdParametersLib())), m_pCurrent(preselected),
      m_bSelectionMode(selectionMode), m_nRequiredQuantity(requiredQuantity)
{
    SetHelpSection(QStringLiteral("parameters"));
    setWindowTitle(QStringLiteral("Optimization Parameters"));
}

// The table is made in OnInitDialog, so a dialog that was never opened has none. An open cell
// editor was created with this dialog as its parent and receiver, and is therefore ended while the
// dialog's members still exist.
CCmdParametersDlg::~CCmdParametersDlg()
{
    if (m_pTable)
        m_pTable->EndEditorForGoingOwner();
}

// ---- Template ------------------------------------------------------------------------------------

void CCmdParametersDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginColumn();
    m_pList = b.ListView(kList, {LoadString(IDS_PARAMS_COLUMN_PARAMETER), LoadString(IDS_PARAMS_COLUMN_TYPE)});
    m_pList->setMinimumSize(260, 300);
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kUpdate, QStringLiteral("&Update"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove All"));
    b.EndRow();
    b.EndColumn();

    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type"));
    b.DropList(kType);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Dependencies"));
    // The order of these three radios is the value of m_nKind: the index within the group is
    // compared directly with kKindIndependent, kKindLinked and kKindFunction. Radios and constants
    // must be reordered together.
    b.Radio(kIndependent, QStringLiteral("&Independent Parameter"), ERadio::kFirstInGroup);
    b.Radio(kLinked, QStringLiteral("&Linked with"));
    b.Radio(kFunction, QStringLiteral("&Function (SI Units)"));
    b.DropList(kLinkedList);
    b.Edit(kFormula);
    b.EndGroup();
    b.BeginRow();
    b.BeginGroup(kValuesGroup, QStringLiteral("Values (%s)"));
    m_pGrid = b.Add(kGrid, new CGridCtrl);
    m_pGrid->setMinimumSize(140, 200);
    b.EndGroup();
    b.BeginGroup(kDistributionGroup, QStringLiteral("Uniform Distribution Settings"));
    b.BeginGrid(3);
    b.Skip();
    b.Label(kMinLabel, QStringLiteral("Min"));
    b.Edit(kMin);
    b.Skip();
    b.Label(kStepSizeLabel, QStringLiteral("Step Size"));
    b.Edit(kStepSize);
    b.Radio(kMaxRadio, QString(), ERadio::kFirstInGroup);
    b.Label(kMaxLabel, QStringLiteral("Max"));
    b.Edit(kMax);
    b.Radio(kStepsRadio, QString());
    b.Label(kStepsLabel, QStringLiteral("# of Steps"));
    b.Edit(kSteps);
    b.EndGrid();
    // The arrows are given kMaxStepsField as their limit, but a typed number can pass it;
    // OnAddDistribution tests the field against the same constant.
    b.Add(kStepsSpin, new CUpDownArrows(Qt::Vertical))->SetStepHandler([this](int step) {
        StepIntegerField(*this, kSteps, 2, step, 1, kMaxStepsField);
    });
    b.Button(kAddDistribution, QStringLiteral("Add &Distribution"));
    b.Button(kRemoveAllValues, QStringLiteral("Remove All &Values"));
    b.EndGroup();
    b.EndRow();
    b.EndColumn();
    b.EndRow();
    QLabel* reach = b.Label(IDC_STATIC, QStringLiteral(
        "A parameter reaches an object's property through a study: Tools|Optimization Study... binds it "
        "to an object and property on its Parameterization page. Property fields take numbers and formulas "
        "of numbers, not parameter names."));
    reach->setWordWrap(true);

    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.HiddenHelpButton();
    b.EndRow();

    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kAddDistribution, [this] { OnAddDistribution(); });
    MapCommand(kRemoveAllValues, [this] { OnRemoveAllValues(); });
    for (int id : {kIndependent, kLinked, kFunction})
        MapCommand(id, [this] { OnKindChanged(); });
    for (int id : {kMaxRadio, kStepsRadio})
        MapCommand(id, [this] { OnRangeChanged(); });
    // Each of these notices may also come from the code filling the controls. They all end in
    // EnableUpdate(true), which does nothing while m_bShowing is set.
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
    MapNotify(kLinkedList, CBN_SELCHANGE, [this] { EnableUpdate(true); });
    MapNotify(kName, EN_CHANGE, [this] { EnableUpdate(true); });
    MapNotify(kFormula, EN_CHANGE, [this] { EnableUpdate(true); });
}

// ---- Opening ---------------------------------------------------------------------------------------

bool CCmdParametersDlg::OnInitDialog()
{
    // Kept as a pattern because OnTypeChanged overwrites the group's title and needs the %s again
    // at the next change of type.
    m_valuesCaption = QStringLiteral("Values (%s)");
    // Without a selection to hand back there is nothing to confirm, so only Close remains.
    if (!m_bSelectionMode)
        GetDlgItem(IDC_OK)->hide();
    FillTypeList();
    GetDlgItemAs<QComboBox>(kLinkedList)->setCurrentIndex(-1);

    m_pGrid->SetListener(this);
    m_pTable = std::make_unique<CStudyTable>(*m_pGrid);
    m_pGrid->SetRedraw(false);
    m_pGrid->SetFixedRows(0);
    m_pGrid->SetCols(1);
    m_pGrid->SetRows(1);
    m_pGrid->SetColAlignmentLeft(0);
    m_pGrid->SetColWidth(0, kValueColumnTwips);
    m_pGrid->SetCurrentCell(0, 0);

    m_pList->header()->setStretchLastSection(true);
    connect(m_pList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { OnRowChanged(current, previous); });
    // A click on the row that is current but not selected (the list's focus makes one current)
    // changes the selection alone.
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] {
        QTreeWidgetItem* row = m_pList->currentItem();
        if (!m_bUpdating && !m_pCurrent && row && row->isSelected())
            OnRowChanged(row, nullptr);
    });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_bSelectionMode)
            OnOK();
    });

    // The linked list is filled before any parameter is shown, because ShowParameter looks its
    // link up among the entries. FillList comes after the blank display and selects the row of
    // m_pCurrent, which ShowBlankParameter leaves alone.
    FillLinkedList();
    ShowBlankParameter();
    GetDlgItem(IDC_OK)->setEnabled(false);
    FillList();

    const bool ok = CDialogBase::OnInitDialog();
    m_pGrid->SetRedraw(true);
    // RowOf only compares pointers, so a preselected parameter that the library no longer holds is
    // not dereferenced; the dialog then opens blank with the required type chosen.
    if (m_pCurrent && RowOf(m_pCurrent))
        ShowParameter(m_pCurrent);
    else
        SelectQuantity(m_nRequiredQuantity);
    OnKindChanged();
    OnTypeChanged();
    OnRangeChanged();
    // Has to come last: OnKindChanged and OnTypeChanged both enable Update, and an untouched
    // dialog would otherwise ask about unsaved changes on closing.
    EnableUpdate(false);
    return ok;
}

void CCmdParametersDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Number(dx, kSteps, m_dSteps);
    DDX_Number(dx, kMin, m_dMin);
    DDX_Number(dx, kMax, m_dMax);
    DDX_Number(dx, kStepSize, m_dStepSize);
    DDX_Radio(dx, kIndependent, m_nKind);
    // The two range radios stand apart (a label and a field between them): read and set directly.
    auto* bySteps = GetDlgItemAs<QAbstractButton>(kStepsRadio);
    if (dx.m_bSaveAndValidate)
        m_nRange = bySteps->isChecked() ? kRangeBySteps : kRangeByMax;
    else
        (m_nRange == kRangeBySteps ? bySteps : GetDlgItemAs<QAbstractButton>(kMaxRadio))->setChecked(true);
}

// Each entry carries its quantity number, since quantities that are not offered make index and
// number differ. With 0 and 2 accepted and 1 not, the entries at 0, 1 and 2 carry -1, 0 and 2.
// SelectQuantity and ChosenQuantity therefore go through the data, never the index.
void CCmdParametersDlg::FillTypeList()
{
    auto* combo = GetDlgItemAs<QComboBox>(kType);
    combo->clear();
    const int count = m_pUnits ? m_pUnits->GetQuantityCount() : 0;
    for (int q = -1; q < count; ++q) {
        const CUnitsQuantity* quantity = m_pUnits->GetQuantity(q);
        if (quantity && (q == -1 || IsParamTypeQuantity(q)))
            combo->addItem(quantity->GetName(), q);
    }
}

// Rebuilds the rows in library order under m_bUpdating, so that clearing and selecting do not
// reach OnRowChanged, which could ask about an update for a row being destroyed. The flag's old
// value is put back, not false, so a caller that had set it stays guarded.
void CCmdParametersDlg::FillList()
{
    const bool was = m_bUpdating;
    m_bUpdating = true;
    m_pList->clear();
    QTreeWidgetItem* current = nullptr;
    for (int32_t i = 0; i < m_pLibrary->GetCount(); ++i) {
        CCmdParameter* parameter = m_pLibrary->GetAt(i);
        auto* row = new QTreeWidgetItem(m_pList);
        SetRowTexts(row, parameter);
        if (parameter == m_pCurrent)
            current = row;
    }
    if (current)
        SelectRow(current);
    m_bUpdating = was;
}

// Refills the choices and keeps the chosen one if it is still offered. Only independent parameters
// are listed, so a link cannot be made to a linked parameter or a function.
void CCmdParametersDlg::FillLinkedList()
{
    auto* combo = GetDlgItemAs<QComboBox>(kLinkedList);
    const bool was = m_bShowing;
    m_bShowing = true;
    // Only compared below, never dereferenced: OnRemove and OnRemoveAll call this after releasing
    // parameters, and the remembered one may be among them.
    const CCmdParameter* remembered = LinkedChoice();
    combo->clear();
    int keep = -1;
    for (int32_t i = 0; i < m_pLibrary->GetCount(); ++i) {
        CCmdParameter* parameter = m_pLibrary->GetAt(i);
        if (parameter->GetKind() != CCmdParameter::kIndependent)
            continue;
        if (parameter == remembered)
            keep = combo->count();
        combo->addItem(parameter->GetParamName(), ParameterData(parameter));
    }
    combo->setCurrentIndex(keep);
    m_bShowing = was;
}

// ---- Showing a parameter ---------------------------------------------------------------------------

void CCmdParametersDlg::SelectQuantity(int quantity)
{
    // A quantity that is not offered gives index -1 and an empty box. OnTypeChanged is called
    // directly because setting the index the box already has emits no change signal in Qt, and the
    // caption must still follow.
    auto* combo = GetDlgItemAs<QComboBox>(kType);
    combo->setCurrentIndex(combo->findData(quantity));
    OnTypeChanged();
}

// Gives -1 both when nothing is chosen and for the entry that carries -1, so callers cannot tell
// the two apart.
int CCmdParametersDlg::ChosenQuantity() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kType);
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

CCmdParameter* CCmdParametersDlg::LinkedChoice() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kLinkedList);
    return combo->currentIndex() < 0 ? nullptr : DataParameter(combo->currentData());
}

// Fills all controls from the parameter with m_bShowing set, so that none of the changes enables
// Update. The link is set after the kind, because only a linked parameter shows one; a target
// missing from the list leaves the box empty. The pointer is not kept: callers set m_pCurrent
// themselves.
void CCmdParametersDlg::ShowParameter(const CCmdParameter* parameter)
{
    const bool was = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(kName, parameter->GetParamName());
    SelectQuantity(parameter->GetQuantity());
    // Holds the stored kind within the three radios, so the index set on the next line always
    // names an existing button.
    m_nKind = std::clamp<int>(parameter->GetKind(), kKindIndependent, kKindFunction);
    SetRadioGroupIndex(this, kIndependent, m_nKind);
    OnKindChanged();
    auto* linked = GetDlgItemAs<QComboBox>(kLinkedList);
    linked->setCurrentIndex(m_nKind == kKindLinked && parameter->GetDependsOnCount() > 0
                                ? linked->findData(ParameterData(parameter->GetDependsOnAt(0)))
                                : -1);
    SetDlgItemText(kFormula, parameter->GetFormula());
    m_pGrid->SetRedraw(false);
    ClearGrid();
    // Stored values are SI and are converted with the parameter's own quantity. Each call leaves
    // an empty row after the value, which is the row for new input.
    for (double si : parameter->GetValues())
        AppendGridValue(FormatNumber(m_pUnits ? m_pUnits->FromSI(parameter->GetQuantity(), si) : si));
    m_pGrid->SetRedraw(true);
    m_bShowing = was;
    EnableUpdate(false);
}

// A default-made parameter lends its defaults to the controls and never enters the library.
// m_pCurrent is left as it was, so callers that mean "none" have to clear it.
void CCmdParametersDlg::ShowBlankParameter()
{
    const CCmdParameter blank;
    ShowParameter(&blank);
}

// Dropping to no rows first gets rid of the first row's text as well. The one row made afterwards
// keeps the grid's rule that its last row is the empty one where the next value goes.
void CCmdParametersDlg::ClearGrid()
{
    m_pGrid->SetRows(0);
    m_pGrid->SetRows(1);
    m_pGrid->SetCurrentCell(0, 0);
}

// Writes into the empty last row and adds a new one below. With 3 rows the text goes to row 2, the
// grid grows to 4 rows and row 3 becomes current.
void CCmdParametersDlg::AppendGridValue(const QString& text)
{
    const int last = m_pGrid->GetRows() - 1;
    m_pGrid->SetTextMatrix(last, 0, text);
    m_pGrid->SetRows(last + 2);
    m_pGrid->SetCurrentCell(last + 1, 0);
}

// Only enabling is held back while the code fills the controls; disabling always works. The button
// doubles as the "edited" flag that OnOK, OnCancel and AskUpdateBeforeLeaving read, so enabling it
// without an edit brings up a needless question.
void CCmdParametersDlg::EnableUpdate(bool enable)
{
    if (m_bShowing && enable)
        return;
    if (QWidget* update = GetDlgItem(kUpdate))
        update->setEnabled(enable);
}

bool CCmdParametersDlg::IsUpdateEnabled() const
{
    const QWidget* update = GetDlgItem(kUpdate);
    return update && update->isEnabled();
}

// ---- Choices -------------------------------------------------------------------------------------

void CCmdParametersDlg::OnKindChanged()
{
    // A function takes its values from a formula, so the grid is greyed and every distribution
    // control goes off. For the other kinds the shared controls come on first and OnRangeChanged
    // then decides between Max and Steps. With no radio checked the kind counts as independent.
    const int kind = GetRadioGroupIndex(this, kIndependent);
    m_nKind = kind < 0 ? kKindIndependent : kind;
    const bool function = m_nKind == kKindFunction;
    EnableDlgItem(this, kLinkedList, m_nKind == kKindLinked);
    EnableDlgItem(this, kFormula, function);
    if (function) {
        EnableDlgItems(this, kMaxGroupIds, false);
        EnableDlgItems(this, kStepsGroupIds, false);
        EnableDlgItems(this, kDistributionGroupIds, false);
    } else {
        EnableDlgItems(this, kDistributionGroupIds, true);
        OnRangeChanged();
    }
    m_pGrid->SetGreyed(function);
    EnableUpdate(true);
}

// The range is recorded for a function too, but the early return leaves the controls off that
// OnKindChanged has just disabled.
void CCmdParametersDlg::OnRangeChanged()
{
    m_nRange = GetDlgItemAs<QAbstractButton>(kStepsRadio)->isChecked() ? kRangeBySteps : kRangeByMax;
    if (m_nKind == kKindFunction)
        return;
    EnableDlgItems(this, kMaxGroupIds, m_nRange == kRangeByMax);
    EnableDlgItems(this, kStepsGroupIds, m_nRange == kRangeBySteps);
}

// Puts the current unit into the caption: "mm" gives "Values (mm)", and no unit gives "Values ()",
// from which the last two characters are cut. The cut relies on the pattern ending in "(%s)". The
// numbers in the grid are not converted, so a 5 stays 5 and is read in the new type's unit when
// applied.
void CCmdParametersDlg::OnTypeChanged()
{
    const QString unit = m_pUnits ? m_pUnits->GetCurrentUnitName(ChosenQuantity()) : QString();
    QString caption = m_valuesCaption.isEmpty() ? QStringLiteral("Values (%s)") : m_valuesCaption;
    caption.replace(QStringLiteral("%s"), unit);
    if (unit.isEmpty())
        caption.chop(2);
    if (auto* group = GetDlgItemAs<QGroupBox>(kValuesGroup))
        group->setTitle(caption);
    EnableUpdate(true);
}

// ---- Applying the controls ---------------------------------------------------------------------------

int CCmdParametersDlg::Inform(uint32_t stringId, uint32_t type)
{
    return AfxMessageBox(LoadString(stringId), type);
}

CCmdParameterRules CCmdParametersDlg::Rules() const
{
    return CCmdParameterRules(m_pLibrary, dynamic_cast<const COptCenter*>(m_doc.GetOptCenter()));
}

// Reports the refusal and leads the user to the control concerned, putting the type or kind back
// where needed. It always returns false, so a check can return its result directly. Only a
// quantity refusal reads "edited", which is null while adding, so that refusal presupposes an
// existing parameter.
bool CCmdParametersDlg::ShowRefusal(const TParameterRefusal& refusal, const CCmdParameter* edited)
{
    if (refusal.tone == TParameterRefusal::kWarning)
        ShowResWarning(this, refusal.reason);
    else
        Inform(refusal.reason);
    switch (refusal.what) {
    case TParameterRefusal::kName:
        FocusControl(kName, true);
        break;
    case TParameterRefusal::kQuantity:
        SelectQuantity(edited->GetQuantity());
        FocusDlgItem(this, kType);
        break;
    case TParameterRefusal::kKind:
        SetRadioGroupIndex(this, kIndependent, kKindIndependent);
        OnKindChanged();
        FocusDlgItem(this, kIndependent);
        break;
    case TParameterRefusal::kLink:
        FocusDlgItem(this, kLinkedList);
        break;
    case TParameterRefusal::kFormula:
        FocusControl(kFormula, true);
        break;
    case TParameterRefusal::kRemoval:
        break;
    }
    return false;
}

// Gathers the controls into "out" and runs all the checks without touching the parameter, so a
// refusal or a cancelled question leaves it as it was. "existing" is false for a parameter being
// added, and the rules then get null in place of the edited one.
bool CCmdParametersDlg::CheckParameterControls(const CCmdParameter& p, bool existing, TParameterEdit& out)
{
    UpdateData(true); // a distribution field that does not read has said so; applying goes on
    const CCmdParameterRules rules = Rules();
    const CCmdParameter* edited = existing ? &p : nullptr;
    const QString typed = GetDlgItemText(kName);
    if (const auto refusal = rules.CheckName(typed))
        return ShowRefusal(*refusal, edited);
    out.name = typed;
    // Parameter names take plain numbers ("P1"): a dash is no name character.
    const CCmdParameterNameChecker checker(m_pLibrary, edited);
    // May replace the typed name in out.name. WriteParameterControls therefore writes the final
    // name back into the field.
    if (ResolveNameConflict(checker, typed, out.name, kNumberingPlain) == kNameCancelled) {
        FocusControl(kName, true);
        return false;
    }
    // Must be set before the loop, since ToSI converts each cell with it.
    out.quantity = ChosenQuantity();
    for (int row = 0; row < m_pGrid->GetRows(); ++row) {
        double shown = 0.0;
        // Skips the empty last row and any other cell without a number instead of refusing the
        // whole edit.
        if (!ReadCellNumber(m_pGrid->GetTextMatrix(row, 0), shown))
            continue;
        const double si = m_pUnits ? m_pUnits->ToSI(out.quantity, shown) : shown;
        // Tested again after the conversion, because scaling a very large number can overflow to
        // infinity.
        if (std::isfinite(si))
            out.values.Add(si);
    }
    out.kind = m_nKind;
    // Taken for every kind, so the text of a formula stays stored with a parameter that is not a
    // function.
    out.formula = GetDlgItemText(kFormula);
    if (out.kind == kKindLinked)
        out.linked = LinkedChoice();
    if (const auto refusal = rules.CheckEdit(edited, out))
        return ShowRefusal(*refusal, edited);
    // CheckEdit has to have refused a link without a choice, because out.linked is dereferenced
    // here. The question comes only for an existing parameter: with 4 values of its own and 3 in
    // the linked one, the user must agree before anything is written.
    if (existing && out.kind == kKindLinked && out.linked->GetValueCount() != out.values.GetCount() &&
        AfxMessageBox(LoadString(IDP_PARAM_LINKED_COUNT_DIFFERS), MB_OKCANCEL) != IDOK) {
        FocusDlgItem(this, kLinkedList);
        return false;
    }
    return true;
}

// Stores what CheckParameterControls gathered; it has no way to fail, so it must only run after
// that check has passed.
void CCmdParametersDlg::WriteParameterControls(CCmdParameter& p, bool existing, const TParameterEdit& a)
{
    if (a.name != p.GetParamName()) {
        // Runs before SetParamName: only the new name is handed over, so the old one has to come
        // from the parameter itself. A parameter being added has no formulas using it yet.
        if (existing)
            p.RenameInFormulas(a.name);
        p.SetParamName(a.name);
    }
    {
        // Setting the text sends EN_CHANGE, which would enable Update again if m_bShowing were not
        // set.
        const bool was = m_bShowing;
        m_bShowing = true;
        SetDlgItemText(kName, a.name);
        m_bShowing = was;
    }
    p.SetQuantity(a.quantity);
    p.ClearValues();
    for (double v : a.values)
        p.AddValue(v);
    if (a.kind == kKindFunction)
        ClearGrid();
    // Drops the old links while the parameter still has its old kind. Without this a change to
    // Independent would keep them, since neither branch below handles that kind.
    if (existing && (p.GetKind() == CCmdParameter::kLinked || p.GetKind() == CCmdParameter::kFunction))
        p.ClearLinks();
    p.SetKind(a.kind);
    p.SetFormula(a.formula);
    if (a.kind == kKindLinked) {
        if (existing)
            p.ClearLinks();
        // The link is recorded at both ends: the target knows its user, and this parameter knows
        // its target, which ShowParameter reads back as entry 0. The two calls belong together.
        a.linked->AddUsedBy(&p);
        p.AddDependsOn(a.linked);
    } else if (a.kind == kKindFunction) {
        if (existing)
            p.ClearLinks();
        BindParameterFormula(m_pLibrary, &p, a.formula);
    }
}

// Check first, write second: a parameter is changed completely or not at all.
bool CCmdParametersDlg::ApplyParameterControls(CCmdParameter& parameter, bool existing)
{
    TParameterEdit applied;
    if (!CheckParameterControls(parameter, existing, applied))
        return false;
    WriteParameterControls(parameter, existing, applied);
    return true;
}

// Called after each change to the library, so the document counts as modified even if the dialog
// is then closed with Close.
void CCmdParametersDlg::MarkChanged()
{
    m_bChanged = true;
    m_doc.SetModifiedFlag(true);
}

// ---- Library commands ---------------------------------------------------------------------------------

void CCmdParametersDlg::OnAdd()
{
    // Until Insert the new parameter belongs to this method, which is why a refusal deletes it
    // outright. Once in the library it is given up through Remove and Release instead.
    auto* parameter = new CCmdParameter;
    if (!ApplyParameterControls(*parameter, false)) {
        delete parameter;
        return;
    }
    EnableUpdate(false);
    m_pLibrary->Insert(parameter, nullptr, false);
    auto* row = new QTreeWidgetItem(m_pList);
    SetRowTexts(row, parameter);
    m_pCurrent = parameter;
    {
        // The controls already show the new parameter, so the row is selected without OnRowChanged
        // reloading them. That also skips ShowRowParameter, so m_pCurrent and the OK button are
        // set by hand here.
        const bool was = m_bUpdating;
        m_bUpdating = true;
        SelectRow(row);
        m_bUpdating = was;
    }
    GetDlgItem(IDC_OK)->setEnabled(true);
    MarkChanged();
    // A new independent parameter becomes a possible link target at once.
    FillLinkedList();
    EnableUpdate(false);
}

// With no row given, as from the button, the selected current row is updated.
// AskUpdateBeforeLeaving passes the row being left, because the list's current row has already
// moved on by then. True means the controls were written; false means no row or a refusal.
bool CCmdParametersDlg::OnUpdate(QTreeWidgetItem* row)
{
    if (!row) {
        row = m_pList->currentItem();
        // The list can have a current row that is not selected, for example when it merely gets
        // the focus; such a row does not count as chosen.
        if (row && !row->isSelected())
            row = nullptr;
    }
    if (!row)
        return false;
    CCmdParameter* parameter = RowParameter(row);
    if (!parameter) {
        ShowResWarning(this, IDP_PARAM_SELECT);
        return false;
    }
    if (!ApplyParameterControls(*parameter, true))
        return false;
    const bool was = m_bUpdating;
    m_bUpdating = true;
    SetRowTexts(row, parameter);
    MarkChanged();
    FillLinkedList();
    m_bUpdating = was;
    EnableUpdate(false);
    return true;
}

// Removes the selected parameter unless the rules refuse, then moves to a neighbouring row. Links
// are cleared while the parameter still exists, and m_pCurrent is reset before the release so that
// it does not point at a freed object.
void CCmdParametersDlg::OnRemove()
{
    QTreeWidgetItem* row = m_pList->currentItem();
    if (!row || !row->isSelected())
        return;
    CCmdParameter* parameter = RowParameter(row);
    if (!parameter)
        return;
    if (const auto refusal = Rules().CheckRemoval(*parameter)) {
        ShowRefusal(*refusal, parameter);
        return;
    }
    parameter->ClearLinks();
    // Read before the row is deleted, since the place of the next selection is worked out from it.
    const int index = m_pList->indexOfTopLevelItem(row);
    {
        const bool was = m_bUpdating;
        // Deleting the current row makes the list move to another one and signal it. The guard
        // holds OnRowChanged back until row, library and m_pCurrent agree again.
        m_bUpdating = true;
        delete row;
        m_pLibrary->Remove(parameter);
        if (m_pCurrent == parameter)
            m_pCurrent = nullptr;
        parameter->Release();
        const int count = m_pList->topLevelItemCount();
        // The row that followed moves up into the freed place and is chosen. After removing row 2
        // of 3, two rows remain and min(2, 1) picks row 1, the new last one.
        QTreeWidgetItem* next = count == 0 ? nullptr : m_pList->topLevelItem(std::min(index, count - 1));
        if (next)
            SelectRow(next);
        m_bUpdating = was;
    }
    MarkChanged();
    // Refilled before ShowRowParameter, which looks up the next parameter's link in this list.
    FillLinkedList();
    if (m_pList->topLevelItemCount() == 0)
        ShowNoParameter();
    else
        ShowRowParameter();
}

void CCmdParametersDlg::OnRemoveAll()
{
    if (m_pList->topLevelItemCount() == 0)
        return;
    if (AfxMessageBox(LoadString(IDP_PARAMS_DELETE_ALL), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Works in passes: decide for each row, clear the links of all chosen parameters, then remove
    // them. Nothing has changed while the rules are still judging, and no links are cleared after
    // the first parameter has been released.
    bool kept = false;
    const CCmdParameterRules rules = Rules();
    std::vector<std::pair<CCmdParameter*, QTreeWidgetItem*>> collected;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_pList->topLevelItem(i);
        CCmdParameter* parameter = RowParameter(row);
        if (!parameter)
            continue;
        if (rules.IsKeptByRemoveAll(*parameter)) {
            kept = true;
            continue;
        }
        collected.emplace_back(parameter, row);
    }
    for (auto& [parameter, row] : collected)
        parameter->ClearLinks();
    {
        const bool was = m_bUpdating;
        m_bUpdating = true;
        for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
            m_pLibrary->Remove(it->first);
            if (m_pCurrent == it->first)
                m_pCurrent = nullptr;
            it->first->Release();
            delete it->second;
        }
        m_bUpdating = was;
    }
    if (!collected.empty())
        MarkChanged();
    FillLinkedList();
    if (kept) {
        ShowResWarning(this, IDP_PARAMS_SOME_KEPT);
        // A kept parameter keeps its row, so the list has a first row here.
        QTreeWidgetItem* first = m_pList->topLevelItem(0);
        {
            const bool was = m_bUpdating;
            m_bUpdating = true;
            SelectRow(first);
            m_bUpdating = was;
        }
        ShowRowParameter();
    } else {
        ShowNoParameter();
    }
    EnableUpdate(false);
}

// The state with nothing chosen. m_pCurrent is cleared before FillList, which would otherwise
// select its row again, and Update is disabled last because the two change handlers enable it.
void CCmdParametersDlg::ShowNoParameter()
{
    m_pCurrent = nullptr;
    ShowBlankParameter();
    GetDlgItem(IDC_OK)->setEnabled(false);
    FillList();
    OnKindChanged();
    OnTypeChanged();
    EnableUpdate(false);
}

// ---- Rows of the list ---------------------------------------------------------------------------------

void CCmdParametersDlg::SetRowTexts(QTreeWidgetItem* row, CCmdParameter* parameter) const
{
    const CUnitsQuantity* quantity = m_pUnits ? m_pUnits->GetQuantity(parameter->GetQuantity()) : nullptr;
    row->setText(0, parameter->GetParamName());
    row->setText(1, quantity ? quantity->GetName() : QString());
    row->setData(0, Qt::UserRole, ParameterData(parameter));
}

CCmdParameter* CCmdParametersDlg::RowParameter(const QTreeWidgetItem* row) const
{
    return row ? DataParameter(row->data(0, Qt::UserRole)) : nullptr;
}

QTreeWidgetItem* CCmdParametersDlg::RowOf(const CCmdParameter* parameter) const
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (RowParameter(m_pList->topLevelItem(i)) == parameter)
            return m_pList->topLevelItem(i);
    return nullptr;
}

// Makes the row both current and selected, as the commands ask for both. Callers set m_bUpdating
// first when the controls must not follow.
void CCmdParametersDlg::SelectRow(QTreeWidgetItem* row)
{
    m_pList->setCurrentItem(row);
    if (row)
        row->setSelected(true);
}

// True means the row may be left: nothing was edited, the user declined the update and loses the
// edits, or the update went through. False comes only from an accepted update that was then
// refused.
bool CCmdParametersDlg::AskUpdateBeforeLeaving(QTreeWidgetItem* row)
{
    if (!IsUpdateEnabled() || !row)
        return true;
    if (AfxMessageBox(LoadString(IDP_PARAM_MODIFIED_UPDATE), MB_OKCANCEL) != IDOK)
        return true;
    return OnUpdate(row);
}

// The list has already moved when this runs, so the edits in the controls still belong to
// "previous". If their update is refused, the selection goes back there under the guard and the
// controls keep what the user typed.
void CCmdParametersDlg::OnRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_bUpdating)
        return;
    if (previous && !AskUpdateBeforeLeaving(previous)) {
        // The refused update keeps the user at the row that was being edited.
        const bool was = m_bUpdating;
        m_bUpdating = true;
        SelectRow(previous);
        m_bUpdating = was;
        return;
    }
    (void)current;
    ShowRowParameter();
}

// Loads the controls from the selected row without asking about edits, so callers settle those
// beforehand. Without a selected row the controls go blank and OK is disabled.
void CCmdParametersDlg::ShowRowParameter()
{
    QTreeWidgetItem* row = m_pList->currentItem();
    if (row && !row->isSelected())
        row = nullptr;
    if (!row) {
        ShowBlankParameter();
        m_pCurrent = nullptr;
        GetDlgItem(IDC_OK)->setEnabled(false);
        return;
    }
    if (CCmdParameter* parameter = RowParameter(row)) {
        ShowParameter(parameter);
        m_pCurrent = parameter;
    }
    GetDlgItem(IDC_OK)->setEnabled(true);
}

// ---- Distributions ------------------------------------------------------------------------------------

void CCmdParametersDlg::OnAddDistribution()
{
    // Appends a series to the values already in the grid. The numbers are in the unit shown and
    // turn into SI only when the parameter is applied.
    UpdateData(true);
    const int range = GetDlgItemAs<QAbstractButton>(kStepsRadio)->isChecked() ? kRangeBySteps : kRangeByMax;
    std::vector<double> values;
    if (range == kRangeByMax) {
        // Written as a negated comparison so that a value that is not a number is refused too; the
        // same goes for the step size and the step count.
        if (!(m_dMin < m_dMax)) {
            Inform(IDP_PARAM_MIN_BELOW_MAX);
            return;
        }
        if (!(m_dStepSize > 0.0)) {
            Inform(IDP_PARAM_STEP_SIZE);
            return;
        }
        // A tiny step would make values without end: their count is bounded.
        const double span = m_dMax - m_dMin;
        // The smallest step that still keeps the count within kMaxDistributionSteps. The factor
        // just below 1 lets a step exactly at the limit pass despite rounding.
        const double smallest = span / kMaxDistributionSteps;
        if (!ValidateGreaterOrEqual(m_dStepSize, smallest * (1.0 - 1e-12), nullptr, -1, this, kStepSize))
            return;
        // Each value from Min, not summed; one above Max by rounding alone is Max.
        const double tolerance = 1e-9 * span;
        // From 0 to 1 by 0.3 this gives 0, 0.3, 0.6 and 0.9; 1.2 ends the loop, and Max itself is
        // not added. From 0 to 0.3 by 0.1 the last product comes out a trace above 0.3, lies
        // within the tolerance and is stored as 0.3.
        for (int k = 0; k <= kMaxDistributionSteps; ++k) {
            const double v = m_dMin + k * m_dStepSize;
            if (v > m_dMax + tolerance)
                break;
            values.push_back(std::min(v, m_dMax));
        }
    } else {
        if (!(m_dSteps > 0.0)) {
            Inform(IDP_PARAM_STEP_COUNT);
            return;
        }
        // Tested before the loop below, which has no other limit on the number of values it makes.
        if (!ValidateLessOrEqual(m_dSteps, kMaxStepsField, nullptr, -1, this, kSteps))
            return;
        values.push_back(m_dMin);
        // Steps counts the intervals, so there is one value more: Min 10, step size 5 and 4 steps
        // give 10, 15, 20, 25 and 30. A fraction rounds up, as 2.5 steps run to k = 3. Max plays
        // no part here.
        for (int k = 1;; ++k) {
            values.push_back(m_dMin + k * m_dStepSize);
            if (!(k < m_dSteps))
                break;
        }
    }
    m_pGrid->SetRedraw(false);
    for (double v : values)
        AppendGridValue(FormatNumber(v));
    m_pGrid->SetRedraw(true);
    EnableUpdate(true);
}

// Empties the grid only; the parameter keeps its stored values until Update is applied.
void CCmdParametersDlg::OnRemoveAllValues()
{
    ClearGrid();
    EnableUpdate(true);
}

// ---- The value grid ---------------------------------------------------------------------------------

CInPlaceTextBox* CCmdParametersDlg::GetCellEditor() const
{
    return m_pTable ? dynamic_cast<CInPlaceTextBox*>(m_pTable->GetEditor()) : nullptr;
}

// Opens an editor over the current cell. Null keeps the cell's text for editing, while a typed
// character replaces it. False means nothing was opened: no row, an editor already open, or a
// function, whose values are not typed.
bool CCmdParametersDlg::BeginFlexGridCellEdit(const QString* initialText)
{
    const int row = m_pGrid->GetRow();
    const int col = std::max(0, m_pGrid->GetCol());
    if (row < 0 || m_pTable->HasEditor() || m_nKind == kKindFunction)
        return false;
    auto* box = CInPlaceTextBox::CreateInPlace(this, m_pTable->TextBoxRect(row, col, this, true), this, -1);
    box->setFont(m_pGrid->font());
    m_pTable->OpenEditor(CStudyTable::kTextBox, box, row, col);
    if (initialText) {
        box->setText(*initialText);
        // The cursor goes behind the first character with nothing selected, so the next key
        // continues the number instead of replacing it.
        box->deselect();
        box->end(false);
    } else {
        box->setText(m_pGrid->GetTextMatrix(row, col));
    }
    box->setFocus();
    return true;
}

// Takes the text over if it is a number; Escape or anything else leaves the cell as it was. The
// cell's position is read before CloseEditor ends the edit.
bool CCmdParametersDlg::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    const int row = m_pTable->GetEditRow();
    const int col = std::max(0, m_pTable->GetEditCol());
    m_pTable->CloseEditor();
    if (reason == CInPlaceTextBox::kEscape || row < 0 || row >= m_pGrid->GetRows())
        return true;
    const QString previous = m_pGrid->GetTextMatrix(row, col);
    double value = 0.0;
    if (!ReadCellNumber(textBox->text(), value)) {
        m_pGrid->SetTextMatrix(row, col, previous);
        m_pGrid->setFocus();
        return true;
    }
    m_pGrid->SetTextMatrix(row, col, textBox->text());
    // A number in the last row uses up the empty input row, so a new one is added and made
    // current. In a grid of 3 rows an entry in row 2 leads on to row 3, ready for the next number.
    if (row == m_pGrid->GetRows() - 1) {
        m_pGrid->SetRows(row + 2);
        m_pGrid->SetCurrentCell(row + 1, 0);
    }
    EnableUpdate(true);
    m_pGrid->setFocus();
    return true;
}

void CCmdParametersDlg::OnDblClickValueGrid()
{
    BeginFlexGridCellEdit(nullptr);
}

void CCmdParametersDlg::OnKeyDownValueGrid(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        OnCancel();
        break;
    case Qt::Key_Insert:
        InsertValueRow();
        break;
    case Qt::Key_Delete:
        DeleteValueRows();
        break;
    case Qt::Key_F2:
        BeginFlexGridCellEdit(nullptr);
        break;
    default:
        break;
    }
}

// Only printable ASCII, 32 to 126, opens the editor, so control characters such as Enter or
// Backspace do not. Letters get through as well; OnTextEditDone refuses the text if it is no
// number.
void CCmdParametersDlg::OnKeyPressValueGrid(const QString& text)
{
    const char16_t c = text.isEmpty() ? 0 : text.at(0).unicode();
    if (c < 32 || c > 126)
        return;
    const QString one = QString(QChar(c));
    BeginFlexGridCellEdit(&one);
}

// Adds a row at the end, not at the cursor, and only if the last row holds a number. Otherwise the
// empty row already there is made current, so repeated presses do not pile up blank rows.
void CCmdParametersDlg::InsertValueRow()
{
    const int last = m_pGrid->GetRows() - 1;
    double value = 0.0;
    if (last >= 0 && ReadCellNumber(m_pGrid->GetTextMatrix(last, 0), value))
        m_pGrid->SetRows(last + 2);
    m_pGrid->SetCurrentCell(m_pGrid->GetRows() - 1, 0);
    EnableUpdate(true);
}

// Deletes the selected rows except the last one of the grid, which stays as the input row; a
// single remaining row is only emptied. Both ends of the selection are read before SetCurrentCell
// moves it.
void CCmdParametersDlg::DeleteValueRows()
{
    const int row = m_pGrid->GetRow();
    if (row < 0)
        return;
    const int selectionEnd = m_pGrid->GetRowSel();
    const int n = std::abs(selectionEnd - row) + 1;
    // The selection may run upwards: from row 4 to row 2 gives n = 3 and a start at 2. The loop
    // removes row 2 three times, as the rows below move up after each removal.
    int current = std::min(row, selectionEnd);
    m_pGrid->SetCurrentCell(current, 0);
    for (int i = 0; i < n; ++i) {
        const int rows = m_pGrid->GetRows();
        if (rows >= 2 && current != rows - 1)
            m_pGrid->RemoveRow(current);
        else if (rows == 1)
            m_pGrid->SetTextMatrix(0, 0, QString());
    }
    // Rows have gone, so the position is held to the last one that exists.
    m_pGrid->SetCurrentCell(std::min(current, m_pGrid->GetRows() - 1), 0);
    EnableUpdate(true);
}

void CCmdParametersDlg::OnGridDblClick(CGridCtrl&)
{
    OnDblClickValueGrid();
}

// The keys here must match the cases in OnKeyDownValueGrid: a key added only there never arrives,
// and one added only here is swallowed without effect.
bool CCmdParametersDlg::OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_F2:
        OnKeyDownValueGrid(key);
        return true;
    default:
        return false;
    }
}

bool CCmdParametersDlg::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    OnKeyPressValueGrid(text);
    return true;
}

// ---- Closing --------------------------------------------------------------------------------------------

void CCmdParametersDlg::OnOK()
{
    // Declining the question drops the edits and goes on, while an accepted update that is refused
    // keeps the dialog open. A double click on a row in selection mode comes here too.
    QTreeWidgetItem* row = m_pList->currentItem();
    if (IsUpdateEnabled() && m_pCurrent && row && AfxMessageBox(LoadString(IDP_PARAM_MODIFIED_UPDATE), MB_OKCANCEL) == IDOK &&
        !OnUpdate(row))
        return;
    if (m_bSelectionMode) {
        if (!row || !row->isSelected())
            return;
        CCmdParameter* parameter = RowParameter(row);
        if (!parameter) {
            ShowResWarning(this, IDP_PARAM_SELECT);
            return;
        }
        // Compares the stored type, after any update above, so a type just applied counts. With -1
        // every type is accepted.
        if (m_nRequiredQuantity != -1 && parameter->GetQuantity() != m_nRequiredQuantity) {
            const CUnitsQuantity* quantity = m_pUnits ? m_pUnits->GetQuantity(m_nRequiredQuantity) : nullptr;
            QString text = LoadString(IDP_PARAM_SELECT_TYPE);
            text.replace(QStringLiteral("%s"), quantity ? quantity->GetName() : QString());
            AfxMessageBox(text, MB_ICONINFORMATION);
            return;
        }
        // The pick stays in m_pCurrent after the dialog ends, whereas OnCancel sets it to null.
        m_pCurrent = parameter;
    }
    EndDialog(IDOK);
}

// Also reached by Escape in the value grid. It offers to save edits not yet applied and stays open
// if that update is refused; parameters already added, changed or removed stay so.
void CCmdParametersDlg::OnCancel()
{
    QTreeWidgetItem* row = m_pList->currentItem();
    if (IsUpdateEnabled() && row && row->isSelected() &&
        AfxMessageBox(LoadString(IDP_PARAM_MODIFIED_UPDATE), MB_OKCANCEL) == IDOK && !OnUpdate(row))
        return;
    m_pCurrent = nullptr;
    EndDialog(IDCANCEL);
}
