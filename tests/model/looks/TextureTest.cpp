/*
 * Checks textures on their own first: padding and pixel layout, decoding, scale and tiling, face
 * orientation, and texture objects per rendering context. Those last tests bind through a
 * recording GL object whose created, bound and deleted lists show what happened in which context.
 * The folder tests then work on the default folder of a fresh container, where lookups can create
 * placeholders that live only while a reference is held. Releasing the last reference also removes
 * the folders it leaves empty, so these tests keep their references for as long as they need the
 * tree. The last test asks the texture services for names with no library open.
 */
#include "model/looks/Texture.h"

#include "model/looks/TextureTestSupport.h"
#include "model/looks/TexturesFolder.h"
#include "model/looks/TexturesLibsContainer.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <cmath>

namespace {

// A texture held by a test, as a look holds one.
fx::RefPtr<CPictureTexture> Picture(int width, int height, QRgb color = qRgb(200, 100, 50))
{
    // The caller gets the sole reference, so resetting it destroys the texture;
    // OneTextureObjectPerRenderingContext relies on that.
    return fx::MakeRef<CPictureTexture>(SolidImage(width, height, color));
}

} // namespace

TEST(Texture, PicturesAreScaledOverThePowerOfTwoSize)
{
    struct TCase
    {
        int width, height, paddedWidth, paddedHeight;
    };
    // Each side is rounded up on its own: 300 goes to 512 and 100 to 128. Sizes that are already
    // powers of two stay as they are, and 257, one past 256, goes to 512.
    const TCase cases[] = {{300, 100, 512, 128}, {1, 1, 1, 1}, {256, 64, 256, 64}, {257, 3, 512, 4}, {50, 50, 64, 64}};
    for (const TCase& c : cases) {
        auto texture = Picture(c.width, c.height);
        EXPECT_EQ(texture->GetImageWidth(), c.width);
        EXPECT_EQ(texture->GetImageHeight(), c.height);
        EXPECT_EQ(texture->GetPaddedWidth(), c.paddedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(texture->GetPaddedHeight(), c.paddedHeight) << c.width << " x " << c.height;
        // Scaled, not framed: the colour reaches every corner.
        const QImage& picture = texture->GetPicture();
        EXPECT_EQ(picture.format(), QImage::Format_BGR888);
        // If 300 x 100 were only framed in 512 x 128, the last pixel at (511, 127) would lie
        // outside the image and miss the colour.
        EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), qRgb(200, 100, 50));
    }
    // Zero gives 1, not 0, and 1025, one past 1024, goes up to 2048.
    EXPECT_EQ(NextPowerOfTwo(0), 1);
    EXPECT_EQ(NextPowerOfTwo(1), 1);
    EXPECT_EQ(NextPowerOfTwo(2), 2);
    EXPECT_EQ(NextPowerOfTwo(1025), 2048);
}

TEST(Texture, PictureRowsStartAtTheBottomAsBlueGreenRed)
{
    // Both sides are already powers of two, so no scaling mixes the four colours and each pixel
    // can be compared exactly.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0)); // top left: red
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255)); // bottom left: blue
    image.setPixel(1, 1, qRgb(255, 255, 255));
    auto texture = fx::MakeRef<CPictureTexture>(image);
    // GetPicture does not decode by itself, so the picture has to be loaded before its rows are
    // read.
    texture->LoadImage();
    const QImage& picture = texture->GetPicture();
    const auto* bottom = picture.constScanLine(0);
    const auto* top = picture.constScanLine(1);
    // The length is passed because the bytes contain zeros: read as a C string, the red value
    // would end before its first byte.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bottom), 3), QByteArray("\xFF\x00\x00", 3)); // blue
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(top), 3), QByteArray("\x00\x00\xFF", 3));    // red
    // Two pixels of three bytes take 6 bytes, so the row must be filled up to a multiple of four,
    // which is OpenGL's default row alignment for uploads.
    EXPECT_EQ(picture.bytesPerLine() % 4, 0);
}

