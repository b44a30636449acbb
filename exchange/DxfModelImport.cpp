#include "exchange/DxfModelImport.h"

#include "document/FernixDoc.h"
#include "exchange/DxfReader.h"
#include "exchange/ImportNames.h"
#include "foundation/AppFacade.h"
#include "foundation/Paths.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kStrUnsupportedDxf = 470;
constexpr int32_t kShapeRectIndex = 0;
constexpr int32_t kShapeBoxIndex = 1;

void ShowReadFailure(const TDxfReadFailure& failure)
{
    // The reader's own box comes first, with no caption, as it always has.
    if (!failure.notice.isEmpty())
        GetPrompt().ShowMessageBox({failure.notice, QString(), MB_OK, 0});
    QString text = LoadString(kStrUnsupportedDxf);
    if (!failure.where.isEmpty())
        text += QLatin1Char('\n') + failure.where;
    AfxMessageBox(text, MB_OK, kStrUnsupportedDxf);
}

} // namespace

bool IsKindInDxfClass(int32_t kindClass, int32_t kind)
{
    if (kind < 0 || kind >= kKindCount || !IsKindFreeStanding(kind))
        return false;
    return kindClass == kDxfPlanarClass ? IsKindPlanar(kind) : IsKindVolumetric(kind);
}

CDxfKindChoice::CDxfKindChoice() : m_chosen{kKindPLT, kKindSBL}
{
    for (int32_t kind = 0; kind < static_cast<int32_t>(m_prototypes.size()); ++kind)
        m_prototypes[static_cast<size_t>(kind)] = fx::RefPtr<CModelProps>(CreateModelProps(kind));
}

CDxfKindChoice::~CDxfKindChoice() = default;

CModelProps* CDxfKindChoice::GetPrototype(int32_t kind) const
{
    if (kind < 0 || kind >= static_cast<int32_t>(m_prototypes.size()))
        return nullptr;
    return m_prototypes[static_cast<size_t>(kind)].Get();
}

void CDxfKindChoice::AskKind(int32_t, CCompObj&) {}

bool ImportDxfModel(CFernixDoc& doc, const QString& path, int32_t method, CDxfKindChoice& kinds)
{
    std::vector<TDxfImportRecord> records;
    TDxfReadFailure failure;
    if (!ReadDxfDrawing(path, method, records, failure)) {
        ShowReadFailure(failure);
        return false;
    }
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(MakeValidNodeName(path.mid(FindFileNamePart(path))));
    int number = 1;
    for (const TDxfImportRecord& record : records) {
        if (IsEmptyImportRecord(record))
            continue;
        std::string name = record.name;
        if (method == kDxfByEntity)
            name += std::to_string(number++);
        const TPoint3d size = record.box.GetSize();
        int flat = -1; // a later flat axis wins
        for (int k = 0; k < 3; ++k)
            if (size[k] <= 0)
                flat = k;
        const int32_t kindClass = flat < 0 ? kDxfVolumetricClass : kDxfPlanarClass;
        const auto chosenProps = [&] {
            CModelProps* prototype = kinds.GetPrototype(kinds.GetChosenKind(kindClass));
            return fx::RefPtr<CModelProps>(prototype ? prototype->Clone() : nullptr);
        };
        const fx::RefPtr<CCompObj> component =
            CreateCompObjFromProps(chosenProps().Get(), flat < 0 ? kShapeBoxIndex : kShapeRectIndex, false);
        if (!component)
            continue;
        component->SetName(MakeValidNodeName(QString::fromUtf8(name.c_str()).trimmed()));
        NodeFrame& frame = component->GetFrame();
        frame.SetIdentity();
        frame.translation = record.box.lo;
        if (flat == 0) {
            frame.RotateQuarterTurns(1, 1);
            frame.RotateQuarterTurns(2, 1);
        } else if (flat == 1) {
            frame.RotateQuarterTurns(0, 3);
            frame.RotateQuarterTurns(2, 3);
        }
        const TPoint3d local = flat < 0 ? size : frame.map.MapToLocal(size);
        component->SetSize(local.x, local.y, flat < 0 ? local.z : 0.0);
        if (!kinds.IsAssumedForAll())
            kinds.AskKind(kindClass, *component);
        component->SetProps(chosenProps().Get());
        group->AddChild(component.Get());
    }
    doc.AddToComponents(group.Get(), true);
    return true;
}
