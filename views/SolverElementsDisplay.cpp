/*
 * Keeps one element drawing per document in a static map keyed by the document's address. Showing
 * an element tree creates or rebuilds the entry; anything else erases it and frees the drawing, so
 * a pointer from the finder must not be kept across a later show call.
 */
#include "views/SolverElementsDisplay.h"

#include "grid/SolvElemsContainer.h"
#include "views/SolvElem3DDrawContainer.h"

#include <map>
#include <memory>

namespace {

std::map<const CFernixDoc*, std::unique_ptr<CSolvElem3DDrawContainer>>& Displays()
{
    static std::map<const CFernixDoc*, std::unique_ptr<CSolvElem3DDrawContainer>> displays;
    return displays;
}

} // namespace

void CSolverElementsDisplay::ShowSolverElements(CFernixDoc& doc, CObject* elements)
{
    const auto* tree = dynamic_cast<const CSolvElemsContainer*>(elements);
    if (!tree)
    {
        // Cleared contents or an undo restore: the records point at nothing any more.
        Displays().erase(&doc);
        return;
    }
    // A new document gets a null entry here, filled just below; a later call reuses the container.
    auto& display = Displays()[&doc];
    if (!display)
        display = std::make_unique<CSolvElem3DDrawContainer>();
    display->BuildFromTree(tree, true);
}

CSolvElem3DDrawContainer* FindSolverElementsDisplay(const CFernixDoc* doc)
{
    const auto it = Displays().find(doc);
    return it == Displays().end() ? nullptr : it->second.get();
}

void InstallSolverElementsDisplay()
{
    static CSolverElementsDisplay display;
    TServiceSlot<IDocModelessWindows>::Set(&display);
}
