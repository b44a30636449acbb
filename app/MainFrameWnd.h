// The main window of FernixDC.
#pragma once

#include <QtWidgets/QMainWindow>

class CMainFrameWnd : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrameWnd(QWidget* parent = nullptr);
};
