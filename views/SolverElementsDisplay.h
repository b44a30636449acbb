// The solver elements the 3-D views draw in grid mode, one container per document, rebuilt when
// the document shows its element tree (null clears it). Installed as the document's modeless
// windows service; the document answers for its own Measure and solver settings windows.
#pragma once

#include "document/DocWindowServices.h"

class CFernixDoc;
class CSolvElem3DDrawContainer;

class CSolverElementsDisplay : public IDocModelessWindows
{
public:
    bool IsSolverSettingsOpen() const override { return false; }
    void ShowSolverElements(CFernixDoc& doc, CObject* elements) override;
};

// The document's element drawing, or null while none is shown.
CSolvElem3DDrawContainer* FindSolverElementsDisplay(const CFernixDoc* doc);
void InstallSolverElementsDisplay();
