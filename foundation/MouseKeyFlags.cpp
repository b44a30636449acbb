/*
 * Translates Qt's button and modifier state into one word of MK_ flags, either from given values
 * or from the application's present state.
 */
#include "foundation/MouseKeyFlags.h"

#include <QtGui/QGuiApplication>

// Each flag has its own bit: left button with Ctrl gives 0x01 | 0x08 = 0x09.
uint32_t MouseKeyFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    return flags;
}

uint32_t GetMouseKeyFlags()
{
    return MouseKeyFlagsOf(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
}
