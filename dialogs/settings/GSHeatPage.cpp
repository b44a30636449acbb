/*
 * Edits heat transfer, radiation and solar settings, and previews the sun while the page is open.
 * Patch and component sizes are stored as fractions of the model extent but edited as lengths, the
 * component size also as a percentage. Angles can be typed or set with sliders, and flags keep one
 * control's update from setting off the other's handler. ApplySolarPreview writes the solar
 * choices straight to the settings and notifies the application; the constructor's snapshot in
 * m_loaded lets OnSheetCancel take them back. The remaining values reach the settings through
 * SaveToSettings.
 */
#include "dialogs/settings/GSHeatPage.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kHintSun = 0x1;
// One slider step is one degree: 90 steps cover 0 to pi/2, and the 360 of the azimuth cover -pi to
// pi.
constexpr int kElevationSteps = 90;
constexpr int kAzimuthSteps = 360;
// The id lists, each closed by -1, follow three conditions: these need heat transfer, the solar
// ones need heat transfer and the solar box, and the patch ones need heat transfer and the
// Advanced model.
constexpr int kRadiationSwitches[] = {CGSHeatPage::kRadiationLabel, CGSHeatPage::kRadiation,
                                      CGSHeatPage::kSolarGroup, CGSHeatPage::kSolar, -1};
constexpr int kSolarControls[] = {CGSHeatPage::kElevationLabel, CGSHeatPage::kElevation,
                                  CGSHeatPage::kAzimuthLabel, CGSHeatPage::kAzimuth,
                                  CGSHeatPage::kElevationSlider, CGSHeatPage::kAzimuthSlider,
                                  CGSHeatPage::kFluxLabel, CGSHeatPage::kFlux,
                                  CGSHeatPage::kNorthLabel, CGSHeatPage::kNorth, -1};
constexpr int kPatchControls[] = {CGSHeatPage::kInteriorPatchLabel, CGSHeatPage::kInteriorPatch,
                                  CGSHeatPage::kEnclosurePatchLabel, CGSHeatPage::kEnclosurePatch,
                                  CGSHeatPage::kComponentSizeLabel, CGSHeatPage::kComponentSize,
                                  CGSHeatPage::kComponentPercentLabel, CGSHeatPage::kComponentPercent,
                                  CGSHeatPage::kReset, -1};
// The order has to match the table in NorthDirectionFromIndex, because the list position is used
// as its index.
const char* const kNorthNames[] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};

// An angle that shows as one of the limits is that limit: the sliders' ends write pi/2 or pi in
// the display precision, which would otherwise read back just past the range.
void SnapToShownLimit(double& angle, std::initializer_list<double> limits, const CUnitsTable* units)
{
    // Compares the displayed texts, not the numbers. If pi/2 shows as 1.571 rad, the field reads
    // back 1.571, which is above 1.5708; its text equals that of the limit, so the angle becomes
    // exactly pi/2 and passes the range check. An angle that shows differently from the limits is
    // left alone.
    const QString shown = FormatFieldUnitValue(angle, units, CUnitsTable::qAngle);
    for (const double limit : limits)
        if (shown == FormatFieldUnitValue(limit, units, CUnitsTable::qAngle)) {
            angle = limit;
            return;
        }
}

// "Fast" is drawn in grey text while the model's grid zones rule it out.
class CRadiationItemDelegate final : public QStyledItemDelegate
{
public:
    // Keeps a reference to the flag, not a copy, so the flag has to outlive the delegate; the page
    // passes its own member.
    CRadiationItemDelegate(const bool& fastUnavailable, QObject* parent)
        : QStyledItemDelegate(parent), m_fastUnavailable(fastUnavailable)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option, palette included, so the grey has to be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == CGSHeatPage::kRadiationFastItem && m_fastUnavailable) {
            const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
            option->palette.setColor(QPalette::Text, grey);
            // The highlighted colour is changed too, so the item stays grey while the selection is
            // on it.
            option->palette.setColor(QPalette::HighlightedText, grey);
        }
    }

private:
    const bool& m_fastUnavailable;
};

} // namespace

