/*
 * Runs the dialogs that ask for a few sizes and build a shape from them into a group. The shared
 * base takes the name from the group and the other values from what the same dialog last applied,
 * shows them, and applies once at opening. From then on an edit enables Apply, and an apply
 * renames the group, calls the derived Build and remembers the values. Derived dialogs add fields,
 * checks and the links between fields. Values are held in SI and converted only at the controls,
 * and handlers that run between exchanges read the controls, because the members may lag behind
 * them.
 */
#include "parametric/ui/ShapeDlgs.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/GroupObj.h"
#include "parametric/ui/ParametricPropDlgBase.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kShapeLengthQ = CUnitsTable::qLength;
constexpr int kShapeAngleQ = CUnitsTable::qAngle;

// Our own drawings of the quadrant and end-form buttons, compiled in beside the icons.
void SetButtonPicture(CDialogBase& dialog, int id, const QString& picture)
{
    auto* button = dialog.GetDlgItemAs<QAbstractButton>(id);
    if (!button)
        return;
    const QPixmap image = DimensionPicture(picture.toLatin1().constData());
    button->setIcon(QIcon(image));
    // Without this the button would use the style's default icon size and shrink a larger picture.
    button->setIconSize(image.size());
}

// The position of an id in kQuadrantIds is the quadrant's number, counted counter-clockwise from
// +x +y. The grid fills row by row, which is why the boxes are made in the order 1, 0, 2, 3. The
// flags, the pictures and Included all use the same numbering.
void BuildQuadrants(CDlgBuilder& b, const char* title)
{
    b.BeginGroup(IDC_STATIC, QString::fromUtf8(title));
    b.BeginGrid(2);
    // Laid out as the quadrants lie: -x +y, +x +y above -x -y, +x -y.
    b.CheckBox(CEllipticShapeDlg::kQuadrantIds[1], QString());
    b.CheckBox(CEllipticShapeDlg::kQuadrantIds[0], QString());
    b.CheckBox(CEllipticShapeDlg::kQuadrantIds[2], QString());
    b.CheckBox(CEllipticShapeDlg::kQuadrantIds[3], QString());
    b.EndGrid();
    b.EndGroup();
}

// The picture's name is put together from the form and the quadrant: quadrant 2 gives
// picture-quadrant-2 when solid and picture-quadrant-hollow-2 when hollow. The check boxes must
// already exist, since they are looked up by id.
void ShowQuadrantPictures(CDialogBase& dialog, bool hollow)
{
    for (int q = 0; q < 4; ++q)
        SetButtonPicture(dialog, CEllipticShapeDlg::kQuadrantIds[q],
                         QStringLiteral("picture-quadrant%1-%2").arg(hollow ? "-hollow" : "").arg(q));
}

// The check boxes are exchanged as ints while the builders take booleans; a nonzero flag includes
// the quadrant.
TQuadrants Included(const std::array<int, 4>& flags)
{
    return {flags[0] != 0, flags[1] != 0, flags[2] != 0, flags[3] != 0};
}

// Only the position in this list is stored, and SectorSegmentCount turns it into a number. The
// order here therefore has to agree with that function, or the user would get another count than
// the one chosen.
const QStringList& EvenSegmentItems()
{
    static const QStringList items = {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16"),
                                      QStringLiteral("20"), QStringLiteral("24")};
    return items;
}

} // namespace

// ---- CShapeDlgBase ----------------------------------------------------------------------------

