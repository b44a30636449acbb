// The view a panel holds until the views are installed: an empty pane that names its
// projection, takes the focus on a click and then becomes the document's active view.
#pragma once

#include "views/PanelView.h"

#include <QtWidgets/QWidget>

class CPlaceholderView : public QWidget, public IPanelView
{
public:
    CPlaceholderView(int32_t projection, CFernixDoc* doc, QWidget* parent);
    ~CPlaceholderView() override;

    // The projection's name as the views' captions give it ("Top", "Perspective" ...).
    static QString ProjectionName(int32_t projection);

    int32_t GetProjection() const override { return m_projection; }
    QWidget* GetWidget() override { return this; }
    IViewHistory* GetViewHistory() override { return nullptr; }
    bool IsActiveView() const override;
    bool IsPlanView() const override { return false; }
    int32_t GetModelAxis(int32_t screenAxis) const override { return screenAxis; }
    int32_t GetScreenSign(int32_t /*screenAxis*/) const override { return 1; }
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // How many updates with hint 0x20 (document replaced) the view received.
    int GetRefillCount() const { return m_refills; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_projection;
    CFernixDoc* m_doc;
    int m_refills = 0;
};