// A stored fraction of 0.05 with an extent of 2 becomes a length of 0.1 and, for the component
// size, 5 percent. Members are initialised in the order of their declaration, so m_dExtent has to
// be declared ahead of the sizes that are multiplied by it. m_loaded takes the solar values as
// stored, before a preview can change them.
CGSHeatPage::CGSHeatPage(CGlobalSettings& settings, CFernixDoc* doc, double extent, bool fastUnavailable,
                         CGlobalSettingsDlg& sheet)
    : CGSPageBase(kTemplateId, QStringLiteral("Heat Transfer"), sheet), m_settings(settings), m_pDoc(doc),
      m_dExtent(UsableModelExtent(extent)), m_bFastUnavailable(fastUnavailable),
      m_bHeatTransfer(settings.m_bHeatTransfer ? 1 : 0),
      m_nRadiation(!settings.m_bRadiation                                              ? kRadiationNone
                   : settings.m_nRadiationModel == CGlobalSettings::kRadiationAdvanced ? kRadiationAdvancedItem
                                                                                       : kRadiationFastItem),
      m_dInteriorPatch(settings.m_dInteriorPatchSize * m_dExtent),
      m_dEnclosurePatch(settings.m_dEnclosurePatchSize * m_dExtent),
      m_dComponentSize(settings.m_dMinComponentSize * m_dExtent),
      m_dComponentPercent(settings.m_dMinComponentSize * 100.0), m_bSolar(settings.m_bSolar ? 1 : 0),
      m_dElevation(settings.m_dSunElevation), m_dAzimuth(settings.m_dSunAzimuth), m_dFlux(settings.m_dSolarHeatFlux),
      m_nNorth(NorthIndexFromDirection(settings.m_north)),
      m_loaded{settings.m_bSolar, settings.m_dSunElevation, settings.m_dSunAzimuth, settings.m_bHeatTransfer,
               settings.m_north}
{
    // A stored Fast that the zones rule out opens on Advanced, so there is an accepted choice to
    // return to.
    if (m_nRadiation == kRadiationFastItem && m_bFastUnavailable)
        m_nRadiation = kRadiationAdvancedItem;
    // From here on the accepted choice is not an unavailable Fast, which OnRadiationChosen relies
    // on when it returns to it.
    m_nAcceptedRadiation = m_nRadiation;
    MapCommand(kHeatTransfer, [this] { ApplyRules(); });
    // The solar box affects its own controls and the preview, so it does without the full
    // ApplyRules.
    MapCommand(kSolar, [this] {
        EnableSolarControls();
        ApplySolarPreview();
    });
    MapNotify(kRadiation, CBN_SELCHANGE, [this] { ApplyRules(); });
    MapNotify(kNorth, CBN_SELCHANGE, [this] { ApplySolarPreview(); });
    MapNotify(kElevation, EN_CHANGE, [this] { OnSolarFieldEdited(); });
    MapNotify(kAzimuth, EN_CHANGE, [this] { OnSolarFieldEdited(); });
    MapNotify(kComponentSize, EN_CHANGE, [this] { OnComponentSizeEdited(); });
    MapNotify(kComponentPercent, EN_CHANGE, [this] { OnComponentPercentEdited(); });
    MapCommand(kReset, [this] { OnReset(); });
}

// ---- Conversions -------------------------------------------------------------------------------

TPoint3d CGSHeatPage::NorthDirectionFromIndex(int index)
{
    static const TPoint3d directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // An index outside the table gives a default TPoint3d instead of reading past the end.
    return index >= 0 && index < 6 ? directions[index] : TPoint3d{};
}

// Exact comparison is enough for directions that came from the same table. Another direction gives
// -1, which leaves the list without a selection and makes SaveToSettings keep the stored
// direction.
int CGSHeatPage::NorthIndexFromDirection(const TPoint3d& direction)
{
    for (int i = 0; i < 6; ++i) {
        const TPoint3d axis = NorthDirectionFromIndex(i);
        if (axis.x == direction.x && axis.y == direction.y && axis.z == direction.z)
            return i;
    }
    return -1;
}

