// The application's part of the document's dialogs: bringing an open tool window to the front
// (and a sheet to a requested page), and the monitor-probe choice of the linear-function dialog.
#pragma once

class QString;
class QWidget;

// Registers the document operations of this file; RegisterAppDialogs calls it.
void RegisterDocumentToolWindows();

// The probe picker that the linear-function dialog's Select buttons use: the probe collection
// dialog over the active document.
bool PickMonitorProbe(QWidget* parent, QString& path);
