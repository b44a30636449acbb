// The six toolbars of the main frame in their creation order (main, painting, view, edit, align,
// data centre), the painting bar with its combo of recent paintings, and the docked arrangement
// with the buttons the user showed as one saved state.
#pragma once

#include "app/ToolBarBase.h"

#include <QtCore/QByteArray>

#include <array>

class CComboBoxPainting;
class QMainWindow;

// The painting bar: 32935 is the combo of recent colours and textures.
class CToolBarPainting : public CToolBarBase
{
public:
    CToolBarPainting(CAppObj& app, const TToolBarResource& resource, QWidget* parent);
    CComboBoxPainting* GetCombo() const { return m_combo; }

protected:
    QAction* MakeReplacement(uint32_t id, const QString& tip, int image) override;

private:
    CComboBoxPainting* m_combo = nullptr;
};

// The resource tables in the frame's creation order.
const std::array<TToolBarResource, 6>& FrameToolBarResources();

// Makes, fills and docks the six bars (painting, main left of it, align, edit left of it, view
// left of edit along the top; data centre at the bottom).
std::array<CToolBarBase*, 6> CreateFrameToolBars(QMainWindow& frame, CAppObj& app);

// The docking state of the frame followed by each bar's buttons.
QByteArray SaveFrameState(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars);
// False, with nothing changed, for a state that cannot be read.
bool RestoreFrameState(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars, const QByteArray& state);
