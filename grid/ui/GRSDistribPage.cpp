/*
 * Edits a working copy of the three axes' distribution and writes it to the bound settings on
 * apply. LoadWorkingCopy fills the copy, DoDataExchange moves it to and from the controls, and
 * ApplyChanges stores it if m_bModified is set. As ApplyChanges reads the copy and not the
 * controls, a saving exchange has to come first. m_bLoading is raised while code changes the
 * controls, so that the change handlers don't take this for user input. With the isotropic box
 * ticked, the y and z controls follow x.
 */
#include "grid/ui/GRSDistribPage.h"

#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>

#include <cmath>
#include <utility>

namespace {

constexpr double kDefaultChangeFactor = 1.2;
// Each value stands for a cell size and a sensitivity that are equal.
constexpr double kDistribPresetPairs[3] = {0.25, 0.5, 0.75};
const char* const kDistribAxisTitles[3] = {"&X", "&Y", "&Z"};

// Exact comparison works for slider values: positions 25, 50 and 75 divided by 100 give exactly
// these doubles. A mixed pair such as 0.25 and 0.5 doesn't match.
bool IsDistribPresetPair(const TGridAxisDistribution& axis)
{
    for (const double v : kDistribPresetPairs)
        if (axis.cellSize == v && axis.sensitivity == v)
            return true;
    return false;
}

QSlider* MakeDistribSlider()
{
    // Whole positions 0 to 100 stand for values 0 to 1 in hundredths.
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(10);
    return slider;
}

} // namespace

CGRSDistribPage::CGRSDistribPage(CGridGenSettings* settings)
    : CPropertyPage(kTemplateId, QStringLiteral("Cells Distribution")), m_pSettings(settings)
{
    LoadWorkingCopy();
    MapCommand(kIsotropic, [this] { OnIsotropicClicked(); });
    for (int axis = 0; axis < 3; ++axis)
        MapNotify(kChangeFactorIds[axis], EN_CHANGE, [this, axis] { OnChangeFactorEdited(axis); });
}

void CGRSDistribPage::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kIsotropic, QStringLiteral("&Isotropic"));
    for (int axis = 0; axis < 3; ++axis) {
        b.BeginGroup(IDC_STATIC, QString::fromLatin1(kDistribAxisTitles[axis]));
        b.BeginGrid(4);
        b.Label(IDC_STATIC, QStringLiteral("Change Factor"));
        b.Edit(kChangeFactorIds[axis]);
        b.Skip();
        b.Skip();
        b.Label(IDC_STATIC, QStringLiteral("Cell Size"));
        b.Label(IDC_STATIC, QStringLiteral("Small"));
        b.Add(kCellSizeIds[axis], MakeDistribSlider());
        b.Label(IDC_STATIC, QStringLiteral("Large"));
        b.Label(IDC_STATIC, QStringLiteral("Context Sensitivity"));
        b.Label(IDC_STATIC, QStringLiteral("Low"));
        b.Add(kSensitivityIds[axis], MakeDistribSlider());
        b.Label(IDC_STATIC, QStringLiteral("High"));
        b.EndGrid();
        b.EndGroup();
    }
}

bool CGRSDistribPage::OnInitDialog()
{
    for (int axis = 0; axis < 3; ++axis)
        for (const int id : {kCellSizeIds[axis], kSensitivityIds[axis]})
            if (QSlider* slider = Slider(id))
                connect(slider, &QSlider::valueChanged, this, [this, id](int position) { OnSliderMoved(id, position); });
    // Raised before the base class initialises the page, because a slider reports setValue just as
    // it reports a drag. Otherwise opening the page could mark it as modified.
    m_bLoading = true;
    const bool ok = CPropertyPage::OnInitDialog();
    EnableIsotropic();
    m_bLoading = false;
    return ok;
}

QSlider* CGRSDistribPage::Slider(int id) const
{
    return GetDlgItemAs<QSlider>(id);
}

void CGRSDistribPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kIsotropic, m_bIsotropic);
    for (int axis = 0; axis < 3; ++axis) {
        TGridAxisDistribution& a = m_axes[axis];
        DDX_Number(dx, kChangeFactorIds[axis], a.changeFactor);
        // The range 1 to 2 is checked only on saving. The upper limit is tested only when the
        // lower one holds, so one entry fails at most one check.
        if (dx.m_bSaveAndValidate &&
            !(ValidateGreaterOrEqual(a.changeFactor, 1.0, nullptr, -1, this, kChangeFactorIds[axis]) &&
              ValidateLessOrEqual(a.changeFactor, 2.0, nullptr, -1, this, kChangeFactorIds[axis])))
            dx.Fail();
        const std::pair<int, double*> sliders[2] = {{kCellSizeIds[axis], &a.cellSize},
                                                    {kSensitivityIds[axis], &a.sensitivity}};
        for (const auto& [id, value] : sliders) {
            QSlider* slider = Slider(id);
            if (!slider)
                continue;
            if (dx.m_bSaveAndValidate)
                *value = slider->value() / 100.0;
            else
                slider->setValue(static_cast<int>(std::lround(*value * 100.0)));
        }
    }
}

void CGRSDistribPage::LoadWorkingCopy()
{
    // Cleared even without settings; the working copy then keeps its previous values.
    m_bModified = false;
    if (!m_pSettings)
        return;
    for (int axis = 0; axis < 3; ++axis)
        m_axes[axis] = m_pSettings->m_distribution[axis];
    m_bIsotropic = m_pSettings->m_bDistributionIsotropic != 0 ? 1 : 0;
}