CShapeDlgBase::CShapeDlgBase(uint32_t templateId, CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CPropDlgBase(templateId, doc, parent), m_pGroup(group)
{
}

CShapeDlgBase::~CShapeDlgBase() = default;

// Derived dialogs call this before the base OnInitDialog. A label that attaches is kept in
// m_labels, where LoadFromModel refreshes it. When attaching fails but the control exists, its
// present text goes to SetUnitText instead, as for the size group whose title carries the %s mark.
void CShapeDlgBase::AttachUnitLabel(int controlId, int quantity)
{
    auto label = std::make_unique<CUnitLabel>();
    if (label->Attach(this, controlId, quantity, m_pUnitsTable, this))
        m_labels.push_back(std::move(label));
    else if (QWidget* titled = GetDlgItem(controlId)) // a group's title
        SetUnitText(controlId, GetWindowText(titled), quantity);
}

bool CShapeDlgBase::OnInitDialog()
{
    if (m_pGroup)
        m_name = m_pGroup->GetName();
    // The members must hold the remembered values before the base call shows them. The flag around
    // that call keeps the change notices of the filling from enabling Apply.
    LoadLastUsed();
    m_bShowing = true;
    const bool made = CPropDlgBase::OnInitDialog();
    m_bShowing = false;
    if (!made)
        return false;
    // Reads the radios and check boxes, so it has to wait until they have been filled.
    UpdateEnabling();
    // The shape shows while the dialog is open.
    OnApply();
    return true;
}

// Only the unit texts are refreshed. The sizes are not read back from the group: they come from
// LoadLastUsed, and the name was taken in OnInitDialog.
void CShapeDlgBase::LoadFromModel()
{
    for (const auto& label : m_labels)
        label->UpdateUnitText();
}

// Works from the members, so the controls must have been exchanged and checked before. Without a
// group nothing happens, and the remembered values stay as they were. The properties are created
// at the first need and reused by later applies, which keeps what the user edited in them; a
// negative PropsKind creates none, and Build then gets null.
void CShapeDlgBase::ApplyToModel()
{
    if (!m_pGroup)
        return;
    m_pGroup->SetName(m_name);
    if (!m_pProps && PropsKind() >= 0)
        m_pProps = fx::RefPtr<CModelProps>(CreateModelProps(PropsKind()));
    Build(*m_pGroup, m_pProps.Get());
    SaveLastUsed();
    EnableApply(false);
}

// The outcome is handed to the document's construct edit. The dialog itself takes nothing back,
// although opening it has already built the shape.
void CShapeDlgBase::EndEdit(bool committed)
{
    if (CFernixDoc* doc = GetDocument())
        doc->EndConstructEdit(committed);
}

bool CShapeDlgBase::FocusControl(int controlId, bool selectAll)
{
    RevealDlgItem(*this, controlId);
    return CPropDlgBase::FocusControl(controlId, selectAll);
}

// Several ids can share one follow-up action, and an empty one is allowed. The function is
// captured by value because the handlers outlive the reference passed in here.
void CShapeDlgBase::MapEdits(std::initializer_list<int> edits, const std::function<void()>& also)
{
    for (int id : edits)
        MapNotify(id, EN_CHANGE, [this, also] {
            EnableApply();
            if (also)
                also();
        });
}

void CShapeDlgBase::MapClicks(std::initializer_list<int> buttons, const std::function<void()>& also)
{
    for (int id : buttons)
        MapCommand(id, [this, also] {
            EnableApply();
            if (also)
                also();
        });
}

void CShapeDlgBase::EnableApply(bool enable)
{
    // Values shown by the program are not edits.
    if (enable && m_bShowing)
        return;
    // Only enabling is held back while values are being shown; a call that disables gets through
    // at any time.
    EnableDlgItem(this, kApply, enable);
}

bool CShapeDlgBase::Refuse(int controlId, uint32_t messageId)
{
    return RefuseDlgField(*this, controlId, messageId);
}

// The typed values are taken into the members first, because the last step writes the members back
// into the controls and would otherwise wipe out unsaved typing. If that exchange fails, the
// properties do not open. An edit here changes only the dialog's m_pProps; the shape gets it at
// the next apply.
void CShapeDlgBase::OnProperties()
{
    if (!UpdateData(true))
        return;
    if (!m_pProps && PropsKind() >= 0)
        m_pProps = fx::RefPtr<CModelProps>(CreateModelProps(PropsKind()));
    if (!m_pProps)
        return;
    if (m_pProps->EditModal(nullptr, GetDocument(), this))
        EnableApply();
    update();
    // Unit texts and values are renewed together, so a number and its unit still agree if the unit
    // was changed meanwhile. The values are shown under m_bShowing, so this does not count as an
    // edit.
    RefreshUnitTexts();
    m_bShowing = true;
    UpdateData(false);
    m_bShowing = false;
}

// ---- CEllipticShapeDlg ------------------------------------------------------------------------

CEllipticShapeDlg::CEllipticShapeDlg(uint32_t templateId, CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CShapeDlgBase(templateId, group, doc, parent)
{
    MapEdits({kName, kSizeY, kSizeZ});
    MapEdits({kSizeX}, [this] { MirrorX(); });
    MapClicks({kCircular, kElliptic}, [this] { OnShapeChanged(); });
    MapNotify(kSegments, CBN_SELCHANGE, [this] { EnableApply(); });
    MapCommand(kProperties, [this] { OnProperties(); });
}

void CEllipticShapeDlg::BuildOutline(CDlgBuilder& b, const char* shapeTitle, const char* sizeTitle,
                                     const char* const xyz[3], const QStringList& segmentItems)
{
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QString::fromUtf8(shapeTitle));
    // Circular opens the radio group and so has index 0, with Elliptic at 1. These are the numbers
    // that m_shape and IsCircular work with.
    b.Radio(kCircular, QStringLiteral("Circular"), ERadio::kFirstInGroup);
    b.Radio(kElliptic, QStringLiteral("Elliptic"));
    b.EndGroup();
    b.BeginGroup(kSizeLabel, QString::fromUtf8(sizeTitle));
    b.BeginGrid(2);
    const int ids[3] = {kSizeX, kSizeY, kSizeZ};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, QString::fromUtf8(xyz[axis]));
        b.Edit(ids[axis]);
    }
    b.EndGrid();
    b.EndGroup();
    b.EndRow();
    b.Label(IDC_STATIC, QStringLiteral("N&umber of Segments"));
    b.DropList(kSegments)->addItems(segmentItems);
}

