// CComboBoxPainting, the painting toolbar's list of the colours and textures used last: colour
// swatches and texture names, drawn by the box itself. A pick moves the entry to the front and
// switches to the paint tool (32931); the list refills when the recent paintings change.
#pragma once

#include "foundation/UpdateListener.h"

#include <QtWidgets/QComboBox>

#include <functional>

class CAppFacade;

class CComboBoxPainting : public QComboBox, public IUpdateListener
{
public:

    // The application's recent paintings (none without a user interface), its font 6, its
    // update listeners and its main window's commands.
    CComboBoxPainting(CAppFacade& app, QWidget* parent);
    ~CComboBoxPainting() override;

    // As many items as recent paintings; item 0 selected.
    void Refill();
    // The user accepted the entry.
    void OnSelEndOk(int index);
    // Where a pick's paint command goes: the main window's paint tool unless a dialog of its own
    // takes it.
    void SetPaintCommand(std::function<void()> paint) { m_paint = std::move(paint); }

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    int GetPaintingCount() const;

    CAppFacade& m_app;
    std::function<void()> m_paint;
};
