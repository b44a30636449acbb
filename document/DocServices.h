// The services of the document an object belongs to, for the settings objects that know their
// document only as a CObject.
#pragma once

#include "foundation/ModelServices.h"

class CObject;

// The document's services; the application's for an object made without a document (read by
// class name, outside any project).
TModelServices ServicesOf(const CObject* document);
