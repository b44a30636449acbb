/*
 * Builds a small tree of components with plain, textured and per-face looks, runs the collector
 * over it and checks the libraries found. The expected name is the part of a texture's path before
 * its first slash, listed once.
 */
#include "document/TexturesLibsCollector.h"

#include "common/TestAppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/looks/TextureServices.h"
#include "model/looks/VisualProps.h"

#include <gtest/gtest.h>

namespace {

CCompObj* AddCompWithLook(CGroupObj* parent, CVisualProps* look)
{
    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(nullptr, 1, true);
    comp->SetVisualProps(look);
    parent->AddChild(comp);
    // The parent's reference keeps the component alive after comp goes, so the pointer is good
    // only while it stays in the tree.
    return comp.Get();
}

CVisualPropsSolid* SolidWith(const char* texture)
{
    auto* look = new CVisualPropsSolid(0);
    look->SetTexture(GetTextureServices().FindTexture(QString::fromLatin1(texture)).Get(), 0);
    return look;
}

} // namespace

TEST(TexturesLibsCollector, LibrariesOfTexturedLooksAndFacesInTheOrderMet)
{
    CTestAppFacade app;
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    AddCompWithLook(root.Get(), new CVisualPropsSolid(0x00FF00));    // no texture
    AddCompWithLook(root.Get(), SolidWith("Plain"));                  // a texture outside every library
    auto* inner = new CGroupObj;
    root->AddChild(fx::RefPtr<CNodeObj>(inner));
    auto* faced = new CVisualPropsFaced(0);
    faced->SetFaceTexture(2, 1, GetTextureServices().FindTexture(QStringLiteral("Metals/Steel/Brushed")).Get(), 0);
    // Set after the face with index 2, yet Woods is expected before Metals: the order comes from
    // the face index, not from the order of these calls.
    faced->SetFaceTexture(0, 0, GetTextureServices().FindTexture(QStringLiteral("Woods/Oak")).Get(), 0);
    AddCompWithLook(inner, faced);
    AddCompWithLook(root.Get(), SolidWith("Woods/Pine"));
    AddCompWithLook(root.Get(), SolidWith("Stones/Granite"));

    CTexturesLibsCollector collector;
    NodeTraversal(&collector, false).Run(root.Get());
    EXPECT_EQ(collector.GetLibraryNames(),
              (QStringList{QStringLiteral("Woods"), QStringLiteral("Metals"), QStringLiteral("Stones")}));
}
