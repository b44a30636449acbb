// What the IC packages answer to the document and the load-time upgrade. Each implementation
// keeps the one it replaced in its slot and passes on every question about other objects.
#pragma once

#include "document/ServiceLinks.h"

class CPackagesDocServices final : public CDocObjectServicesLink
{
public:

    using CDocObjectServicesLink::CDocObjectServicesLink;

    bool CanCreate(uint32_t commandId) const override;
    CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) override;
    void PrepareNew(CFernixDoc& doc, CNodeObj& node) override;
    void RebuildPasted(CFernixDoc& doc, CNodeObj& node) override;
    // A package whose layout generated exactly one child (its parts are one component).
    bool HasLocalTriad(const CNodeObj& node) const override;
    void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) override;
    bool IsResistorModelPackage(const CNodeObj& node) const override;
};

class CPackagesUpgradeServices final : public CLoadTimeUpgradeLink
{
public:
    using CLoadTimeUpgradeLink::CLoadTimeUpgradeLink;

    // The resistor properties of a resistor-model package, so old generations are converted.
    CModelProps* GetPackageResistorProps(CNodeObj* node) override;
};

// Installs both in front of what their slots hold (the parametric services first), once.
void InstallPackagesServices();