// Position 45 gives pi/4. The two ends return the limits themselves, not a computed value that
// rounding could push past the range.
double CGSHeatPage::SolarElevationFromSlider(int position)
{
    if (position <= 0)
        return 0.0;
    return position < kElevationSteps ? position * (kPi / 2) / kElevationSteps : kPi / 2;
}

// The scale is shifted by half a turn: position 0 is -pi, 180 is 0, 270 is pi/2 and 360 is pi.
double CGSHeatPage::SolarAzimuthFromSlider(int position)
{
    if (position <= 0)
        return -kPi;
    return position < kAzimuthSteps ? position * 2 * kPi / kAzimuthSteps - kPi : kPi;
}

int CGSHeatPage::SliderFromSolarElevation(double elevation)
{
    // The cast drops the fraction, so 30.7 degrees gives 30, while 44.9999999999 is lifted over 45
    // by the small addend. Angles outside the range end at the nearest stop.
    const double degrees = elevation * 180.0 / kPi;
    // A hair below a whole degree (the unit conversion's rounding) is that degree.
    return std::clamp(static_cast<int>(degrees + 1e-9), 0, kElevationSteps);
}

int CGSHeatPage::SliderFromSolarAzimuth(double azimuth)
{
    // Undoes the shift of SolarAzimuthFromSlider: -pi/2 is -90 degrees and gives position 90.
    const double position = azimuth * 180.0 / kPi + 180.0;
    return std::clamp(static_cast<int>(position + 1e-9), 0, kAzimuthSteps);
}

// Decides from two zone counts. Fewer than three zones leave Fast available, as does a document
// without preprocessor data. With 5 zones in the first count, a second count of 3 keeps Fast,
// since 3 + 2 is 5, while a second count of 4 rules it out.
bool CGSHeatPage::IsFastUnavailable(CFernixDoc& doc)
{
    CPreprocModelData* data = doc.GetModelData().AsPreprocModelData();
    if (!data)
        return false;
    const int32_t zones = data->CountGridZones(false);
    return zones >= 3 && zones != data->CountGridZones(true) + 2;
}

// ---- Controls ----------------------------------------------------------------------------------

QComboBox* CGSHeatPage::GetRadiationCombo() const
{
    return GetDlgItemAs<QComboBox>(kRadiation);
}

QSlider* CGSHeatPage::GetElevationSlider() const
{
    return GetDlgItemAs<QSlider>(kElevationSlider);
}

QSlider* CGSHeatPage::GetAzimuthSlider() const
{
    return GetDlgItemAs<QSlider>(kAzimuthSlider);
}

void CGSHeatPage::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kHeatTransfer, QStringLiteral("&Heat Transfer"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Radiation"));
    b.BeginGrid(2);
    b.Label(kRadiationLabel, QStringLiteral("&Radiation Model"));
    b.DropList(kRadiation);
    b.Label(kInteriorPatchLabel, QStringLiteral("&Max. Interior Patch Size (%s)"));
    b.Edit(kInteriorPatch);
    b.Label(kEnclosurePatchLabel, QStringLiteral("Max. &Enclosure Patch Size (%s)"));
    b.Edit(kEnclosurePatch);
    b.Label(kComponentSizeLabel, QStringLiteral("Min. &Component Size (%s)"));
    b.Edit(kComponentSize);
    b.Label(kComponentPercentLabel, QStringLiteral("% of E&nclosure Size"));
    b.Edit(kComponentPercent);
    b.EndGrid();
    b.BeginRow();
    b.Stretch();
    b.Button(kReset, QStringLiteral("Rese&t"));
    b.EndRow();
    b.EndGroup();
    b.BeginGroup(kSolarGroup, QStringLiteral("Solar Radiation"));
    b.CheckBox(kSolar, QStringLiteral("&Solar Radiation"));
    // Three columns hold label, field and slider; the rows without a slider use Skip for the third
    // cell so that the next label starts a new row.
    b.BeginGrid(3);
    b.Label(kElevationLabel, QStringLiteral("E&levation (%s)"));
    b.Edit(kElevation);
    auto* elevation = b.Add(kElevationSlider, new QSlider(Qt::Horizontal));
    b.Label(kAzimuthLabel, QStringLiteral("&Azimuth (%s)"));
    b.Edit(kAzimuth);
    auto* azimuth = b.Add(kAzimuthSlider, new QSlider(Qt::Horizontal));
    b.Label(kNorthLabel, QStringLiteral("N Azimuth &direction"));
    b.DropList(kNorth);
    b.Skip();
    b.Label(kFluxLabel, QStringLiteral("&Heat Flux (%s)"));
    b.Edit(kFlux);
    b.Skip();
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
    // The ranges have to be the step counts the slider conversions divide by.
    elevation->setRange(0, kElevationSteps);
    elevation->setTickInterval(1);
    elevation->setTickPosition(QSlider::TicksBelow);
    azimuth->setRange(0, kAzimuthSteps);
    azimuth->setTickInterval(5);
    azimuth->setTickPosition(QSlider::TicksBelow);
    for (QSlider* slider : {elevation, azimuth}) {
        const int id = slider == elevation ? kElevationSlider : kAzimuthSlider;
        // Both sliders share one handler, so the id is captured to tell them apart.
        connect(slider, &QSlider::valueChanged, this, [this, id](int position) { OnSliderMoved(id, position); });
    }
}

