// Import DXF Layer: opens a copper drawing, lists its layers in their colours, previews the
// current layer's traces and the board orientation, and hands the chosen layers, their metal
// share and traces, the thickness, metal, unit and orientation to the layered board.
#pragma once

#include "boards/BoardLayerImport.h"
#include "dialogs/PropDlgBase.h"
#include "exchange/DxfBoardLayers.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QStatusBar;
class QTimer;
class QToolBar;

// The preview: the current layer's traces fitted into the area, and the board marker whose
// double click turns the drawing on the board. It never takes the focus.
class CDXFImportView : public QWidget
{
public:
    explicit CDXFImportView(QWidget* parent = nullptr);

    void Reset();
    // The traces with their (square) bounds; the flag shows them.
    void SetTraces(std::vector<const DxfTrace*> traces, const std::vector<uint32_t>& layerColours, double xmin,
                   double xmax, double ymin, double ymax);
    void ShowTraces(bool show) { m_showTraces = show; }
    bool IsShowingTraces() const { return m_showTraces; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    void SetOnMarkerDoubleClick(std::function<void()> handler) { m_onMarker = std::move(handler); }
    QRect HotRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DrawBoardMarker(class QPainter& painter) const;
    void DrawTraces(class QPainter& painter) const;

    std::vector<const DxfTrace*> m_traces;
    std::vector<uint32_t> m_colours;
    double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    bool m_showTraces = false;
    int m_orientation = 1;
    std::function<void()> m_onMarker;
};

class CDXFImportDlg : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 479;
    enum : int {
        kLayersGroup = 11204, kLayerList = 11205, kOptionsGroup = 11206, kThicknessLabel = 11207,
        kMaterialLabel = 11208, kInverted = 11209, kThickness = 11210, kPreview = 11211, kMaterial = 11213,
    };
    enum : uint32_t { kUnitsLabel = 32998, kUnits = 32999 };

    CDXFImportDlg(QWidget* parent, CFernixDoc* doc);
    ~CDXFImportDlg() override;

    const CDXFCreationClass& GetCreation() const { return m_creation; }
    CDXFCreationClass& GetCreation() { return m_creation; }
    int GetSelectedLayerCount() const { return static_cast<int>(m_selectedLayers.size()); }
    const DxfLayer* GetSelectedLayer(int n) const;
    int GetMaterialIndex() const { return m_materialIndex; }
    int GetUnitIndex() const { return m_unitIndex; }
    double GetThickness() const { return m_thickness; }
    bool IsInverted() const { return m_inverted; }
    int GetOrientation() const { return m_orientation; }
    const QString& GetFilePath() const { return m_filePath; }

    QAction* GetCommandAction(uint32_t id) const;
    QString GetStatusText() const;
    CDXFImportView* GetPreview() const { return m_preview; }

    void OnOpenFile();
    void OnImportAndExit();
    void CycleOrientation();
    // The file path as the open prompt would choose it.
    void OpenPath(const QString& path);

    // The record the layered board builds its layers from, after OK.
    void FillImport(TBoardLayerImport& import);

protected:
    void BuildTemplate(CDlgBuilder& b) override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLayerSelChange();
    void ShowLayerPreview(const DxfLayer& layer);
    void ShowLayerStatus(const DxfLayer& layer, double xmin, double ymin, double xmax, double ymax);
    void OnUnitChange();
    void SetDrawingUnit();
    void ResetPreview();
    void SetStatus(const QString& text);
    std::vector<uint32_t> LayerColours() const;

    CDXFCreationClass m_creation;
    CDXFImportView* m_preview = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_unitCombo = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QListWidget* m_list = nullptr;
    QTimer* m_tipTimer = nullptr;
    QString m_filePath;
    QString m_thicknessFormat;
    std::vector<int> m_selectedLayers;
    int m_materialIndex = -1;
    int m_unitIndex = 0;
    double m_thickness = 3.4e-5;
    bool m_inverted = false;
    int m_orientation = 1;
    bool m_tipEnabled = false;
};

// The layered board's drawing-layer import, run through the dialog above.
IBoardLayerImportDialog& GetDxfLayerImportDialog();
