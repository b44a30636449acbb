/*
 * Edits one grid zone's generation settings through a working copy in the page's members.
 * LoadWorkingCopy fills the copy, DoDataExchange moves it to and from the controls with range
 * checks, and ApplyChanges writes it to the settings and the solver settings; Reset skips that
 * path and re-initialises the settings at once. Tolerances are lengths in the copy but fractions
 * of the model extent in the settings. Handlers that run between exchanges read the controls
 * themselves, since the members lag behind them until the next UpdateData(true).
 */
#include "grid/ui/GRSParamsPage.h"

#include "dialogs/UpDownArrows.h"
#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/BoxGeometry.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "grid/GridGenSettings.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kToleranceQuantity = CUnitsTable::qLength;
constexpr int kMinCells = 1;
constexpr int kMaxCells = 100;
constexpr double kMinAspectRatio = 10.0; // the least ratio generation applies
constexpr double kMaxGridZoneRatio = 15.0;
constexpr int kAspectRowIds[] = {CGRSParamsPage::kAspectRatioLabel, CGRSParamsPage::kAspectRatio, -1};

// Both bounds are inclusive. The lower one is tested first and && stops there, so a value fails at
// most one of the two checks before the exchange is failed.
void ValidateParamRange(CDataExchange& dx, CGRSParamsPage* page, double value, double low, double high, int id)
{
    if (!(ValidateGreaterOrEqual(value, low, nullptr, -1, page, id) &&
          ValidateLessOrEqual(value, high, nullptr, -1, page, id)))
        dx.Fail();
}

} // namespace

CGRSParamsPage::CGRSParamsPage(CFernixDoc& doc, CGridGenSettings* settings, double modelExtent, double mainGridExtent)
    : CPropertyPage(kTemplateId, QStringLiteral("Parameters")), m_doc(doc), m_pSettings(settings),
      m_dModelExtent(UsableModelExtent(modelExtent)), m_dMainGridExtent(mainGridExtent)
{
    LoadWorkingCopy(false);
    MapCommand(kToleranceIsotropic, [this] { EnableControls(); });
    MapCommand(kStretchRatioDefault, [this] {
        if (IsDlgButtonChecked(this, kStretchRatioDefault))
            SetDlgItemNumber(this, kStretchRatio, kDefaultStretchRatio);
        EnableControls();
    });
    MapNotify(kToleranceX, EN_CHANGE, [this] { OnToleranceXEdited(); });
    // Keys reach the focused field first: the page looks at them on their way.
    qApp->installEventFilter(this);
}

void CGRSParamsPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QString());
    b.Label(kToleranceCaption, QStringLiteral("Anchor Grid Tolerance (%s)"));
    b.CheckBox(kToleranceIsotropic, QStringLiteral("&Isotropic"));
    b.BeginGrid(2);
    const char* const axes[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, QString::fromLatin1(axes[axis]));
        b.Edit(kToleranceIds[axis]);
    }
    b.EndGrid();
    b.EndGroup();
    b.CheckBox(kDoNotJoin, QStringLiteral("&Do Not Join Components"));
    b.BeginGrid(3);
    b.Label(IDC_STATIC, QStringLiteral("Minimum Cells in Channels"));
    b.Edit(kMinCellsChannels);
    b.Add(kMinCellsChannelsSpin, new CUpDownArrows(Qt::Vertical));
    b.Label(IDC_STATIC, QStringLiteral("Minimum Cells in Solids"));
    b.Edit(kMinCellsSolids);
    b.Add(kMinCellsSolidsSpin, new CUpDownArrows(Qt::Vertical));
    b.Label(IDC_STATIC, QStringLiteral("Maximum Cell Stretch Ratio"));
    b.Edit(kStretchRatio);
    b.CheckBox(kStretchRatioDefault, QStringLiteral("Default"));
    b.Label(IDC_STATIC, QStringLiteral("&Grid Zone Ratio"));
    b.Edit(kGridZoneRatio);
    b.Skip();
    b.Label(kAspectRatioLabel, QStringLiteral("Maximum Cell Aspect Ratio"));
    b.Edit(kAspectRatio);
    b.Skip();
    b.EndGrid();
    b.Stretch();
}

bool CGRSParamsPage::OnInitDialog()
{
    m_toleranceLabel.Attach(this, kToleranceCaption, kToleranceQuantity, m_pUnitsTable, this);
    m_toleranceLabel.UpdateUnitText();
    // The handler outlives the loop, so it takes its own copy of the edit's id and then steps the
    // field that belongs to its arrows.
    for (const auto& [spin, edit] : {std::pair{kMinCellsChannelsSpin, kMinCellsChannels},
                                     std::pair{kMinCellsSolidsSpin, kMinCellsSolids}})
        if (auto* arrows = GetDlgItemAs<CUpDownArrows>(spin))
            arrows->SetStepHandler([this, id = edit](int step) { StepMinCells(id, step); });
    ShowDlgItems(this, kAspectRowIds, m_bAspectShown);
    // While this flag is set EnableControls sets only the enabled states; otherwise its isotropic
    // branch would copy X into Y and Z as part of loading.
    m_bLoading = true;
    const bool ok = CPropertyPage::OnInitDialog();
    EnableControls();
    m_bLoading = false;
    return ok;
}