TEST(Texture, ThePictureIsDecodedOnceUntilItIsFreed)
{
    auto texture = Picture(3, 3);
    // The first size query decodes the picture; the second query and LoadImage find it present, so
    // the count stays at 1.
    texture->GetImageWidth();
    texture->GetImageHeight();
    texture->LoadImage();
    EXPECT_EQ(texture->loads, 1);
    texture->FreeImage();
    EXPECT_TRUE(texture->GetPicture().isNull());
    // The size is asked for again after freeing, which decodes a second time and raises the count
    // to 2.
    EXPECT_EQ(texture->GetImageWidth(), 3);
    EXPECT_EQ(texture->loads, 2);

    // A picture that cannot be made is not asked for again on every frame.
    auto broken = fx::MakeRef<CPictureTexture>(QImage());
    EXPECT_EQ(broken->GetImageWidth(), 0);
    EXPECT_EQ(broken->GetImageHeight(), 0);
    // Two queries on a null image still count one load, so the failure is remembered and not only
    // the success.
    EXPECT_EQ(broken->loads, 1);
}

TEST(Texture, SetModeRefusesScalesOutOfRangeAndNonChanges)
{
    CTexture texture;
    EXPECT_TRUE(texture.IsStretch());
    EXPECT_EQ(texture.GetScale(), 1.0);
    struct TCase
    {
        bool stretch;
        double scale;
        bool changes;
    };
    // The cases run in order on one texture, so each depends on the mode left by those before it.
    // The fourth repeats the default and the sixth repeats the fifth, so neither is a change. 0.01
    // and 100 are accepted while 0.005 and 150 are refused. The NaN case also asks for another
    // stretch flag, which must not get through on its own.
    const TCase cases[] = {
        {true, 0.005, false}, {true, 150.0, false}, {false, std::nan(""), false}, {true, 1.0, false},
        {false, 2.0, true},   {false, 2.0, false},  {false, 0.01, true},          {true, 100.0, true},
    };
    for (const TCase& c : cases) {
        // The mode is read before the call so that a refusal can be shown to leave both values
        // alone.
        const bool stretch = texture.IsStretch();
        const double scale = texture.GetScale();
        EXPECT_EQ(texture.SetMode(c.stretch, c.scale), c.changes) << c.stretch << " " << c.scale;
        EXPECT_EQ(texture.IsStretch(), c.changes ? c.stretch : stretch);
        EXPECT_EQ(texture.GetScale(), c.changes ? c.scale : scale);
    }
}

