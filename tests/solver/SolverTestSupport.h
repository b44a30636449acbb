// A document for the solver's tests: its settings objects, a current container with monitor
// probes below it, and its place as the open document while it lives.
#pragma once

#include "document/DocSettingsAccess.h"
#include "document/GlobalSettings.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

// Monitor-probe properties for tests run before the kind's own class is registered.
class CTestProbeProps : public CModelProps
{
public:
    int32_t GetKindIndex() const override { return kKindMPO; }
};

// A component of the monitor-probe kind, named.
inline fx::RefPtr<CCompObj> MakeProbe(const QString& name)
{
    CModelProps* props = CreateModelProps(kKindMPO);
    fx::RefPtr<CCompObj> probe = CreateCompObjFromProps(props ? props : new CTestProbeProps, 9, true);
    probe->SetName(name);
    return probe;
}

class CRunDocument : public CObject, public CDocFacade, public IDocSettingsAccess
{
public:
    // The open document; its root "Root" is the current container.
    CRunDocument() : global(this), project(this), solver(this), m_root(fx::MakeRef<CGroupObj>())
    {
        m_root->SetName(QStringLiteral("Root"));
        SetCurrentContainer(m_root.Get());
        m_previous = CDocFacade::SetActive(this);
    }
    ~CRunDocument() override { CDocFacade::SetActive(m_previous); }

    // A new probe below the root, reported by CollectMonitorProbes.
    CCompObj* AddProbe(const QString& name)
    {
        fx::RefPtr<CCompObj> probe = MakeProbe(name);
        m_root->AddChild(probe);
        m_probes.Add(probe.Get());
        return probe.Get();
    }
    // Takes a probe out of the model (it lives on while the caller holds it).
    fx::RefPtr<CNodeObj> RemoveProbe(CCompObj* probe)
    {
        m_probes.RemoveAt(m_probes.Find(probe));
        return probe->RemoveFromParent();
    }
    CGroupObj* GetRoot() const { return m_root.Get(); }

    bool IsTransient() const override { return solver.IsTransient(); }

    CGlobalSettings* GetGlobalSettings() const override { return const_cast<CGlobalSettings*>(&global); }
    CProjectSettings* GetProjectSettings() const override { return const_cast<CProjectSettings*>(&project); }
    CSolverSettings* GetSolverSettings() const override { return const_cast<CSolverSettings*>(&solver); }
    int32_t CollectMonitorProbes(TGrowArray<CNodeObj*>& probes) const override
    {
        probes.RemoveAll();
        for (CCompObj* probe : m_probes)
            probes.Add(probe);
        return probes.GetCount();
    }

    CGlobalSettings global;
    CProjectSettings project;
    CSolverSettings solver;

private:
    fx::RefPtr<CGroupObj> m_root;
    TGrowArray<CCompObj*> m_probes;
    CDocFacade* m_previous = nullptr;
};
