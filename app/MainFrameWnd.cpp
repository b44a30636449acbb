#include "app/MainFrameWnd.h"

CMainFrameWnd::CMainFrameWnd(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("FernixDC"));
    resize(1200, 800);
}
