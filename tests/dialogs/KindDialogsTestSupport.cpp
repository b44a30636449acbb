/*
 * Sets up what the kind dialog tests share: sorted curves, counters of document updates, and a
 * fixture that places components and opens their properties. Each counter is registered with the
 * application's update listeners from its construction to its destruction. The fixture answers
 * material selections from nextSolid and nextSurface, and records what was asked.
 */
#include "KindDialogsTestSupport.h"

#include "dialogs/kinds/KindDialogs.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DialogBase.h"

#include <cmath>

namespace fxtest {

fx::RefPtr<CPieceLinearFunc> MakeCurve(std::initializer_list<TPoint2d> points)
{
    fx::RefPtr<CPieceLinearFunc> curve(new CPieceLinearFunc);
    CPieceLinearFunc::CEditorSortByArgument editor;
    editor.Attach(curve.Get());
    for (const TPoint2d& p : points)
        editor.AddPoint(p);
    // The editor lets go of the curve before the curve is handed out.
    editor.Attach(nullptr);
    return curve;
}

CHintCounter::CHintCounter(uint32_t low, uint32_t high) : m_low(low), m_high(high)
{
    GetAppFacade().GetUpdateListeners().Add(this);
}

CHintCounter::~CHintCounter()
{
    GetAppFacade().GetUpdateListeners().Remove(this);
}

void CHintCounter::OnDocUpdate(const void*, uint32_t hintLow, uint32_t hintHigh, CObject*)
{
    // A zero mask is left out on purpose: (hint & 0) == 0 would otherwise count each update. An
    // update that matches both words counts once.
    if ((m_low && (hintLow & m_low) == m_low) || (m_high && (hintHigh & m_high) == m_high))
        ++count;
}

CRadiationHints::CRadiationHints() : CHintCounter(0, kHintHighRadiation) {}

CResizeHints::CResizeHints() : CHintCounter(kHintMovedResized | kHintGrid, 0) {}

KindDialogFixture::KindDialogFixture()
{
    RegisterKindDialogs(); // over the protocol tests' dialog of the solid block
    // The fixture keeps ownership of both materials and gives the same answer until a test changes
    // it. A caller that wants no surface passes null.
    app.selectMaterials = [this](const CMaterialObj** surface, uint32_t mask) -> const CMaterialObj* {
        ++selections;
        lastMask = mask;
        if (surface)
            *surface = nextSurface.get();
        return nextSolid.get();
    };
}

KindDialogFixture::~KindDialogFixture()
{
    doc.DeleteContents(); // an open dialog goes before the materials it may point at
    FlushDeletes();
    // The callback reads members of this class, which are destroyed before the base class part.
    app.selectMaterials = nullptr;
}

CCompObj* KindDialogFixture::AddKindComponent(int32_t kind)
{
    int32_t shape = 0;
    // A negative icon marks a shape the kind does not have. Reaching kShapeCount means that none
    // fits, and null is returned before anything is created.
    while (shape < kShapeCount && GetKindShapeIcon(kind, shape) < 0)
        ++shape;
    if (shape == kShapeCount)
        return nullptr;
    CGroupObj* parent = IsKindOnRoomSide(kind)
                            ? static_cast<CGroupObj*>(doc.GetPackage()->GetEnclosure()->GetSide(0, 0))
                            : static_cast<CGroupObj*>(doc.GetPackage()->GetInterior());
    fx::RefPtr<CCompObj> comp = CreateCompObj(kind, shape);
    comp->SetName(QStringLiteral("Kind%1").arg(kind));
    comp->SetSize(0.1, 0.1, IsKindPlanar(kind) ? 0.0 : 0.1);
    parent->AddChild(comp);
    // Placing the component must not look like an edit, so both resets come after AddChild and the
    // test starts from an unmodified document.
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
    return comp.Get();
}

CCompObj* KindDialogFixture::LastInRoom() const
{
    CGroupObj* room = doc.GetPackage()->GetInterior();
    // The room must hold at least one child, since an empty one would ask for index -1.
    return room->GetChildAt(room->GetChildCount() - 1)->AsCompObj();
}

void KindDialogFixture::OpenObjectProperties(CNodeObj* node)
{
    doc.SetCurrentNode(node, false, true, false);
    doc.OnObjectProperties();
}

QString KindDialogFixture::FieldText(double si, int q)
{
    return FormatFieldUnitValue(si, app.GetUnitsTable(), q);
}

double KindDialogFixture::ShownValue(const CDialogBase& dialog, int id, int q)
{
    // NaN stays when the text does not read, and it fails any comparison a test makes with it.
    double si = std::nan("");
    (void)ParseFieldUnitValue(dialog.GetDlgItemText(id), app.GetUnitsTable(), q, false, &si);
    return si;
}

QString KindDialogFixture::RangeMessage(const char* text, double si, int q)
{
    return fx::FormatMessageG(QString::fromUtf8(text), q < 0 ? si : app.GetUnitsTable()->FromSI(q, si, false));
}

void KindDialogFixture::SetTransient(bool transient)
{
    doc.GetSolverSettings()->m_nRunKind = transient ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
}

void KindDialogFixture::SetGlobal(const std::function<void(CGlobalSettings&)>& change)
{
    change(*doc.GetGlobalSettings());
}

} // namespace fxtest
