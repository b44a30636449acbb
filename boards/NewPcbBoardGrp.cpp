/*
 * Keeps the body of a layered board and the effective conductivity, density and specific heat that
 * stand for its layers, dielectric and vias. A change of size or dielectric runs
 * UpdateEffectiveProps, which averages the layer stack, may let the via array replace the
 * conductivities, and stores the result both in the group and in the solid properties of its
 * children. The layers belong to the parent board, so the group must be attached before anything
 * is computed. With the manual method the computation is skipped and the entered values stay.
 */
#include "boards/NewPcbBoardGrp.h"

#include "boards/NewPcbBoard.h"
#include "boards/NewPcbObj.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/looks/TextureServices.h"
#include "model/looks/VisualProps.h"
#include "model/services/DocFacade.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "parametric/ImportObj.h"
#include "parametric/ImportObjLayout.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CNewPcbBoardGrp, CGroupObj, VERSIONABLE_SCHEMA | CNewPcbBoardGrp::kSchema)

namespace {

// Width, length and thickness of a new body in metres: 200 by 400 by 1.6 mm.
constexpr double kBodySize[3] = {0.2, 0.4, 0.0016};

// A component holds its solid properties itself, an imported object holds them in its layout.
// Other nodes and other kinds of properties give null, so callers must test the result.
CProps_SBL* SolidPropsOf(CNodeObj* node)
{
    if (!node)
        return nullptr;
    if (CCompObj* comp = node->AsCompObj())
        return dynamic_cast<CProps_SBL*>(comp->GetProps());
    if (auto* imported = dynamic_cast<CImportObj*>(node))
        if (const CImportObjLayout* layout = imported->GetImportLayout())
            return dynamic_cast<CProps_SBL*>(layout->solidProps.Get());
    return nullptr;
}

bool AllFinite(const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// The board look of the shape: the texture on the two z faces of a box, on the whole cylinder.
void GiveBoardLook(CCompObj& body)
{
    // The default look depends on the body's shape, so a new shape must be set before this is
    // called. The look the body had is replaced.
    const int32_t shape = body.GetShapeIndex();
    CVisualProps* look = CreateDefaultVisualProps(shape, body.GetKindIndex(), nullptr);
    const fx::RefPtr<ITexture> texture = GetTextureServices().FindTexture(LoadString(IDS_PCB_TEXTURE));
    if (auto* faced = dynamic_cast<CVisualPropsFaced*>(look)) {
        faced->SetFaceTexture(2, 0, texture.Get(), 0);
        faced->SetFaceTexture(2, 1, texture.Get(), 0);
    } else if (auto* solid = dynamic_cast<CVisualPropsSolid*>(look)) {
        solid->SetTexture(texture.Get(), 0);
    }
    body.SetVisualProps(look);
}

// A density or specific heat outside the range a board can have takes the dielectric default.
double WithinOr(double value, double low, double high, double fallback)
{
    // A NaN fails both comparisons and so takes the fallback too. The bounds themselves are
    // accepted.
    return value >= low && value <= high ? value : fallback;
}

} // namespace

CNewPcbBoardGrp::CNewPcbBoardGrp()
{
    // Created here so that a group always starts with via properties; Serialize leaves them in
    // place for schema 0, which stores none.
    m_viaProps.Store(new CProps_THV);
    m_viaProps->SetViaCount(kDefaultViaCount);
}

// Only this constructor adds a body. The default one leaves the group without children, which
// suits a group that is about to be read from an archive.
CNewPcbBoardGrp::CNewPcbBoardGrp(TNewGroup) : CNewPcbBoardGrp()
{
    SetName(LoadString(IDS_BOARD));
    ModifyFlags(kGroupFlags, 0);
    fx::RefPtr<CCompObj> body = CreateCompObj(kKindSBL, kShapeBox);
    if (CDocFacade* doc = CDocFacade::GetActive(); doc && body->GetProps())
        body->GetProps()->ApplyAmbient(doc);
    body->SetName(LoadString(IDS_BOARD));
    // Sizes the body directly and not through the group's SetSize, so no effective values are
    // computed while the group has no parent.
    body->SetSize(kBodySize[0], kBodySize[1], kBodySize[2]);
    body->ModifyFlags(kBodyFlags, 0);
    GiveBoardLook(*body);
    body->ModifyFlags(kBodyLateFlags, 0);
    AddChild(body);
}

CNewPcbBoardGrp::CNewPcbBoardGrp(const CNewPcbBoardGrp& other) : CGroupObj(other)
{
    CopyValuesFrom(other);
    // Cloned, not shared, so that editing the via properties of the copy leaves the original
    // alone.
    if (other.m_viaProps)
        m_viaProps = fx::StaticRefCast<CProps_THV>(other.m_viaProps->Clone());
    vias = other.vias;
    m_shape = other.m_shape;
}

CNewPcbBoardGrp::~CNewPcbBoardGrp() = default;

fx::RefPtr<CNodeObj> CNewPcbBoardGrp::Clone() const
{
    return fx::MakeRef<CNewPcbBoardGrp>(*this);
}

// Copies the method and the material values only. Via properties, vias, shape and the body's own
// properties are not touched, so a caller that needs them must copy them separately.
void CNewPcbBoardGrp::CopyValuesFrom(const CNewPcbBoardGrp& other)
{
    method = other.method;
    m_dielectric = other.m_dielectric;
    for (int i = 0; i < 3; ++i)
        m_effConductivity[i] = other.m_effConductivity[i];
    m_effDensity = other.m_effDensity;
    m_effSpecificHeat = other.m_effSpecificHeat;
}

// Only stores the properties. The effective values do not follow until UpdateEffectiveProps runs.
void CNewPcbBoardGrp::SetViaProps(CProps_THV* props)
{
    m_viaProps.Store(props);
}

CNewPcbObj* CNewPcbBoardGrp::GetBoard() const
{
    CGroupObj* parent = GetParent();
    return parent ? parent->AsNewPcbObj() : nullptr;
}

// The first child is taken as the body. Null when there is no child or it has no solid properties.
CProps_SBL* CNewPcbBoardGrp::GetBoardProps() const
{
    return GetChildCount() > 0 ? SolidPropsOf(GetChildAt(0)) : nullptr;
}

TPoint3d CNewPcbBoardGrp::GetSize() const
{
    // With exactly one child the body's size is the board's size; with more, the group's own size
    // is used.
    if (GetChildCount() == 1)
        return GetChildAt(0)->GetSize();
    return CGroupObj::GetSize();
}

void CNewPcbBoardGrp::SetSize(double x, double y, double z)
{
    // The order matters: the old thickness is read before the change, and the body is sized before
    // the effective values are computed, because GetSize reads the body. The board's thermal vias
    // come last and only when the thickness changed.
    const double oldThickness = GetSize().z;
    if (GetChildCount() == 1)
        if (CCompObj* body = GetChildAt(0)->AsCompObj())
            body->SetSize(x, y, z);
    CGroupObj::SetSize(x, y, z);
    // The effective values depend on the thickness (and, through the via array, on x and y).
    UpdateEffectiveProps();
    if (GetSize().z != oldThickness)
        if (CNewPcbObj* board = GetBoard())
            board->UpdateThermalVias(nullptr);
}

// Unlike the older board body, a group without a board above has nothing to edit: the three
// methods give false or null and do not fall back to the base class.
bool CNewPcbBoardGrp::HasEditableProps() const
{
    const CNewPcbObj* board = GetBoard();
    return board && board->HasEditableProps();
}

bool CNewPcbBoardGrp::EditProps(CDocFacade* doc, QWidget* parent)
{
    CNewPcbObj* board = GetBoard();
    return board && board->EditProps(doc, parent);
}

QObject* CNewPcbBoardGrp::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    CNewPcbObj* board = GetBoard();
    return board ? board->CreatePropsDialog(doc, parent) : nullptr;
}

