// The rebuild of imported objects after they became active again or came from an older file,
// behind a progress dialog. Which nodes are imported objects, and how one is rebuilt, is the
// parametric objects' to say; the dialog is the user interface's.
#pragma once

#include "model/services/ProgressServices.h"
#include "model/tree/NodeTraversal.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CNodeObj;

// The format with "%d" replaced by the percentage and "%%" by a percent sign.
QString FormatPercentText(const QString& format, int percent);

// Installed by the parametric objects.
class IImportedObjectServices
{
public:
    virtual bool IsImportedObject(const CNodeObj* node) const = 0;
    // Gives the object's layout the count, the index, the progress sink and the message text, marks
    // it busy, has the object regenerate its geometry and marks it done.
    virtual void Regenerate(CNodeObj* node, int32_t count, int32_t index, IProgressSink& progress,
                            const QString& text) = 0;

protected:
    virtual ~IImportedObjectServices() = default;
};

class CImpObjUpdater : public INodeProcessor
{
public:
    // Collects the active imported objects of the walk, in walk order.
    bool Process(const TNodeVisit& visit) override;
    // Rebuilds what was collected behind the progress dialog; nothing when nothing was collected.
    void Run();

    const std::vector<CNodeObj*>& GetCollected() const { return m_objects; }

private:
    std::vector<CNodeObj*> m_objects;
};

// Walks the subtree with a CImpObjUpdater and runs it.
void RebuildImportedObjects(CNodeObj* root);
