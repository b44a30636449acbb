// CCoolMdlPagedDlg: what the paged dialogs of the data-centre equipment (the CRAC, the cooling
// device and the rack) share. Their pages edit the dialog's own copy of the layout and the
// nameplate; Apply builds a clone of the copy into the unit and names it; a Cancel after an Apply
// gives the nameplate back with the name and the layout; read-only, "Close" writes nothing at
// all; "Library" takes a stored unit into the copy, for a later Apply.
#pragma once

#include "datacentre/CoolMdlLayout.h"
#include "parametric/ui/ParametricPagedDlg.h"

class CCoolMdl;

class CCoolMdlPagedDlg : public CParametricPagedDlg
{
public:
    CCoolMdlPagedDlg(uint32_t templateId, CCoolMdl* unit, CFernixDoc* doc, QWidget* parent, int tabId,
                     int placeholderId, int& rememberedPage, bool readOnly);
    ~CCoolMdlPagedDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void OnOK() override;
    void ApplyToModel() override;
    void RevertModel() override;

    // The General page's name and nameplate fields, both ways: what the next Apply gives the unit.
    void ExchangeNameplate(CDataExchange& dx, int nameId, int nameplateId);
    // The name typed, checked on the page that holds its field.
    bool CheckEditedName(CDialogBase& page, int nameId);

protected:
    bool IsReadOnly() const { return m_bReadOnly; }
    template <class Layout>
    Layout* CopyAs() const
    {
        return dynamic_cast<Layout*>(m_pCopy.Get());
    }
    // The pages show the copy: at opening, after a library pick or a reset.
    virtual void LoadPages() = 0;
    // The pages' values into the copy, on Apply and OK.
    virtual void WritePages() = 0;
    // The enabled states that follow the pages' values.
    virtual void UpdatePageControls() {}
    // The pages reloaded from the copy and shown.
    void ShowCopy();
    // "Library" over one model type: what was typed is read first, then a stored unit's layout
    // becomes the copy and its name (free among the siblings) the edited one. False, the copy
    // untouched, for no pick or one of another class; the pages are not yet reloaded.
    bool TakeFromLibrary(int32_t modelType, const CRuntimeClass* layoutClass);

private:
    CCoolMdl* m_pUnit;
    bool m_bReadOnly;
    QString m_description;
    QString m_savedDescription;
    fx::RefPtr<CCoolMdlLayout> m_pCopy; // what the pages edit; a clone of it is built on Apply
};