bool CGSHeatPage::OnInitDialog()
{
    if (QComboBox* combo = GetRadiationCombo()) {
        combo->clear();
        // The order has to match kRadiationNone, kRadiationFastItem and kRadiationAdvancedItem,
        // since the selected index is compared with them directly.
        combo->addItems({QStringLiteral("None"), QStringLiteral("Fast"), QStringLiteral("Advanced")});
        combo->setItemDelegate(new CRadiationItemDelegate(m_bFastUnavailable, combo));
    }
    if (auto* north = GetDlgItemAs<QComboBox>(kNorth)) {
        north->clear();
        for (const char* name : kNorthNames)
            north->addItem(QString::fromLatin1(name));
    }
    IUnitLabelListener* listener = &GetGlobalSheet();
    const std::pair<int, int> labels[] = {{kInteriorPatchLabel, CUnitsTable::qLength},
                                          {kEnclosurePatchLabel, CUnitsTable::qLength},
                                          {kComponentSizeLabel, CUnitsTable::qLength},
                                          {kElevationLabel, CUnitsTable::qAngle},
                                          {kAzimuthLabel, CUnitsTable::qAngle},
                                          {kFluxLabel, CUnitsTable::qHeatFlux}};
    for (int i = 0; i < 6; ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, listener);
    // While the fields are being filled, their change events must not move the sliders or write
    // half-loaded angles to the settings.
    m_bLoading = true;
    const bool ok = CGSPageBase::OnInitDialog();
    // The sliders are not part of the exchange, so they are placed from the members here.
    PlaceSliders();
    m_bLoading = false;
    // Runs after the flag is cleared, so the preview inside it takes effect: opening the page
    // already writes the solar values to the settings and sends the sun hint.
    ApplyRules();
    return ok;
}

