// What opening and saving a project needs from the subsystems above the document: each is a small
// interface that its subsystem installs in its slot (TServiceSlot); an empty slot gives the answer
// written beside it, so a document without those subsystems still opens and saves.
#pragma once

#include "model/ServiceSlot.h"

#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;
class CObject;

// The project's thumbnail, rendered by the main frame's 3-D view.
class IProjectThumbnail
{
public:
    // Writes the picture file at path, or nothing without a 3-D view. Empty slot: nothing.
    virtual void SaveViewPicture(CFernixDoc& doc, const QString& path) = 0;

protected:
    virtual ~IProjectThumbnail() = default;
};

// The questions asked before the document is replaced.
class IProjectCloseQueries
{
public:
    // Offers to save modified texture libraries; false when the user cancels. Empty slot: true.
    virtual bool SaveModifiedTextureLibs(CFernixDoc& doc) = 0;
    // Lets the libraries save and stops a running solver after asking; false cancels. Empty slot:
    // true.
    virtual bool QueryCloseCase(bool exiting) = 0;

protected:
    virtual ~IProjectCloseQueries() = default;
};