void CGRSParamsPage::DoDataExchange(CDataExchange& dx)
{
    // The highest tolerance is a tenth of the model extent: with an extent of 2 m a field takes 0
    // to 0.2 m, which is a stored fraction of 0 to 0.1.
    const double limit = m_dModelExtent / 10.0;
    for (int axis = 0; axis < 3; ++axis) {
        const int id = kToleranceIds[axis];
        DDX_UnitValue(dx, id, m_dTolerance[axis], m_pUnitsTable, kToleranceQuantity);
        if (!dx.m_bSaveAndValidate)
            continue;
        // A typed tenth of the extent passes whatever the unit conversion rounded.
        if (m_dTolerance[axis] > limit * (1.0 + 1e-12)) {
            ShowRangeWarning(limit, m_pUnitsTable, kToleranceQuantity, this, id, IDP_ENTER_NUMBER_LESS_OR_EQUAL);
            dx.Fail();
        }
        if (!ValidateGreaterOrEqual(m_dTolerance[axis], 0.0, m_pUnitsTable, kToleranceQuantity, this, id))
            dx.Fail();
    }
    DDX_Check(dx, kToleranceIsotropic, m_bToleranceIsotropic);
    DDX_Check(dx, kDoNotJoin, m_bDoNotJoin);
    for (const auto& [id, value] : {std::pair{kMinCellsChannels, &m_nMinCellsChannels},
                                    std::pair{kMinCellsSolids, &m_nMinCellsSolids}}) {
        DDX_Int(dx, id, *value);
        if (dx.m_bSaveAndValidate)
            ValidateParamRange(dx, this, *value, kMinCells, kMaxCells, id);
    }
    // The box is exchanged before the field because it decides the ratio. When loading, the
    // default goes into the member first so that the field shows it; when saving, it goes in after
    // the field was read, so it replaces whatever stood there before the check below.
    DDX_Check(dx, kStretchRatioDefault, m_bStretchRatioDefault);
    if (m_bStretchRatioDefault && !dx.m_bSaveAndValidate)
        m_dStretchRatio = kDefaultStretchRatio;
    DDX_Number(dx, kStretchRatio, m_dStretchRatio);
    if (dx.m_bSaveAndValidate && m_bStretchRatioDefault)
        m_dStretchRatio = kDefaultStretchRatio;
    // A ratio of 1 or less would insert a line at every step of the generation.
    if (dx.m_bSaveAndValidate && !ValidateGreater(m_dStretchRatio, 1.0, nullptr, -1, this, kStretchRatio))
        dx.Fail();
    DDX_Number(dx, kGridZoneRatio, m_dGridZoneRatio);
    if (dx.m_bSaveAndValidate)
        ValidateParamRange(dx, this, m_dGridZoneRatio, 1.0, kMaxGridZoneRatio, kGridZoneRatio);
    DDX_Number(dx, kAspectRatio, m_dAspectRatio);
    // Checked only where the user can see it: a hidden row stores back what it was given.
    if (dx.m_bSaveAndValidate && m_bAspectShown &&
        !ValidateGreaterOrEqual(m_dAspectRatio, kMinAspectRatio, nullptr, -1, this, kAspectRatio))
        dx.Fail();
}

// Null settings leave the copied values as they were. With keepZoneRatio and a window, the ratio
// is taken from the field, and text that does not parse leaves the previous member value, not the
// document's. Without a window the document's ratio is read even if keepZoneRatio is true.
void CGRSParamsPage::LoadWorkingCopy(bool keepZoneRatio)
{
    if (m_pSettings) {
        const CGridGenSettings& s = *m_pSettings;
        for (int axis = 0; axis < 3; ++axis)
            m_dTolerance[axis] = s.m_dAnchorTolerance[axis] * m_dModelExtent;
        m_bToleranceIsotropic = s.m_bAnchorToleranceIsotropic != 0 ? 1 : 0;
        m_bDoNotJoin = s.m_bDoNotJoinComponents != 0 ? 1 : 0;
        m_nMinCellsChannels = s.m_nMinCellsInChannels;
        m_nMinCellsSolids = s.m_nMinCellsInSolids;
        m_nSpareSwitch = s.m_nSpareSwitch;
        m_dStretchRatio = s.m_dMaxStretchRatio;
        m_bStretchRatioDefault = s.m_bStretchRatioDefault != 0 ? 1 : 0;
        m_dAspectRatio = s.m_dMaxAspectRatio;
    }
    if (keepZoneRatio && HasWindow()) {
        double typed = 0;
        if (ParseFieldNumber(GetDlgItemText(kGridZoneRatio), false, &typed))
            m_dGridZoneRatio = typed;
    } else if (const CSolverSettings* solver = m_doc.GetSolverSettings()) {
        m_dGridZoneRatio = solver->m_dGridZoneRatio;
    }
}

