#include "app/AboutDlg.h"

#include "app/AppObj.h"
#include "foundation/TextHelpers.h"
#include "foundation/Versions.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

CAboutDlg::CAboutDlg(CAppObj& app, QWidget* parent) : CDialogBase(kTemplateId, parent), m_app(app) {}

void CAboutDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Picture(kLogo, QPixmap(QDir(m_app.GetProgramFolder()).filePath(QStringLiteral("Logo.png"))));
    b.BeginColumn();
    b.Label(kProductLine, QString());
    b.MultiLineEdit(kVersions, EEdit::kReadOnly);
    b.EndColumn();
    b.EndRow();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.EndRow();
}

QString CAboutDlg::ProductLine(const QString& appName, const QString& dravintPath, uint32_t programVersion)
{
    const uint32_t version = dravintPath.isEmpty() ? kUnknownVersion : GetFileVersion(dravintPath);
    // Libraries on this platform carry no version flags, so "Beta" (1034) never applies; without
    // a version the program's own is shown.
    const QString text = FormatVersion(version == kUnknownVersion ? programVersion : version);
    return FillTextPattern(LoadString(IDS_ABOUT_PRODUCT), {appName, text, QString()});
}

bool CAboutDlg::OnInitDialog()
{
    setWindowTitle(FillTextPattern(LoadString(IDS_ABOUT_CAPTION), {m_app.GetAppTitle()}));
    SetDlgItemText(kProductLine, ProductLine(m_app.GetAppTitle(), m_app.GetToolPaths().dravint, m_app.GetProgramVersion()));
    auto* versions = GetDlgItemAs<QPlainTextEdit>(kVersions);
    // Tab stops at 80, 100 and 120 dialog units: a quarter of the average character width each.
    const qreal unit = versions->fontMetrics().averageCharWidth() / 4.0;
    versions->setTabStopDistance(80 * unit);
    QString text = m_app.GetComponentVersionsText() +
                   FillTextPattern(LoadString(IDS_DETECTED_OS_BITS), {QString::number(m_app.GetSystemBits())});
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    versions->setPlainText(text);
    GetDlgItem(IDC_OK)->setFocus();
    return true;
}
