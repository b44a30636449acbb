/*
 * Sets up the document that the model check tests run on and turns the stored findings into texts
 * they can compare. The constructor and AddZone both go through GridSettings to switch joining
 * off, so a zone needs its object grid before its settings are reached.
 */
#include "checks/CheckTestSupport.h"

namespace fxtest {

CCheckDoc::CCheckDoc(CTestAppFacade& app, TPoint3d room)
{
    app.SetDefaultRoomSize(room);
    CDocFacade::SetActive(this);
    InitNewDocument();
    GridSettings(GetPackage()).m_bDoNotJoinComponents = 1;
}

CCheckDoc::~CCheckDoc()
{
    // Another document may have become active since, and its pointer must stay.
    if (CDocFacade::GetActive() == this)
        CDocFacade::SetActive(nullptr);
}

CGridGenSettings& CCheckDoc::GridSettings(CGroupObj* group)
{
    // The group must already have a CObjectGrid, as the cast's result is used unchecked.
    return *dynamic_cast<CObjectGrid*>(group->GetObjectGrid())->GetSettings();
}

CGroupObj* AddZone(CCheckDoc& doc, CGroupObj* parent, const char* name)
{
    CGroupObj* group = AddGroup(parent, name);
    group->CreateObjectGrid(0);
    doc.GridSettings(group).m_bDoNotJoinComponents = 1;
    return group;
}

QStringList Findings(const CModelErrorSettings& store, uint32_t mask)
{
    std::vector<CModelError*> found;
    store.GetErrors(mask, found);
    QStringList texts;
    // A finding of none of these types adds no text. Numbers get Qt's default six significant
    // digits, which hides rounding noise such as 0.30000000000000004.
    for (const CModelError* e : found) {
        if (const auto* c = dynamic_cast<const CComponentConflict*>(e))
            texts << c->path1 + u'|' + c->path2;
        else if (const auto* w = dynamic_cast<const CCloseSpcWarning*>(e))
            texts << QStringLiteral("%1 %2 %3 %4 %5").arg(w->zonePath).arg(w->axis).arg(w->line1).arg(w->line2).arg(w->source);
        else if (const auto* f = dynamic_cast<const CPropsFanVWarning*>(e))
            texts << QStringLiteral("%1 %2").arg(f->objectPath).arg(f->velocity);
        else if (const auto* t = dynamic_cast<const CPropsTCWarning*>(e))
            texts << QStringLiteral("%1 %2").arg(t->objectPath).arg(t->conductivity);
        else if (const auto* m = dynamic_cast<const CPropsMiscWarning*>(e))
            texts << m->message;
        else if (const auto* p = dynamic_cast<const CCompPropsConflict*>(e))
            texts << QStringLiteral("%1 %2").arg(p->code).arg(p->objectPath);
    }
    return texts;
}

} // namespace fxtest
