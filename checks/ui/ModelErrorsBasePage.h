// CModelErrorsBasePage: a page of the Model Check dialog: a panel over the dialog's placeholder
// that lists the findings of one category from the document's findings store, edits the
// category's threshold where it has one and takes the user to the object of a finding.
#pragma once

#include "dialogs/DlgPanelBase.h"

#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;
class CModelErrorSettings;
class CNodeObj;

class CModelErrorsBasePage : public CDlgPanelBase
{
public:

    explicit CModelErrorsBasePage(CFernixDoc& doc);

    CFernixDoc& GetDocument() const { return m_doc; }
    CModelErrorSettings* GetStore() const { return m_pStore; }

    // The page's category bits.
    virtual uint32_t GetCategory() const = 0;
    // Applies the settings, then fills the page from the store; false when the settings were
    // refused (the page has shown its message).
    virtual bool Refresh();
    // Reads back, checks and stores the page's threshold; false on a refusal.
    virtual bool ApplySettings();

    // Only the template's setup; the pages load their fields themselves.
    bool OnInitDialog() override;

protected:
    // A finding's object below the current container. Nothing happens when the path names no
    // node. Inside a parametric object that object becomes current, else the node is selected;
    // then its properties open, unless inside a board when skipInBoard is set.
    void GoToObject(const QString& path, bool skipInBoard);
    CNodeObj* FindBelowCurrent(const QString& path) const;

    CFernixDoc& m_doc;
    CModelErrorSettings* m_pStore;
};

// The category-header page of "Conflicts", "Warnings" and "Properties".
class CModelErrorsDummyPage : public CModelErrorsBasePage
{
public:
    static constexpr uint32_t kTemplateId = 288;
    CModelErrorsDummyPage(CFernixDoc& doc, uint32_t category);
    uint32_t GetCategory() const override { return m_category; }
    bool Refresh() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    uint32_t m_category;
};
