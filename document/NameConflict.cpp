/*
 * Settles a name clash by accepting a free name, or else asking an installed prompt and checking
 * its answer again. The child version runs this against a group's children and renames the node
 * only when a new name was given.
 */
#include "document/NameConflict.h"

#include "document/NodeCollector.h"
#include "model/tree/NodeObj.h"

int32_t ResolveNameConflict(const INameChecker& checker, const QString& name, QString& result, QStringView numbering)
{
    if (checker.IsNameAcceptable(name)) {
        result = name;
        return kNameFree;
    }
    INameConflictPrompt* prompt = TNameConflictPromptSlot::Get();
    QString typed;
    // A prompt's answer is checked as the name itself is: an ill-formed name breaks node paths.
    if (!prompt || !prompt->AskForName(checker, name, typed, numbering) || !checker.IsNameValid(typed) ||
        !checker.IsNameAcceptable(typed))
        return kNameCancelled;
    result = typed;
    return kNameChanged;
}

int32_t ResolveChildNameConflict(const CGroupObj* group, CNodeObj* node)
{
    if (!node)
        return kNameCancelled;
    // The node itself is left out, or its present name would clash with itself.
    const CNodeNameChecker checker(group, node);
    QString name;
    const int32_t answer = ResolveNameConflict(checker, node->GetName(), name);
    if (answer == kNameChanged)
        node->SetName(name);
    return answer;
}
