// The two windows of the DXF model import: the import method, and the kind of each component.
#pragma once

#include "exchange/DxfModelImport.h"
#include "foundation/ui/DialogBase.h"

class CDocFacade;

class CDXFOptionsDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 193;
    enum : int { kLayers = 10078, kColors = 10075, kEntities = 10077 };

    explicit CDXFOptionsDlg(QWidget* parent = nullptr);
    // EDxfImportMethod; the first button, "Layers", each time the dialog opens.
    int m_method = 0;

protected:
    void BuildTemplate(CDlgBuilder& b) override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
};

// Asks, component by component, which kind of its class it takes; holds the choices and the
// prototypes of one import.
class CDXFCompTypeDlg : public CDialogBase, public CDxfKindChoice
{
public:
    static constexpr uint32_t kTemplateId = 192;
    enum : int { kAssumeForAll = 10074, kComponentName = 10076, kProperties = 10079, kKinds = 10080 };

    CDXFCompTypeDlg(CDocFacade* doc, QWidget* parent);

    // Runs the dialog for the component; Continue stores the kind and the check box, Stop keeps
    // what was chosen before.
    void AskKind(int32_t kindClass, CCompObj& component) override;
    int LastResult() const { return m_result; }

protected:
    void BuildTemplate(CDlgBuilder& b) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int32_t SelectedKind() const;
    void OnSelectionChanged();
    void OnProperties();

    CDocFacade* m_doc;
    int32_t m_class = kDxfVolumetricClass;
    CCompObj* m_component = nullptr;
    int m_result = 0;
};

// The command: the file prompt, the options, the read and the components.
void OnImportDxf(class CFernixDoc& doc);
