#include "model/looks/TextureServices.h"

#include <QtCore/QHash>

namespace {

class CNameOnlyTextures;

// A texture whose library is not known: its name and nothing to paint.
class CNameOnlyTexture : public zRef::ObjRefCounterImpl<ITexture>
{
public:
    CNameOnlyTexture(CNameOnlyTextures& owner, QString fullName) : m_owner(owner), m_name(std::move(fullName)) {}
    ~CNameOnlyTexture() override;
    QString GetFullName() const override { return m_name; }

private:
    CNameOnlyTextures& m_owner;
    QString m_name;
};

class CNameOnlyTextures : public ITextureServices
{
public:
    fx::RefPtr<ITexture> FindTexture(const QString& fullName) override
    {
        ITexture*& texture = m_live[fullName];
        if (!texture)
            texture = new CNameOnlyTexture(*this, fullName);
        return fx::RefPtr<ITexture>(texture);
    }
    void Forget(const QString& fullName) { m_live.remove(fullName); }

private:
    // Not counted: each texture leaves when its last look goes. Looked up by hash, since every
    // textured face read from a file asks for its texture by name.
    QHash<QString, ITexture*> m_live;
};

CNameOnlyTexture::~CNameOnlyTexture()
{
    m_owner.Forget(m_name);
}

// Never destroyed, so textures released during exit still find it.
CNameOnlyTextures& BuiltInServices()
{
    static auto* services = new CNameOnlyTextures;
    return *services;
}

} // namespace

ITextureServices& GetTextureServices()
{
    ITextureServices* installed = TServiceSlot<ITextureServices>::Get();
    return installed ? *installed : BuiltInServices();
}
