// The tab strip over the maximised panel of the client area: one tab per panel of the layout
// ("Panel 1" ...); a click on a tab activates that panel.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class IFontLookupTable;

class CSwitchBar : public QWidget
{
public:
    static constexpr int kControlId = 10;

    CSwitchBar(const IFontLookupTable* fonts, QWidget* parent);

    // n tabs "Panel 1" ... "Panel n"; tab 0 selected.
    void SetTabCount(int count);
    void SelectTab(int index);
    int GetTabCount() const { return m_labels.size(); }
    int GetSelectedTab() const { return m_selected; }
    const QStringList& GetLabels() const { return m_labels; }
    int GetTabWidth() const { return m_tabWidth; }
    // Called with the tab the user clicked.
    void SetActivateHandler(std::function<void(int tab)> handler) { m_activate = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFont LabelFont() const;
    void ComputeTabWidth();

    const IFontLookupTable* m_fonts;
    int m_selected = 0;
    QStringList m_labels;
    int m_tabWidth = 1;
    std::function<void(int)> m_activate;
};
