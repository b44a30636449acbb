// The program's prompt: every message box of the model side shown as a QMessageBox, owned by
// the main window and modal for the whole application, run through the modal runner.
#pragma once

#include "platform/Prompt.h"

#include <functional>

class QMessageBox;
class QWidget;

class CMessageBoxPrompt : public IPrompt
{
public:
    // owner answers the window that owns the boxes (null: none).
    explicit CMessageBoxPrompt(std::function<QWidget*()> owner);

    int ShowMessageBox(const TMessageBoxRequest& request) override;

    // The box of a request, built but not shown: caption, icon, buttons, default and Escape
    // buttons (the tests look at it before they answer it).
    static void BuildBox(QMessageBox& box, const TMessageBoxRequest& request);

    // While a box with a prompt id is shown, the help context is 0x10000 + that id (F1 opens
    // the help of the message); 0 outside.
    static uint32_t GetHelpContext();

private:
    std::function<QWidget*()> m_owner;
};
