// The fixture of the kind dialogs' tests: the protocol fixture's document with the kinds' own
// dialogs registered again, components of any kind placed where the kind belongs, the run kind
// switched, and the application's material selection answered by a script.
#pragma once

#include "PropDlgTestSupport.h"

#include "foundation/BoxGeometry.h"
#include "foundation/UpdateListener.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/materials/MaterialObj.h"
#include "model/shapes/CompObj.h"

#include <functional>
#include <initializer_list>
#include <memory>

class CCompObj;
class CDialogBase;
class CNodeObj;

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
    // The last component of the room as the tree holds it now (Undo replaces the objects).
    CCompObj* LastInRoom() const;
    template <class Props>
    Props& PropsOfLast() const
    {
        return *static_cast<Props*>(LastInRoom()->GetProps());
    }
    // Object Properties on the last component of the room: the dialog it opened, or null.
    template <class Dlg>
    Dlg* OpenLast()
    {
        OpenObjectProperties(LastInRoom());
        return dynamic_cast<Dlg*>(doc.GetPropsDialog());
    }
    void OpenObjectProperties(CNodeObj* node);
    // A value as a field shows it, and the value a field shows (SI; NaN when it does not read).
    QString FieldText(double si, int q);
    double ShownValue(const CDialogBase& dialog, int id, int q);
    // A range refusal's text with its limit in the display unit (q < 0: as it is).
    QString RangeMessage(const char* text, double si, int q);
    void SetTransient(bool transient);
    void SetGlobal(const std::function<void(class CGlobalSettings&)>& change);

    // What the material selection answers next (null: nothing chosen), and what it was asked.
    std::unique_ptr<CMaterialObj> nextSolid;
    std::unique_ptr<CMaterialObj> nextSurface;
    int selections = 0;
    uint32_t lastMask = 0;
};

} // namespace fxtest
