// What a document tells the settings objects it owns: the path of its project file. The document
// class implements it; objects that hold the document as a CObject reach it by a cross cast.
#pragma once

#include <QtCore/QString>

class CObject;

class IDocumentPathName
{
public:
    virtual ~IDocumentPathName() = default;
    // The project file's full path (the default path of a new document before its first save).
    virtual QString GetPathName() const = 0;
};

// The path of the document, or an empty text when there is none or it tells no path.
QString GetDocumentPathName(const CObject* document);