void CGRSDistribPage::ShowWorkingCopy()
{
    // Without a window there are no controls to fill.
    if (!HasWindow())
        return;
    m_bLoading = true;
    UpdateData(false);
    EnableIsotropic();
    m_bLoading = false;
}

void CGRSDistribPage::Bind(CGridGenSettings* settings)
{
    // Edits not yet applied to the previous settings are dropped here, as loading overwrites the
    // copy and clears m_bModified.
    m_pSettings = settings;
    LoadWorkingCopy();
    ShowWorkingCopy();
}

void CGRSDistribPage::EnableIsotropic()
{
    // The box is read directly, since m_bIsotropic changes only in a data exchange and lags behind
    // a click.
    const auto* box = GetDlgItemAs<QCheckBox>(kIsotropic);
    const bool isotropic = box && box->isChecked();
    for (int axis = 1; axis < 3; ++axis)
        for (const int id : {kChangeFactorIds[axis], kCellSizeIds[axis], kSensitivityIds[axis]})
            EnableDlgItem(this, id, !isotropic);
    if (!isotropic)
        return;
    // The y and z controls show what x holds.
    const bool loading = std::exchange(m_bLoading, true);
    for (int axis = 1; axis < 3; ++axis) {
        SetDlgItemText(kChangeFactorIds[axis], GetDlgItemText(kChangeFactorX));
        if (Slider(kCellSizeIds[axis]) && Slider(kCellSizeX))
            Slider(kCellSizeIds[axis])->setValue(Slider(kCellSizeX)->value());
        if (Slider(kSensitivityIds[axis]) && Slider(kSensitivityX))
            Slider(kSensitivityIds[axis])->setValue(Slider(kSensitivityX)->value());
    }
    // Restores the former state instead of clearing it: OnInitDialog and ShowWorkingCopy call this
    // with the flag already raised and still need it.
    m_bLoading = loading;
}

void CGRSDistribPage::OnIsotropicClicked()
{
    if (m_bLoading)
        return;
    m_bModified = true;
    EnableIsotropic();
}

void CGRSDistribPage::OnChangeFactorEdited(int axis)
{
    if (m_bLoading)
        return;
    m_bModified = true;
    const auto* box = GetDlgItemAs<QCheckBox>(kIsotropic);
    if (axis != 0 || !box || !box->isChecked())
        return;
    double value = 0;
    // Only a valid x factor is passed on. While the text is empty, or reads 0.5 or 3, y and z keep
    // their last text.
    if (!ParseFieldNumber(GetDlgItemText(kChangeFactorX), false, &value) || value < 1.0 || value > 2.0)
        return;
    const bool loading = std::exchange(m_bLoading, true);
    SetDlgItemText(kChangeFactorY, GetDlgItemText(kChangeFactorX));
    SetDlgItemText(kChangeFactorZ, GetDlgItemText(kChangeFactorX));
    m_bLoading = loading;
}

void CGRSDistribPage::OnSliderMoved(int id, int position)
{
    if (m_bLoading)
        return;
    m_bModified = true;
    const auto* box = GetDlgItemAs<QCheckBox>(kIsotropic);
    if (!box || !box->isChecked())
        return;
    // Only the two x sliders lead; a move of another slider changes nothing else.
    const int* followers = id == kCellSizeX ? kCellSizeIds : id == kSensitivityX ? kSensitivityIds : nullptr;
    if (!followers)
        return;
    const bool loading = std::exchange(m_bLoading, true);
    for (int axis = 1; axis < 3; ++axis)
        if (QSlider* slider = Slider(followers[axis]))
            slider->setValue(position);
    m_bLoading = loading;
}

void CGRSDistribPage::ApplyChanges()
{
    if (!m_pSettings || !m_bModified)
        return;
    CGridGenSettings& s = *m_pSettings;
    const TGridAxisDistribution& x = m_axes[0];
    if (m_bIsotropic) {
        // The preset survives only with a factor of 1.2 and a matching pair, such as 0.5 and 0.5.
        // With 0.5 and 0.6 it becomes custom. SetPreset comes before the assignments, so the
        // page's values have the last word.
        if (x.changeFactor != kDefaultChangeFactor || !IsDistribPresetPair(x))
            s.SetPreset(CGridGenSettings::kPresetCustom);
        // The page has no control for this member. Axis 0's value goes to all three axes here,
        // while the branch below assigns field by field and leaves each axis its own.
        const double fourth = s.m_distribution[0].fourth;
        s.m_bDistributionIsotropic = 1;
        for (TGridAxisDistribution& axis : s.m_distribution)
            axis = {x.changeFactor, x.cellSize, x.sensitivity, fourth};
    } else {
        s.SetPreset(CGridGenSettings::kPresetCustom);
        s.m_bDistributionIsotropic = 0;
        for (int axis = 0; axis < 3; ++axis) {
            s.m_distribution[axis].changeFactor = m_axes[axis].changeFactor;
            s.m_distribution[axis].cellSize = m_axes[axis].cellSize;
            s.m_distribution[axis].sensitivity = m_axes[axis].sensitivity;
        }
    }
    // A second apply without new edits then writes nothing.
    m_bModified = false;
}

void CGRSDistribPage::Reset()
{
    if (!m_pSettings)
        return;
    // Takes effect on the settings at once, without waiting for ApplyChanges. Reloading then
    // clears m_bModified, so a later apply doesn't write old edits over the reset values.
    m_pSettings->Init();
    LoadWorkingCopy();
    ShowWorkingCopy();
}
