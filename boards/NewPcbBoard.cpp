/*
 * Implements a board body that carries its own dielectric and effective values but leaves property
 * editing to the board it hangs under. The parent is looked up at each call, and without a board
 * there the editing methods fall back to CCompObj. Serialize fills in what older schemas did not
 * store.
 */
#include "boards/NewPcbBoard.h"

#include "boards/NewPcbObj.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CNewPcbBoard, CCompObj, VERSIONABLE_SCHEMA | CNewPcbBoard::kSchema)

namespace {

// Only the direct parent counts; a body nested one group deeper finds no board.
CNewPcbObj* BoardAbove(const CNewPcbBoard& body)
{
    CGroupObj* parent = body.GetParent();
    return parent ? parent->AsNewPcbObj() : nullptr;
}

} // namespace

fx::RefPtr<CNodeObj> CNewPcbBoard::Clone() const
{
    return fx::MakeRef<CNewPcbBoard>(*this);
}

void CNewPcbBoard::SetSize(double x, double y, double z)
{
    // Read before the base call changes it. A change of x or y alone leaves the vias as they are.
    const double oldThickness = GetSize().z;
    CCompObj::SetSize(x, y, z);
    if (GetSize().z != oldThickness)
        if (CNewPcbObj* board = BoardAbove(*this))
            board->UpdateThermalVias(nullptr);
}

bool CNewPcbBoard::HasEditableProps() const
{
    const CNewPcbObj* board = BoardAbove(*this);
    return board ? board->HasEditableProps() : CCompObj::HasEditableProps();
}

bool CNewPcbBoard::EditProps(CDocFacade* doc, QWidget* parent)
{
    CNewPcbObj* board = BoardAbove(*this);
    return board ? board->EditProps(doc, parent) : CCompObj::EditProps(doc, parent);
}

QObject* CNewPcbBoard::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    CNewPcbObj* board = BoardAbove(*this);
    return board ? board->CreatePropsDialog(doc, parent) : CCompObj::CreatePropsDialog(doc, parent);
}

void CNewPcbBoard::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCompObjBase(ar, *this);
        ar << dielectricConductivity << effConductivity[0] << effConductivity[1] << effConductivity[2];
        ar << method;
        ar << dielectricDensity << dielectricSpecificHeat << effDensity << effSpecificHeat;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadCompObjBase(ar, *this);
    ar >> dielectricConductivity >> effConductivity[0] >> effConductivity[1] >> effConductivity[2];
    // Schema 0 stored no method and keeps 0. Schemas 1 and 2 are shifted, so a stored 1 becomes 2.
    method = 0;
    if (schema >= 1) {
        ar >> method;
        if (schema <= 2)
            method += 1; // stored one lower still
    }
    // Set first because schemas 0 and 1 hold none of these four values.
    dielectricDensity = effDensity = 1200.0;
    dielectricSpecificHeat = effSpecificHeat = 880.0;
    if (schema >= 2)
        ar >> dielectricDensity >> dielectricSpecificHeat >> effDensity >> effSpecificHeat;
}