void CNewPcbBoardGrp::SetDielectricMaterial(const TBoardMaterial& material)
{
    m_dielectric = material;
    UpdateEffectiveProps();
}

void CNewPcbBoardGrp::GetEffectiveProps(TBoardEffectiveProps& props) const
{
    for (int i = 0; i < 3; ++i)
        props.conductivity[i] = m_effConductivity[i];
    props.density = m_effDensity;
    props.specificHeat = m_effSpecificHeat;
    const CProps_SBL* body = GetBoardProps();
    // -1 tells the caller that there is no body to take a temperature from.
    props.initialTemperature = body ? body->GetInitialTemperature() : -1.0;
}

// Takes one in-plane value for both x and y. The group and the bodies are written together so that
// they agree.
void CNewPcbBoardGrp::SetEffectiveProps(double inPlane, double throughPlane, double density, double specificHeat)
{
    m_effConductivity[0] = m_effConductivity[1] = inPlane;
    m_effConductivity[2] = throughPlane;
    // The manual method reads these back: stale ones would overwrite the user's at the next OK.
    m_effDensity = density;
    m_effSpecificHeat = specificHeat;
    // Each child with solid properties receives the values, while GetBoardProps reads only the
    // first child.
    for (CNodeObj* child : GetChildren()) {
        if (CProps_SBL* props = SolidPropsOf(child)) {
            props->SetConductivity(inPlane, inPlane, throughPlane);
            props->SetDensity(density);
            props->SetSpecificHeat(specificHeat);
        }
    }
}