bool CEllipticShapeDlg::OnInitDialog()
{
    AttachUnitLabel(kSizeLabel, kShapeLengthQ);
    return CShapeDlgBase::OnInitDialog();
}

// Asks the radios, because m_shape is only current after an exchange. An index other than 1 counts
// as circular, the same rule DoDataExchange applies to m_shape.
bool CEllipticShapeDlg::IsCircular() const
{
    return GetRadioGroupIndex(this, kCircular) != 1;
}

void CEllipticShapeDlg::MirrorX()
{
    // The text is copied, not a parsed number, so a half-typed entry such as 1. appears in y
    // unchanged. For an elliptic shape y is left to the user.
    if (IsCircular())
        SetDlgItemText(kSizeY, GetWindowText(GetDlgItem(kSizeX)));
}

// On a change to Elliptic nothing is copied, and y starts from its last mirrored text.
// UpdateEnabling is virtual, so a derived dialog's own enabling runs here too.
void CEllipticShapeDlg::OnShapeChanged()
{
    MirrorX();
    UpdateEnabling();
}

void CEllipticShapeDlg::UpdateEnabling()
{
    EnableDlgItem(this, kSizeY, !IsCircular());
}

// The shape and x have to be exchanged before y, since saving a circular shape takes y from x:
// with x at 0.04 m, y becomes 0.04 m whatever its field holds. When showing, y is written from its
// own member in either case.
void CEllipticShapeDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Radio(dx, kCircular, m_shape);
    DDX_UnitValue(dx, kSizeX, m_size.x, m_pUnitsTable, kShapeLengthQ);
    // The mirrored y is read as x: an empty or stale y cannot fail while Circular is chosen.
    if (dx.m_bSaveAndValidate && m_shape != 1)
        m_size.y = m_size.x;
    else
        DDX_UnitValue(dx, kSizeY, m_size.y, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kSizeZ, m_size.z, m_pUnitsTable, kShapeLengthQ);
    DDX_CBIndex(dx, kSegments, m_segmentIndex);
}

