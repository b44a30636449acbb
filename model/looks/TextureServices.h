// How looks reach textures: a counted texture known by its full name, and the resolver that turns
// the names stored in files into textures (the application's texture container). While none is
// installed, names resolve to placeholders that keep only their name, so it survives saving.
#pragma once

#include "model/tree/ObjBase.h"
#include "model/services/ServiceSlot.h"

#include <QtCore/QString>

class ITexture : public zRef::IObjRefCounter
{
public:
    // "library/folder/.../name".
    virtual QString GetFullName() const = 0;

protected:
    ~ITexture() override = default;
};

class ITextureServices
{
public:
    virtual ~ITextureServices() = default;
    // The texture of an open library with this full name, or else a placeholder of that name;
    // never null. The same name gives the same texture while it lives.
    virtual fx::RefPtr<ITexture> FindTexture(const QString& fullName) = 0;
};

// The resolver installed in TServiceSlot<ITextureServices>, else the built-in one of name-only
// placeholders.
ITextureServices& GetTextureServices();