TEST(Texture, TextureCoordinatesStretchOrTile)
{
    CTexture stretched;
    CTexture tiled;
    tiled.SetMode(false, 1.0);
    CTexture tiledTwice;
    tiledTwice.SetMode(false, 2.0);
    struct TCase
    {
        const char* what;
        // The table refers to the textures above and does not copy them, so they must outlive it.
        const CTexture& texture;
        float lower, upper, value;
        int direction;
        float factor;
        int size;
        float expected;
    };
    // Stretching maps the range to 0..1: 2.5 in 2..4 gives 0.5 / 2 = 0.25, and 1 - 0.25 = 0.75
    // backwards. Direction 0 counts as backwards. Tiling measures from the lower bound, or from
    // the upper one when backwards: with size 100, a distance of 0.5 gives 1.0, and 3 - 2 = 1
    // gives 2.0. Scale 2 and factor 0.5 cancel out, so a distance of 1 gives 2.0 again. A picture
    // size of 0 must give 0.
    const TCase cases[] = {
        {"stretch, lower bound", stretched, 2, 4, 2, 1, 1, 100, 0},
        {"stretch, upper bound", stretched, 2, 4, 4, 1, 1, 100, 1},
        {"stretch, inside", stretched, 2, 4, 2.5f, 1, 1, 100, 0.25f},
        {"stretch backwards, lower bound", stretched, 2, 4, 2, -1, 1, 100, 1},
        {"stretch backwards, upper bound", stretched, 2, 4, 4, 0, 1, 100, 0},
        {"stretch backwards, inside", stretched, 2, 4, 2.5f, -1, 1, 100, 0.75f},
        {"tile, half a unit up", tiled, 0, 3, 0.5f, 1, 1, 100, 1.0f},
        {"tile, lower bound", tiled, 1, 3, 1, 1, 1, 100, 0},
        {"tile backwards, from the upper bound", tiled, 0, 3, 2, -1, 1, 100, 2.0f},
        {"tile backwards, upper bound", tiled, 0, 3, 3, -1, 1, 100, 0},
        {"tile, scale and factor divide", tiledTwice, 0, 3, 1, 1, 0.5f, 100, 2.0f},
        {"tile without a picture size", tiled, 0, 3, 1, 1, 1, 0, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_FLOAT_EQ(c.texture.GetTexCoord(c.lower, c.upper, c.value, c.direction, c.factor, c.size), c.expected)
            << c.what;
    }
}

TEST(Texture, FaceOrientationTable)
{
    // Signed axes: "+Z" is axis 2, sign +1.
    const char* table[6][4] = {
        {"+Z", "-Y", "-Z", "+Y"}, {"-Z", "-Y", "+Z", "+Y"}, {"+X", "-Z", "-X", "+Z"},
        {"+X", "+Z", "-X", "-Z"}, {"-X", "-Y", "+X", "+Y"}, {"+X", "-Y", "-X", "+Y"},
    };
    for (int face = 0; face < 6; ++face)
        for (int e = 0; e < 4; ++e) {
            const int axis = face / 2, side = face % 2;
            const char* edge = table[face][e];
            // The letters X, Y and Z follow each other, so subtracting 'X' gives the axis number
            // 0, 1 or 2.
            EXPECT_EQ(GetFaceEdgeAxis(axis, side, e), edge[1] - 'X') << face << " " << e;
            EXPECT_EQ(GetFaceEdgeSign(axis, side, e), edge[0] == '+' ? 1 : -1) << face << " " << e;
            // Adding 3 modulo 4 steps one edge back without going negative. For face 0, edge 0
            // this is column 3, "+Y": axis 1, sign +1.
            const char* prev = table[face][(e + 3) % 4];
            EXPECT_EQ(GetFacePrevEdgeAxis(axis, side, e), prev[1] - 'X') << face << " " << e;
            EXPECT_EQ(GetFacePrevEdgeSign(axis, side, e), prev[0] == '+' ? 1 : -1) << face << " " << e;
        }
    // Axis 3 and edge 4 lie just outside the table; the answers are then axis 0 and sign +1.
    EXPECT_EQ(GetFaceEdgeAxis(3, 0, 0), 0);
    EXPECT_EQ(GetFaceEdgeSign(0, 0, 4), 1);
}

TEST(Texture, OneTextureObjectPerRenderingContext)
{
    // Declared before the texture and so destroyed after it, because the texture's destructor
    // still deletes through it.
    CTestTextureGL gl;
    // Only the addresses of these variables matter: they stand for two different contexts.
    int contextA = 0, contextB = 0;
    auto texture = Picture(3, 2);

    EXPECT_FALSE(texture->Bind()); // no current context
    EXPECT_TRUE(gl.created.empty());

    gl.current = &contextA;
    EXPECT_TRUE(texture->Bind());
    EXPECT_TRUE(texture->Bind());
    gl.current = &contextB;
    EXPECT_TRUE(texture->Bind());
    ASSERT_EQ(gl.created.size(), 2u);
    EXPECT_EQ(gl.created[0].first, &contextA);
    EXPECT_EQ(gl.created[1].first, &contextB);
    // Binding twice in the first context reuses object 1; the second context cannot use it and
    // gets object 2.
    EXPECT_EQ(gl.bound, (std::vector<uint32_t>{1, 1, 2}));
    EXPECT_EQ(gl.lastPicture.size(), QSize(4, 2));

    // The second context is still current, so only object 2 goes and object 1 stays.
    texture->DeleteCurrentGLTexture();
    ASSERT_EQ(gl.deleted.size(), 1u);
    EXPECT_EQ(gl.deleted[0], std::make_pair(static_cast<const void*>(&contextB), 2u));
    texture->DeleteCurrentGLTexture(); // nothing left in this context
    EXPECT_EQ(gl.deleted.size(), 1u);

    texture->DeleteGLTextures(); // the rest, each in its own context
    ASSERT_EQ(gl.deleted.size(), 2u);
    // The current context is still contextB, yet the deletion is recorded for contextA, where
    // object 1 was made.
    EXPECT_EQ(gl.deleted[1], std::make_pair(static_cast<const void*>(&contextA), 1u));
    EXPECT_EQ(texture->GetGLTextureCount(), 0);

    // All objects are gone by now, so this makes a new one and leaves the destructor something to
    // delete.
    gl.current = &contextA;
    texture->Bind();
    texture.Reset(); // the destructor deletes what is left
    EXPECT_EQ(gl.deleted.size(), 3u);
}

TEST(Texture, ATextureWithoutPictureBindsNothing)
{
    CTestTextureGL gl;
    int context = 0;
    gl.current = &context;
    auto broken = fx::MakeRef<CPictureTexture>(QImage());
    // A context is current here, so the refusal comes from the missing picture alone.
    EXPECT_FALSE(broken->Bind());
    EXPECT_TRUE(gl.created.empty());
    // Unbinding keeps the face from showing the texture bound before.
    EXPECT_EQ(gl.bound, std::vector<uint32_t>{0});
}

TEST(Texture, TakeOverMovesThePictureAndTheTextureObjects)
{
    CTestTextureGL gl;
    int context = 0;
    gl.current = &context;
    auto real = Picture(5, 5);
    real->SetName("brick");
    real->SetMode(false, 3.0);
    real->SetImageRange(100, 200);
    // Binding decodes the picture and makes one texture object, so there is something of both
    // kinds to take over.
    real->Bind();

    CTexture placeholder("brick");
    placeholder.TakeOver(*real);
    EXPECT_EQ(placeholder.GetName(), "brick");
    EXPECT_FALSE(placeholder.IsStretch());
    EXPECT_EQ(placeholder.GetScale(), 3.0);
    EXPECT_EQ(placeholder.GetImageStart(), 100);
    EXPECT_EQ(placeholder.GetImageEnd(), 200);
    EXPECT_EQ(placeholder.GetPaddedWidth(), 8);
    EXPECT_EQ(placeholder.GetGLTextureCount(), 1);
    EXPECT_TRUE(real->GetPicture().isNull());
    // The source must forget the object, or both textures would delete it.
    EXPECT_EQ(real->GetGLTextureCount(), 0);
    placeholder.Bind();
    EXPECT_EQ(gl.created.size(), 1u); // the object moved, none was made again
    placeholder.DeleteGLTextures();
}

// ---- Folders ----------------------------------------------------------------------------------

class TexturesFolderTest : public ::testing::Test
{
protected:
    // Member order matters: the container is built from this directory's path, and it is destroyed
    // before the directory is removed.
    QTemporaryDir m_temp;
    CTexturesLibsContainer m_container{nullptr, nullptr, m_temp.path()};
    CTexturesFolder& m_default = m_container.GetDefaultFolder();
};

TEST_F(TexturesFolderTest, PlaceholdersMadeByPathLeaveWithTheirLastReference)
{
    // With true, the missing folders A and B are made along with the texture; with false, nothing
    // is made. The pointer comes back without a reference for the caller.
    CTexture* created = m_default.FindByPath(u"A/B/t", true);
    ASSERT_NE(created, nullptr);
    fx::RefPtr<CTexture> look(created); // the caller takes the first reference
    EXPECT_TRUE(created->IsPlaceholder());
    EXPECT_EQ(created->GetFullName(), "A/B/t");
    EXPECT_EQ(created->GetFolder()->GetPath(), "A/B");
    EXPECT_EQ(m_default.FindByPath(u"A/B/t", false), created);
    // First the folder exists but the texture does not, then the folder itself is missing; both
    // give null.
    EXPECT_EQ(m_default.FindByPath(u"A/B/u", false), nullptr);
    EXPECT_EQ(m_default.FindByPath(u"A/C/t", false), nullptr);
    // A placeholder is drawn with the checkerboard and answers with its size.
    EXPECT_EQ(created->GetImageWidth(), 8);
    EXPECT_EQ(created->GetImageHeight(), 8);

    look.Reset();
    EXPECT_TRUE(m_default.GetSubfolders().empty()); // t, then B, then A went
    EXPECT_TRUE(m_default.GetTextures().empty());
}

TEST_F(TexturesFolderTest, PruningStopsAtFoldersThatStillHoldSomething)
{
    fx::RefPtr<CTexture> t(m_default.FindByPath(u"A/B/t", true));
    fx::RefPtr<CTexture> u(m_default.FindByPath(u"A/u", true));
    // Releasing t empties B, which goes; the walk up then stops at A because u is still there.
    t.Reset();
    ASSERT_EQ(m_default.GetSubfolders().size(), 1u);
    const CTexturesFolder* a = m_default.GetSubfolders()[0];
    EXPECT_TRUE(a->GetSubfolders().empty()); // B went, A holds u
    EXPECT_EQ(a->FindTexture(u"u"), u.Get());
    u.Reset();
    EXPECT_TRUE(m_default.GetSubfolders().empty());
    // The root is empty at this point, so only its being a root keeps it.
    m_default.PruneIfEmpty(); // a root stays
}

TEST_F(TexturesFolderTest, NamesInAFolderAreUniqueAcrossFoldersAndTextures)
{
    auto* folder = new CTexturesFolder("same");
    m_default.AddSubfolder(folder);
    EXPECT_FALSE(m_default.IsNameFree("same"));
    EXPECT_TRUE(m_default.IsNameFree("Same")); // case counts
    fx::RefPtr<CTexture> texture(m_default.FindByPath(u"other", true));
    EXPECT_FALSE(m_default.IsNameFree("other"));
    // Folders and textures share one set of names, but each lookup searches its own kind: "same"
    // is taken, yet no texture is found under it.
    EXPECT_EQ(m_default.FindSubfolder(u"same"), folder);
    EXPECT_EQ(m_default.FindTexture(u"other"), texture.Get());
    EXPECT_EQ(m_default.FindTexture(u"same"), nullptr);
}

TEST_F(TexturesFolderTest, FullNamesKeepTheFormTheyWereStoredIn)
{
    // Without a library: the name alone; below an empty-named folder: "/" and the name.
    for (const QString& name : {QStringLiteral("t"), QStringLiteral("/t"), QStringLiteral("Lib/A/t"),
                               QStringLiteral("")}) {
        fx::RefPtr<ITexture> texture = m_container.FindTexture(name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetFullName(), name);
        // The reference held above is what makes this hold; without it the placeholder would be
        // gone before the second lookup.
        EXPECT_EQ(m_container.FindTexture(name), texture); // the same name, the same texture
    }
}

TEST_F(TexturesFolderTest, MirrorsFollowTheNamesFromTheOtherRoot)
{
    CTexturesFolder other("Lib");
    auto* a = new CTexturesFolder("A");
    other.AddSubfolder(a);
    auto* b = new CTexturesFolder("B");
    a->AddSubfolder(b);
    CTexture texture("t");
    // The texture lives on the stack, so this reference keeps its count above zero while others
    // are taken and dropped.
    texture.AddRef(); // held by the test
    texture.SetFolder(b);

    EXPECT_EQ(m_default.MirrorFolder(b, false), nullptr);
    EXPECT_EQ(m_default.MirrorTexture(&texture, false), nullptr);
    CTexturesFolder* mirror = m_default.MirrorFolder(b, true);
    ASSERT_NE(mirror, nullptr);
    // The other root's own name becomes a folder below the default root, while the default root
    // adds no name to the path.
    EXPECT_EQ(mirror->GetPath(), "Lib/A/B");
    EXPECT_EQ(m_default.MirrorFolder(b, false), mirror);
    // Mirroring the other root itself therefore gives the folder "Lib", not the default root.
    EXPECT_EQ(m_default.MirrorFolder(&other, false)->GetPath(), "Lib");

    fx::RefPtr<CTexture> placeholder(m_default.MirrorTexture(&texture, true));
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(placeholder->GetFullName(), "Lib/A/B/t");
    EXPECT_EQ(m_default.MirrorTexture(&texture, false), placeholder.Get());
    texture.SetFolder(nullptr);
}

TEST_F(TexturesFolderTest, CollectTexturesListsAFolderBeforeItsSubfoldersDepthFirst)
{
    // Holding the references keeps the tree alive; otherwise each placeholder would vanish, with
    // its folders, as soon as it was made.
    std::vector<fx::RefPtr<CTexture>> held;
    for (const char* path : {"L/x", "L/A/y", "L/A/C/z", "L/B/w", "L/v"})
        held.emplace_back(m_default.FindByPath(QString::fromLatin1(path), true));
    std::vector<CTexture*> list;
    m_default.GetSubfolders()[0]->CollectTextures(list);
    std::vector<QString> names;
    for (const CTexture* texture : list)
        names.push_back(texture->GetName());
    // L's own x and v come first, though v was added last. Then comes A with y, followed by its
    // subfolder C with z, and B with w at the end.
    EXPECT_EQ(names, (std::vector<QString>{"x", "v", "y", "z", "w"}));
}

TEST_F(TexturesFolderTest, ListOperationsTakeOutWithoutReleasing)
{
    CTexturesFolder folder("F");
    auto* t = new CTexture("t");
    t->AddRef();
    folder.AppendTexture(t);
    auto* u = new CTexture("u");
    u->AddRef();
    folder.AppendTexture(u);
    EXPECT_TRUE(folder.RemoveTexture(t));
    EXPECT_FALSE(folder.RemoveTexture(t));
    // One AddRef, then an append and a removal, leave the count at 1: a new texture starts at zero
    // and the list takes no reference of its own.
    EXPECT_EQ(t->GetRefCount(), 1); // still the caller's to release
    // The first call puts t in the place of u; the second finds u no longer listed and fails.
    EXPECT_TRUE(folder.ReplaceTexture(u, t));
    EXPECT_FALSE(folder.ReplaceTexture(u, t));
    EXPECT_EQ(folder.GetTextures(), std::vector<CTexture*>{t});
    // The list holds one texture, so index 1 is already past its end.
    EXPECT_FALSE(folder.RemoveTextureAt(1));
    EXPECT_TRUE(folder.RemoveTextureAt(0));
    // Neither texture is listed any more, so releasing them leaves no dangling pointer in the
    // folder.
    t->Release();
    u->Release();

    auto* sub = new CTexturesFolder("sub");
    folder.AddSubfolder(sub);
    EXPECT_EQ(sub->GetParent(), &folder);
    EXPECT_TRUE(folder.RemoveSubfolder(sub));
    EXPECT_FALSE(folder.RemoveSubfolder(sub));
    // Removing a subfolder only detaches it, so the caller has to delete it.
    delete sub;
}

// Without an open texture library, a name gives one placeholder while looks hold it, and a new one
// once the last is gone; names differing only in case or in their last character are others.
TEST(Texture, PlaceholdersWithoutALibraryAreOnePerNameWhileHeld)
{
    // The rest holds only with no services registered, so the test stops here otherwise;
    // GetTextureServices still returns something usable.
    ASSERT_EQ(TServiceSlot<ITextureServices>::Get(), nullptr);
    ITextureServices& services = GetTextureServices();
    fx::RefPtr<ITexture> brick = services.FindTexture(QStringLiteral("Walls/Brick/red"));
    ASSERT_TRUE(brick);
    EXPECT_EQ(brick->GetFullName(), QStringLiteral("Walls/Brick/red"));
    EXPECT_EQ(services.FindTexture(QStringLiteral("Walls/Brick/red")).Get(), brick.Get());
    for (const QString& other : {QStringLiteral("Walls/Brick/Red"), QStringLiteral("Walls/Brick/rec")}) {
        const fx::RefPtr<ITexture> texture = services.FindTexture(other);
        // The first texture is still held, so a different address really means a different
        // texture.
        EXPECT_NE(texture.Get(), brick.Get()) << other.toStdString();
        EXPECT_EQ(texture->GetFullName(), other);
    }
    brick.Reset(); // its last holder: the name is forgotten with it
    const fx::RefPtr<ITexture> again = services.FindTexture(QStringLiteral("Walls/Brick/red"));
    // Only the name is compared, not the address, since a new object may be given the memory of
    // the old one.
    EXPECT_EQ(again->GetFullName(), QStringLiteral("Walls/Brick/red"));
}
