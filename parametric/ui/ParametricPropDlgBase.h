// CParametricPropDlgBase: what the property dialogs of the parametric objects share. The dialog
// keeps the object's layout as it was at opening and puts a working clone of it into the object
// (no rebuild), so that each Apply rebuilds from the working copy; Cancel after an Apply gives
// the object back as it was at opening. Until something is built the object gets its layout at
// opening back when the dialog writes or is cancelled. Until ApplyToModel the dialog writes only its own
// members, so a Cancel without an Apply has nothing to take back.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "dialogs/SolidConductivityChoice.h"
#include "parametric/ObjLayout.h"

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <functional>
#include <initializer_list>
#include <utility>

class CDlgBuilder;
class CModelProps;
class CParametricObj;
struct CRuntimeClass;

class CParametricPropDlgBase : public CPropDlgBase
{
public:
    static constexpr int kLibrary = 11440; // "&Library"

    // role kWorkingCopy: the object is not the document's (a library item), so edits open no
    // edit scope there.
    CParametricPropDlgBase(uint32_t templateId, CParametricObj* object, CFernixDoc* doc, QWidget* parent,
                           EDocRole role = EDocRole::kEditsDocument);
    ~CParametricPropDlgBase() override;

    CParametricObj* GetObject() const { return m_pObject.Get(); }
    CObjLayout* GetSavedLayout() const { return m_pSavedLayout.Get(); }
    CObjLayout* GetWorkingLayout() const { return m_pWorkingLayout.Get(); }
    template <class Layout>
    Layout* WorkingLayoutAs() const
    {
        return dynamic_cast<Layout*>(m_pWorkingLayout.Get());
    }
    const QString& GetSavedName() const { return m_savedName; }
    // The name the next Apply gives the object (the dialogs that show it exchange it).
    const QString& GetEditedName() const { return m_name; }
    void SetEditedName(const QString& name) { m_name = name; }
    // Whether the model holds something the dialog applied (what Cancel takes back).
    bool IsChanged() const { return m_bChanged; }

    // Cancel after an Apply: the layout at opening put back and built, the name at opening given
    // back (unless the dialog keeps the last applied name), the shown flags carried down.
    void RevertModel() override;
    // A write that built nothing gives the object back the layout it had at opening (equal
    // values, and what it shares with other parts of the model).
    void AfterApplyToModel() override;

    // A refused field is shown and enabled, with its label and its group, before it takes the
    // focus: the user can always answer a refusal.
    bool FocusControl(int controlId, bool selectAll) override;

    // The library file of the program folder loaded and offered in the object picker; a picked
    // object of objectClass whose layout is of layoutClass is handed to take, then Apply runs
    // (unless picks do not apply). Nothing happens for a file that does not load, no pick or a
    // pick of another class. True when take was called.
    bool PickFromLibrary(const QString& fileName, const CRuntimeClass* objectClass,
                         const CRuntimeClass* layoutClass, const std::function<void(CParametricObj& picked)>& take);
    // Dialogs that collect several changes before one Apply take library picks without it.
    void SetLibraryPickApplies(bool applies) { m_bLibraryPickApplies = applies; }

    // The message with the error icon, then the field focused; always false.
    bool RefuseField(int controlId, uint32_t messageId);

    // The buttons row of the templates: OK, Cancel, "&Apply", then the dialog's own buttons
    // (id and text), and the hidden Help.
    static void BuildButtons(CDlgBuilder& builder, std::initializer_list<std::pair<int, const char*>> extra = {});

protected:
    // The controls whose state follows the members (after a library pick showed its values).
    virtual void UpdateControls() {}
    // The edited name given to the object, the working layout built into the object and the object's shown flags carried down to its
    // new children; what Apply is marked by. Called at the end of ApplyToModel.
    void RebuildObject();
    // A layout of another class takes the working copy's place, in the object too (no rebuild).
    void ReplaceWorkingLayout(CObjLayout* layout);
    // The fin heat sinks keep the name of their last Apply when they are given back.
    void SetKeepsAppliedNameOnRevert(bool keeps) { m_bKeepAppliedName = keeps; }

private:
    void CarryFlagsDown();

    fx::RefPtr<CParametricObj> m_pObject;
    fx::RefPtr<CObjLayout> m_pSavedLayout;
    fx::RefPtr<CObjLayout> m_pWorkingLayout;
    QString m_savedName;
protected:
    QString m_name;

private:
    bool m_bChanged = false;
    bool m_bKeepAppliedName = false;
    bool m_bLibraryPickApplies = true;
};

// A dialog's drawing of the dimensions it asks for (resources/pictures/<name>.svg).
QPixmap DimensionPicture(const char* name);
// Shows and enables a dialog item, the label that names it and the group box around it.
void RevealDlgItem(CDialogBase& dialog, int controlId);
// "Properties...": the controls read (nothing more when that fails), the properties' own modal
// dialog on the dialog's copy, then refresh (the unit labels) and the controls shown again.
void EditPropsCopy(CDialogBase& dialog, CModelProps* props, CFernixDoc* doc, const std::function<void()>& refresh);
// The message with the error icon, then the field focused (through the dialog's FocusControl);
// always false.
bool RefuseDlgField(CDialogBase& dialog, int controlId, uint32_t messageId);
