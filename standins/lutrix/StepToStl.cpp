// "Lutrix": the solids of a STEP file, one STL file each named after the solid's part, handed to
// the caller one at a time.
#include "standins/lutrix/LutrixEntries.h"
#include "standins/lutrix/QuietMessages.h"
#include "standins/lutrix/MeshedStl.h"

#include <IFSelect_ReturnStatus.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <UnitsMethods_LengthUnit.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace {

// OCCT's progress, which asks the caller's cancel callback each time the work polls for a break.
class CCancelPoll : public Message_ProgressIndicator
{
public:
    CCancelPoll(int32_t (*isCancelled)(void*), void* user) : m_isCancelled(isCancelled), m_user(user) {}

    Standard_Boolean UserBreak() override
    {
        if (!m_cancelled && m_isCancelled && m_isCancelled(m_user) != 0)
            m_cancelled = true;
        return m_cancelled;
    }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

private:
    int32_t (*m_isCancelled)(void*);
    void* m_user;
    bool m_cancelled = false; // once asked for, a break stays
};

constexpr int32_t kFailed = 0, kDone = 1, kCancelled = 2, kNoSolid = 3;

// A solid where the file places it, with the name the file gives it.
struct TNamedSolid
{
    TopoDS_Shape shape;
    std::string name;
};

// A part's name as the file gives it; none for the name the kernel's own writer gives a part
// that has none.
std::string LabelName(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name))
        return {};
    static const TCollection_ExtendedString kUnnamed("Open CASCADE STEP translator");
    if (name->Get().Search(kUnnamed) == 1)
        return {};
    const TCollection_ExtendedString& text = name->Get();
    std::string utf8(static_cast<size_t>(text.LengthOfCString()) + 1, '\0');
    char* out = utf8.data();
    utf8.resize(static_cast<size_t>(text.ToUTF8CString(out)));
    return utf8;
}

// The solids below a label: a part is named by its product, else by its place in the assembly,
// else by the nearest named assembly; a part of several solids numbers them from its second.
void CollectSolids(const TDF_Label& label, const TopLoc_Location& placed, const std::string& outer,
                   std::vector<TNamedSolid>& solids)
{
    TDF_Label definition = label;
    TopLoc_Location location = placed;
    if (XCAFDoc_ShapeTool::IsReference(label)) {
        XCAFDoc_ShapeTool::GetReferredShape(label, definition);
        location = placed * XCAFDoc_ShapeTool::GetLocation(label);
    }
    std::string name = LabelName(definition);
    if (name.empty())
        name = LabelName(label);
    if (name.empty())
        name = outer;
    if (XCAFDoc_ShapeTool::IsAssembly(definition)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(definition, components);
        for (int i = 1; i <= components.Length(); ++i)
            CollectSolids(components.Value(i), location, name, solids);
        return;
    }
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(definition).Moved(location);
    int count = 0;
    for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
        ++count;
        solids.push_back({it.Current(), count == 1 || name.empty() ? name : name + "-" + std::to_string(count)});
    }
}

int32_t ConvertSolids(const char* stepPath, const char* stlPath, void (*onSolid)(void*), void* user,
                      CCancelPoll& poll)
{
    Message_ProgressScope whole(poll.Start(), "STEP to STL", 2);
    if (!whole.More())
        return kCancelled;
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    // Closed on every way out: the document holds the whole model.
    struct TClose
    {
        Handle(XCAFApp_Application) application;
        Handle(TDocStd_Document) document;
        ~TClose() { application->Close(document); }
    } close{application, document};
    XCAFDoc_DocumentTool::SetLengthUnit(document, 1.0, UnitsMethods_LengthUnit_Millimeter);
    STEPCAFControl_Reader reader;
    reader.SetNameMode(Standard_True);
    reader.SetColorMode(Standard_False);
    reader.SetLayerMode(Standard_False);
    if (reader.ReadFile(stepPath) != IFSelect_RetDone)
        return kFailed;
    reader.ChangeReader().SetSystemLengthUnit(1.0); // millimetres, whatever the file's unit
    if (!whole.More())
        return kCancelled;
    if (!reader.Transfer(document, whole.Next()))
        return whole.UserBreak() ? kCancelled : kFailed;
    if (!whole.More())
        return kCancelled;
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    TDF_LabelSequence free;
    shapes->GetFreeShapes(free);
    std::vector<TNamedSolid> solids;
    for (int i = 1; i <= free.Length(); ++i)
        CollectSolids(free.Value(i), TopLoc_Location(), std::string(), solids);
    if (solids.empty())
        return kNoSolid;
    Message_ProgressScope meshing(whole.Next(), "Meshing", static_cast<double>(solids.size()));
    for (const TNamedSolid& solid : solids) {
        if (!meshing.More())
            return kCancelled;
        if (!WriteMeshedStl(solid.shape, stlPath, meshing.Next(), solid.name))
            return meshing.UserBreak() ? kCancelled : kFailed;
        if (onSolid)
            onSolid(user);
    }
    return kDone;
}

} // namespace

int32_t Lutrix(const char* stepPath, const char* stlPath, void (*onSolid)(void* user), int32_t (*isCancelled)(void* user),
               void* user)
{
    QuietMessages();
    if (!stepPath || !stlPath)
        return kFailed;
    Handle(CCancelPoll) poll = new CCancelPoll(isCancelled, user);
    try {
        return ConvertSolids(stepPath, stlPath, onSolid, user, *poll);
    } catch (const Standard_Failure&) {
        return kFailed;
    } catch (...) {
        return kFailed;
    }
}
