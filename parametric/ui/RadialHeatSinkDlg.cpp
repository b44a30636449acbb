/*
 * Edits a radial heat sink through a private copy: the constructor takes the working layout's
 * numbers into m_values and clones its material, the controls exchange with that copy, and
 * ApplyToModel writes it back and rebuilds. Validate judges the same members, so the controls have
 * to be read before it runs. The contact post's check box rules both which post fields are enabled
 * and which values are checked.
 */
#include "parametric/ui/RadialHeatSinkDlg.h"

#include "dialogs/UpDownArrows.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "parametric/RadialHeatSinkObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>

namespace {

// Labels and fields share this one quantity, so the unit shown in a label is the unit its number
// is typed in.
constexpr int kRadialLength = CUnitsTable::qLength;

// These are the labels with a %s in the template; OnInitDialog pairs them with m_labels by index,
// so a new length label needs an entry here to get its unit.
constexpr std::array<int, 6> kLabelIds = {CRadialHeatSinkDlg::kHeightLabel,       CRadialHeatSinkDlg::kFinDiameterLabel,
                                          CRadialHeatSinkDlg::kFinThicknessLabel, CRadialHeatSinkDlg::kCentrePostLabel,
                                          CRadialHeatSinkDlg::kPostDiameterLabel, CRadialHeatSinkDlg::kPostHeightLabel};

} // namespace

CRadialHeatSinkDlg::CRadialHeatSinkDlg(CRadialHeatSinkObj* sink, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, sink, doc, parent)
{
    if (const auto* layout = WorkingLayoutAs<CRadialHeatSinkLayout>()) {
        // Filled by position: the order must follow the members of TValues, and two lengths
        // swapped here would still compile.
        m_values = {layout->numberOfFins,  layout->height,       layout->finDiameter,
                    layout->finThickness,  layout->centrePostDiameter, layout->postDiameter,
                    layout->postHeight,    layout->contactPost,  layout->cellsBetweenFins,
                    layout->cellsAlongDiameter};
        // A clone, so that the Properties dialog changes nothing in the layout until Apply.
        m_material = CloneLayoutProps(layout->material.Get());
    }
    MapCommand(kContactPost, [this] { OnContactPost(); });
    MapCommand(kProperties, [this] { OnProperties(); });
}

CRadialHeatSinkDlg::~CRadialHeatSinkDlg() = default;

void CRadialHeatSinkDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Radial Heat Sink"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("Number of &Fins"));
    b.BeginRow();
    b.Edit(kFins);
    // The spin limits are handed to the arrows' steps only; a typed count is judged in Validate.
    b.Add(kFinsSpin, new CUpDownArrows(Qt::Vertical))->SetStepHandler([this](int step) {
        StepIntegerField(*this, kFins, m_values.fins, step, kSpinMinimum, kSpinMaximum);
    });
    b.EndRow();
    b.Label(kHeightLabel, QStringLiteral("Heat &Sink Height (%s)"));
    b.Edit(kHeight);
    b.Label(kFinDiameterLabel, QStringLiteral("Fin &Diameter (%s)"));
    b.Edit(kFinDiameter);
    b.Label(kFinThicknessLabel, QStringLiteral("Fin &Thickness (%s)"));
    b.Edit(kFinThickness);
    b.Label(kCentrePostLabel, QStringLiteral("&Center Post Diameter (%s)"));
    b.Edit(kCentrePost);
    b.CheckBox(kContactPost, QStringLiteral("Contact &Post"));
    // The check box takes one cell of the two-column grid; skipping the other starts the next
    // label in the left column again.
    b.Skip();
    b.Label(kPostDiameterLabel, QStringLiteral("Post D&iameter (%s)"));
    b.Edit(kPostDiameter);
    b.Label(kPostHeightLabel, QStringLiteral("Post &Height (%s)"));
    b.Edit(kPostHeight);
    b.Label(IDC_STATIC, QStringLiteral("Bet&ween Fins"));
    b.Edit(kCellsBetween);
    b.Label(IDC_STATIC, QStringLiteral("Alon&g Fin Diameter"));
    b.Edit(kCellsAlong);
    b.EndGrid();
    b.BeginRow();
    b.Button(kProperties, QStringLiteral("Properties..."));
    b.Stretch();
    b.EndRow();
    BuildButtons(b);
}

bool CRadialHeatSinkDlg::OnInitDialog()
{
    for (size_t i = 0; i < kLabelIds.size(); ++i)
        m_labels[i].Attach(this, kLabelIds[i], kRadialLength, m_pUnitsTable, this);
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    // Comes after the base's opening because it reads the check box back into m_values: on a box
    // not yet filled it would turn contactPost to 0.
    OnContactPost();
    return true;
}

