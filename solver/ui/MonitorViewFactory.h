// The view of each kind of the convergence monitor, made for its window.
#pragma once

class CMonitorView;
class CMonitorWnd;

// Null for a kind without a view.
CMonitorView* CreateMonitorView(int kind, CMonitorWnd& window);
