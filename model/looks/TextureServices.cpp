#include "model/looks/TextureServices.h"

#include <map>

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
        auto it = m_live.find(fullName);
        if (it == m_live.end())
            it = m_live.emplace(fullName, new CNameOnlyTexture(*this, fullName)).first;
        return fx::RefPtr<ITexture>(it->second);
    }
    void Forget(const QString& fullName) { m_live.erase(fullName); }

private:
    std::map<QString, ITexture*> m_live; // not counted: each texture leaves when its last look goes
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
