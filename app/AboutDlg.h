// The About box: the product with its version, the companions' versions and the system's word size.
#pragma once

#include "foundation/ui/DialogBase.h"

class CAppObj;

class CAboutDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 177;
    static constexpr int kProductLine = 10016;
    static constexpr int kVersions = 10013;
    static constexpr int kLogo = 10015;

    explicit CAboutDlg(CAppObj& app, QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // "FernixDC® 16.00.0000 " and its like: the name, the product library's version (else the
    // program's) and "Beta" for a pre-release of that library.
    static QString ProductLine(const QString& appName, const QString& dravintPath, uint32_t programVersion);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CAppObj& m_app;
};