bool CEllipticShapeDlg::Validate()
{
    const std::array<std::pair<double, int>, 3> sizes = {{{m_size.x, kSizeX}, {m_size.y, kSizeY}, {m_size.z, kSizeZ}}};
    // Written as a negated comparison so that a NaN is refused as well as zero and negative sizes.
    // The first bad size in the order x, y, z gets the focus; for a circular shape y equals x, so
    // the focus goes to x and not to the disabled y.
    for (const auto& [value, id] : sizes)
        if (!(value > 0))
            return Refuse(id, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

// ---- CBlockWithHoleDlg -------------------------------------------------------------------------

CBlockWithHoleDlg::TLastUsed& CBlockWithHoleDlg::LastUsed()
{
    // One copy per dialog class, made at the first use and kept until the program ends. A new
    // dialog of the class thus starts from the values last applied in an earlier one.
    static TLastUsed last;
    return last;
}

CBlockWithHoleDlg::CBlockWithHoleDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CEllipticShapeDlg(kTemplateId, group, doc, parent)
{
    MapClicks({kQuadrantIds[0], kQuadrantIds[1], kQuadrantIds[2], kQuadrantIds[3]});
}

void CBlockWithHoleDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Solid Block with a hole"));
    static const char* const xyz[3] = {"&x :", "&y :", "&z :"};
    BuildOutline(b, "&Hole Shape", " &Size (%s)", xyz, EvenSegmentItems());
    BuildQuadrants(b, "&Included Quadrants");
    ShowQuadrantPictures(*this, false);
    b.Button(kProperties, QStringLiteral("&Properties..."));
    CParametricPropDlgBase::BuildButtons(b);
}

void CBlockWithHoleDlg::DoDataExchange(CDataExchange& dx)
{
    CEllipticShapeDlg::DoDataExchange(dx);
    for (int q = 0; q < 4; ++q)
        DDX_Check(dx, kQuadrantIds[q], m_quadrants[q]);
}

void CBlockWithHoleDlg::LoadLastUsed()
{
    const TLastUsed& last = LastUsed();
    m_shape = last.shape;
    m_size = last.size;
    m_segmentIndex = last.segmentIndex;
    m_quadrants = last.quadrants;
}

void CBlockWithHoleDlg::SaveLastUsed()
{
    // The braces fill TLastUsed by position. A new field must take the same place here as in the
    // struct, and LoadLastUsed has to read it back.
    LastUsed() = {m_shape, m_size, m_segmentIndex, m_quadrants};
}

void CBlockWithHoleDlg::Build(CGroupObj& group, const CModelProps* props)
{
    // This builder and the sector's take full sizes, whereas the cutout and the hollow cylinder
    // pass half of x and y.
    BuildBlockWithHole(group, m_size.x, m_size.y, m_size.z, props, SectorSegmentCount(m_segmentIndex),
                       Included(m_quadrants));
}

// ---- CCylinderSectorDlg ------------------------------------------------------------------------

CCylinderSectorDlg::TLastUsed& CCylinderSectorDlg::LastUsed()
{
    static TLastUsed last;
    return last;
}

CCylinderSectorDlg::CCylinderSectorDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CEllipticShapeDlg(kTemplateId, group, doc, parent)
{
    // Each change that moves the interior's limit recomputes it (after the base's own handler).
    MapEdits({kSizeX, kSizeY, kSizeZ}, [this] {
        MirrorX();
        UpdateInteriorLimit();
    });
    MapEdits({kInterior});
    MapNotify(kSegments, CBN_SELCHANGE, [this] {
        EnableApply();
        UpdateInteriorLimit();
    });
    MapClicks({kQuadrantIds[0], kQuadrantIds[1], kQuadrantIds[2], kQuadrantIds[3]},
              [this] { UpdateInteriorLimit(); });
    MapClicks({kCircular, kElliptic}, [this] {
        OnShapeChanged();
        UpdateInteriorLimit();
    });
    MapClicks({kHollow}, [this] {
        UpdateEnabling();
        UpdateInteriorLimit();
    });
}

bool CCylinderSectorDlg::OnInitDialog()
{
    AttachUnitLabel(kInteriorLabel, kShapeLengthQ);
    return CEllipticShapeDlg::OnInitDialog();
}

void CCylinderSectorDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Cylinder Sector"));
    static const char* const xyz[3] = {"Diameter &x :", "Diameter &y :", "&Height :"};
    BuildOutline(b, "&Shape", " Size (%s)", xyz, EvenSegmentItems());
    BuildQuadrants(b, "Included &Quadrants");
    b.CheckBox(kHollow, QStringLiteral("&Make it hollow"));
    b.BeginRow();
    b.Label(kInteriorLabel, QStringLiteral("&Interior Diameter (%s)"));
    b.Edit(kInterior);
    b.EndRow();
    b.Button(kProperties, QStringLiteral("Pr&operties..."));
    CParametricPropDlgBase::BuildButtons(b);
}

void CCylinderSectorDlg::DoDataExchange(CDataExchange& dx)
{
    CEllipticShapeDlg::DoDataExchange(dx);
    for (int q = 0; q < 4; ++q)
        DDX_Check(dx, kQuadrantIds[q], m_quadrants[q]);
    DDX_Check(dx, kHollow, m_hollow);
    DDX_UnitValue(dx, kInterior, m_interior, m_pUnitsTable, kShapeLengthQ);
}

void CCylinderSectorDlg::UpdateEnabling()
{
    CEllipticShapeDlg::UpdateEnabling();
    // Taken from the check box, because this runs right after a click, when m_hollow still has the
    // old state. Turning the box off only disables the interior field and keeps its value.
    const bool hollow = IsDlgButtonChecked(this, kHollow);
    EnableDlgItem(this, kInteriorLabel, hollow);
    EnableDlgItem(this, kInterior, hollow);
    ShowQuadrantPictures(*this, hollow);
    // The limit of the values just loaded: the opening's Apply checks a remembered interior.
    UpdateInteriorLimit();
}

// Computes the largest interior diameter from the x, y and segment count now in the controls. If a
// size is unreadable or not positive, or the count is not positive, the former limit stays.
// Validate checks the sizes before it compares with the limit, so a zero size is reported as such
// and not as a wrong interior.
void CCylinderSectorDlg::UpdateInteriorLimit()
{
    double x = 0, y = 0;
    if (!GetDlgItemUnitValue(this, kSizeX, &x, m_pUnitsTable, kShapeLengthQ) || !(x > 0))
        return;
    // A circular shape uses x for both axes, so the limit does not depend on the text in the
    // disabled y field.
    if (IsCircular())
        y = x;
    else if (!GetDlgItemUnitValue(this, kSizeY, &y, m_pUnitsTable, kShapeLengthQ) || !(y > 0))
        return;
    const auto* combo = GetDlgItemAs<QComboBox>(kSegments);
    const int32_t segments = SectorSegmentCount(combo ? combo->currentIndex() : -1);
    if (segments > 0)
        m_interiorLimit = SectorInteriorLimit(x, y, segments);
}