// Gives in-plane conductivity, through-plane conductivity, density and specific heat, in that
// order. In the plane the layers conduct in parallel, so k times t is summed; through the board
// they are in series, so t / k is summed. The result is false when a value is not finite, and the
// array must then not be used.
bool CNewPcbBoardGrp::ComputeLayeredValues(double values[4]) const
{
    const double T = GetSize().z;
    const double kd = m_dielectric.conductivity, rd = m_dielectric.density, cd = m_dielectric.specificHeat;
    double Sk = 0, Sr = 0, Sd = 0, Sc = 0, St = 0;
    if (const CNewPcbObj* board = GetBoard()) {
        for (int32_t i = 0; i < board->GetLayerCount(); ++i) {
            const CNewPcbLayer* layer = board->GetLayer(i);
            if (!layer)
                continue;
            const double t = layer->thickness, f = layer->metalPercent / 100.0;
            // Metal and dielectric share a layer by coverage: 50 percent of a metal with 400 in a
            // dielectric with 0.3 gives 200.15.
            const double k = kd * (1 - f) + layer->metalConductivity * f;
            Sk += k * t;
            Sr += t / k;
            Sd += (rd * (1 - f) + layer->metalDensity * f) * t;
            Sc += (cd * (1 - f) + layer->metalSpecificHeat * f) * t;
            St += t;
        }
    }
    // Without layers, or with a stack thicker than the board, the board counts as pure dielectric.
    // A stack exactly as thick as the board is still averaged, with no dielectric left between the
    // layers.
    if (St == 0 || St > T) {
        values[0] = values[1] = kd;
        values[2] = rd;
        values[3] = cd;
    } else {
        // The thickness not taken by layers is dielectric. Example: T = 1.6 mm, kd = 0.3 and one
        // solid layer of 0.1 mm with 400 give (0.00045 + 0.04) / 0.0016 = 25.3 in the plane, and
        // 0.0016 / (0.005 + 0.00000025) = 0.32 through it.
        const double g = T - St;
        values[0] = (kd * g + Sk) / T;
        values[1] = T / (g / kd + Sr);
        values[2] = (rd * g + Sd) / T;
        values[3] = (cd * g + Sc) / T; // by thickness, not by mass
    }
    return AllFinite(values, 4);
}

void CNewPcbBoardGrp::UpdateEffectiveProps()
{
    // Needs a body to write to and a parent to find the layers through. The manual method returns
    // here, which keeps the user's values.
    CProps_SBL* body = GetBoardProps();
    if (!body || !GetParent() || method == kMethodManual)
        return;
    double v[4];
    // A stack that gives no number (a conductivity of 0, say) keeps the values the board has.
    if (!ComputeLayeredValues(v))
        return;
    // The layered values must be stored before the via step, because GetEffectiveProps below reads
    // them back from the group as the material around the vias.
    SetEffectiveProps(v[0], v[1], v[2], v[3]);
    if (method == kMethodUniformVias && m_viaProps) {
        const TPoint3d size = GetSize();
        TBoardEffectiveProps layered;
        GetEffectiveProps(layered);
        // When the vias cannot be homogenised with this board, the layered values stand.
        if (m_viaProps->ComputeEffectiveProps(size.x, size.y, size.z, &layered)) {
            // Index 0 is the in-plane conductivity and index 2 the through-plane one. Density and
            // specific heat stay as the layers gave them.
            const double* k = m_viaProps->GetEffectiveConductivity();
            v[0] = k[0];
            v[1] = k[2];
        }
    }
    SetEffectiveProps(v[0], v[1], v[2], v[3]);
}

