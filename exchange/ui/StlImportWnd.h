// CStlImportWnd, the geometry import window: a top-level window in which the user collects solids
// from STL files (or STEP files through the conversion library), previews them, chooses per solid
// what it becomes and imports them into the model under one assembly group.
#pragma once

#include "dialogs/MultiTree.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"
#include "foundation/CommandRouter.h"
#include "foundation/UpdateListener.h"
#include "model/tree/GroupObj.h"
#include "views/FrameParts.h"

#include <QtWidgets/QWidget>

#include <atomic>
#include <memory>
#include <vector>

class C3DViewStl;
class CDlgPanelBase;
class CFernixDoc;
class CStlInfoPage;
class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;

class CStlImportWnd : public QWidget,
                      public IStlImportWindow,
                      public IUpdateListener,
                      public ICommandTarget,
                      private IMultiTreeListener
{
public:
    static constexpr uint32_t kTemplateId = 377;
    // Controls and placeholders.
    static constexpr int kTree = 11072;
    static constexpr int kPreviewPlace = 11073;
    static constexpr int kInfoPlace = 11074;
    static constexpr int kNoSelectionPlace = 11077;
    static constexpr int kUnitsCombo = 32963;
    static constexpr int kUnitsLabel = 32964;
    // The toolbar's commands.
    // The drop-downs' commands.
    // The positions of the drop-down popups in the application's shortcut menu.
    static constexpr int kHelpPopup = 8;
    static constexpr int kImportPopup = 9;
    static constexpr int kImportDropDownSlot = 0;

    explicit CStlImportWnd(QWidget* parent = nullptr);
    ~CStlImportWnd() override;

    // ---- IStlImportWindow ---------------------------------------------------------------------
    QWidget* GetWidget() override { return this; }
    void SetDataSet(CObject* dataSet) override;
    void SetMode(int mode) override;
    int GetMode() const override;

    // ---- Files ----------------------------------------------------------------------------------
    // Reads every file (in order) on a worker under the progress dialog; a Cancel stops after the
    // file being read. The files that could not be read are listed in one message with why.
    void LoadStlFiles(const QStringList& paths);
    // Converts one STEP file through the conversion library on a worker while this window waits,
    // disabled, beside the wait dialog; each solid the library reports is appended as
    // "<file>-<n>". The conversion's lengths are millimetres.
    void ConvertStepFile(const QString& path);
    // The library the STEP conversion calls (the application's unless a test gives one).
    void SetConversionLibrary(CConversionLibrary library) { m_conversion = std::move(library); }
    bool IsConverting() const { return m_converting; }
    // On the conversion's worker: the library wrote the next solid's STL file.
    void OnStepSolid();
    bool IsStepCancelled() const { return m_stepCancel.load(); }
    const QString& GetLastPath() const { return m_lastPath; }

    // ---- Objects and selection -----------------------------------------------------------------
    // Element 0 is the assembly object.
    const std::vector<std::unique_ptr<CStlObject>>& GetObjects() const { return m_objects; }
    CStlObject& GetAssembly() const { return *m_objects.front(); }
    QTreeWidgetItem* GetItem(const CStlObject& object) const;
    CStlObject* GetObjectOf(const QTreeWidgetItem* item) const;
    bool IsSelected(const CStlObject& object) const;
    bool IsAssemblySelected() const;
    // Selects the object's item (none: clears), adding to the selection when add is set.
    void SelectObject(CStlObject* object, bool add);
    // Exactly these objects become the selection.
    void SelectObjects(const std::vector<CStlObject*>& objects);
    void SetObjectShown(CStlObject& object, bool shown);
    void DeleteSelected();
    void UnhideAll();
    void New();
    // The assembly's box is the union of the others'; the preview looks at it again and the
    // status bar shows it.
    void RefreshAssembly();
    // The info panel's values into the selected objects (all, with the assembly selected); false
    // when a value is refused.
    bool StorePageToSelection();
    // The panel's colour button picked a colour: it goes into the selection and the preview.
    void OnPageColorPicked();
    // Turns the chosen solids into model objects under one assembly group, as one undo step.
    void ImportSelected();
    CGroupObj* GetAssemblyGroup() const { return m_assemblyGroup.Get(); }

    int32_t GetUnit() const { return m_unit; }
    void SetUnit(int32_t unit);
    CFernixDoc* GetDocument() const { return m_doc; }
    CStlInfoPage* GetInfoPage() const { return m_info; }
    C3DViewStl* GetPreview() const { return m_preview; }
    CMultiTree* GetTree() const { return m_tree; }
    QStatusBar* GetStatusBar() const { return m_status; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QAction* GetCommandAction(uint32_t id) const;
    // The tool buttons' check marks from the preview.
    void UpdateToolCheck();

    // ---- Commands (the toolbar's, and the drop-downs' through the application's route) ------------
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

    // ---- IUpdateListener ----------------------------------------------------------------------
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TReadResult;

    void BuildToolBar();
    QAction* AddCommand(uint32_t id, const QString& text, bool checkable);
    QToolButton* AddDropDownButton(uint32_t id, const QString& text, int popup);
    void FillUnits();
    void OnUnitChosen(int index);
    void OnOpen();
    void OnHelpMenuAboutToShow();
    void OnImportMenuAboutToShow();
    CStlObject& AppendObject(std::unique_ptr<CStlObject> object);
    void MakeTreeItem(CStlObject& object, QTreeWidgetItem* item) const;
    void RefreshItem(const CStlObject& object);
    void ReadSelection();
    void ShowInfoPage();
    void LoadPageFromSelection();
    void OnLabelEdited(QTreeWidgetItem* item);
    void HideImported(const std::vector<CStlObject*>& solids);
    void ShowFailures(const QStringList& failures);
    void Redraw();

    // IMultiTreeListener
    void OnTreeSelChanged(QTreeWidgetItem* item, bool selecting) override;

    CFernixDoc* m_doc = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_units = nullptr;
    QLabel* m_unitsLabel = nullptr;
    QToolButton* m_importButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    CMultiTree* m_tree = nullptr;
    C3DViewStl* m_preview = nullptr;
    CStlInfoPage* m_info = nullptr;
    CDlgPanelBase* m_noSelection = nullptr;
    QStatusBar* m_status = nullptr;
    std::vector<std::unique_ptr<CStlObject>> m_objects;
    std::vector<QTreeWidgetItem*> m_selected;
    CStlImportData m_data;
    fx::RefPtr<CGroupObj> m_assemblyGroup;
    int32_t m_unit = 0;
    QString m_lastPath;
    std::atomic<bool> m_stepCancel{false};
    bool m_muteSelection = false;
    bool m_storingOnDeactivation = false;
    CConversionLibrary m_conversion;
    bool m_converting = false;
    // Worker side of a conversion: the solids it reported, and the file's name that names them.
    int m_stepCounter = 0;
    // A new file's first solid takes the previous file's solids out of the window.
    bool m_replaceSolids = false;
    QString m_stepFileName;
    QString m_stepStlPath;
};