bool CCylinderSectorDlg::Validate()
{
    if (!CEllipticShapeDlg::Validate())
        return false;
    // Tested for a solid sector too, since the interior is remembered for the next opening. Only
    // the comparison with the limit depends on the hollow box, and an interior equal to the limit
    // is accepted.
    if (!(m_interior > 0))
        return Refuse(kInterior, IDP_ENTER_NUMBER_POSITIVE);
    if (m_hollow && m_interior > m_interiorLimit) {
        // The message holds printf-style marks that are replaced as plain text. The limit is
        // converted from SI to the current unit first: 0.0385 m shown in millimetres becomes
        // 38.500, padded to seven characters.
        const QString text = LoadString(IDP_INTERIOR_DIAMETER_TOO_LARGE)
                                 .replace(QStringLiteral("%7.3f"),
                                          QString::asprintf("%7.3f", m_pUnitsTable->FromSI(kShapeLengthQ, m_interiorLimit)))
                                 .replace(QStringLiteral("%s"), m_pUnitsTable->GetCurrentUnitName(kShapeLengthQ));
        AfxMessageBox(text, MB_OK | MB_ICONERROR, IDP_INTERIOR_DIAMETER_TOO_LARGE);
        FocusControl(kInterior, true);
        return false;
    }
    return true;
}

void CCylinderSectorDlg::LoadLastUsed()
{
    const TLastUsed& last = LastUsed();
    m_shape = last.shape;
    m_size = last.size;
    m_segmentIndex = last.segmentIndex;
    m_quadrants = last.quadrants;
    m_hollow = last.hollow;
    m_interior = last.interior;
}

void CCylinderSectorDlg::SaveLastUsed()
{
    LastUsed() = {m_shape, m_size, m_segmentIndex, m_quadrants, m_hollow, m_interior};
}

void CCylinderSectorDlg::Build(CGroupObj& group, const CModelProps* props)
{
    BuildCylinderSector(group, m_size.x, m_size.y, m_size.z, props, SectorSegmentCount(m_segmentIndex),
                        Included(m_quadrants), m_hollow != 0, m_interior);
}

// ---- CCylinderCutoutDlg ------------------------------------------------------------------------

CCylinderCutoutDlg::TLastUsed& CCylinderCutoutDlg::LastUsed()
{
    static TLastUsed last;
    return last;
}

CCylinderCutoutDlg::CCylinderCutoutDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CEllipticShapeDlg(kTemplateId, group, doc, parent)
{
}

void CCylinderCutoutDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Cylinder Cutout"));
    static const char* const xyz[3] = {"Diameter &x :", "Diameter &y :", "&Height :"};
    QStringList counts;
    // The list is filled by asking for index 0, 1, 2 and so on until no positive count comes back.
    // Position and count thus come from the same function that Build uses, and cannot drift apart.
    for (int32_t i = 0; CutoutSegmentCount(i) > 0; ++i)
        counts << QString::number(CutoutSegmentCount(i));
    BuildOutline(b, "&Shape", " Size (%s)", xyz, counts);
    CParametricPropDlgBase::BuildButtons(b);
}

void CCylinderCutoutDlg::LoadLastUsed()
{
    const TLastUsed& last = LastUsed();
    m_shape = last.shape;
    m_size = last.size;
    m_segmentIndex = last.segmentIndex;
}

void CCylinderCutoutDlg::SaveLastUsed()
{
    LastUsed() = {m_shape, m_size, m_segmentIndex};
}

void CCylinderCutoutDlg::Build(CGroupObj& group, const CModelProps*)
{
    // Half sizes go to the builder, so a diameter of 0.04 m is passed as 0.02 m; the height is
    // passed whole. The properties argument is ignored for a cutout.
    BuildCylinderCutout(group, m_size.x / 2, m_size.y / 2, m_size.z, CutoutSegmentCount(m_segmentIndex));
}

// ---- CHollowCylinderDlg ------------------------------------------------------------------------

CHollowCylinderDlg::TLastUsed& CHollowCylinderDlg::LastUsed()
{
    static TLastUsed last;
    return last;
}

CHollowCylinderDlg::CHollowCylinderDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CEllipticShapeDlg(kTemplateId, group, doc, parent)
{
    MapEdits({kStart, kEnd, kThickness});
    MapClicks({kArc}, [this] { UpdateEnabling(); });
}

void CHollowCylinderDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Hollow Cylinder"));
    static const char* const xyz[3] = {"Diameter &x :", "Diameter &y :", "&Height :"};
    BuildOutline(b, "&Shape", " Size (%s)", xyz, EvenSegmentItems());
    b.CheckBox(kArc, QStringLiteral("&Arc"));
    b.BeginGrid(2);
    b.Label(kStartLabel, QStringLiteral("S&tart Angle (%s)"));
    b.Edit(kStart);
    b.Label(kEndLabel, QStringLiteral("&End Angle (%s)"));
    b.Edit(kEnd);
    b.Label(kThicknessLabel, QStringLiteral("&Walls Thickness (%s) :"));
    b.Edit(kThickness);
    b.EndGrid();
    b.Button(kProperties, QStringLiteral("Pr&operties..."));
    CParametricPropDlgBase::BuildButtons(b);
}

bool CHollowCylinderDlg::OnInitDialog()
{
    AttachUnitLabel(kStartLabel, kShapeAngleQ);
    AttachUnitLabel(kEndLabel, kShapeAngleQ);
    AttachUnitLabel(kThicknessLabel, kShapeLengthQ);
    return CEllipticShapeDlg::OnInitDialog();
}

void CHollowCylinderDlg::DoDataExchange(CDataExchange& dx)
{
    CEllipticShapeDlg::DoDataExchange(dx);
    DDX_Check(dx, kArc, m_arc);
    // The angles are exchanged even when Arc is off and their fields are disabled, because
    // Validate checks them in both cases.
    DDX_UnitValue(dx, kStart, m_start, m_pUnitsTable, kShapeAngleQ);
    DDX_UnitValue(dx, kEnd, m_end, m_pUnitsTable, kShapeAngleQ);
    DDX_UnitValue(dx, kThickness, m_thickness, m_pUnitsTable, kShapeLengthQ);
}

void CHollowCylinderDlg::UpdateEnabling()
{
    CEllipticShapeDlg::UpdateEnabling();
    const bool arc = IsDlgButtonChecked(this, kArc);
    for (int id : {kStartLabel, kStart, kEndLabel, kEnd})
        EnableDlgItem(this, id, arc);
}

bool CHollowCylinderDlg::Validate()
{
    if (!CEllipticShapeDlg::Validate())
        return false;
    if (!(m_thickness > 0))
        return Refuse(kThickness, IDP_ENTER_NUMBER_POSITIVE);
    // Checked whether Arc is on or not: the fields are remembered for the next arc.
    if (!CheckValueInRange(m_start, 0, 2 * kPi, m_pUnitsTable, kShapeAngleQ, this, kStart) ||
        !CheckValueInRange(m_end, 0, 2 * kPi, m_pUnitsTable, kShapeAngleQ, this, kEnd))
        return false;
    // Only exact equality is refused here. A start beyond the end, such as 270 to 90 degrees,
    // passes and reaches the builder in that order.
    if (m_start == m_end)
        return Refuse(kEnd, IDP_START_END_ANGLES_EQUAL);
    return true;
}

void CHollowCylinderDlg::LoadLastUsed()
{
    const TLastUsed& last = LastUsed();
    m_shape = last.shape;
    m_size = last.size;
    m_segmentIndex = last.segmentIndex;
    m_start = last.start;
    m_end = last.end;
    m_thickness = last.thickness;
    // The arc choice is not remembered: each opening starts with a closed ring, while the last
    // angles are back in their fields for when Arc is ticked.
    m_arc = 0;
}

void CHollowCylinderDlg::SaveLastUsed()
{
    LastUsed() = {m_shape, m_size, m_segmentIndex, m_start, m_end, m_thickness};
}

void CHollowCylinderDlg::Build(CGroupObj& group, const CModelProps* props)
{
    // Without Arc the angle fields are set aside and a full turn from 0 to 2 pi is built.
    const double start = m_arc ? m_start : 0;
    const double end = m_arc ? m_end : 2 * kPi;
    BuildHollowCylinder(group, m_size.x / 2, m_size.y / 2, m_size.z, start, end, props, m_thickness,
                        SectorSegmentCount(m_segmentIndex));
}

// ---- CInclinedBlockDlg -------------------------------------------------------------------------

CInclinedBlockDlg::TLastUsed& CInclinedBlockDlg::LastUsed()
{
    static TLastUsed last;
    return last;
}