// Repairs values that are not finite in up to three steps: compute them anew, else take the
// body's, else the dielectric's. Finite values are left alone even if they no longer match the
// layers.
void CNewPcbBoardGrp::RecomputeIfNotFinite()
{
    const double stored[5] = {m_effConductivity[0], m_effConductivity[1], m_effConductivity[2], m_effDensity,
                              m_effSpecificHeat};
    if (AllFinite(stored, 5))
        return;
    UpdateEffectiveProps();
    const double found[5] = {m_effConductivity[0], m_effConductivity[1], m_effConductivity[2], m_effDensity,
                             m_effSpecificHeat};
    if (AllFinite(found, 5))
        return;
    // Nothing to compute them from (entered values, a board without a body): the group shows the
    // body's values, else the dielectric's, and leaves the body as it is.
    const CProps_SBL* props = GetBoardProps();
    // Same order as in ComputeLayeredValues: in-plane, through-plane, density, specific heat. The
    // body's values replace these only when all four are finite, so the two sources are never
    // mixed.
    double fallback[4] = {m_dielectric.conductivity, m_dielectric.conductivity, m_dielectric.density,
                          m_dielectric.specificHeat};
    if (props) {
        const double fromBody[4] = {props->GetConductivity()[0], props->GetConductivity()[2], props->GetDensity(),
                                    props->GetSpecificHeat()};
        if (AllFinite(fromBody, 4))
            std::copy(fromBody, fromBody + 4, fallback);
    }
    m_effConductivity[0] = m_effConductivity[1] = fallback[0];
    m_effConductivity[2] = fallback[1];
    m_effDensity = fallback[2];
    m_effSpecificHeat = fallback[3];
}

bool CNewPcbBoardGrp::HasImportedLayer() const
{
    const CNewPcbObj* board = GetBoard();
    if (!board)
        return false;
    // Null layers are skipped, and one imported layer is enough.
    for (int32_t i = 0; i < board->GetLayerCount(); ++i)
        if (const CNewPcbLayer* layer = board->GetLayer(i); layer && layer->kind == CNewPcbLayer::kImported)
            return true;
    return false;
}

void CNewPcbBoardGrp::SetBoardShape(int32_t shape)
{
    if (shape == m_shape)
        return;
    // The shape is recorded even when it is neither box nor cylinder or when there is no body; the
    // body then stays as it is.
    m_shape = shape;
    if (shape != kBoardBox && shape != kBoardCylinder)
        return;
    CCompObj* body = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr;
    if (!body)
        return;
    // The size is read before the geometry is exchanged and set again afterwards, so the board
    // keeps its dimensions. The look is made after SetShape because it depends on the new shape.
    // The body is sized directly, so the effective values are not computed again.
    const TPoint3d size = body->GetSize();
    body->SetShape(CreateCompGeom(shape == kBoardBox ? kShapeBox : kShapeCylinder));
    GiveBoardLook(*body);
    body->SetSize(size.x, size.y, size.z);
}

void CNewPcbBoardGrp::InitFromLegacyBoard(const CNewPcbBoard* legacy)
{
    if (!legacy)
        return;
    m_dielectric = {legacy->dielectricConductivity, legacy->dielectricDensity, legacy->dielectricSpecificHeat};
    for (int i = 0; i < 3; ++i)
        m_effConductivity[i] = legacy->effConductivity[i];
    m_effDensity = legacy->effDensity;
    m_effSpecificHeat = legacy->effSpecificHeat;
    // The older body counts its methods one lower: its 1 becomes 2 here.
    method = legacy->method + 1;
    // A density of 0 becomes 1200 and a specific heat of 0 becomes 880, while values within the
    // ranges pass unchanged.
    const auto density = [](double v) { return WithinOr(v, 0.001, 1e6, 1200.0); };
    const auto specificHeat = [](double v) { return WithinOr(v, 0.001, 1e10, 880.0); };
    m_dielectric.density = density(m_dielectric.density);
    m_effDensity = density(m_effDensity);
    m_dielectric.specificHeat = specificHeat(m_dielectric.specificHeat);
    m_effSpecificHeat = specificHeat(m_effSpecificHeat);

    // The new body takes the old one's place, flags, properties and look; then group and body
    // take the old body's values, within the same ranges, so that both agree.
    if (CCompObj* body = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr) {
        const TPoint3d size = legacy->GetSize();
        body->SetSize(size.x, size.y, size.z);
        body->SetFrame(legacy->GetFrame());
        body->ModifyFlags(legacy->GetFlags(), 0);
        // Properties and look are cloned, so the new body shares neither with the old one.
        if (legacy->GetProps())
            body->SetProps(legacy->GetProps()->Clone().Get());
        if (legacy->GetVisualProps())
            body->SetVisualProps(legacy->GetVisualProps()->Clone().Get());
    }
    // Must follow SetProps above, because SetEffectiveProps writes into the properties the new
    // body has by then. It also replaces the effective values copied at the start, which therefore
    // stay only when the old body has no solid properties.
    if (const auto* props = dynamic_cast<const CProps_SBL*>(legacy->GetProps())) {
        SetEffectiveProps(props->GetConductivity()[0], props->GetConductivity()[2], density(props->GetDensity()),
                          specificHeat(props->GetSpecificHeat()));
    }
}

