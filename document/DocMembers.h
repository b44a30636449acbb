// The document's members whose classes belong to subsystems above it (room settings, model-check
// settings, the studies' centres, ...): the document holds them as CObject, stores them as objects
// and creates them by class name through a factory that their subsystem installs.
#pragma once

class CObject;

using TDocMemberFactory = CObject* (*)(CObject* document);

// Installs the factory for a class name (null removes it). The name must stay valid.
void SetDocMemberFactory(const char* className, TDocMemberFactory factory);
// A new member: the installed factory's, else the registered class's default object, else null.
CObject* CreateDocMember(const char* className, CObject* document);
// The class name of an archived member, so that a snapshot reads back only that class.
const struct CRuntimeClass* FindDocMemberClass(const char* className);
