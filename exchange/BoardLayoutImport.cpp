/*
 * Builds a group of model objects from a board-layout file and hands it to the document only once
 * every part exists. ImportBoardLayout reads the file, picks the units for length, power and
 * conductivity, then makes the board, whose top height decides where components on the upper face
 * sit. A check that fails anywhere below it throws TLayoutRefusal, and its one catch block turns
 * that into a message box and false. A refusal at the last component therefore still leaves the
 * document untouched.
 */
#include "exchange/BoardLayoutImport.h"

#include "document/FernixDoc.h"
#include "exchange/ImportNames.h"
#include "exchange/PcbLayoutFile.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

// Carries a refusal up to ImportBoardLayout. The string id chooses the text and is also passed to
// AfxMessageBox; an empty where adds no second line to the message.
struct TLayoutRefusal
{
    uint32_t message;
    QString where;
};

[[noreturn]] void Refuse(uint32_t message, int line, const QString& what)
{
    throw TLayoutRefusal{message, QStringLiteral("line %1: %2").arg(line).arg(what)};
}

// The file's values in SI, each checked finite after the conversion.
class CLayoutUnits
{
public:
    CLayoutUnits(const CUnitsUnit& length, const CUnitsUnit& power, const CUnitsUnit& conductivity)
        : m_length(length), m_power(power), m_conductivity(conductivity)
    {
    }
    double Length(double v, int line, const char* name) const { return Convert(m_length, v, line, name); }
    double Power(double v, int line, const char* name) const { return Convert(m_power, v, line, name); }
    double Conductivity(double v, int line, const char* name) const
    {
        return Convert(m_conductivity, v, line, name);
    }
    double PositiveConductivity(double v, int line, const char* name) const
    {
        const double k = Conductivity(v, line, name);
        // Written as a negated test, so that anything not provably above 0 is refused, 0 itself
        // included.
        if (!(k > 0))
            Refuse(IDP_INVALID_PCB_LAYOUT_FILE, line, QStringLiteral("%1 must be above 0").arg(QLatin1String(name)));
        return k;
    }

private:
    static double Convert(const CUnitsUnit& unit, double v, int line, const char* name)
    {
        const double si = unit.ToSI(v, false);
        // The result is tested, not the input, because a finite figure can overflow on the way:
        // 1e308 times a factor of 1000 is infinite. Later range checks lean on this, since a test
        // such as x1 >= x2 is false for NaN and would let it pass.
        if (!std::isfinite(si))
            Refuse(IDP_INVALID_PCB_LAYOUT_FILE, line, QStringLiteral("%1 is not a finite number in SI").arg(QLatin1String(name)));
        return si;
    }
    // Held by reference and not copied, so the three units must outlive this object.
    const CUnitsUnit& m_length;
    const CUnitsUnit& m_power;
    const CUnitsUnit& m_conductivity;
};

// Turns a missing unit into a refusal at the UNITS line, so callers get a reference and need no
// null check.
const CUnitsUnit& NeedUnit(const TPcbLayoutData& data, const CUnitsTable& table, int quantity)
{
    const CUnitsUnit* unit = FindLayoutUnit(data, table, quantity);
    if (!unit)
        Refuse(IDP_INVALID_PCB_LAYOUT_UNITS, data.unitsLine,
               QStringLiteral("UNITS names no known unit of %1").arg(table.GetQuantity(quantity)->GetName()));
    return *unit;
}

// The board; answers the height of its top surface.
fx::RefPtr<CCompObj> MakeBoard(const TPcbLayoutBoard& b, const CLayoutUnits& u, double& top)
{
    // All values are converted before any range is checked, so a figure that is not finite is
    // reported ahead of a size that is out of range.
    const double sx = u.Length(b.sizeX, b.line, "SizeX"), sy = u.Length(b.sizeY, b.line, "SizeY");
    const double t = u.Length(b.thickness, b.line, "Thickness");
    const double power = u.Power(b.power, b.line, "Power");
    const double kx = u.PositiveConductivity(b.conductivityX, b.line, "ConductivityX");
    const double ky = u.PositiveConductivity(b.conductivityY, b.line, "ConductivityY");
    const double kz = u.PositiveConductivity(b.conductivityZ, b.line, "ConductivityZ");
    // A size that is not above 0 would make an inverted block.
    if (!(sx > 0) || !(sy > 0))
        Refuse(IDP_INVALID_PCB_LAYOUT_FILE, b.line, QStringLiteral("the board's SizeX and SizeY must be above 0"));
    const bool solid = b.kind == TPcbLayoutBoard::kSolid;
    // A plate is a flat rectangle whose thickness is only a property, so 0 is allowed there; a
    // solid board needs real height. Thickness 0 thus passes for PLATE and is refused for SOLID.
    if (solid ? !(t > 0) : !(t >= 0))
        Refuse(IDP_INVALID_PCB_LAYOUT_FILE, b.line,
               solid ? QStringLiteral("a SOLID board's Thickness must be above 0")
                     : QStringLiteral("a PLATE board's Thickness must not be below 0"));
    fx::RefPtr<CCompObj> board;
    if (solid) {
        board = CreateCompObj(kKindSBL, kShapeBox);
        auto* props = dynamic_cast<CProps_SBL*>(board->GetProps());
        props->GetHeatSource().SetPower(power);
        props->SetConductivity(kx, ky, kz);
        board->SetSize(sx, sy, t);
        // The solid board stands on z = 0, so its upper face is at its thickness: 1.6 mm gives a
        // top of 0.0016. The plate branch stays at z = 0 whatever its thickness, and its top is 0.
        top = t;
    } else {
        board = CreateCompObj(kKindPLT, kShapeRect);
        auto* props = dynamic_cast<CProps_PLT*>(board->GetProps());
        props->GetHeatSource().SetPower(power);
        props->SetConductivity(kx, ky, kz);
        props->SetThickness(t);
        board->SetSize(sx, sy, 0);
        top = 0;
    }
    board->SetName(MakeValidNodeName(b.name));
    return board;
}

