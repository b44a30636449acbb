/*
 * Cross-casts the document to its path interface; a null document fails the cast too.
 */
#include "foundation/DocumentPathName.h"

#include "platform/RuntimeClass.h"

QString GetDocumentPathName(const CObject* document)
{
    const auto* named = dynamic_cast<const IDocumentPathName*>(document);
    return named ? named->GetPathName() : QString();
}
