// The list pages of the Model Check dialog: fan velocity and thermal conductivity (a threshold in
// a unit and the objects over it), miscellaneous findings, property conflicts and component
// conflicts.
#pragma once

#include "checks/ui/ModelErrorsBasePage.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QStringList>

class CUnitsTable;

// A property warning page: the objects whose value exceeds the store's limit.
class CModelErrorsValuePage : public CModelErrorsBasePage
{
public:
    struct TLayout
    {
        uint32_t templateId;
        uint32_t category;
        int titleId;
        const char* title;
        int listId;
        int limitLabelId;
        const char* limitLabel;
        int limitId;
        int quantity;
        double lowest; // SI; the limit must exceed it
        const char* valueFormat;
        int columnWidths[2];
    };

    CModelErrorsValuePage(CFernixDoc& doc, const TLayout& layout);

    uint32_t GetCategory() const override { return m_layout.category; }
    bool Validate() override;
    void LoadFromModel() override;
    bool Refresh() override;
    bool ApplySettings() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    // The store's limit this page edits.
    virtual double& Limit() = 0;
    // The finding's path and value, when it is this page's kind.
    virtual bool ReadFinding(const class CModelError* error, QString& path, double& value) const = 0;

private:
    void OnRowDoubleClicked();

    TLayout m_layout;
    double m_dThreshold = 0.0;
    // The user typed into the limit since it was shown: only then is it read back, so a value
    // rounded for display never replaces the stored one.
    bool m_bEdited = false;
    bool m_bLoading = false;
    CUnitLabel m_limitLabel;
};

class CModelErrorsFVPage : public CModelErrorsValuePage
{
public:
    static constexpr uint32_t kTemplateId = 290;
    enum EControl : int { kTitle = 10758, kList = 10760, kLimitLabel = 10761, kLimit = 10762 };
    CModelErrorsFVPage(CFernixDoc& doc, const CUnitsTable* units, uint32_t category);

protected:
    double& Limit() override;
    bool ReadFinding(const CModelError* error, QString& path, double& value) const override;
};

class CModelErrorsTCPage : public CModelErrorsValuePage
{
public:
    static constexpr uint32_t kTemplateId = 291;
    enum EControl : int { kTitle = 10763, kList = 10765, kLimitLabel = 10764, kLimit = 10766 };
    CModelErrorsTCPage(CFernixDoc& doc, const CUnitsTable* units, uint32_t category);

protected:
    double& Limit() override;
    bool ReadFinding(const CModelError* error, QString& path, double& value) const override;
};

// Miscellaneous findings: one line each, its object's path kept.
class CModelErrorsMiscPage : public CModelErrorsBasePage
{
public:
    static constexpr uint32_t kTemplateId = 289;
    static constexpr int kList = 10757;
    CModelErrorsMiscPage(CFernixDoc& doc, uint32_t category);
    uint32_t GetCategory() const override { return 512; }
    bool Refresh() override;
    bool OnInitDialog() override;
    const QStringList& GetRowPaths() const { return m_paths; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnDoubleClick();
    QStringList m_paths;
};

// Property conflicts: a coded line each; the kept item is a path or a settings marker.
class CModelErrorsPCBPage : public CModelErrorsBasePage
{
public:
    static constexpr uint32_t kTemplateId = 416;
    static constexpr int kList = 11120;
    CModelErrorsPCBPage(CFernixDoc& doc, uint32_t category);
    uint32_t GetCategory() const override { return 2048; }
    bool Refresh() override;
    bool OnInitDialog() override;
    // The line of a conflict's code, "%s" filled with the object's name.
    static QString LineOf(int32_t code, const QString& objectName, const QString& text);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnDoubleClick();
    QStringList m_items;
};

// Component conflicts: the descriptions, and the two objects of the clicked one.
class CModelErrorsCCPage : public CModelErrorsBasePage
{
public:
    static constexpr uint32_t kTemplateId = 292;
    enum EControl : int { kList = 10771, kFirst = 10769, kSecond = 10770 };
    CModelErrorsCCPage(CFernixDoc& doc, uint32_t category);
    uint32_t GetCategory() const override { return 4; }
    bool Refresh() override;
    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnRowClicked();
    void OnPathDoubleClicked(int listId);
};
