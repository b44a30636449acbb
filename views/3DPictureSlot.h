// The document's picture slot (project thumbnail, solver picture) filled by a 3-D view: the
// program finds the main frame's perspective panel; without one no picture is written.
#pragma once

#include "document/ProjectFileServices.h"

#include <functional>

class C3DView;

class C3DPictureSlot : public IProjectThumbnail
{
public:
    using TFinder = std::function<C3DView*(CFernixDoc& doc)>;
    explicit C3DPictureSlot(TFinder finder) : m_finder(std::move(finder)) {}

    void SaveViewPicture(CFernixDoc& doc, const QString& path) override;

private:
    TFinder m_finder;
};

// The program's slot over the application's 3-D panel view.
void InstallViewPictureSlot();
