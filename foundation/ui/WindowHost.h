// The application's windows as the window library sees them: the main window that owns the
// dialogs, its shortcut menus, and the dialogs that choose servers and materials. The shell
// installs its own; without one, the headless host answers "no window, nothing chosen".
#pragma once

#include <cstdint>

class CMaterialObj;
class QMenu;
class QWidget;
struct CRuntimeClass;

class IWindowHost
{
public:
    // The main window, the owner of the dialogs the model opens; null without one.
    virtual QWidget* GetMainFrame() const = 0;
    // A popup of the shortcut menu (111) by position: 0 "Design shortcuts", 1 "Grid shortcuts",
    // 2 "View caption" ...; owned by the application, its items the commands' own.
    virtual QMenu* GetShortcutPopup(int popup) = 0;
    // The Select Servers dialog over parent; on OK the application's solver servers are found
    // again and the answer is true.
    virtual bool SelectSolverServers(QWidget* parent) = 0;
    // The Select Material dialog: the record chosen (owned by its list), or null on Cancel.
    // allowedClasses is a null-terminated list of material classes (null: any).
    virtual const CMaterialObj* SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                               const CMaterialObj* probe, uint32_t compareMask) = 0;
    // The same with a second choice of a surface when withSurface is set. On Cancel null, and
    // *surface null.
    virtual const CMaterialObj* SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                                const CRuntimeClass* const* allowedClasses,
                                                const CMaterialObj* probeSolid, const CMaterialObj* probeSurface,
                                                uint32_t compareMask) = 0;

protected:
    virtual ~IWindowHost() = default;
};

// A program without windows: no main window, no menus, nothing chosen.
class CHeadlessWindowHost : public IWindowHost
{
public:
    QWidget* GetMainFrame() const override { return nullptr; }
    QMenu* GetShortcutPopup(int) override { return nullptr; }
    bool SelectSolverServers(QWidget*) override { return false; }
    const CMaterialObj* SelectMaterial(QWidget*, const CRuntimeClass* const*, const CMaterialObj*, uint32_t) override
    {
        return nullptr;
    }
    const CMaterialObj* SelectMaterials(QWidget*, const CMaterialObj** surface, bool, const CRuntimeClass* const*,
                                        const CMaterialObj*, const CMaterialObj*, uint32_t) override
    {
        if (surface)
            *surface = nullptr;
        return nullptr;
    }
};

// The host of the process: the one installed, else a headless one.
IWindowHost& GetWindowHost();
// Installs a host (not owned; null brings back the headless one) and returns the previous. The
// installed host's main window also owns the model's dialogs opened without a parent.
IWindowHost* SetWindowHost(IWindowHost* host);

// Installs a host for a scope and restores the previous one.
class CWindowHostScope
{
public:
    explicit CWindowHostScope(IWindowHost* host) : m_previous(SetWindowHost(host)) {}
    ~CWindowHostScope() { SetWindowHost(m_previous); }
    CWindowHostScope(const CWindowHostScope&) = delete;
    CWindowHostScope& operator=(const CWindowHostScope&) = delete;

private:
    IWindowHost* m_previous;
};
