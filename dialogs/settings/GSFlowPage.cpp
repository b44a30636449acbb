/*
 * Lets the user choose the flow regime and, for turbulent flow, a model whose parameters come and
 * go with the choice. Regime and model are read from the controls as soon as they change, and
 * ApplyRules then enables, shows and relabels the dependent fields; the numbers are read with the
 * exchange. SaveToSettings turns the regime into two flags and stores the parameters of the
 * unselected models too. The page can also be switched off as a whole, and that state is
 * remembered until its window exists.
 */
#include "dialogs/settings/GSFlowPage.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>

namespace {

// These id lists end with -1, as they are passed without a length. The fields listed here stay
// hidden but still take part in the exchange, so their stored values pass through the page
// unchanged.
constexpr int kAlwaysHidden[] = {CGSFlowPage::kNegativeLimitLabel, CGSFlowPage::kNegativeLimit,
                                 CGSFlowPage::kTimeScaleLabel, CGSFlowPage::kTimeScale, -1};
constexpr int kTurbulenceFields[] = {CGSFlowPage::kPrandtlLabel, CGSFlowPage::kPrandtl, CGSFlowPage::kLevelLabel,
                                     CGSFlowPage::kLevel, -1};
constexpr int kUnderrelaxationRow[] = {CGSFlowPage::kUnderrelaxationLabel, CGSFlowPage::kUnderrelaxation, -1};
constexpr int kAlgebraicRow[] = {CGSFlowPage::kConstantCLabel, CGSFlowPage::kConstantC, CGSFlowPage::kCoarseGrid, -1};
constexpr int kModelRow[] = {CGSFlowPage::kModelLabel, CGSFlowPage::kModel, -1};

// Tests a range of model numbers, so it relies on the eddy and Spalart-Allmaras constants being
// consecutive; a model inserted between them would count as one of the group.
bool IsEddyOrSpalartAllmaras(int model)
{
    return model >= CGlobalSettings::kTurbEddyNoWallFunctions && model <= CGlobalSettings::kTurbSpalartAllmarasWallFunctions;
}

void EnableAndShow(QWidget* page, const int* ids, bool on)
{
    EnableDlgItems(page, ids, on);
    ShowDlgItems(page, ids, on);
}

} // namespace

// The flow flag is tested first, so settings with flow off open on No Flow even if the turbulent
// flag is set. Both turbulence levels are loaded, whichever model is selected.
CGSFlowPage::CGSFlowPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet)
    : CGSPageBase(kTemplateId, QStringLiteral("Flow"), sheet), m_settings(settings),
      m_nRegime(!settings.m_bFlow ? kRegimeNone : settings.m_bTurbulent ? kRegimeTurbulent : kRegimeLaminar),
      // A stored model outside the list opens on the first one, which OK then stores.
      m_nModel(settings.m_nTurbulenceModel >= 0 && settings.m_nTurbulenceModel < kModelCount
                   ? settings.m_nTurbulenceModel
                   : 0),
      m_dPrandtl(settings.m_dTurbulentPrandtl), m_dLevelPlain(settings.m_dTurbulenceLevelDiff),
      m_dLevelKinematic(settings.m_dTurbulenceLevel), m_dConstantC(settings.m_dConstantC),
      m_dUnderrelaxation(settings.m_dUnderrelaxation), m_dNegativeLimit(settings.m_dSAInnerIterations),
      m_dTimeScale(settings.m_dSATimeScale), m_nCoarseGrid(settings.m_nCoarseGridVersion ? 1 : 0)
{
    // A regime click and a model choice share one handler, since the rules depend on the two
    // together.
    for (const int id : {kNoFlow, kLaminar, kTurbulent})
        MapCommand(id, [this] { OnRegimeOrModelChanged(); });
    MapNotify(kModel, CBN_SELCHANGE, [this] { OnRegimeOrModelChanged(); });
}

void CGSFlowPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Flow Regime"));
    b.Radio(kNoFlow, QStringLiteral("&No Flow"), ERadio::kFirstInGroup);
    b.Radio(kLaminar, QStringLiteral("&Laminar Flow"));
    b.Radio(kTurbulent, QStringLiteral("Tu&rbulent Flow"));
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kModelLabel, QStringLiteral("Turbulence &Model"));
    b.DropList(kModel);
    b.Label(kPrandtlLabel, QStringLiteral("Turbulent &Prandtl Number"));
    b.Edit(kPrandtl);
    b.Label(kLevelLabel, QStringLiteral("&Turbulence Level (%s)"));
    b.Edit(kLevel);
    b.Label(kConstantCLabel, QStringLiteral("&Constant C"));
    b.Edit(kConstantC);
    b.Label(kUnderrelaxationLabel, QStringLiteral("&Underrelaxation Factor"));
    b.Edit(kUnderrelaxation);
    b.Label(kNegativeLimitLabel, QStringLiteral("Iterate until neg vals less than, (%)"));
    b.Edit(kNegativeLimit);
    b.Label(kTimeScaleLabel, QStringLiteral("Time scale for SA model"));
    b.Edit(kTimeScale);
    b.EndGrid();
    b.CheckBox(kCoarseGrid, QStringLiteral("C&oarse Grid Version"));
    b.Stretch();
}

// Gives the quantity for the level label's unit; it has to agree with the branch DoDataExchange
// takes for the same model.
int CGSFlowPage::LevelQuantity() const
{
    return m_nModel == CGlobalSettings::kTurbDifferential ? CUnitsTable::qDimensionless
                                                          : CUnitsTable::qViscosityKinematic;
}

bool CGSFlowPage::OnInitDialog()
{
    m_levelLabel.Attach(this, kLevelLabel, LevelQuantity(), m_pUnitsTable, &GetGlobalSheet());
    if (auto* combo = GetDlgItemAs<QComboBox>(kModel)) {
        // The position in the list is the model number that is stored, so kModelNames must keep
        // the order of the model constants. The list is filled before the base call because an
        // index can be selected only among existing items.
        combo->clear();
        for (const uint32_t id : kModelNames)
            combo->addItem(LoadString(id));
    }
    const bool ok = CGSPageBase::OnInitDialog();
    ApplyRules();
    // Comes after ApplyRules, which would otherwise enable fields again for a turbulent regime.
    if (!m_bControlsEnabled)
        EnableDlgItems(this, kFlowControls, false);
    return ok;
}

void CGSFlowPage::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_Radio(dx, kNoFlow, m_nRegime);
    DDX_CBIndex(dx, kModel, m_nModel);
    // An empty selection gives -1, which falls back to the first model. This has to be settled
    // here, as the model decides below which of the two level members the field belongs to.
    if (m_nModel < 0 || m_nModel >= kModelCount)
        m_nModel = 0;
    DDX_Number(dx, kPrandtl, m_dPrandtl);
    if (m_nModel == CGlobalSettings::kTurbDifferential)
        DDX_Number(dx, kLevel, m_dLevelPlain);
    else
        DDX_UnitValue(dx, kLevel, m_dLevelKinematic, u, CUnitsTable::qViscosityKinematic);
    DDX_Number(dx, kConstantC, m_dConstantC);
    DDX_Number(dx, kUnderrelaxation, m_dUnderrelaxation);
    DDX_Number(dx, kNegativeLimit, m_dNegativeLimit);
    DDX_Number(dx, kTimeScale, m_dTimeScale);
    DDX_Check(dx, kCoarseGrid, m_nCoarseGrid);
    // Filling the fields, or reading them with checking off, ends here without a range test.
    if (!dx.m_bSaveAndValidate || !IsChecking())
        return;
    constexpr int none = CUnitsTable::qDimensionless;
    // The level, constant C and underrelaxation are checked for turbulent flow alone, so values
    // left in their disabled fields do not hold up the page in the other regimes.
    if (m_nRegime == kRegimeTurbulent) {
        if (m_nModel == CGlobalSettings::kTurbDifferential)
            Require(dx, CheckValueInHalfOpenRange(m_dLevelPlain, 0.0, 1.0, nullptr, none, this, kLevel), kLevel);
        else
            Require(dx, ValidateGreaterOrEqual(m_dLevelKinematic, 0.0, u, CUnitsTable::qViscosityKinematic, this, kLevel), kLevel);
        // Constant C belongs to the algebraic model: 0.2 is accepted, 0.3 is refused.
        if (m_nModel == CGlobalSettings::kTurbAlgebraic)
            Require(dx, CheckValueInRange(m_dConstantC, 0.1, 0.26, nullptr, none, this, kConstantC), kConstantC);
        if (IsEddyOrSpalartAllmaras(m_nModel)) {
            // Two checks make the range above 0 up to and including 1: 1.0 passes, 0 fails the
            // first and 1.2 the second.
            Require(dx, ValidateGreater(m_dUnderrelaxation, 0.0, nullptr, none, this, kUnderrelaxation), kUnderrelaxation);
            Require(dx, ValidateLessOrEqual(m_dUnderrelaxation, 1.0, nullptr, none, this, kUnderrelaxation), kUnderrelaxation);
            // The hidden field has no place to show its refusal but the one next to it.
            Require(dx, ValidateGreaterOrEqual(m_dNegativeLimit, 0.0, nullptr, none, this, kUnderrelaxation), kUnderrelaxation);
        }
    }
    // Stands outside the turbulent branch, so the Prandtl number has to be above 0 and at most 1
    // in every regime.
    Require(dx, ValidateGreater(m_dPrandtl, 0.0, nullptr, none, this, kPrandtl), kPrandtl);
    Require(dx, ValidateLessOrEqual(m_dPrandtl, 1.0, nullptr, none, this, kPrandtl), kPrandtl);
}

