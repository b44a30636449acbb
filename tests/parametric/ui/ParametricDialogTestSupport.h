// The fixture of the parametric objects' dialog tests: a new active document whose objects are
// made by their insert commands, opened by Object Properties (modeless) or EditProps (modal),
// with the 0xE00 notices its listeners hear counted and a snapshot of an object to compare a
// take-back against.
#pragma once

#include "dialogs/DialogTestSupport.h"

#include "document/FernixDoc.h"
#include "foundation/UpdateListener.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ParametricObj.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <functional>

#include <vector>

class CPropDlgBase;
class QImage;

namespace fxtest {

// Counts the 0xE00 notices.
class CAfterDialogHints : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
    {
        if ((low & 0xE00) == 0xE00)
            ++count;
    }
    int count = 0;
};

// What an object is made of as a take-back must restore it: its name, its layout and, for each
// child, name, size, flags and properties.
struct TObjectSnapshot
{
    struct TChild
    {
        QString name;
        TPoint3d size;
        uint32_t flags = 0;
        fx::RefPtr<CModelProps> props;
    };
    QString name;
    fx::RefPtr<CObjLayout> layout;
    std::vector<TChild> children;
};
TObjectSnapshot TakeSnapshot(const CParametricObj& object);
// The differences, empty when the object matches (names compared when withName).
std::string CompareWithSnapshot(const CParametricObj& object, const TObjectSnapshot& snapshot, bool withName);

// What keeps a picture from being a dimension drawing (empty when it is one): a readable size, a
// white ground, an outline and blue dimension lines.
std::string DimensionDrawingFaults(const QImage& image);

class ParametricDialogTest : public ::testing::Test
{
public:
    // A length as a field shows it.
    QString Length(double metres);

protected:
    ParametricDialogTest();
    ~ParametricDialogTest() override;

    // The object its insert command made (the document's current node).
    CParametricObj* Insert(uint32_t command);
    // The object's dialog as Object Properties opens it.
    CPropDlgBase* OpenModeless(CNodeObj* node);
    template <class Dlg>
    Dlg* Open(CNodeObj* node)
    {
        return dynamic_cast<Dlg*>(OpenModeless(node));
    }
    // The node at the same place after Undo replaced the objects.
    CParametricObj* LastTopObject() const;
    int UndoSteps() const;
    // One case of a dialog's checks: the object's dialog opened, the values entered, Apply
    // pressed with the message scripted (null: accepted, one notice); a refused dialog is handed
    // to refused, having sent nothing. After Cancel the object is as it was.
    void RunCheckCase(CParametricObj& object, const std::function<void(CPropDlgBase&)>& enter, const char* message,
                      const std::function<void(CPropDlgBase&)>& refused);
    // The dialog's focus is on the control (the dialog's own, as the window may not be active).
    static bool HasFocus(const CDialogBase& dialog, int id) { return dialog.focusWidget() == dialog.GetDlgItem(id); }
    static void FlushDeletes();

    CDialogTestApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    CAfterDialogHints hints;
};

} // namespace fxtest
