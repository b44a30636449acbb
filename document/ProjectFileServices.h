// What saving a project needs from the views above the document: the thumbnail of the preview
// block. The main frame installs it in its slot (TServiceSlot); an empty slot writes no picture,
// so a document without views still saves.
#pragma once

#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

class CFernixDoc;

// The project's thumbnail, rendered by the main frame's 3-D view.
class IProjectThumbnail
{
public:
    // Writes the picture file at path, or nothing without a 3-D view.
    virtual void SaveViewPicture(CFernixDoc& doc, const QString& path) = 0;

protected:
    virtual ~IProjectThumbnail() = default;
};
