// What the data-centre tests share: the byte form of the base layout part, the children of a
// built unit by name, and a new project made the active document.
#pragma once

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "datacentre/CoolMdlLayout.h"
#include "document/FernixDoc.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include <QtCore/QString>

namespace fxtest {

// The base layout part after its CObjLayout tag, field by field.
inline Bytes& BaseLayoutBytes(Bytes& b, const CCoolMdlLayout& l)
{
    b.f64(l.Depth).f64(l.Height).f64(l.Width).u8(l.UseOperatingPoint).u8(l.IsOff);
    b.f64(l.SupplyRise).f64(l.FlowRate).f64(l.ReturnT).f64(l.SupplyT).f64(l.ReturnT1).f64(l.ReturnT2);
    b.f64(l.SensibleHeat1).f64(l.SensibleHeat2).u8(l.ConstantSupply).f64(l.ConstSupplyT).u8(l.UseThermostat);
    return b.f64(l.ThermostatT).u32(l.Color);
}

// The generated child of the name; null for none.
inline CCompObj* Child(const CGroupObj& group, const QString& name)
{
    CNodeObj* node = group.FindChildByName(name);
    return node ? node->AsCompObj() : nullptr;
}

// The names of the children, in order, joined by spaces.
inline QString ChildNames(const CGroupObj& group)
{
    QStringList names;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        names << group.GetChildAt(i)->GetName();
    return names.join(u' ');
}

// A new project, active while the fixture lives.
class CActiveProject
{
public:
    explicit CActiveProject(TPoint3d room = {6, 3, 6})
    {
        app.SetDefaultRoomSize(room);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
    }
    ~CActiveProject()
    {
        if (CDocFacade::GetActive() == &doc)
            CDocFacade::SetActive(nullptr);
    }
    CGroupObj* Interior() const;

    CTestAppFacade app;
    CFernixDoc doc;
};

} // namespace fxtest

#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_SBL.h"

namespace fxtest {

template <class Props>
Props* PropsOf(const CGroupObj& group, const QString& name)
{
    CCompObj* comp = Child(group, name);
    return comp ? dynamic_cast<Props*>(comp->GetProps()) : nullptr;
}

inline CProps_FSR* Source(const CGroupObj& group, const QString& name)
{
    return PropsOf<CProps_FSR>(group, name);
}

inline double MeshPower(const CGroupObj& group, const QString& name)
{
    const CProps_NUL* nul = PropsOf<CProps_NUL>(group, name);
    return nul ? nul->GetPower().GetValue() : -1e300;
}

} // namespace fxtest