void CGSHeatPage::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    constexpr int length = CUnitsTable::qLength;
    constexpr int angle = CUnitsTable::qAngle;
    DDX_Check(dx, kHeatTransfer, m_bHeatTransfer);
    DDX_CBIndex(dx, kRadiation, m_nRadiation);
    // A list without a selection counts as no radiation.
    if (m_nRadiation < 0)
        m_nRadiation = kRadiationNone;
    DDX_UnitValue(dx, kInteriorPatch, m_dInteriorPatch, u, length);
    DDX_UnitValue(dx, kEnclosurePatch, m_dEnclosurePatch, u, length);
    DDX_UnitValue(dx, kComponentSize, m_dComponentSize, u, length);
    DDX_Number(dx, kComponentPercent, m_dComponentPercent);
    DDX_Check(dx, kSolar, m_bSolar);
    // Set when the exchange writes the fields and clear when it reads them, so that
    // OnSolarFieldEdited does not react to values put there by the page.
    m_bWritingField = !dx.m_bSaveAndValidate;
    DDX_UnitValue(dx, kElevation, m_dElevation, u, angle);
    DDX_UnitValue(dx, kAzimuth, m_dAzimuth, u, angle);
    m_bWritingField = false;
    if (dx.m_bSaveAndValidate) {
        // Done before the range checks below, so that a rounded limit is not refused.
        SnapToShownLimit(m_dElevation, {0.0, kPi / 2}, u);
        SnapToShownLimit(m_dAzimuth, {-kPi, kPi}, u);
    }
    DDX_UnitValue(dx, kFlux, m_dFlux, u, CUnitsTable::qHeatFlux);
    DDX_CBIndex(dx, kNorth, m_nNorth);
    if (!dx.m_bSaveAndValidate || !IsChecking())
        return;
    // With heat transfer off the patch sizes and the percentage are not checked. With it on, a
    // patch has to be larger than 0 and no larger than the model extent.
    if (m_bHeatTransfer) {
        Require(dx,
                ValidateGreater(m_dInteriorPatch, 0.0, u, length, this, kInteriorPatch) &&
                    ValidateLessOrEqual(m_dInteriorPatch, m_dExtent, u, length, this, kInteriorPatch),
                kInteriorPatch);
        Require(dx,
                ValidateGreater(m_dEnclosurePatch, 0.0, u, length, this, kEnclosurePatch) &&
                    ValidateLessOrEqual(m_dEnclosurePatch, m_dExtent, u, length, this, kEnclosurePatch),
                kEnclosurePatch);
        // The percentage is checked and not the length beside it, because SaveToSettings stores
        // the component size from the percentage.
        Require(dx,
                CheckValueInRange(m_dComponentPercent, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this,
                                  kComponentPercent),
                kComponentPercent);
    }
    if (m_bSolar) {
        Require(dx, CheckValueInRange(m_dElevation, 0.0, kPi / 2, u, angle, this, kElevation), kElevation);
        Require(dx, CheckValueInRange(m_dAzimuth, -kPi, kPi, u, angle, this, kAzimuth), kAzimuth);
    }
}

// ---- Rules -------------------------------------------------------------------------------------

void CGSHeatPage::ApplyRules()
{
    // The rules read the controls and not the members, which still hold the values of the last
    // exchange when a box is clicked.
    const bool heat = IsDlgButtonChecked(this, kHeatTransfer);
    EnableDlgItems(this, kRadiationSwitches, heat);
    EnableSolarControls();
    ApplySolarPreview();
    // Has to run before the patch controls are enabled, as it can turn the list back from Fast to
    // the accepted choice, and the index read below must be the final one.
    OnRadiationChosen();
    const QComboBox* combo = GetRadiationCombo();
    EnableDlgItems(this, kPatchControls, heat && combo && combo->currentIndex() == kRadiationAdvancedItem);
}

void CGSHeatPage::EnableSolarControls()
{
    EnableDlgItems(this, kSolarControls, IsDlgButtonChecked(this, kHeatTransfer) && IsDlgButtonChecked(this, kSolar));
}

// Undoes the choice of an unavailable Fast by returning to the last accepted item; another choice
// becomes the accepted one. The accepted item is thus not Fast while Fast is ruled out, so a
// change event raised by the return takes the second branch and ends there.
void CGSHeatPage::OnRadiationChosen()
{
    QComboBox* combo = GetRadiationCombo();
    if (!combo)
        return;
    if (combo->currentIndex() == kRadiationFastItem && m_bFastUnavailable)
        combo->setCurrentIndex(m_nAcceptedRadiation);
    else
        m_nAcceptedRadiation = combo->currentIndex();
}

