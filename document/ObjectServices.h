// What the document needs of the parametric objects, IC packages, data-centre equipment and
// boards that lie above it: the object a create command makes, its layout set to the document's
// defaults, and the rebuild of a pasted one. The program installs the implementation; without
// one their create commands are disabled.
#pragma once

#include "model/services/ServiceSlot.h"

#include <cstdint>

class CFernixDoc;
class CNodeObj;

class IDocObjectServices
{
public:
    // Whether a create command of these objects is known (its command enabled).
    virtual bool CanCreate(uint32_t commandId) const = 0;
    // A new object of the command (count 0), or null.
    virtual CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) = 0;
    // A new object's layout takes the document's defaults and binds to the document.
    virtual void PrepareNew(CFernixDoc& doc, CNodeObj& node) = 0;
    // A pasted object regenerates its children and binds its board components.
    virtual void RebuildPasted(CFernixDoc& doc, CNodeObj& node) = 0;
    // The object turns its local axes in the Transform Local Triad dialog (an IC package whose
    // layout keeps one generated component, an LED).
    virtual bool HasLocalTriad(const CNodeObj& node) const { (void)node; return false; }
    // The look of a child that the parametric object's layout generated was changed by the user.
    virtual void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) { (void)parametric; (void)child; }

protected:
    virtual ~IDocObjectServices() = default;
};

using TDocObjectServicesSlot = TServiceSlot<IDocObjectServices>;
