// CTexturesManagerDlg: browsing the texture libraries, managing libraries, folders and textures,
// and picking textures for painting. The container carries out every change (and asks and
// reports); the dialog shows its answer. The place the user left (current folder, expanded
// folders) is kept for the program run, by library name and folder path.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtCore/QSize>
#include <QtGui/QPixmap>

#include <vector>

class CTexture;
class CTexturesFolder;
class CTexturesLib;
class CTexturesLibsContainer;
class QImage;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

class CTexturesManagerDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 299;
    enum EControl : int {
        kLibraryMenu = 10869, kNewFolder = 10812, kImport = 10813, kDelete = 10756, kProperties = 10815,
        kPreview = 10888, kTree = 10809, kList = 10868,
    };
    static constexpr int kThumbnailSide = 64;
    static constexpr QSize kGridSize{70, 88};
    static constexpr int kPreviewSide = 367;

    CTexturesManagerDlg(CTexturesLibsContainer& container, QWidget* parent = nullptr);
    ~CTexturesManagerDlg() override;

    // The one manager open, which the container's edits refresh; null when none is.
    static CTexturesManagerDlg* GetOpen();
    // Forgets the place kept for the program run.
    static void ForgetPlace();

    // After OK: the textures selected, in the list's order.
    const std::vector<CTexture*>& GetSelectedTextures() const { return m_selected; }
    CTexturesFolder* GetCurrentFolder() const { return m_folder; }
    CTexturesLib* GetCurrentLibrary() const { return m_library; }
    QTreeWidget* GetTree() const { return m_tree; }
    QListWidget* GetList() const { return m_list; }

    // The commands of the two menus and the buttons, as their update handlers and clicks see them.
    bool IsCommandEnabled(int id) const;
    void RunCommand(int id);
    // Shows the tree again from the container after an edit of it (no folder freed), keeping the
    // place.
    void RefreshTree();

    // A texture's list picture: scaled into 64 x 64 when larger (aspect kept), centred, clear
    // around it.
    static QPixmap MakeThumbnail(const QImage& image);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RememberTree(bool foldersAlive = false);
    void RefillTree();
    void OnCurrentFolderChanged();
    void RefillList();
    void OnSelectionChanged();
    void UpdateButtons();
    void SelectTextures(const std::vector<CTexture*>& textures);
    void ShowLibraryMenu();
    void ShowTextureMenu(const QPoint& at);
    void OnNewFolder();
    void OnImport();
    void OnDelete();
    void OnProperties();
    void OnPreview();
    void OnRename();
    void OnLabelEdited(QListWidgetItem* item);
    void OnFolderLabelEdited(QTreeWidgetItem* item);
    void AddTreeItems(QTreeWidgetItem* parent, CTexturesFolder* folder);
    CTexturesFolder* FolderOf(const QTreeWidgetItem* item) const;
    CTexture* TextureOf(const QListWidgetItem* item) const;
    bool TreeHadFocusLast() const { return m_lastFocus == reinterpret_cast<const QWidget*>(m_tree); }
    bool IsEditingLabel() const;

    CTexturesLibsContainer& m_container;
    std::vector<CTexture*> m_selected;
    CTexturesFolder* m_folder = nullptr;
    CTexturesLib* m_library = nullptr;
    QTreeWidget* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    const QWidget* m_lastFocus = nullptr;
    bool m_filling = false; // the dialog itself changes items: no rename, no selection handling
};

// CTexturePropsDlg: a texture's stretch flag and scale; the scale counts only without stretch.
class CTexturePropsDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 301;
    enum EControl : int { kStretch = 10821, kScale = 10822 };
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 100.0;

    explicit CTexturePropsDlg(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    double m_dScale = 1.0;
    int m_bStretch = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableScale();
};