bool CNewPcbBoardGrp::IsSameAs(const CNewPcbBoardGrp& o) const
{
    const CProps_SBL* mine = GetBoardProps();
    const CProps_SBL* theirs = o.GetBoardProps();
    // Both groups need a body with solid properties; without one they count as different, even
    // when everything else matches.
    if (!mine || !theirs || !mine->IsEqual(*theirs))
        return false;
    // Either both have via properties and these are equal, or neither has any.
    if (!m_viaProps != !o.m_viaProps || (m_viaProps && !m_viaProps->IsEqual(*o.m_viaProps)))
        return false;
    if (method != o.method || m_shape != o.m_shape || m_effDensity != o.m_effDensity ||
        m_dielectric.density != o.m_dielectric.density || m_dielectric.specificHeat != o.m_dielectric.specificHeat ||
        m_dielectric.conductivity != o.m_dielectric.conductivity || m_effSpecificHeat != o.m_effSpecificHeat ||
        m_effConductivity[0] != o.m_effConductivity[0] || m_effConductivity[1] != o.m_effConductivity[1] ||
        m_effConductivity[2] != o.m_effConductivity[2])
        return false;
    if (vias.size() != o.vias.size())
        return false;
    // Vias are compared pair by pair in their stored order, so the same vias in another order
    // count as different. Positions and diameters may differ by up to 1e-6, while the values above
    // must match exactly.
    for (size_t i = 0; i < vias.size(); ++i) {
        const PcbVia& a = vias[i];
        const PcbVia& b = o.vias[i];
        if (std::fabs(a.x - b.x) > 1e-6 || std::fabs(a.y - b.y) > 1e-6 || std::fabs(a.diameter - b.diameter) > 1e-6)
            return false;
    }
    return true;
}

void CNewPcbBoardGrp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        // The loading branch must read the fields in exactly this order. A new field goes to the
        // end with a higher kSchema and a schema test there.
        ar << m_dielectric.conductivity << m_effConductivity[0] << m_effConductivity[1] << m_effConductivity[2];
        ar << method;
        ar << m_dielectric.density << m_dielectric.specificHeat << m_effDensity << m_effSpecificHeat;
        ar.WriteObject(m_viaProps.Get());
        ar << static_cast<int32_t>(vias.size());
        for (const PcbVia& via : vias)
            ar << via.x << via.y << via.diameter;
        ar << m_shape;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadGroupObjBase(ar, *this);
    ar >> m_dielectric.conductivity >> m_effConductivity[0] >> m_effConductivity[1] >> m_effConductivity[2];
    ar >> method;
    ar >> m_dielectric.density >> m_dielectric.specificHeat >> m_effDensity >> m_effSpecificHeat;
    if (schema >= 1) {
        m_viaProps.Reset();
        m_viaProps.Store(ReadHeldObjectOf<CProps_THV>(ar));
    }
    // Cleared for each schema, since schemas 0 and 1 store no vias and the group must not keep
    // earlier ones.
    vias.clear();
    if (schema >= 2) {
        int32_t count = 0;
        ar >> count;
        ar.CheckCount(count, 24);
        // The reservation is capped so that a huge count in a damaged file does not claim the
        // memory at once; the loop still reads all entries.
        vias.reserve(static_cast<size_t>(std::min<int32_t>(count, CArchive::kReserveCap)));
        for (int32_t i = 0; i < count; ++i) {
            PcbVia via;
            ar >> via.x >> via.y >> via.diameter;
            vias.push_back(via);
        }
    } else {
        method += 1; // the older files counted the methods from the second one
    }
    // Files below schema 3 store no shape, and their boards are boxes.
    m_shape = kBoardBox;
    if (schema >= 3)
        ar >> m_shape;
}