CInclinedBlockDlg::CInclinedBlockDlg(CGroupObj* group, CFernixDoc* doc, QWidget* parent)
    : CShapeDlgBase(kTemplateId, group, doc, parent)
{
    MapEdits({kName, kWidth, kDepth});
    // Alpha, height, length and overhang describe one right triangle, so each has a handler that
    // recomputes others. Width and depth are independent and only enable Apply.
    MapNotify(kAlpha, EN_CHANGE, [this] { OnAlphaChanged(); });
    MapNotify(kHeight, EN_CHANGE, [this] { OnHeightChanged(); });
    MapNotify(kLength, EN_CHANGE, [this] { OnLengthChanged(); });
    MapNotify(kOverhang, EN_CHANGE, [this] { OnOverhangChanged(); });
    // The four end form ids must be consecutive: the loop in BuildTemplate and the radio exchange
    // both count up from kEndForm0, and the offset 0 to 3 is the value of m_endForm.
    MapClicks({kEndForm0, kEndForm0 + 1, kEndForm0 + 2, kEndForm0 + 3});
    MapCommand(kProperties, [this] { OnProperties(); });
}

void CInclinedBlockDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Inclined Block"));
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.BeginGrid(2);
    const std::array<std::tuple<int, int, const char*>, 6> fields = {{
        {kWidthLabel, kWidth, "&Width (%s)"},
        {kDepthLabel, kDepth, "&Depth (%s)"},
        {kHeightLabel, kHeight, "&Height (%s)"},
        {kOverhangLabel, kOverhang, "O&verhang (%s)"},
        {kLengthLabel, kLength, "&Length (%s)"},
        {kAlphaLabel, kAlpha, "&Alpha (%s)"},
    }};
    for (const auto& [label, edit, text] : fields) {
        b.Label(label, QString::fromUtf8(text));
        b.Edit(edit);
    }
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("End Form"));
    b.BeginRow();
    for (int form = 0; form < 4; ++form) {
        b.Radio(kEndForm0 + form, QString(), form == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
        SetButtonPicture(*this, kEndForm0 + form, QStringLiteral("picture-incline-end%1").arg(form));
    }
    b.EndRow();
    b.EndGroup();
    b.Button(kProperties, QStringLiteral("Pr&operties..."));
    CParametricPropDlgBase::BuildButtons(b);
}

bool CInclinedBlockDlg::OnInitDialog()
{
    for (int label : {kWidthLabel, kDepthLabel, kHeightLabel, kOverhangLabel, kLengthLabel})
        AttachUnitLabel(label, kShapeLengthQ);
    AttachUnitLabel(kAlphaLabel, kShapeAngleQ);
    return CShapeDlgBase::OnInitDialog();
}

// The fields are filled one after another, and each write can raise a change notice. The guard
// keeps the linked handlers from recomputing out of a half-filled dialog and overwriting members
// still to be shown.
void CInclinedBlockDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    m_guard = !dx.m_bSaveAndValidate; // showing the values is not typing them
    DDX_UnitValue(dx, kWidth, m_width, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kDepth, m_depth, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kHeight, m_height, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kOverhang, m_overhang, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kLength, m_length, m_pUnitsTable, kShapeLengthQ);
    DDX_UnitValue(dx, kAlpha, m_alpha, m_pUnitsTable, kShapeAngleQ);
    m_guard = false;
    DDX_Radio(dx, kEndForm0, m_endForm);
}

bool CInclinedBlockDlg::ReadField(int id, int quantity, double& si) const
{
    return GetDlgItemUnitValue(this, id, &si, m_pUnitsTable, quantity);
}

void CInclinedBlockDlg::WriteField(int id, int quantity, double si)
{
    SetDlgItemUnitValue(this, id, si, m_pUnitsTable, quantity);
}

void CInclinedBlockDlg::DeriveFromAlpha()
{
    m_overhang = std::tan(m_alpha) * m_height;
    m_length = std::hypot(m_overhang, m_height);
}

void CInclinedBlockDlg::OnAlphaChanged()
{
    if (m_guard)
        return;
    double alpha = 0, height = 0;
    // Ninety degrees is excluded because the tangent, and with it overhang and length, would grow
    // without bound. While the entry is unreadable or out of range the linked fields stay as they
    // are.
    if (!ReadField(kAlpha, kShapeAngleQ, alpha) || !(alpha >= 0 && alpha < kPi / 2))
        return;
    m_alpha = alpha;
    // An unreadable height leaves the last good one in m_height, and the triangle is computed with
    // that.
    if (ReadField(kHeight, kShapeLengthQ, height))
        m_height = height;
    DeriveFromAlpha();
    // Writing the two fields raises their own change notices. Without the guard OnLengthChanged
    // and OnOverhangChanged would answer them and rewrite height and alpha, the latter while the
    // user is still typing it.
    m_guard = true;
    WriteField(kLength, kShapeLengthQ, m_length);
    WriteField(kOverhang, kShapeLengthQ, m_overhang);
    m_guard = false;
    EnableApply();
}

