// The guide behind Help: a dialog's Help button opens help/index.html at the dialog's section in
// the desktop's browser, a dialog without one at the guide's top; the templates' own Help button
// shows only in a dialog with a section; without the guide the user is told that the topic does
// not exist.
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/UserGuide.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CHelpedDlg : public CDialogBase
{
public:
    explicit CHelpedDlg(const QString& section) : CDialogBase(501)
    {
        if (!section.isEmpty())
            SetHelpSection(section);
    }
    void BuildTemplate(CDlgBuilder& b) override { b.StandardButtons(true); }
};

// A dialog built as the templates are, with their own Help button, which the builder hides.
class CTemplateHelpDlg : public CDialogBase
{
public:
    explicit CTemplateHelpDlg(const QString& section) : CDialogBase(502)
    {
        if (!section.isEmpty())
            SetHelpSection(section);
    }
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.StandardButtons(false);
        b.HiddenHelpButton();
    }
};

struct UserGuideTest : ::testing::Test
{
    UserGuideTest()
    {
        m_previous = SetHelpOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~UserGuideTest() override { SetHelpOpener(std::move(m_previous)); }
    void PutGuide()
    {
        ASSERT_TRUE(QDir().mkpath(QDir(app.GetProgramFolder()).filePath(QStringLiteral("help"))));
        QFile guide(UserGuidePath());
        ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
        guide.write("<html></html>");
    }
    void ClickHelp(CDialogBase& dialog)
    {
        ASSERT_TRUE(dialog.CreateWindowModeless());
        auto* help = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_HELP));
        ASSERT_NE(help, nullptr);
        help->click();
    }

    CTestAppFacade app;
    CTestPrompt prompt;
    std::vector<QUrl> opened;
    THelpOpener m_previous;
};

TEST_F(UserGuideTest, AHelpButtonOpensTheGuideAtItsDialogsSection)
{
    PutGuide();
    CHelpedDlg grid(QStringLiteral("grid"));
    ClickHelp(grid);
    CHelpedDlg plain{QString()};
    ClickHelp(plain);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("grid"));
    EXPECT_EQ(opened[0].toLocalFile(), UserGuidePath());
    EXPECT_FALSE(opened[1].hasFragment());
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(UserGuideTest, ATemplatesHelpButtonShowsAndOpensTheSectionOfADialogThatHasOne)
{
    PutGuide();
    CTemplateHelpDlg parameters(QStringLiteral("parameters"));
    ASSERT_TRUE(parameters.CreateWindowModeless());
    auto* help = qobject_cast<QPushButton*>(parameters.GetDlgItem(ID_HELP));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isHidden());
    help->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("parameters"));
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(UserGuideTest, ATemplatesHelpButtonStaysHiddenInADialogWithoutASection)
{
    PutGuide();
    CTemplateHelpDlg plain{QString()};
    ASSERT_TRUE(plain.CreateWindowModeless());
    QWidget* help = plain.GetDlgItem(ID_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isHidden());
}

TEST_F(UserGuideTest, WithoutTheGuideHelpSaysTheTopicDoesNotExist)
{
    prompt.QueueAnswer(IDOK, LoadString(IDP_NO_HELP_TOPIC));
    CHelpedDlg grid(QStringLiteral("grid"));
    ClickHelp(grid);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(prompt.Shown().size(), 1u);
}

TEST_F(UserGuideTest, AGuideNoBrowserTookIsNamedByItsPath)
{
    PutGuide();
    SetHelpOpener([](const QUrl&) { return false; });
    prompt.QueueAnswer(IDOK);
    OpenUserGuide(QStringLiteral("grid"));
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.contains(UserGuidePath())) << prompt.Shown()[0].text.toStdString();
}

TEST_F(UserGuideTest, ASectionReachesTheBrowserThroughAPageOfItsOwnThatLeadsThere)
{
    PutGuide();
    QUrl grid = QUrl::fromLocalFile(UserGuidePath());
    grid.setFragment(QStringLiteral("grid"));
    QUrl odd = grid;
    odd.setFragment(QStringLiteral("a\"><script>x</script>/../b"));
    for (const QUrl& target : {grid, odd}) {
        SCOPED_TRACE(target.fragment().toStdString());
        // The desktop's launchers would drop the fragment of a local file: the page has none.
        const QUrl page = LeadingPage(target);
        ASSERT_TRUE(page.isLocalFile());
        EXPECT_FALSE(page.hasFragment());
        EXPECT_EQ(QFileInfo(page.toLocalFile()).absolutePath(), QFileInfo(app.GetPrivateTempFolder()).absoluteFilePath());
        QFile file(page.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // It sends the browser on at once, and offers the link should the browser not go.
        const QString link = QString::fromLatin1(target.toEncoded()).toHtmlEscaped();
        EXPECT_TRUE(html.contains(QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(link)));
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"%1\">").arg(link)));
        EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    }
    // Without a fragment there is nothing to lose.
    EXPECT_EQ(LeadingPage(QUrl::fromLocalFile(UserGuidePath())), QUrl::fromLocalFile(UserGuidePath()));
}

} // namespace