// Reads the radio buttons and the list, not the number fields. A list without a selection keeps
// the previous model, so m_nModel stays a valid index.
void CGSFlowPage::OnRegimeOrModelChanged()
{
    m_nRegime = GetRadioGroupIndex(this, kNoFlow);
    if (auto* combo = GetDlgItemAs<QComboBox>(kModel); combo && combo->currentIndex() >= 0)
        m_nModel = combo->currentIndex();
    ApplyRules();
}

void CGSFlowPage::ApplyRules()
{
    const bool turbulent = m_nRegime == kRegimeTurbulent;
    EnableDlgItems(this, kModelRow, turbulent);
    // The level field shows the copy of the model now chosen; what was typed for the other is dropped.
    if (m_nModel == CGlobalSettings::kTurbDifferential)
        SetDlgItemNumber(this, kLevel, m_dLevelPlain);
    else
        SetDlgItemUnitValue(this, kLevel, m_dLevelKinematic, m_pUnitsTable, CUnitsTable::qViscosityKinematic);
    EnableDlgItems(this, kTurbulenceFields, turbulent);
    // Shown and enabled together: a row that does not apply to the model disappears, while the
    // fields above are merely greyed when the flow is not turbulent.
    EnableAndShow(this, kUnderrelaxationRow, turbulent && IsEddyOrSpalartAllmaras(m_nModel));
    EnableAndShow(this, kAlwaysHidden, false);
    EnableAndShow(this, kAlgebraicRow, turbulent && m_nModel == CGlobalSettings::kTurbAlgebraic);
    // The label follows the level field, so the unit text changes with the model: dimensionless
    // for Differential, kinematic viscosity otherwise.
    m_levelLabel.SetQuantity(LevelQuantity());
}

// Before the window exists the call just sets the flag, which OnInitDialog applies once the
// controls are there.
void CGSFlowPage::SetControlsEnabled(bool enable)
{
    m_bControlsEnabled = enable;
    if (HasWindow())
        EnableDlgItems(this, kFlowControls, enable);
}

void CGSFlowPage::SaveToSettings()
{
    CGlobalSettings& s = m_settings;
    // A vacuum forces the flow flag to 0 whatever regime is chosen. Turbulent in a vacuum is
    // stored as flow 0 and turbulent 1, which the constructor reads back as No Flow.
    s.m_bFlow = m_nRegime != kRegimeNone && !GetGlobalSheet().IsVacuum() ? 1 : 0;
    s.m_bTurbulent = m_nRegime == kRegimeTurbulent ? 1 : 0;
    s.m_nTurbulenceModel = m_nModel;
    s.m_dTurbulentPrandtl = m_dPrandtl;
    s.m_dConstantC = m_dConstantC;
    s.m_dUnderrelaxation = m_dUnderrelaxation;
    s.m_dSAInnerIterations = m_dNegativeLimit;
    s.m_dSATimeScale = m_dTimeScale;
    // Both levels are stored, so the value for the model not chosen survives for a later switch.
    s.m_dTurbulenceLevel = m_dLevelKinematic;
    s.m_dTurbulenceLevelDiff = m_dLevelPlain;
    s.m_nCoarseGridVersion = m_nCoarseGrid;
}

void CGSFlowPage::RefreshUnits()
{
    // The quantity is brought in line with the current model before the base class refreshes the
    // units.
    m_levelLabel.SetQuantity(LevelQuantity());
    CGSPageBase::RefreshUnits();
}
