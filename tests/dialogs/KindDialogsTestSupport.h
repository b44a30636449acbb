// The fixture of the kind dialogs' tests: the protocol fixture's document with the kinds' own
// dialogs registered again, components of any kind placed where the kind belongs, the run kind
// switched, and the application's material selection answered by a script.
#pragma once

#include "PropDlgTestSupport.h"

#include "foundation/BoxGeometry.h"
#include "foundation/UpdateListener.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/materials/MaterialObj.h"

#include <functional>
#include <initializer_list>
#include <memory>

class CCompObj;

namespace fxtest {

// A curve of the points, sorted by argument.
fx::RefPtr<CPieceLinearFunc> MakeCurve(std::initializer_list<TPoint2d> points);

// Counts the application's updates that carry all the bits of the low or the high hint word given.
class CHintCounter : public IUpdateListener
{
public:
    CHintCounter(uint32_t low, uint32_t high);
    ~CHintCounter() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    int count = 0;

private:
    uint32_t m_low;
    uint32_t m_high;
};

// The radiation hint, and the move-and-resize hint with the grid's.
struct CRadiationHints : CHintCounter
{
    CRadiationHints();
};
struct CResizeHints : CHintCounter
{
    CResizeHints();
};

class KindDialogFixture : public PropDialogFixture
{
protected:
    KindDialogFixture();
    ~KindDialogFixture() override;

    // A component of the kind with the first shape it comes with: on a room side for the room's
    // kinds, else in the room. Null for a kind that comes with no shape.
    CCompObj* AddKindComponent(int32_t kind);
    void SetTransient(bool transient);
    void SetGlobal(const std::function<void(class CGlobalSettings&)>& change);

    // What the material selection answers next (null: nothing chosen), and what it was asked.
    std::unique_ptr<CMaterialObj> nextSolid;
    std::unique_ptr<CMaterialObj> nextSurface;
    int selections = 0;
    uint32_t lastMask = 0;
};

} // namespace fxtest
