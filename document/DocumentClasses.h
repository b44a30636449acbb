// Registers the serialisable classes of the document. Safe to call more than once.
#pragma once
void RegisterDocumentClasses();