// A new height keeps the angle and scales the triangle: overhang and length are recomputed, alpha
// is not written. An empty or zero height stops before that, so the other fields survive while the
// user retypes it.
void CInclinedBlockDlg::OnHeightChanged()
{
    if (m_guard)
        return;
    EnableApply();
    double height = 0, alpha = 0;
    if (!ReadField(kHeight, kShapeLengthQ, height) || !(height > 0))
        return;
    m_height = height;
    if (ReadField(kAlpha, kShapeAngleQ, alpha))
        m_alpha = alpha;
    DeriveFromAlpha();
    m_guard = true;
    WriteField(kLength, kShapeLengthQ, m_length);
    WriteField(kOverhang, kShapeLengthQ, m_overhang);
    m_guard = false;
}

// A new length keeps the angle and gives way in height and overhang. It cannot use
// DeriveFromAlpha, which starts from a known height.
void CInclinedBlockDlg::OnLengthChanged()
{
    if (m_guard)
        return;
    EnableApply();
    double length = 0, alpha = 0;
    if (!ReadField(kLength, kShapeLengthQ, length) || !(length >= 0))
        return;
    m_length = length;
    if (ReadField(kAlpha, kShapeAngleQ, alpha))
        m_alpha = alpha;
    // The cosine of the complement is the sine of alpha. A length of 0.2 m at 30 degrees gives an
    // overhang of 0.1 m, and the next line a height of 0.1732 m.
    m_overhang = std::cos(kPi / 2 - m_alpha) * m_length;
    // Close to 90 degrees rounding can make the difference slightly negative; the lower bound of
    // zero keeps the root from giving a NaN.
    m_height = std::sqrt(std::max(0.0, m_length * m_length - m_overhang * m_overhang));
    m_guard = true;
    WriteField(kHeight, kShapeLengthQ, m_height);
    WriteField(kOverhang, kShapeLengthQ, m_overhang);
    m_guard = false;
}

// A new overhang keeps the height and changes the angle and the length.
void CInclinedBlockDlg::OnOverhangChanged()
{
    if (m_guard)
        return;
    EnableApply();
    double overhang = 0, height = 0;
    if (!ReadField(kOverhang, kShapeLengthQ, overhang) || !(overhang >= 0))
        return;
    // atan(o / 0) is not an angle the user gave: without a height the angle stays.
    if (!ReadField(kHeight, kShapeLengthQ, height) || !(height > 0))
        return;
    m_height = height;
    // An overhang of 0.1 m over a height of 0.1 m gives 45 degrees and a length of 0.1414 m.
    // DeriveFromAlpha then computes the overhang back from the angle, so m_overhang equals the
    // typed value up to rounding.
    m_alpha = std::atan(overhang / height);
    DeriveFromAlpha();
    m_guard = true;
    WriteField(kLength, kShapeLengthQ, m_length);
    WriteField(kAlpha, kShapeAngleQ, m_alpha);
    m_guard = false;
}

bool CInclinedBlockDlg::Validate()
{
    const std::array<std::pair<double, int>, 3> positive = {{{m_width, kWidth}, {m_height, kHeight}, {m_depth, kDepth}}};
    for (const auto& [value, id] : positive)
        if (!(value > 0))
            return Refuse(id, IDP_ENTER_NUMBER_POSITIVE);
    // Zero is allowed for these two, since an upright block with alpha 0 has no overhang.
    for (const auto& [value, id] : {std::pair(m_overhang, int(kOverhang)), std::pair(m_length, int(kLength))})
        if (!(value >= 0))
            return Refuse(id, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (!(m_alpha >= 0 && m_alpha < kPi / 2))
        return Refuse(kAlpha, IDP_ANGLE_BETWEEN_0_AND_90);
    // Refused before anything is written: a build that gives up would leave an empty group.
    if (InclinedBlockTooLong(m_depth, m_height, m_alpha))
        return Refuse(kHeight, IDP_DECREASE_LENGTH_DEPTH_RATIO);
    return true;
}

void CInclinedBlockDlg::LoadLastUsed()
{
    const TLastUsed& last = LastUsed();
    m_depth = last.depth;
    m_height = last.height;
    m_width = last.width;
    m_alpha = last.alpha;
    m_endForm = last.endForm;
    // Length and overhang are not remembered but computed again, which needs the height and alpha
    // assigned above.
    DeriveFromAlpha();
}

void CInclinedBlockDlg::SaveLastUsed()
{
    LastUsed() = {m_depth, m_height, m_width, m_alpha, m_endForm};
}

void CInclinedBlockDlg::Build(CGroupObj& group, const CModelProps* props)
{
    // The length is left out, as height and overhang already determine it.
    BuildInclinedBlock(group, m_depth, m_height, m_width, m_overhang, m_alpha, props, m_endForm);
}
