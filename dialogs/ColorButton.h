// CColorButton: a colour swatch with a "..." part; a click opens the colour dialog, and only a
// confirmed pick reaches the button's dialog as a click (the dialog then reads the colour back).
// Buttons share one writable table of 16 custom colours unless given their own, so custom colours
// chosen in one dialog show in the next while the program runs. Colours are 0x00BBGGRR.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <QtWidgets/QPushButton>

#include <cstdint>
#include <functional>

class CColorButton : public QPushButton, public ISelfNotifyingControl
{
public:
    explicit CColorButton(QWidget* parent = nullptr);

    // 16 colours the dialog reads and writes back, or null for the shared built-in table.
    void SetCustomColors(uint32_t* colors);
    uint32_t* GetCustomColors() const { return m_customColors; }
    static uint32_t* GetBuiltInCustomColors();

    // Repaints only when the colour changes.
    void SetColor(uint32_t color);
    uint32_t GetColor() const { return m_color; }

    void SetNotificationSink(std::function<void(int code)> sink) override { m_sink = std::move(sink); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickColor();

    uint32_t m_color = 0;
    uint32_t* m_customColors;
    std::function<void(int code)> m_sink;
};
