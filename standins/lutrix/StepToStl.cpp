// "Lutrix": the solids of a STEP file, one STL file each, handed to the caller one at a time.
#include "standins/lutrix/LutrixEntries.h"
#include "standins/lutrix/QuietMessages.h"
#include "standins/lutrix/MeshedStl.h"

#include <IFSelect_ReturnStatus.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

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

int32_t ConvertSolids(const char* stepPath, const char* stlPath, void (*onSolid)(void*), void* user,
                      CCancelPoll& poll)
{
    Message_ProgressScope whole(poll.Start(), "STEP to STL", 2);
    if (!whole.More())
        return kCancelled;
    STEPControl_Reader reader;
    if (reader.ReadFile(stepPath) != IFSelect_RetDone)
        return kFailed;
    reader.SetSystemLengthUnit(1.0); // millimetres, whatever the file's unit
    if (!whole.More())
        return kCancelled;
    reader.TransferRoots(whole.Next());
    if (!whole.More())
        return kCancelled;
    std::vector<TopoDS_Shape> solids;
    for (int i = 1; i <= reader.NbShapes(); ++i)
        for (TopExp_Explorer it(reader.Shape(i), TopAbs_SOLID); it.More(); it.Next())
            solids.push_back(it.Current());
    if (solids.empty())
        return kNoSolid;
    Message_ProgressScope meshing(whole.Next(), "Meshing", static_cast<double>(solids.size()));
    for (const TopoDS_Shape& solid : solids) {
        if (!meshing.More())
            return kCancelled;
        if (!WriteMeshedStl(solid, stlPath, meshing.Next()))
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
