#include "ChipsLibDlgTestSupport.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ChipObjLayout_TO2.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace fxtest {

// ---- The test panel -------------------------------------------------------------------------------

bool CTestPagesPanel::Create(int placeholderId, QWidget* owner)
{
    // Each page gets its own template id: page 0 uses 900, page 2 uses 902.
    return CreateAtPlaceholder(static_cast<uint32_t>(900 + m_page), placeholderId, owner, false);
}

void CTestPagesPanel::BuildTemplate(CDlgBuilder& b)
{
    b.Edit(kWidthEdit);
}

bool CTestPagesPanel::OnInitDialog()
{
    CDlgPanelBase::OnInitDialog();
    // The qualified call goes past this class's override, so the panel's own exchanges don't show
    // up in `saves` and `restores`.
    return CDlgPanelBase::UpdateData(false);
}

void CTestPagesPanel::DoDataExchange(CDataExchange& dx)
{
    DDX_Number(dx, kWidthEdit, width);
}

void CTestPagesPanel::LoadFromLayout(CChipObjLayout& layout)
{
    // A layout of another type leaves before the count, so `loads` counts accepted layouts only.
    if (layout.GetPackageType() != PageIndexToType(m_page))
        return;
    ++loads;
    width = layout.width;
    CDlgPanelBase::UpdateData(false);
}

bool CTestPagesPanel::SaveToLayout(CChipObjLayout& layout)
{
    // The field is read into `width` before the type is compared, so a mismatch can still change
    // the member, but the layout stays untouched.
    if (!CDlgPanelBase::UpdateData(true) || layout.GetPackageType() != PageIndexToType(m_page))
        return false;
    layout.width = width;
    return true;
}

void CTestPagesPanel::SetReadOnly(bool value)
{
    readOnly = value;
    EnableDlgItem(this, kWidthEdit, !value);
}

void CTestPagesPanel::Show(bool show)
{
    // Showing writes the member to the field; hiding reads the field back into the member first,
    // so typed text is carried over.
    CDlgPanelBase::UpdateData(!show);
    setVisible(show);
}

bool CTestPagesPanel::UpdateData(bool saveAndValidate)
{
    ++(saveAndValidate ? saves : restores);
    return CDlgPanelBase::UpdateData(saveAndValidate);
}

void CTestPagesPanel::TypeWidth(const QString& text)
{
    auto* edit = GetDlgItemAs<QLineEdit>(kWidthEdit);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->setText(text);
}

// ---- The fixture ----------------------------------------------------------------------------------

ChipsLibDlgTest::ChipsLibDlgTest() : manager(CreateChipsManager()), m_namesScope(&names)
{
    m_managerScope = std::make_unique<TServiceScope<CChipsManager>>(manager.get());
    // Registering hands back the factory it replaces, which is kept for the destructor. The
    // lambdas capture `this`, so they must not stay registered after the fixture is gone.
    for (int32_t page = 0; page < kChipPageCount; ++page)
        m_previousPanels[static_cast<std::size_t>(page)] = RegisterChipPagesPanel(page, [this, page] {
            auto panel = std::make_unique<CTestPagesPanel>(page);
            panels[static_cast<std::size_t>(page)] = panel.get();
            return panel;
        });
}

ChipsLibDlgTest::~ChipsLibDlgTest()
{
    // The dialog holds a reference to the manager, so it goes first, while the manager and the
    // test factories still exist.
    m_dialog.reset();
    for (int32_t page = 0; page < kChipPageCount; ++page)
        RegisterChipPagesPanel(page, std::move(m_previousPanels[static_cast<std::size_t>(page)]));
}

CChipsLibDlg& ChipsLibDlgTest::Open(bool fromPackageDialog)
{
    // The new dialog is built before the assignment destroys an earlier one; call CloseDialog
    // first if the two must not overlap.
    m_dialog = std::make_unique<CChipsLibDlg>(*manager, nullptr, fromPackageDialog);
    EXPECT_TRUE(m_dialog->CreateWindowModeless());
    QApplication::setActiveWindow(m_dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    return *m_dialog;
}

namespace {

CChipObjLayout* Package(CChipObjLayout* layout, const char* name, double width)
{
    layout->name = QString::fromLatin1(name);
    layout->width = width;
    return layout;
}

} // namespace

CChipsLib& ChipsLibDlgTest::AddUserLibrary(const QString& path)
{
    CChipsLib* library = manager->NewLibrary(path);
    EXPECT_NE(library, nullptr);
    CChipsBrowserNode_Dir* f1 = library->AddFolder(QStringLiteral("F1"));
    library->AddFolder(QStringLiteral("F2"));
    f1->AddFolder(QStringLiteral("Sub"));
    f1->AddChip(Package(NewPackageLayout(kPackageBga), "B1", 0.027));
    library->AddChip(Package(NewPackageLayout(kPackageTo), "T1", 0.01));
    library->AddChip(Package(NewPackageLayout(kPackageQfp), "Q1", 0.03));
    // Clears the mark left by the additions, so a later IsModified reflects only what the test
    // did.
    library->SetModified(false);
    return *library;
}

// Descends one level per part: "User/F1/B1" looks for "User" at the top level, then "F1" among its
// children, then "B1". With equal texts the first match wins.
QTreeWidgetItem* ChipsLibDlgTest::Item(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QTreeWidgetItem* at = nullptr;
    for (const QString& part : parts) {
        QTreeWidgetItem* found = nullptr;
        const int count = at ? at->childCount() : Tree().topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = at ? at->child(i) : Tree().topLevelItem(i);
            if (child->text(0) == part)
                found = child;
        }
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

QStringList ChipsLibDlgTest::ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    // A null item gives an empty list.
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

QStringList ChipsLibDlgTest::ChildNames(const CChipsBrowserNode_Dir& folder)
{
    QStringList names;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i)
        names << folder.GetChildAt(i)->GetName();
    return names;
}

void ChipsLibDlgTest::Select(const QString& path)
{
    QTreeWidgetItem* item = Item(path);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(item, nullptr) << path.toStdString();
    Tree().setCurrentItem(item);
}

QString ChipsLibDlgTest::Current()
{
    QTreeWidgetItem* item = Tree().GetSelectedItem();
    QStringList path;
    // Climbing from the item to its root while prepending gives the form Item accepts; "-" stands
    // for no selection.
    for (; item; item = item->parent())
        path.prepend(item->text(0));
    return path.isEmpty() ? QStringLiteral("-") : path.join(QLatin1Char('/'));
}

void ChipsLibDlgTest::ChooseType(int32_t page)
{
    auto* combo = Dialog().GetDlgItemAs<QComboBox>(CChipsLibDlg::kType);
    ASSERT_NE(combo, nullptr);
    // The page number serves as the row, so the list must keep its types in page order.
    ChooseComboRow(*combo, page);
}

void ChipsLibDlgTest::Drag(const QString& from, const QString& to, bool control)
{
    QTreeWidgetItem* source = Item(from);
    QTreeWidgetItem* target = Item(to);
    ASSERT_NE(source, nullptr) << from.toStdString();
    ASSERT_NE(target, nullptr) << to.toStdString();
    DragTreeItem(Tree(), *source, *target, control);
}

} // namespace fxtest
