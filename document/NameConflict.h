// Asking for another name when a name is taken where it must be unique. The dialog belongs to the
// interface, which installs its prompt; without one a taken name is refused (cancelled).
#pragma once

#include "foundation/UniqueName.h"
#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

#include <cstdint>

class CGroupObj;
class CNodeObj;
class INameChecker;

class INameConflictPrompt
{
public:
    // The Name Conflict dialog, proposing the first free variant numbered in the format ("-%d" or
    // "%d"): true with the name the user confirmed (one the checker accepts), false on Cancel.
    virtual bool AskForName(const INameChecker& checker, const QString& name, QString& newName,
                            QStringView numbering) = 0;

protected:
    virtual ~INameConflictPrompt() = default;
};

using TNameConflictPromptSlot = TServiceSlot<INameConflictPrompt>;

enum ENameConflict : int32_t { kNameCancelled = 0, kNameFree = 1, kNameChanged = 2 };

// 1 with result = name when the checker accepts it; 2 with the name the user gave; 0 cancelled
// (result unchanged). The prompt proposes names numbered in the format.
int32_t ResolveNameConflict(const INameChecker& checker, const QString& name, QString& result,
                            QStringView numbering = kNumberingDash);
// The node's name among the group's other children: on 2 the node takes the new name.
int32_t ResolveChildNameConflict(const CGroupObj* group, CNodeObj* node);