void CGSHeatPage::ApplySolarPreview()
{
    // During loading the fields may still be empty or partly filled, and previewing them would
    // overwrite good settings.
    if (!HasWindow() || m_bLoading)
        return;
    CGlobalSettings& s = m_settings;
    // Works on the settings, not on the page's members, which still wait for the exchange. The
    // heat flux is left out and is stored with SaveToSettings.
    s.m_bSolar = IsDlgButtonChecked(this, kSolar) ? 1 : 0;
    s.m_bHeatTransfer = IsDlgButtonChecked(this, kHeatTransfer) ? 1 : 0;
    // A field that does not read keeps the value it had.
    if (GetDlgItemUnitValue(this, kElevation, &s.m_dSunElevation, m_pUnitsTable, CUnitsTable::qAngle))
        SnapToShownLimit(s.m_dSunElevation, {0.0, kPi / 2}, m_pUnitsTable);
    if (GetDlgItemUnitValue(this, kAzimuth, &s.m_dSunAzimuth, m_pUnitsTable, CUnitsTable::qAngle))
        SnapToShownLimit(s.m_dSunAzimuth, {-kPi, kPi}, m_pUnitsTable);
    // Without a selection the index is -1 and the stored direction stays.
    if (const auto* north = GetDlgItemAs<QComboBox>(kNorth); north && north->currentIndex() >= 0)
        s.m_north = NorthDirectionFromIndex(north->currentIndex());
    // Comes after both angles and the north direction are in the settings, as it works from them,
    // and before the notification, so that receivers find the updated direction.
    s.UpdateSolarDirection();
    GetAppFacade().NotifyUpdate(nullptr, kHintSun, 0, nullptr);
}

void CGSHeatPage::PlaceSliders()
{
    // setValue emits valueChanged at once. Without the flag OnSliderMoved would write the
    // whole-degree value back, turning a stored 30.5 degrees into 30.
    m_bPlacingSlider = true;
    if (QSlider* elevation = GetElevationSlider())
        elevation->setValue(SliderFromSolarElevation(m_dElevation));
    if (QSlider* azimuth = GetAzimuthSlider())
        azimuth->setValue(SliderFromSolarAzimuth(m_dAzimuth));
    m_bPlacingSlider = false;
}

void CGSHeatPage::OnSliderMoved(int id, int position)
{
    // Moves made by the page itself are ignored; a move by the user goes on to the field and the
    // preview.
    if (m_bPlacingSlider || !HasWindow())
        return;
    const bool elevation = id == kElevationSlider;
    const double value = elevation ? SolarElevationFromSlider(position) : SolarAzimuthFromSlider(position);
    // The write below raises EN_CHANGE on the field; the flag keeps OnSolarFieldEdited from
    // placing the slider again in the middle of its own move.
    m_bWritingField = true;
    SetDlgItemUnitValue(this, elevation ? kElevation : kAzimuth, value, m_pUnitsTable, CUnitsTable::qAngle);
    m_bWritingField = false;
    ApplySolarPreview();
}

// Moves the sliders to follow typed angles, and leaves the settings alone: a typed angle gets
// there with the next ApplySolarPreview or with SaveToSettings.
void CGSHeatPage::OnSolarFieldEdited()
{
    if (m_bWritingField || m_bLoading)
        return;
    m_bPlacingSlider = true;
    double value = 0;
    // Text that does not read as an angle leaves its slider where it is; the two fields are
    // handled independently.
    if (GetDlgItemUnitValue(this, kAzimuth, &value, m_pUnitsTable, CUnitsTable::qAngle))
        if (QSlider* slider = GetAzimuthSlider())
            slider->setValue(SliderFromSolarAzimuth(value));
    if (GetDlgItemUnitValue(this, kElevation, &value, m_pUnitsTable, CUnitsTable::qAngle))
        if (QSlider* slider = GetElevationSlider())
            slider->setValue(SliderFromSolarElevation(value));
    m_bPlacingSlider = false;
}

void CGSHeatPage::OnComponentSizeEdited()
{
    // Size and percentage update each other, so the handler acts only for the field with the
    // focus. Writing the percentage raises its own change event, which stops at the same test
    // there, and the two do not chase each other.
    if (!IsFocusOnDlgItem(this, kComponentSize))
        return;
    double size = 0;
    // With an extent of 2, a size of 0.1 shows as 5 percent. A negative or unreadable size leaves
    // the percentage as it is.
    if (GetDlgItemUnitValue(this, kComponentSize, &size, m_pUnitsTable, CUnitsTable::qLength) && size >= 0)
        SetDlgItemNumber(this, kComponentPercent, size * 100.0 / m_dExtent);
}

