// CPropDlgBase, the base of every dialog that edits model objects, and its one edit protocol:
// LoadFromModel fills the members, the data exchange shows and reads them, Validate checks
// them, ApplyToModel writes them back, RevertModel takes back what the dialog decides to, and
// EndEdit tells the document that a modeless edit is over.
//
// Modal: OK writes and ends with IDOK (no 0xE00, no EndEdit). Modeless (CreateModeless, opened by
// the document's Object Properties): OK writes, notifies 0xE00 and ends the document's
// interactive edit committed; Cancel reverts and ends it uncommitted. Apply writes and stays
// open, in either use. Every write (Apply, OK, a Cancel after an Apply) is one CDocEditScope of
// the document: the values, the multi-object edit, 0xE00 where notified; in modeless use it is
// nested in the interactive edit's change, and each Apply is kept as an undo step of its own.
// A write that throws is rolled back, its error shown, and the dialog ends as Cancel does.
#pragma once

#include "dialogs/UtilDlgBase.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UpdateListener.h"

class CDocEditScope;
class CFernixDoc;

// Whether a dialog edits in its document or on an owner's working copy (the function editor):
// the latter opens no edit scope, calls no multi-object edit and notifies nothing, though it may
// still read the document.
enum class EDocRole { kEditsDocument, kWorkingCopy };

class CPropDlgBase : public CUtilDlgBase, public IUnitLabelListener, public IUpdateListener
{
public:
    static constexpr int kApply = 10017;  // "&Apply"
    static constexpr int kUnits = 10528;  // "&Units..."

    // doc null: the active document (none when there is none).
    CPropDlgBase(uint32_t templateId, CFernixDoc* doc, QWidget* parent = nullptr,
                 EDocRole role = EDocRole::kEditsDocument);
    ~CPropDlgBase() override;

    // ---- The edit protocol (each dialog overrides what it needs) ---------------------------------
    // Checks the members after the exchange; a refusal shows its message and focuses its field.
    virtual bool Validate();
    virtual void LoadFromModel();
    virtual void ApplyToModel();
    // After ApplyToModel, inside the same write: what a base keeps of the model once the dialog's
    // own writes are done.
    virtual void AfterApplyToModel() {}
    virtual void RevertModel();
    // Modeless only: the document's interactive edit ends (committed or not).
    virtual void EndEdit(bool committed);

    // Pages, for dialogs that have them: where EditModalAtPage opens, and the page shown last.
    virtual void SetStartPage(int page);
    virtual int GetLastPage() const;

    // ---- Running ------------------------------------------------------------------------------------
    // The modeless form. False when the window could not be made: the caller then deletes the
    // object. A modeless dialog deletes itself after its window is destroyed.
    bool CreateModeless();
    bool IsModeless() const { return m_bModeless; }
    bool IsApplied() const { return m_bApplied; }
    // The document the dialog reads (may be null); it edits there only in its document role.
    CFernixDoc* GetDocument() const { return m_pDoc; }

    // LoadFromModel, then the members shown.
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Apply (10017): write, stay open.
    void OnApply();
    // Units... (10528): the application's units dialog; after OK the values show in the new units.
    void OnUnits();

    // IUnitLabelListener: typed values are read before a unit changes, and shown in the new
    // unit after it (the members keep what was typed; the model is not read again).
    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // From its window's start to its end the dialog hears the application's updates and takes
    // part in every unit change, labels or not: before it, typed values are read; on the units
    // hint (0x2) they show again in the new unit, whichever window changed it.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    void PostNcDestroy() override;

private:
    // The document when the dialog edits in it, else null.
    CFernixDoc* EditedDoc() const;
    // ApplyToModel and the multi-object edit inside one edit scope; false after a failure (the
    // model rolled back, the error shown, the dialog ended as by Cancel).
    bool WriteToModel(bool notify);
    // Cancel's take-back: the multi-object edit and RevertModel.
    void RevertWrites();
    // restored: the model is as it was before the write.
    void ShowWriteError(const QString& reason, bool restored);

    // Out of the application's updates and the unit changes (the window went).
    void StopListening();

    CFernixDoc* m_pDoc;
    EDocRole m_role;
    bool m_listening = false;
    bool m_bModeless = false;
    bool m_bApplied = false;
};