// Answers a bare block, or a group of block and contact plate when the component has a contact
// conductivity above 0 and the board is solid. The sign of Height picks the face: above 0 is the
// top, below 0 the underside.
fx::RefPtr<CNodeObj> MakeComponent(const TPcbLayoutComponent& c, const CLayoutUnits& u, bool solidBoard, double top)
{
    const double x1 = u.Length(c.x1, c.line, "X1"), x2 = u.Length(c.x2, c.line, "X2");
    const double y1 = u.Length(c.y1, c.line, "Y1"), y2 = u.Length(c.y2, c.line, "Y2");
    const double h = u.Length(c.height, c.line, "Height");
    // Equal edges are refused along with reversed ones, because the block's size is the difference
    // of the two and must be above 0.
    if (x1 >= x2)
        Refuse(IDP_INVALID_COMPONENT_POSITION, c.line, QStringLiteral("X2 must exceed X1"));
    if (y2 <= y1)
        Refuse(IDP_INVALID_COMPONENT_POSITION, c.line, QStringLiteral("Y2 must exceed Y1"));
    const double power = u.Power(c.power, c.line, "Power");
    const double kx = u.PositiveConductivity(c.conductivityX, c.line, "ConductivityX");
    const double ky = u.PositiveConductivity(c.conductivityY, c.line, "ConductivityY");
    const double kz = u.PositiveConductivity(c.conductivityZ, c.line, "ConductivityZ");
    // Unlike the other conductivities this one may be 0 or less, which means no contact plate.
    const double contact = u.Conductivity(c.contactConductivity, c.line, "ContactConductivity");
    const bool onTop = h > 0;
    const fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    auto* props = dynamic_cast<CProps_SBL*>(block->GetProps());
    props->GetHeatSource().SetPower(power);
    props->SetConductivity(kx, ky, kz);
    block->SetSize(x2 - x1, y2 - y1, std::fabs(h));
    // A block extends upwards from its translation, so one on the underside starts at its negative
    // height. With a top of 0.0016, a height of 0.003 spans 0.0016 to 0.0046, while -0.002 spans
    // -0.002 to 0 and meets the underside of the board.
    block->GetFrame().translation = {x1, y1, onTop ? top : h};
    const QString name = MakeValidNodeName(c.name);
    // On a PLATE board the contact conductivity is still converted and checked, but has no further
    // effect.
    if (!(contact > 0 && solidBoard)) {
        block->SetName(name);
        return block;
    }
    // Within a group the component's own name goes to the group, and the two children get fixed
    // names.
    block->SetName(QStringLiteral("Component"));
    const fx::RefPtr<CCompObj> plate = CreateCompObj(kKindPLT, kShapeRect);
    plate->SetName(QStringLiteral("Plate"));
    dynamic_cast<CProps_PLT*>(plate->GetProps())->SetConductivity(contact, contact, contact);
    plate->SetSize(x2 - x1, y2 - y1, 0);
    // The plate lies in the plane where block and board meet: the board's top, or z = 0 for the
    // underside.
    plate->GetFrame().translation = {x1, y1, onTop ? top : 0.0};
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(name);
    group->AddChild(block);
    group->AddChild(plate);
    return group;
}

QString FileNameOf(const QString& path)
{
    // Takes both kinds of slash and the drive colon as separators, whichever comes last. Without
    // one, each search gives -1, the cut lands at 0 and the whole path is the name.
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(cut + 1);
}

} // namespace

bool ImportBoardLayout(CFernixDoc& doc, const QString& path)
{
    try {
        TPcbLayoutData data;
        QString where;
        if (ReadPcbLayoutFile(path, data, where) != 0)
            throw TLayoutRefusal{IDP_INVALID_PCB_LAYOUT_FILE, where};
        const CUnitsTable* table = doc.Services().Units().GetUnitsTable();
        if (!table)
            throw TLayoutRefusal{IDP_INVALID_PCB_LAYOUT_UNITS, QString()};
        const CLayoutUnits units(NeedUnit(data, *table, CUnitsTable::qLength), NeedUnit(data, *table, CUnitsTable::qPower),
                                 NeedUnit(data, *table, CUnitsTable::qThermalConductivity));
        const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        group->SetName(MakeValidNodeName(FileNameOf(path)));
        double top = 0;
        // The board has to come first: MakeBoard sets top, which each MakeComponent call then
        // reads.
        group->AddChild(MakeBoard(*data.board, units, top));
        const bool solid = data.board->kind == TPcbLayoutBoard::kSolid;
        for (const TPcbLayoutComponent& c : data.components)
            group->AddChild(MakeComponent(c, units, solid, top));
        doc.AddToComponents(group.Get(), true);
        return true;
    } catch (const TLayoutRefusal& refusal) {
        QString text = LoadString(refusal.message);
        if (!refusal.where.isEmpty())
            text += QLatin1Char('\n') + refusal.where;
        AfxMessageBox(text, MB_OK, refusal.message);
        return false;
    }
}
