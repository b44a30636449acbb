// The legacy conversion's target over a document's real members: the components root, the
// package with its enclosure sides and interior, and the global and solver settings. The
// document supplies the creation of its default contents and the hand-over of the grid lines.
#pragma once

#include "document/LegacyConversion.h"

#include <functional>

class CGlobalSettings;
class CPackageObj;
class CSolverSettings;

// What CFernixDoc::CreateDefaultContents made.
struct TLegacyDocMembers
{
    CGroupObj* componentsRoot = nullptr;
    CPackageObj* package = nullptr;
    CGlobalSettings* globalSettings = nullptr;
    CSolverSettings* solverSettings = nullptr;
};

class CLegacyDocumentTarget final : public ILegacyModelTarget
{
public:
    using TCreateDefaults = std::function<TLegacyDocMembers()>;
    // For CGridAndElements::ApplyPersistentData: a CGridPersistentData filled from the lists.
    using TApplyGridLines = std::function<void(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z)>;

    CLegacyDocumentTarget(TCreateDefaults createDefaults, TApplyGridLines applyGridLines)
        : m_createDefaults(std::move(createDefaults)), m_applyGridLines(std::move(applyGridLines))
    {
    }

    void CreateDefaultContents() override;
    CGroupObj* GetComponentsRoot() override { return m_members.componentsRoot; }
    CGroupObj* GetPackageInterior() override;
    CGroupObj* GetPackageSide(int face) override;
    bool GetPackageSideFrame(int face, NodeFrame& frame) override;
    void SetPackageSize(const TPoint3d& size) override;
    CModelProps* GetSideStoredProps(int face, int32_t kind) override;
    void SetSideBoundaryKind(int face, int32_t kind) override;
    void SetGlobalSettings(const TLegacyGlobalSettings& settings) override;
    void AppendSolverLists(const TIntArray& first, const TIntArray& second, const TIntArray& third) override;
    void ApplyUserGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z) override;

private:
    TCreateDefaults m_createDefaults;
    TApplyGridLines m_applyGridLines;
    TLegacyDocMembers m_members;
};

// The legacy values of the global settings in their fields: the medium, its molar mass,
// viscosity, conductivity, density and heat capacity (gas and liquid fields), gravity, the
// reference temperature and pressure, and the turbulence model with the turbulent switch.
void ApplyLegacyGlobalSettings(CGlobalSettings& target, const TLegacyGlobalSettings& settings);