// The numbers were already taken in the constructor, so only the unit texts are refreshed here;
// OnProperties uses this as its refresh too.
void CRadialHeatSinkDlg::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CRadialHeatSinkDlg::DoDataExchange(CDataExchange& dx)
{
    TValues& v = m_values;
    DDX_Text(dx, kName, m_name);
    DDX_Int(dx, kFins, v.fins);
    DDX_UnitValue(dx, kHeight, v.height, m_pUnitsTable, kRadialLength);
    DDX_UnitValue(dx, kFinDiameter, v.finDiameter, m_pUnitsTable, kRadialLength);
    DDX_UnitValue(dx, kFinThickness, v.finThickness, m_pUnitsTable, kRadialLength);
    DDX_UnitValue(dx, kCentrePost, v.centrePost, m_pUnitsTable, kRadialLength);
    DDX_Check(dx, kContactPost, v.contactPost);
    DDX_UnitValue(dx, kPostDiameter, v.postDiameter, m_pUnitsTable, kRadialLength);
    DDX_UnitValue(dx, kPostHeight, v.postHeight, m_pUnitsTable, kRadialLength);
    DDX_Int(dx, kCellsBetween, v.cellsBetween);
    DDX_Int(dx, kCellsAlong, v.cellsAlong);
}

void CRadialHeatSinkDlg::OnContactPost()
{
    auto* box = GetDlgItemAs<QAbstractButton>(kContactPost);
    // Only this one member is read, without a full UpdateData, so half-typed numbers elsewhere do
    // not disturb the click. A missing box counts as unchecked.
    m_values.contactPost = box && box->isChecked() ? 1 : 0;
    for (int id : {kPostDiameter, kPostHeight, kPostDiameterLabel, kPostHeightLabel})
        EnableDlgItem(this, id, m_values.contactPost != 0);
}

void CRadialHeatSinkDlg::OnProperties()
{
    // Without a material the call returns at once, before the controls are read.
    EditPropsCopy(*this, m_material.Get(), GetDocument(), [this] { LoadFromModel(); });
}

bool CRadialHeatSinkDlg::Validate()
{
    const TValues& v = m_values;
    // The count is known to be positive before CountFits is asked about its upper end.
    if (!(v.fins > 0))
        return RefuseField(kFins, IDP_ENTER_NUMBER_POSITIVE);
    if (!CRadialHeatSinkLayout::CountFits(v.fins))
        return RefuseField(kFins, IDP_HS_TOO_MANY_FINS);
    const std::pair<double, int> sizes[] = {
        {v.height, kHeight}, {v.finDiameter, kFinDiameter}, {v.finThickness, kFinThickness}, {v.centrePost, kCentrePost}};
    // Written as a negation so that a NaN is refused along with zero and negative sizes, since
    // comparing it with 0 yields false.
    for (const auto& [value, id] : sizes)
        if (!(value > 0))
            return RefuseField(id, IDP_ENTER_NUMBER_POSITIVE);
    // With the box clear these values are not looked at: a post diameter of 0 passes then, but is
    // refused once the box is checked.
    if (v.contactPost) {
        const std::pair<double, int> post[] = {{v.postDiameter, kPostDiameter},
                                               {v.postHeight, kPostHeight},
                                               {double(v.cellsBetween), kCellsBetween},
                                               {double(v.cellsAlong), kCellsAlong}};
        for (const auto& [value, id] : post)
            if (!(value > 0))
                return RefuseField(id, IDP_ENTER_NUMBER_POSITIVE);
    }
    // A scratch layout works out the gap, so the check uses the layout's own formula and a refusal
    // leaves the working layout untouched.
    CRadialHeatSinkLayout probe;
    probe.numberOfFins = v.fins;
    probe.height = v.height;
    probe.finThickness = v.finThickness;
    probe.contactPost = v.contactPost;
    probe.postHeight = v.postHeight;
    // Only a negative gap is refused; fins that leave a gap of exactly 0 pass. The fit hangs on
    // several values together, so the focus goes to the name and not to one of them.
    if (probe.GetFinGap() < 0)
        return RefuseField(kName, IDP_RADIAL_SETTINGS_DONT_FIT);
    if (!ValidateLessOrEqual(v.centrePost, v.finDiameter, m_pUnitsTable, kRadialLength, this, kCentrePost))
        return false;
    // The contact post is held against the fin diameter only while it is switched on, like its
    // other checks.
    if (v.contactPost && !ValidateLessOrEqual(v.postDiameter, v.finDiameter, m_pUnitsTable, kRadialLength, this, kPostDiameter))
        return false;
    return true;
}

void CRadialHeatSinkDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CRadialHeatSinkLayout>();
    // Leaves before RebuildObject, so without a matching layout neither the name nor the changed
    // flag is touched.
    if (!layout)
        return;
    const TValues& v = m_values;
    layout->numberOfFins = v.fins;
    layout->height = v.height;
    layout->finDiameter = v.finDiameter;
    layout->finThickness = v.finThickness;
    layout->centrePostDiameter = v.centrePost;
    layout->contactPost = v.contactPost;
    layout->postDiameter = v.postDiameter;
    layout->postHeight = v.postHeight;
    layout->cellsBetweenFins = v.cellsBetween;
    layout->cellsAlongDiameter = v.cellsAlong;
    // Cloned once more, so the layout and the dialog never share a material: a Properties edit
    // after this Apply waits for the next one. Without a copy the layout keeps the material it
    // has.
    if (m_material)
        layout->material = CloneLayoutProps(m_material.Get());
    RebuildObject();
}