void CGSHeatPage::OnComponentPercentEdited()
{
    if (!IsFocusOnDlgItem(this, kComponentPercent))
        return;
    double percent = 0;
    // The inverse of the size handler: 5 percent of an extent of 2 is 0.1. Values outside 0 to 100
    // are not carried over to the size.
    if (GetDlgItemNumber(this, kComponentPercent, &percent) && percent >= 0 && percent <= 100)
        SetDlgItemUnitValue(this, kComponentSize, percent * 0.01 * m_dExtent, m_pUnitsTable, CUnitsTable::qLength);
}

void CGSHeatPage::OnReset()
{
    // A freshly constructed settings object supplies the default fractions, which are scaled to
    // this model's extent. Members and fields are both set, and the document's settings stay
    // unchanged until SaveToSettings. The radiation model and the solar values are not reset.
    const CGlobalSettings defaults;
    m_dInteriorPatch = defaults.m_dInteriorPatchSize * m_dExtent;
    m_dEnclosurePatch = defaults.m_dEnclosurePatchSize * m_dExtent;
    m_dComponentSize = defaults.m_dMinComponentSize * m_dExtent;
    m_dComponentPercent = defaults.m_dMinComponentSize * 100.0;
    const CUnitsTable* u = m_pUnitsTable;
    SetDlgItemUnitValue(this, kInteriorPatch, m_dInteriorPatch, u, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kEnclosurePatch, m_dEnclosurePatch, u, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kComponentSize, m_dComponentSize, u, CUnitsTable::qLength);
    SetDlgItemNumber(this, kComponentPercent, m_dComponentPercent);
}

// ---- Writing -----------------------------------------------------------------------------------

void CGSHeatPage::SaveToSettings()
{
    CGlobalSettings& s = m_settings;
    s.m_bHeatTransfer = m_bHeatTransfer ? 1 : 0;
    s.m_bRadiation = m_nRadiation != kRadiationNone ? 1 : 0;
    // With radiation off the model is stored as Fast, but the constructor tests the radiation flag
    // first and opens on None.
    s.m_nRadiationModel =
        m_nRadiation == kRadiationAdvancedItem ? CGlobalSettings::kRadiationAdvanced : CGlobalSettings::kRadiationFast;
    // Turns the lengths back into fractions of the extent: 0.1 with an extent of 2 is stored as
    // 0.05.
    s.m_dInteriorPatchSize = m_dInteriorPatch / m_dExtent;
    s.m_dEnclosurePatchSize = m_dEnclosurePatch / m_dExtent;
    s.m_dMinComponentSize = m_dComponentPercent * 0.01;
    // The page may be made without a document, in which case this step is left out. It follows the
    // radiation settings above, so the document is updated with those in place.
    if (m_pDoc)
        m_pDoc->UpdateEmissivities();
    s.m_bSolar = m_bSolar ? 1 : 0;
    s.m_dSunElevation = m_dElevation;
    s.m_dSunAzimuth = m_dAzimuth;
    s.m_dSolarHeatFlux = m_dFlux;
    // A stored direction that matches none of the six axes has index -1 and is kept, not replaced
    // by a default.
    if (m_nNorth >= 0)
        s.m_north = NorthDirectionFromIndex(m_nNorth);
    GetAppFacade().NotifyUpdate(nullptr, 0, kHintHighRadiation, nullptr);
}

// Puts back the five settings that ApplySolarPreview assigns. The patch sizes and the radiation
// model need no undoing here, because the preview does not touch them.
void CGSHeatPage::OnSheetCancel()
{
    CGlobalSettings& s = m_settings;
    s.m_bSolar = m_loaded.solar;
    s.m_dSunElevation = m_loaded.elevation;
    s.m_dSunAzimuth = m_loaded.azimuth;
    s.m_bHeatTransfer = m_loaded.heatTransfer;
    s.m_north = m_loaded.north;
    // The same hint as in the preview, so whatever followed the previewed sun is told of the
    // restored values.
    GetAppFacade().NotifyUpdate(nullptr, kHintSun, 0, nullptr);
}
