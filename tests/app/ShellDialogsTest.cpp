// The shell's small dialogs driven by scripts: tips, About, Project Properties, the report file,
// the monitor's copy note, the probe choice and the picture preview; and the recent paintings.
#include "app/AboutDlg.h"
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "app/DocumentDialogs.h"
#include "app/MruPainting.h"
#include "app/TipDlg.h"
#include "app/WriteReportDlg.h"
#include "common/ArchiveBytes.h"
#include "common/TestPrompt.h"
#include "dialogs/BitmapPreviewDlg.h"
#include "document/DocProperties.h"
#include "document/FernixDoc.h"
#include "foundation/AppProfile.h"
#include "foundation/ListenerArray.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/ui/MonitorDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Drives modal dialogs without a user. A test queues a script on the runner and then opens the
// dialog; the script gets the open dialog, checks and changes its fields, and ends it by a button,
// accept, reject or a returned result. The script has to be queued first, because the opening call
// comes back only after the dialog has ended. Checks inside a script see the dialog as shown,
// while those after the call see what reached the profile, the properties or the dialog object.
class ShellDialogsTest : public ::testing::Test
{
protected:
    // Declared before the application, whose initialiser takes this folder's path: members are
    // built in the order of declaration and destroyed in reverse, so the folder also outlives the
    // application.
    CProgramFolder m_folder;
    CAppModalRunner m_runner;
    CAppObj m_app{QStringLiteral("FernixDC"), m_folder.Path()};
};

} // namespace

TEST_F(ShellDialogsTest, TipsFollowTheFileWrapAroundAndRememberTheNextOne)
{
    CAppProfile& profile = m_app.GetAppProfile();
    EXPECT_FALSE(HasTipsToShow());
    EXPECT_EQ(CTipDlg(profile).DoModal(), 0); // no file: nothing shows
    // The blank second line counts as a tip of its own and the newline at the end adds none, so
    // there are three tips.
    m_folder.Put(QStringLiteral("TipOfTheDay.txt"), "first\n\nthird\n");
    EXPECT_TRUE(HasTipsToShow());

    profile.misc.nextTip = 7; // beyond the file, which became shorter: the first tip
    QStringList seen;
    m_runner.QueueDialog([&](CDialogBase& d) {
        auto& tip = static_cast<CTipDlg&>(d);
        // Four looks need three clicks: the shown index runs 0, 1, 2 and wraps to 0, which gives
        // "first" twice in the list.
        for (int i = 0; i < 4; ++i) {
            seen << tip.GetTips().at(tip.GetShownIndex());
            if (i < 3)
                Click(d, CTipDlg::kNextTip);
        }
        // Back at the first tip, the next opening starts with the second.
        Click(d, IDC_OK);
    });
    CTipDlg(profile).DoModal();
    EXPECT_EQ(seen, (QStringList{"first", "", "third", "first"}));
    EXPECT_EQ(profile.misc.nextTip, 1);

    // Closed with the third tip shown, Escape included: the next is the first, the option kept.
    profile.misc.nextTip = 2;
    // The click flips the check box, so the 0 expected below relies on the option having been on.
    // Ending by reject instead of OK shows that the option and the next tip are stored on either
    // way out.
    m_runner.QueueDialog([](CDialogBase& d) {
        Click(d, CTipDlg::kShowAtStartup);
        static_cast<QDialog&>(d).reject(); // Escape
    });
    CTipDlg(profile).DoModal();
    // The third tip has index 2; one further is 3, the number of tips, so it wraps to 0.
    EXPECT_EQ(profile.misc.nextTip, 0);
    EXPECT_EQ(profile.misc.tipsAtStartup, 0);
}

TEST_F(ShellDialogsTest, AboutShowsTheProgramsVersionAndTheLinesOfTheCompanionsFound)
{
    // The version's top byte 0x10 is 16 in decimal, which gives the leading 16; the zeros give the
    // rest. The comparison is exact, the blank at the end included.
    EXPECT_EQ(CAboutDlg::ProductLine(QStringLiteral("FernixDC"), QString(), 0x10000000u),
              QStringLiteral("FernixDC® 16.00.0000 "));
    m_runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("About FernixDC"));
        EXPECT_EQ(d.GetDlgItemText(CAboutDlg::kProductLine), QStringLiteral("FernixDC® 16.00.0000 "));
        // Without the solver and the post-processor: the pre-processor line and the word size.
        const QString versions = d.GetDlgItemAs<QPlainTextEdit>(CAboutDlg::kVersions)->toPlainText();
        // The pointer size is in bytes, so 8 gives "64-bit". The whole text is compared, so a line
        // for a companion that was not found would fail here.
        EXPECT_EQ(versions, QStringLiteral("Pre-processor version:\t16.00.0000\nDetected %1-bit OS")
                                .arg(QT_POINTER_SIZE * 8));
        Click(d, IDC_OK);
    });
    CAboutDlg(m_app).DoModal();
}