void CGRSParamsPage::Show()
{
    if (!HasWindow())
        return;
    m_bLoading = true;
    UpdateData(false);
    EnableControls();
    m_bLoading = false;
}

void CGRSParamsPage::Reload()
{
    // The typed grid-zone ratio has to be picked up before Show, which overwrites the fields from
    // the members.
    LoadWorkingCopy(true);
    Show();
}

void CGRSParamsPage::Bind(CGridGenSettings* settings, double mainGridExtent)
{
    // The model extent stays the same, so the new zone's fractions are scaled as before. Values in
    // the old working copy are not written to the settings left behind.
    m_pSettings = settings;
    m_dMainGridExtent = mainGridExtent;
    Reload();
}

void CGRSParamsPage::EnableControls()
{
    const bool isotropic = IsDlgButtonChecked(this, kToleranceIsotropic);
    EnableDlgItem(this, kToleranceY, !isotropic);
    EnableDlgItem(this, kToleranceZ, !isotropic);
    if (isotropic && !m_bLoading)
        OnToleranceXEdited();
    EnableDlgItem(this, kStretchRatio, !IsDlgButtonChecked(this, kStretchRatioDefault));
}

void CGRSParamsPage::OnToleranceXEdited()
{
    if (!IsDlgButtonChecked(this, kToleranceIsotropic))
        return;
    // Text that does not parse leaves Y and Z alone. The parsed value serves only as this test:
    // the text itself is copied, so the three fields read the same with no rounding.
    double value = 0;
    if (!ParseFieldUnitValue(GetDlgItemText(kToleranceX), m_pUnitsTable, kToleranceQuantity, false, &value))
        return;
    SetDlgItemText(kToleranceY, GetDlgItemText(kToleranceX));
    SetDlgItemText(kToleranceZ, GetDlgItemText(kToleranceX));
}

void CGRSParamsPage::StepMinCells(int id, int step)
{
    bool ok = false;
    const int value = GetDlgItemText(id).trimmed().toInt(&ok);
    // Text that is not an integer gives 1 whatever the step. Otherwise the sum is held in 1 to
    // 100: 100 stepped up by 1 stays 100, and a typed 250 stepped down by 1 becomes 100.
    const int next = std::clamp(ok ? value + step : kMinCells, kMinCells, kMaxCells);
    SetDlgItemText(id, QString::number(next));
}

void CGRSParamsPage::ToggleAspectRow()
{
    m_bAspectShown = !m_bAspectShown;
    ShowDlgItems(this, kAspectRowIds, m_bAspectShown);
}

bool CGRSParamsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of other windows too, so it lets
    // through what is not a key press, or is not meant for a widget in this page's own top-level
    // window.
    if (event->type() != QEvent::KeyPress || !HasWindow() || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier) &&
        (key->key() == Qt::Key_H || (key->key() == Qt::Key_8 && (mods & Qt::KeypadModifier)))) {
        ToggleAspectRow();
        return true;
    }
    return false;
}

void CGRSParamsPage::ApplyChanges()
{
    if (!m_pSettings)
        return;
    CGridGenSettings& s = *m_pSettings;
    for (int axis = 0; axis < 3; ++axis) {
        // With the isotropic box ticked the X value goes to all three axes, whatever Y and Z hold.
        // On an extent of 2 m a new X of 0.1 m is stored as 0.05 three times.
        const double typed = m_dTolerance[m_bToleranceIsotropic ? 0 : axis];
        // An untouched value keeps its stored fraction exactly.
        if (typed != s.m_dAnchorTolerance[axis] * m_dModelExtent)
            s.m_dAnchorTolerance[axis] = typed / m_dModelExtent;
    }
    s.m_bAnchorToleranceIsotropic = m_bToleranceIsotropic;
    s.m_bDoNotJoinComponents = m_bDoNotJoin;
    s.m_nMinCellsInChannels = m_nMinCellsChannels;
    s.m_nMinCellsInSolids = m_nMinCellsSolids;
    s.m_dMaxStretchRatio = m_dStretchRatio;
    s.m_bStretchRatioDefault = m_bStretchRatioDefault;
    s.m_dMaxAspectRatio = m_dAspectRatio;
    if (CSolverSettings* solver = m_doc.GetSolverSettings())
        solver->m_dGridZoneRatio = m_dGridZoneRatio;
}

void CGRSParamsPage::Reset()
{
    if (!m_pSettings)
        return;
    // The grid-zone ratio is kept in the solver settings, not here, so Reload leaves what is typed
    // in its field.
    m_pSettings->Init();
    Reload();
}

int CGRSParamsPage::OnUnitChanging()
{
    // Reads the fields while the old unit still applies, so that OnUnitChanged can show the same
    // lengths in the new one. The result is 0 without a window or when the fields fail validation.
    return HasWindow() && UpdateData(true) ? 1 : 0;
}

void CGRSParamsPage::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    if (!HasWindow())
        return;
    m_toleranceLabel.UpdateUnitText();
    Show();
}