TEST_F(ShellDialogsTest, ProjectPropertiesChangeTheTextsOnlyOnOk)
{
    CDocProperties properties;
    properties.m_strTitle = QStringLiteral("Rack room");
    properties.m_strComments = QStringLiteral("two rows\nof racks");
    m_runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(CDocPropertiesDlg::kTitle), QStringLiteral("Rack room"));
        // The field is changed before Cancel: if the dialog wrote into the properties while the
        // user types, the title checked below would be "Changed".
        TypeText(d, CDocPropertiesDlg::kTitle, QStringLiteral("Changed"));
        Click(d, IDC_CANCEL);
    });
    EXPECT_EQ(CDocPropertiesDlg(properties).DoModal(), IDCANCEL);
    EXPECT_EQ(properties.m_strTitle, QStringLiteral("Rack room"));

    // The second dialog works on the same properties, and just the author is typed. OK writes the
    // fields back, so the comments are checked too: their line break has to survive the way
    // through the dialog.
    m_runner.QueueDialog([](CDialogBase& d) {
        TypeText(d, CDocPropertiesDlg::kAuthor, QStringLiteral("J. Smith"));
        Click(d, IDC_OK);
    });
    EXPECT_EQ(CDocPropertiesDlg(properties).DoModal(), IDOK);
    EXPECT_EQ(properties.m_strAuthor, QStringLiteral("J. Smith"));
    EXPECT_EQ(properties.m_strComments, QStringLiteral("two rows\nof racks"));
}

TEST_F(ShellDialogsTest, TheReportFileDialogProposesTheExtensionOfItsFormat)
{
    struct Case
    {
        int format;
        // Counted from 1, while the format counts from 0. Hence the subtraction of 1 below, both
        // for the place in the name filters and for the selected format.
        int filterIndex;
        const char* suffix;
    };
    // Format 5 has no filter of its own: the dialog falls back to the first one, so it proposes
    // htm and afterwards reports format 0, not 5.
    for (const Case& c : {Case{0, 1, "htm"}, Case{1, 2, "xml"}, Case{5, 1, "htm"}}) {
        CWriteReportDlg dialog(QStringLiteral("/tmp/report"), c.format);
        // The file dialog is Qt's own and not a CDialogBase, so it is queued as a standard dialog
        // and its script returns the result instead of clicking a button.
        m_runner.QueueStandard([&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            EXPECT_EQ(files.defaultSuffix(), QString::fromLatin1(c.suffix)) << c.format;
            EXPECT_EQ(files.nameFilters().size(), 2);
            EXPECT_EQ(files.selectedNameFilter(), files.nameFilters().at(c.filterIndex - 1));
            files.selectFile(QStringLiteral("/tmp/chosen"));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(dialog.DoModal());
        EXPECT_EQ(dialog.GetSelectedFormat(), c.filterIndex - 1);
        // A name typed without an extension gets the format's.
        EXPECT_EQ(dialog.GetPathName(), QStringLiteral("/tmp/chosen.") + QString::fromLatin1(c.suffix));
    }
    // Asked directly, format 3 has no extension and gives an empty string, whereas the dialog
    // above turned 5 into htm.
    EXPECT_EQ(CWriteReportDlg::DefaultExtensionOf(3), QString());
}

TEST_F(ShellDialogsTest, TheOpenPromptStartsInAFolderOrAtAFileChosenInItsFolder)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("board.brd"));
    // Opening for writing creates the empty file, and the unnamed QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const struct
    {
        QString initial, directory, typed;
    } cases[] = {
        {folder.path(), folder.path(), QString()}, // nothing offered: Open would enter the folder
        {folder.path() + QLatin1Char('/'), folder.path(), QString()},
        {file, folder.path(), QStringLiteral("board.brd")},
    };
    for (const auto& c : cases) {
        m_runner.QueueStandard([&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            EXPECT_EQ(files.directory().absolutePath(), c.directory) << c.initial.toStdString();
            // "fileNameEdit" is the object name inside Qt's own widget dialog. A native file
            // dialog has no such child, and the lookup would give null.
            EXPECT_EQ(files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), c.typed)
                << c.initial.toStdString();
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(m_app.PromptOpenFileName(QStringLiteral("All files (*.*)|*.*|"), c.initial, QString()).isEmpty());
    }
}

TEST_F(ShellDialogsTest, TheCopyNoteStoresItsOptionOnOkOnly)
{
    CAppProfile& profile = m_app.GetAppProfile();
    struct Case
    {
        int before;
        bool tick;
        bool ok;
        int after;
    };
    // The box means the opposite of the stored option: ticked stands for 0. In the third case the
    // tick is cancelled and 1 stays; in the fourth the box opens ticked, is unticked, and Cancel
    // keeps 0.
    const Case cases[] = {{1, true, true, 0}, {1, false, true, 1}, {1, true, false, 1}, {0, false, false, 0}};
    for (const Case& c : cases) {
        profile.misc.confirmMonitorCopy = c.before;
        m_runner.QueueDialog([&](CDialogBase& d) {
            auto* box = d.GetDlgItemAs<QCheckBox>(CMonitorCopyConfirmationDlg::kDoNotShow);
            EXPECT_EQ(box->isChecked(), c.before == 0);
            box->setChecked(c.tick);
            Click(d, c.ok ? IDC_OK : IDC_CANCEL);
        });
        CMonitorCopyConfirmationDlg(profile).DoModal();
        EXPECT_EQ(profile.misc.confirmMonitorCopy, c.after) << c.before << c.tick << c.ok;
    }
}

TEST_F(ShellDialogsTest, AProjectWithoutProbesShowsTheMessageAndNoDialog)
{
    CFernixDoc doc;
    doc.OnNewDocument();
    CTestPrompt prompt;
    // The answer is queued together with the text expected in the message box. No script is queued
    // for the runner, as the dialog gives up before it opens.
    prompt.QueueAnswer(IDOK, LoadString(IDP_NO_MONITOR_PROBES));
    CProbeCollectDlg dialog(&doc);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_runner.DialogsRun(), 0);

    // Without a project the list is empty and nothing is chosen.
    m_runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemAs<QListWidget>(CProbeCollectDlg::kProbeList)->count(), 0);
        Click(d, IDC_OK);
    });
    CProbeCollectDlg empty(nullptr);
    empty.DoModal();
    EXPECT_TRUE(empty.GetChosenText().isEmpty());
}

TEST_F(ShellDialogsTest, ThePreviewIsExactlyThePictureCentredWhereTheDialogStood)
{
    CBitmapPreviewDlg dialog;
    dialog.setGeometry(100, 100, 600, 400);
    // Taken before the picture is set, since the dialog then changes from 600 by 400 to the
    // picture's 300 by 200.
    const QPoint centre = dialog.geometry().center();
    QPixmap picture(300, 200);
    picture.fill(Qt::red);
    dialog.SetBitmap(picture);
    m_runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.size(), QSize(300, 200));
        // QRect rounds the centre of an even size to a whole pixel, so a difference of one pixel
        // in total is allowed.
        EXPECT_LE((d.geometry().center() - centre).manhattanLength(), 1);
        static_cast<QDialog&>(d).accept();
    });
    dialog.DoModal();
}

TEST_F(ShellDialogsTest, RecentPaintingsKeepTenDistinctEntriesNewestFirst)
{
    CMruPainting& mru = m_app.GetMruPainting();
    struct : IUpdateListener
    {
        int paintingsChanged = 0;
        void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
        {
            // Other updates may come to the same listener; only those with the paintings bit are
            // counted.
            paintingsChanged += (low & CMruPainting::kHintPaintingsChanged) != 0;
        }
    } listener;
    // The list holds the address of a local object, and the application outlives it. It therefore
    // has to be removed before the test ends.
    m_app.GetUpdateListeners().Add(&listener);
    mru.AddColor(0x000000);
    mru.AddColor(0x0000FF);
    mru.AddColor(0x00FF00);
    EXPECT_EQ(listener.paintingsChanged, 3);
    mru.AddColor(0x00FF00); // already first: nothing, not even a notice
    EXPECT_EQ(listener.paintingsChanged, 3);
    // The order was 00FF00, 0000FF, 000000 and becomes 000000, 00FF00, 0000FF. This is the fourth
    // notice.
    mru.AddColor(0x000000); // third moves to the front, no duplicate remains
    ASSERT_EQ(mru.GetItemCount(), 3);
    EXPECT_EQ(mru.GetColor(0), 0x000000u);
    EXPECT_EQ(mru.GetColor(1), 0x00FF00u);
    // With three entries, -1 and 3 lie outside the list and 0 is already in front. None of the
    // three calls changes the order or sends a notice, so the count stays at 4.
    mru.MoveToFront(-1);
    mru.MoveToFront(0);
    mru.MoveToFront(3);
    EXPECT_EQ(mru.GetColor(0), 0x000000u);
    EXPECT_EQ(listener.paintingsChanged, 4);
    // Ten new colours push out the three old ones. The last added, 0xA00000, ends at index 0 and
    // the first, 0x100000, at index 9.
    for (uint32_t c = 1; c <= 10; ++c)
        mru.AddColor(0x100000 * c);
    EXPECT_EQ(mru.GetItemCount(), CMruPainting::kCapacity);
    EXPECT_EQ(mru.GetColor(0), 0xA00000u);
    EXPECT_EQ(mru.GetColor(9), 0x100000u);
    // The profile holds the list, and it comes back at the next start.
    EXPECT_EQ(m_app.GetAppProfile().lastPaintingColors.GetCount(), 10);
    m_app.GetUpdateListeners().Remove(&listener);
    // Reads the list back from the profile into the same object, which stands in for a restart;
    // the newest colour has to be in front again.
    mru.Load();
    EXPECT_EQ(mru.GetItemCount(), 10);
    EXPECT_EQ(mru.GetColor(0), 0xA00000u);
}
