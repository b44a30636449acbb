/*
 * Checks how the looks of an object, plain, solid or painted face by face, hold colours and
 * textures, copy and clone themselves, go through an archive and open their editors. A map-backed
 * texture service stands behind the tests: it gives one object per name and keeps one reference to
 * each, so any count above 1 belongs to a look. The archive tests compare with bytes built by
 * hand, read them and write them again, then feed damaged data and expect a particular cause. The
 * editing tests register handlers for the dialogs, which must be cleared before the next test.
 */
#include "model/looks/VisualProps.h"

#include "model/services/DocFacade.h"
#include "model/tree/NodeObj.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Prompt.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "common/DamagedInputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// A texture of a library that is open in the test: a name and a reference count to watch.
class CTestTexture : public zRef::ObjRefCounterImpl<ITexture>
{
public:
    explicit CTestTexture(QString name) : m_name(std::move(name)) {}
    QString GetFullName() const override { return m_name; }

private:
    QString m_name;
};

// The texture container as the looks see it: its textures by full name, installed for one test.
class CTestTextureServices : public ITextureServices
{
public:
    CTestTextureServices() : m_scope(this) {}

    // Any name is found: operator[] creates an empty entry at first and the texture is made into
    // it. Later calls with that name return the same object, which lets tests compare textures by
    // pointer. The caller gets a reference of its own beside the map's.
    fx::RefPtr<ITexture> FindTexture(const QString& fullName) override
    {
        auto& texture = m_textures[fullName];
        if (!texture)
            texture = fx::MakeRef<CTestTexture>(fullName);
        return fx::RefPtr<ITexture>(texture.Get());
    }
    // The first half of the comma expression only makes sure that the entry exists. The reference
    // it returns ends with the statement, so the count is back at the map's 1. The raw pointer
    // stays valid as long as this service lives.
    CTestTexture* Get(const QString& fullName) { return FindTexture(fullName), m_textures[fullName].Get(); }

private:
    // Declared before the map, so it is destroyed after it: the service is still installed while
    // the textures are released.
    TServiceScope<ITextureServices> m_scope;
    std::map<QString, fx::RefPtr<CTestTexture>> m_textures; // one reference each, as a library's list
};

// A look of each class in a named state.
fx::RefPtr<CVisualProps> Plain(uint32_t color)
{
    return fx::MakeRef<CVisualProps>(color);
}

// Without a texture the look stays a plain colour and the rotation is ignored. The colour is set
// first, by the constructor, because setting a colour on a textured look takes its texture away.
fx::RefPtr<CVisualPropsSolid> SolidLook(uint32_t color, ITexture* texture = nullptr, int32_t rotation = 0)
{
    auto look = fx::MakeRef<CVisualPropsSolid>(color);
    if (texture)
        look->SetTexture(texture, rotation);
    return look;
}

// Gives a look that is still uniform. It becomes per face only when a test calls SetFaceColor or
// SetFaceTexture on it.
fx::RefPtr<CVisualPropsFaced> FacedLook(uint32_t color, ITexture* texture = nullptr, int32_t rotation = 0)
{
    auto look = fx::MakeRef<CVisualPropsFaced>(color);
    if (texture)
        look->SetTexture(texture, rotation);
    return look;
}

} // namespace

TEST(FaceNumbering, FacesAreAxisTimesTwoPlusSide)
{
    const struct
    {
        // The index is axis * 2 + side, so axis 2 with side 1 is 2 * 2 + 1 = 5, the last of the
        // six. Each row is checked in both directions, from the pair to the index and back.
        int axis, side, face;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {2, 0, 4}, {2, 1, 5}};
    for (const auto& c : cases) {
        EXPECT_TRUE(IsValidFace(c.axis, c.side));
        EXPECT_EQ(GetFaceIndex(c.axis, c.side), c.face);
        EXPECT_EQ(GetFaceAxis(c.face), c.axis);
        EXPECT_EQ(GetFaceSide(c.face), c.side);
    }
    // One step outside at each end: axes -1 and 3, sides 2 and -1. The other value of each pair is
    // valid, so either one alone must be enough to refuse the pair.
    for (const auto& [axis, side] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {1, -1}}) {
        EXPECT_FALSE(IsValidFace(axis, side)) << axis << " " << side;
    }
}

TEST(VisualProps, NewLooksTakeTheNewComponentsColourAndReadLooksStartBlack)
{
    class CColourFacade : public CTestAppFacade
    {
    public:
        uint32_t GetColor(int32_t id) const override { return id == 15 ? 0x123456u : 0u; }
    };
    // With no facade alive the colour is this fixed grey. In the block below the facade supplies
    // it under id 15, and any other id would give 0.
    EXPECT_EQ(GetNewLookColor(), 0xC0C0C0u);
    {
        CColourFacade facade;
        EXPECT_EQ(GetNewLookColor(), 0x123456u);
    }
    // Default construction is the state that reading from an archive starts from. It is black
    // whatever the colour for new components is.
    CVisualPropsFaced read;
    EXPECT_EQ(read.GetColor(), 0u);
    EXPECT_FALSE(read.IsTextured());
    EXPECT_EQ(read.GetTexture(), nullptr);
    EXPECT_EQ(read.GetTextureMapping(), 0);
    EXPECT_FALSE(read.IsPerFace());
    for (int face = 0; face < kBoxFaceCount; ++face) {
        // Questions about single faces are allowed on a uniform look and answer with untextured
        // black here.
        EXPECT_FALSE(read.IsFaceTextured(GetFaceAxis(face), GetFaceSide(face)));
        EXPECT_EQ(read.GetFaceColor(GetFaceAxis(face), GetFaceSide(face)), 0u);
        EXPECT_EQ(read.GetFaceTexture(GetFaceAxis(face), GetFaceSide(face)), nullptr);
    }
}

TEST(VisualProps, QueriesAnswerByClassAndState)
{
    CTestTextureServices textures;
    ITexture* brick = textures.Get("Standard/brick");
    auto perFace = FacedLook(1);
    // One face call is enough to turn the whole look into a per-face one, even though the other
    // five faces still show the uniform colour.
    perFace->SetFaceColor(2, 1, 7);
    struct Case
    {
        const char* what;
        fx::RefPtr<CVisualProps> look;
        bool plain, textured, faces;
    };
    // Each look belongs to exactly one of the three groups. The class alone does not decide: a
    // faced look counts as plain, textured or per face according to its state.
    const Case cases[] = {
        {"plain", Plain(1), true, false, false},
        {"solid, colour", SolidLook(1), true, false, false},
        {"solid, texture", SolidLook(1, brick), false, true, false},
        {"faced, uniform colour", FacedLook(1), true, false, false},
        {"faced, uniform texture", FacedLook(1, brick), false, true, false},
        {"faced, per face", perFace, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each query is checked twice. This group proves that the look itself is returned when the
        // flag is set; the group below proves that the result is null when it is not, which a bare
        // "not equal" would leave open.
        EXPECT_EQ(c.look->AsPlainColor() == c.look.Get(), c.plain);
        EXPECT_EQ(c.look->AsTextured() == c.look.Get(), c.textured);
        EXPECT_EQ(c.look->AsPerFace() == c.look.Get(), c.faces);
        EXPECT_EQ(c.look->AsPlainColor() != nullptr, c.plain);
        EXPECT_EQ(c.look->AsTextured() != nullptr, c.textured);
        EXPECT_EQ(c.look->AsPerFace() != nullptr, c.faces);
    }
}

TEST(VisualProps, TexturesAreHeldWhileALookUsesThem)
{
    CTestTextureServices textures;
    CTestTexture* brick = textures.Get("Lib/brick");
    CTestTexture* wood = textures.Get("Lib/wood");
    ASSERT_EQ(brick->GetRefCount(), 1); // the library's own
    {
        auto solid = SolidLook(0x00FF00, brick, 2);
        EXPECT_EQ(brick->GetRefCount(), 2);
        EXPECT_EQ(solid->GetColor(), 0x00FF00u); // the colour stays under the texture
        EXPECT_EQ(solid->GetTextureMapping(), 2);

        // Replacing the texture has to release the old one: brick falls from 2 to 1 while wood
        // rises to 2.
        solid->SetTexture(wood, 1);
        EXPECT_EQ(brick->GetRefCount(), 1);
        EXPECT_EQ(wood->GetRefCount(), 2);

        const fx::RefPtr<CVisualProps> copy = fx::RefPtr<CVisualProps>(solid->Clone());
        // The library, the look and its copy make 3. The copy takes a reference of its own, so the
        // colour set on the original next costs wood one reference and leaves the copy textured.
        EXPECT_EQ(wood->GetRefCount(), 3);
        solid->SetColor(0x0000FF);
        EXPECT_FALSE(solid->IsTextured());
        EXPECT_EQ(solid->GetTexture(), nullptr);
        EXPECT_EQ(wood->GetRefCount(), 2);
        EXPECT_EQ(copy->AsTextured()->GetTexture(), wood); // the copy is its own look

        auto faced = FacedLook(0, brick, 3);
        // The first face change on a uniform look spreads its texture to all six faces. Wood then
        // replaces brick on one of them, which leaves brick on five faces and still in the uniform
        // part underneath.
        faced->SetFaceTexture(0, 0, wood, 1);
        EXPECT_EQ(brick->GetRefCount(), 1 + 1 + 5); // the uniform look and five faces
        EXPECT_EQ(wood->GetRefCount(), 3);
        // A colour for the whole look ends the per-face state and lets go of the uniform texture
        // as well as those of the faces. Brick drops from 7 to 1; wood keeps the library and the
        // copy.
        faced->SetColor(0x808080);
        EXPECT_FALSE(faced->IsPerFace());
        EXPECT_EQ(brick->GetRefCount(), 1);
        EXPECT_EQ(wood->GetRefCount(), 2);

        faced->SetTexture(brick, 0);
        // The same count of 7 is reached through a colour: the painted face gives up its share of
        // brick and the other five keep theirs.
        faced->SetFaceColor(1, 1, 5);
        EXPECT_EQ(brick->GetRefCount(), 1 + 1 + 5);
    }
    // With the looks gone only the map's references remain. A higher number would mean that a look
    // had not released a texture.
    EXPECT_EQ(brick->GetRefCount(), 1);
    EXPECT_EQ(wood->GetRefCount(), 1);
}

TEST(VisualProps, ANullTextureLeavesTheLookOrFaceUntextured)
{
    CTestTextureServices textures;
    auto solid = SolidLook(9, textures.Get("L/t"), 1);
    // A null texture is a way to remove one, with the colour 9 showing again. The rotation passed
    // along does not make the look textured.
    solid->SetTexture(nullptr, 2);
    EXPECT_FALSE(solid->IsTextured());
    EXPECT_EQ(solid->GetTexture(), nullptr);
    EXPECT_EQ(solid->GetColor(), 9u);

    auto faced = FacedLook(9);
    faced->SetFaceTexture(2, 0, nullptr, 1);
    // On a single face null still counts as a face change: the look becomes per face, and the face
    // shows the uniform colour 9 that was copied to it.
    EXPECT_TRUE(faced->IsPerFace());
    EXPECT_FALSE(faced->IsFaceTextured(2, 0));
    EXPECT_EQ(faced->GetFaceColor(2, 0), 9u);
}

TEST(VisualPropsFaced, OneFaceColourOnAUniformTextureCopiesTheTextureToTheOtherFaces)
{
    CTestTextureServices textures;
    ITexture* brick = textures.Get("Lib/brick");
    auto look = FacedLook(0x112233, brick, 3);
    // This face has index 1 * 2 + 0 = 2. The loop below expects red there and the former uniform
    // texture with rotation 3 on the other five.
    look->SetFaceColor(1, 0, 0x0000FF);

    ASSERT_EQ(look->AsPerFace(), look.Get());
    for (int face = 0; face < kBoxFaceCount; ++face) {
        const int axis = GetFaceAxis(face), side = GetFaceSide(face);
        SCOPED_TRACE(face);
        if (face == GetFaceIndex(1, 0)) {
            EXPECT_FALSE(look->IsFaceTextured(axis, side));
            EXPECT_EQ(look->GetFaceTexture(axis, side), nullptr);
            EXPECT_EQ(look->GetFaceColor(axis, side), 0x0000FFu);
        } else {
            EXPECT_TRUE(look->IsFaceTextured(axis, side));
            EXPECT_EQ(look->GetFaceTexture(axis, side), brick);
            EXPECT_EQ(look->GetFaceTextureMapping(axis, side), 3);
            // A textured face also keeps a colour beneath the texture, here the one of the uniform
            // look.
            EXPECT_EQ(look->GetFaceColor(axis, side), 0x112233u);
        }
    }
    // Five faces are textured and one is not, so there is nothing to collapse and the look stays
    // per face.
    look->CollapseFaces();
    EXPECT_TRUE(look->IsPerFace());

    // A face outside the box changes nothing and reads as untextured black.
    look->SetFaceColor(3, 0, 1);
    // The pair has to be checked before an index is made from it. Side 2 on axis 0 would give 0 *
    // 2 + 2 = 2, which is the valid index of the face at axis 1, side 0, and the wrong face would
    // be painted.
    look->SetFaceTexture(0, 2, brick, 0);
    EXPECT_EQ(look->GetFaceColor(3, 0), 0u);
    EXPECT_FALSE(look->IsFaceTextured(0, 2));
    EXPECT_EQ(look->GetFaceTexture(-1, 0), nullptr);
    EXPECT_EQ(look->GetFaceTextureMapping(0, 5), 0);
}

TEST(VisualPropsFaced, CollapsingNeedsSixFacesAlike)
{
    CTestTextureServices textures;
    ITexture* brick = textures.Get("Lib/brick");
    ITexture* brickCopy = textures.Get("Other/brick");
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas below can't capture anything. That is why both
        // textures are passed in as arguments, even where a case does not use them.
        void (*paint)(CVisualPropsFaced&, ITexture*, ITexture*);
        bool collapses;
        bool textured;
        int32_t rotation;
    };
    const Case cases[] = {
        {"one texture and rotation everywhere",
         [](CVisualPropsFaced& l, ITexture* t, ITexture*) {
             for (int f = 0; f < kBoxFaceCount; ++f)
                 l.SetFaceTexture(GetFaceAxis(f), GetFaceSide(f), t, 2);
         },
         true, true, 2},
        {"one colour everywhere",
         [](CVisualPropsFaced& l, ITexture*, ITexture*) {
             for (int f = 0; f < kBoxFaceCount; ++f)
                 l.SetFaceColor(GetFaceAxis(f), GetFaceSide(f), 0xABCDEF);
         },
         true, false, 0},
        {"one rotation differs",
         [](CVisualPropsFaced& l, ITexture* t, ITexture*) {
             // Only the last face is turned differently. A comparison that stopped before the
             // sixth face would miss it.
             for (int f = 0; f < kBoxFaceCount; ++f)
                 l.SetFaceTexture(GetFaceAxis(f), GetFaceSide(f), t, f == 5 ? 1 : 2);
         },
         false, false, 0},
        {"another texture object of the same name",
         [](CVisualPropsFaced& l, ITexture* t, ITexture* other) {
             for (int f = 0; f < kBoxFaceCount; ++f)
                 l.SetFaceTexture(GetFaceAxis(f), GetFaceSide(f), f == 3 ? other : t, 2);
         },
         false, false, 0},
        {"one colour differs",
         [](CVisualPropsFaced& l, ITexture*, ITexture*) { l.SetFaceColor(2, 1, 0x010101); }, false, false, 0},
        {"textured faces differ only in the colour under them",
         [](CVisualPropsFaced& l, ITexture* t, ITexture*) {
             // Face 0 gets a different colour first and the texture afterwards, so the difference
             // is hidden but still stored. Colours are compared only between untextured faces, and
             // the look collapses.
             l.SetFaceColor(0, 0, 0x010101);
             for (int f = 0; f < kBoxFaceCount; ++f)
                 l.SetFaceTexture(GetFaceAxis(f), GetFaceSide(f), t, 0);
         },
         true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto look = FacedLook(0x445566);
        c.paint(*look, brick, brickCopy);
        // Collapsing turns six equal faces back into a uniform look that takes over their common
        // texture and rotation, or their common colour.
        look->CollapseFaces();
        EXPECT_EQ(look->IsPerFace(), !c.collapses);
        if (!c.collapses)
            continue;
        EXPECT_EQ(look->IsTextured(), c.textured);
        if (c.textured) {
            EXPECT_EQ(look->AsTextured(), look.Get());
            EXPECT_EQ(look->GetTexture(), brick);
            EXPECT_EQ(look->GetTextureMapping(), c.rotation);
        } else {
            EXPECT_EQ(look->AsPlainColor(), look.Get());
            // Only one case collapses to a colour, so its value can be written here. It is the
            // colour of the faces, not the 0x445566 the look was created with.
            EXPECT_EQ(look->GetColor(), 0xABCDEFu);
        }
    }
    // Uniform looks stay as they are.
    auto uniform = FacedLook(3);
    uniform->CollapseFaces();
    EXPECT_FALSE(uniform->IsPerFace());
    EXPECT_EQ(uniform->GetColor(), 3u);
}

TEST(VisualProps, CopyingTakesWhatTheTargetClassCanHold)
{
    CTestTextureServices textures;
    ITexture* brick = textures.Get("Lib/brick");
    ITexture* wood = textures.Get("Lib/wood");

    // Sources.
    auto plain = Plain(0x000011);
    auto textured = SolidLook(0x000022, brick, 1);
    // Wood with rotation 2 stays as the uniform part below the faces. The two face changes that
    // follow do not alter it, and it is what a solid look can take over later.
    auto faced = FacedLook(0x000033, wood, 2);
    faced->SetFaceTexture(0, 1, brick, 3);
    faced->SetFaceColor(2, 0, 0x0000AA);

    // A plain look takes only the colour.
    auto p = Plain(0);
    p->CopyFrom(*faced);
    EXPECT_EQ(p->GetColor(), 0x000033u);

    // A solid look takes the uniform part of a faced look, and a plain look's colour untextured.
    auto s = SolidLook(0, brick, 3);
    // The target starts with brick and rotation 3, so each value checked below must come from the
    // source. A per-face source counts with its uniform part: colour 0x000033, wood, rotation 2.
    s->CopyFrom(*faced);
    EXPECT_EQ(s->GetColor(), 0x000033u);
    EXPECT_TRUE(s->IsTextured());
    EXPECT_EQ(s->GetTexture(), wood);
    EXPECT_EQ(s->GetTextureMapping(), 2);
    // Copying from a look without textures removes the one the target had and sets the rotation
    // back to 0, instead of changing the colour alone.
    s->CopyFrom(*plain);
    EXPECT_EQ(s->GetColor(), 0x000011u);
    EXPECT_FALSE(s->IsTextured());
    EXPECT_EQ(s->GetTexture(), nullptr);
    EXPECT_EQ(s->GetTextureMapping(), 0);

    // A faced look takes all of a faced look.
    auto f = FacedLook(0);
    f->CopyFrom(*faced);
    ASSERT_TRUE(f->IsPerFace());
    for (int face = 0; face < kBoxFaceCount; ++face) {
        const int axis = GetFaceAxis(face), side = GetFaceSide(face);
        EXPECT_EQ(f->IsFaceTextured(axis, side), faced->IsFaceTextured(axis, side)) << face;
        EXPECT_EQ(f->GetFaceColor(axis, side), faced->GetFaceColor(axis, side)) << face;
        EXPECT_EQ(f->GetFaceTexture(axis, side), faced->GetFaceTexture(axis, side)) << face;
        EXPECT_EQ(f->GetFaceTextureMapping(axis, side), faced->GetFaceTextureMapping(axis, side)) << face;
    }
    // The uniform part travels along with the faces, although it is not visible while the look is
    // per face.
    EXPECT_EQ(f->GetTexture(), wood);

    // From a plain or solid look: uniform, every face untextured, the face colours kept.
    for (const CVisualProps* source : {static_cast<const CVisualProps*>(plain.Get()),
                                       static_cast<const CVisualProps*>(textured.Get())}) {
        auto target = FacedLook(0);
        // The target is made per face first, so that the second copy has face textures and a
        // per-face state to clear.
        target->CopyFrom(*faced);
        target->CopyFrom(*source);
        EXPECT_FALSE(target->IsPerFace());
        EXPECT_EQ(target->GetColor(), source->GetColor());
        // The solid source is the textured one of the two, so comparing pointers gives the
        // expected answer for both rounds.
        EXPECT_EQ(target->IsTextured(), source == textured.Get());
        for (int face = 0; face < kBoxFaceCount; ++face) {
            const int axis = GetFaceAxis(face), side = GetFaceSide(face);
            EXPECT_FALSE(target->IsFaceTextured(axis, side)) << face;
            EXPECT_EQ(target->GetFaceTexture(axis, side), nullptr) << face;
            EXPECT_EQ(target->GetFaceTextureMapping(axis, side), 0) << face;
            // The colours of the faces survive in the uniform look and can still be asked for.
            // They are those of the faced look copied first, not the new uniform colour.
            EXPECT_EQ(target->GetFaceColor(axis, side), faced->GetFaceColor(axis, side)) << face;
        }
    }
}

TEST(VisualProps, ClonesAreNewLooksOfTheSameClass)
{
    CTestTextureServices textures;
    CTestTexture* brick = textures.Get("Lib/brick");
    auto faced = FacedLook(5, brick, 1);
    // After this the faced look holds brick in its uniform part and on five faces, while face 0
    // has the colour 6.
    faced->SetFaceColor(0, 0, 6);
    const fx::RefPtr<CVisualProps> looks[] = {Plain(5), SolidLook(5, brick, 1), faced};
    for (const auto& look : looks) {
        SCOPED_TRACE(look->GetRuntimeClass()->m_lpszClassName);
        // Taken anew in each round. The copy is released at the end of the round, so the
        // references of one clone do not leak into the count for the next.
        const int32_t before = brick->GetRefCount();
        const fx::RefPtr<CVisualProps> copy = look->Clone();
        // The caller is the sole owner of a fresh clone; a count of 2 here would keep it alive for
        // good.
        EXPECT_EQ(copy->GetRefCount(), 1);
        EXPECT_EQ(copy->GetRuntimeClass(), look->GetRuntimeClass());
        EXPECT_NE(copy->GetObjId(), look->GetObjId());
        EXPECT_EQ(copy->GetColor(), look->GetColor());
        EXPECT_EQ(copy->AsPerFace() != nullptr, look->AsPerFace() != nullptr);
        if (auto* solid = copy->AsTextured()) {
            EXPECT_EQ(solid->GetTexture(), brick);
        }
        if (auto* perFace = copy->AsPerFace()) {
            EXPECT_EQ(perFace->GetFaceColor(0, 0), 6u);
        }
        // Every texture reference of the copy is its own.
        const int32_t held = look->IsKindOf(RUNTIME_CLASS(CVisualPropsFaced)) ? 1 + 5
                             : look->IsKindOf(RUNTIME_CLASS(CVisualPropsSolid)) ? 1
                                                                               : 0;
        EXPECT_EQ(brick->GetRefCount(), before + held);
    }
}

// ---- Archive -----------------------------------------------------------------------------------

namespace {

// Builds a stored string: one byte with the length, then the characters without a closing zero.
// "L/t" becomes 3 followed by three characters. The names must stay short, as the length has just
// that byte.
Bytes Text(const char* cp1252)
{
    Bytes b;
    b.u8(static_cast<unsigned>(std::strlen(cp1252))).raw(cp1252);
    return b;
}

fx::RefPtr<CVisualProps> LoadLookFrom(CArchive& ar)
{
    // The object is put into a RefPtr at once, so it is released even where the caller drops the
    // result, as the damaged input test does.
    return fx::RefPtr<CVisualProps>(ReadObjectOf<CVisualProps>(ar));
}

fx::RefPtr<CVisualProps> LoadLook(const QByteArray& bytes)
{
    fx::RefPtr<CVisualProps> look;
    LoadBytes(bytes, [&](CArchive& ar) { look = LoadLookFrom(ar); });
    return look;
}

// A faced look per face: X- textured, X+ red, Y- textured rotated, Y+ green, Z- and Z+ blue.
fx::RefPtr<CVisualPropsFaced> SixFaces(ITexture* brick)
{
    auto look = FacedLook(0x0000C0, brick, 1);
    // The first face call spreads brick with rotation 1 to all six faces, so X- needs no call of
    // its own. Y- is set again to get rotation 3. Colours have red in the lowest byte: 0x0000FF is
    // red and 0xFF0000 is blue.
    look->SetFaceColor(0, 1, 0x0000FF);
    look->SetFaceTexture(1, 0, brick, 3);
    look->SetFaceColor(1, 1, 0x00FF00);
    look->SetFaceColor(2, 0, 0xFF0000);
    look->SetFaceColor(2, 1, 0xFF0000);
    return look;
}

} // namespace

TEST(VisualPropsArchive, EachClassWritesItsBasePartThenItsOwnFields)
{
    CTestTextureServices textures;
    ITexture* brick = textures.Get("Standard/Walls/brick");
    struct Case
    {
        const char* what;
        fx::RefPtr<CVisualProps> look;
        QByteArray bytes;
    };
    // Every class begins with the colour. A solid look adds a textured flag and, if it is set, the
    // name and the rotation. A faced look adds a per-face flag after that and, if it is set, six
    // faces in index order. Each face has its own flag, then either name and rotation or a colour.
    // The colour under a textured face is not written, unlike the uniform colour under a uniform
    // texture.
    const Case cases[] = {
        {"plain", Plain(0x00C0C0C0), Bytes().newClass(0, "CVisualProps").u32(0xC0C0C0)},
        {"solid, colour", SolidLook(0x123456), Bytes().newClass(0, "CVisualPropsSolid").u32(0x123456).i32(0)},
        {"solid, texture", SolidLook(0x123456, brick, 2),
         Bytes().newClass(0, "CVisualPropsSolid").u32(0x123456).i32(1).raw(Text("Standard/Walls/brick")).i32(2)},
        {"faced, uniform colour", FacedLook(0x654321),
         Bytes().newClass(0, "CVisualPropsFaced").u32(0x654321).i32(0).i32(0)},
        {"faced, uniform texture", FacedLook(0x654321, brick, 3),
         Bytes().newClass(0, "CVisualPropsFaced").u32(0x654321).i32(1).raw(Text("Standard/Walls/brick")).i32(3).i32(0)},
        {"faced, per face", SixFaces(brick),
         Bytes()
             .newClass(0, "CVisualPropsFaced")
             .u32(0x0000C0).i32(1).raw(Text("Standard/Walls/brick")).i32(1) // the uniform look under the faces
             .i32(1)
             .i32(1).raw(Text("Standard/Walls/brick")).i32(1) // X min
             .i32(0).u32(0x0000FF)                              // X max
             .i32(1).raw(Text("Standard/Walls/brick")).i32(3) // Y min
             .i32(0).u32(0x00FF00)                              // Y max
             .i32(0).u32(0xFF0000)                              // Z min
             .i32(0).u32(0xFF0000)},                            // Z max
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as hex text, so a failure shows the bytes that differ.
        EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(c.look.Get()); })), Hex(c.bytes));

        const fx::RefPtr<CVisualProps> read = LoadLook(c.bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), c.look->GetRuntimeClass());
        // Written again it gives the same bytes: nothing was lost on the way.
        EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(read.Get()); })), Hex(c.bytes));
    }

    // Names resolve to the container's textures, one object per name.
    const fx::RefPtr<CVisualProps> read = LoadLook(cases[5].bytes);
    // The index 5 above means the per-face case. A case inserted before it would shift the index,
    // and this query would then give null.
    const CVisualPropsFaced* faced = read->AsPerFace();
    ASSERT_TRUE(faced);
    EXPECT_EQ(faced->GetTexture(), brick);
    EXPECT_EQ(faced->GetFaceTexture(0, 0), brick);
    EXPECT_EQ(faced->GetFaceTexture(1, 0), brick);
    EXPECT_EQ(faced->GetFaceTextureMapping(1, 0), 3);
    // Z+ is the last field of the data, so its colour coming back right shows that the fields
    // before it were read with their proper sizes.
    EXPECT_EQ(faced->GetFaceColor(2, 1), 0xFF0000u);
}

TEST(VisualPropsArchive, AnyNonzeroFlagReadsAsSetAndIsWrittenAsOne)
{
    CTestTextureServices textures;
    // Three flags are set with odd values: -2 for the uniform texture, 0x100 for per face and 2
    // for the first face. The lowest byte of 0x100 is zero, so a reader that looked at one byte
    // alone would take that flag as clear. The five other faces have the flag 0 and the colours 1
    // to 5.
    const QByteArray stored = Bytes()
                                  .newClass(0, "CVisualPropsFaced")
                                  .u32(7).i32(-2).raw(Text("L/t")).i32(0)
                                  .i32(0x100)
                                  .i32(2).raw(Text("L/t")).i32(0)
                                  .i32(0).u32(1).i32(0).u32(2).i32(0).u32(3).i32(0).u32(4).i32(0).u32(5);
    const fx::RefPtr<CVisualProps> look = LoadLook(stored);
    ASSERT_TRUE(look && look->AsPerFace());
    EXPECT_TRUE(look->AsPerFace()->IsTextured());
    EXPECT_TRUE(look->AsPerFace()->IsFaceTextured(0, 0));
    // Only the three odd flags differ from what was read; they are written as 1, and the other
    // fields stay the same.
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(look.Get()); })),
              Hex(Bytes()
                      .newClass(0, "CVisualPropsFaced")
                      .u32(7).i32(1).raw(Text("L/t")).i32(0)
                      .i32(1)
                      .i32(1).raw(Text("L/t")).i32(0)
                      .i32(0).u32(1).i32(0).u32(2).i32(0).u32(3).i32(0).u32(4).i32(0).u32(5)));
}

TEST(VisualPropsArchive, ANameWhoseLibraryIsClosedSurvivesSaving)
{
    // No texture container: names resolve to placeholders that keep them.
    const QByteArray stored =
        Bytes().newClass(0, "CVisualPropsSolid").u32(1).i32(1).raw(Text("Closed library/Folder/stone")).i32(1);
    // Both looks are kept until the end. The raw placeholder pointer below relies on the first one
    // holding it, and sharing can be seen only while both are alive.
    const fx::RefPtr<CVisualProps> first = LoadLook(stored);
    const fx::RefPtr<CVisualProps> second = LoadLook(stored);
    ASSERT_TRUE(first && first->AsTextured());
    ITexture* placeholder = first->AsTextured()->GetTexture();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->GetFullName(), "Closed library/Folder/stone");
    EXPECT_EQ(second->AsTextured()->GetTexture(), placeholder); // one placeholder per name
    // The name goes back into the archive from the placeholder, so saving a look does not need the
    // library to be open.
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(first.Get()); })), Hex(stored));
}

TEST(VisualPropsArchive, DamagedLooksGiveAClearCause)
{
    CTestTextureServices textures;
    // Valid data to cut from. Z+ is untextured, so the data ends with its four colour bytes, and
    // dropping two of them leaves half a colour.
    const QByteArray perFace = StoreBytes([&](CArchive& ar) { ar.WriteObject(SixFaces(textures.Get("L/t")).Get()); });
    // Three causes are kept apart. A class version of 1 instead of 0 is a bad schema. A rotation
    // outside 0 to 3 is a generic error, tested on both sides of the range and on a single face.
    // Data that stops early is the end of the file: two bytes where a colour needs four, or a name
    // announced with 40 characters that has 3.
    const TDamagedInput inputs[] = {
        {"plain look of a newer schema", Bytes().newClass(1, "CVisualProps").u32(0), CArchiveException::badSchema},
        {"solid look of a newer schema", Bytes().newClass(1, "CVisualPropsSolid").u32(0).i32(0),
         CArchiveException::badSchema},
        {"faced look of a newer schema", Bytes().newClass(1, "CVisualPropsFaced").u32(0).i32(0).i32(0),
         CArchiveException::badSchema},
        {"rotation 4", Bytes().newClass(0, "CVisualPropsSolid").u32(0).i32(1).raw(Text("L/t")).i32(4),
         CArchiveException::genericException},
        {"rotation -1", Bytes().newClass(0, "CVisualPropsSolid").u32(0).i32(1).raw(Text("L/t")).i32(-1),
         CArchiveException::genericException},
        {"face rotation 7",
         Bytes().newClass(0, "CVisualPropsFaced").u32(0).i32(0).i32(1).i32(1).raw(Text("L/t")).i32(7),
         CArchiveException::genericException},
        {"no colour", Bytes().newClass(0, "CVisualProps").u16(0), CArchiveException::endOfFile},
        {"textured without a name", Bytes().newClass(0, "CVisualPropsSolid").u32(0).i32(1), CArchiveException::endOfFile},
        {"name longer than the data", Bytes().newClass(0, "CVisualPropsSolid").u32(0).i32(1).u8(40).raw("L/t"),
         CArchiveException::endOfFile},
        {"faced without its per-face flag", Bytes().newClass(0, "CVisualPropsFaced").u32(0).i32(0),
         CArchiveException::endOfFile},
        {"per face without the faces", Bytes().newClass(0, "CVisualPropsFaced").u32(0).i32(0).i32(1),
         CArchiveException::endOfFile},
        {"cut in the last face", perFace.left(perFace.size() - 2), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { LoadLookFrom(ar); });
}

// ---- Editing -----------------------------------------------------------------------------------

namespace {

// Handlers registered for one test.
struct TUiScope
{
    // The registered lambdas refer to local variables of the test, so they must not stay behind
    // for the next one. The destructor also runs when a failed ASSERT leaves the test early.
    ~TUiScope() { CUiOperations::Clear(); }
};

} // namespace

TEST(VisualPropsEdit, APlainLookOpensTheColourDialogAndTheOthersTheLookDialog)
{
    TUiScope scope;
    auto plain = Plain(1);
    auto solid = SolidLook(1);
    auto faced = FacedLook(1);
    // Without a user interface nothing is edited.
    EXPECT_FALSE(plain->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_FALSE(solid->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_FALSE(faced->EditDialog(nullptr, nullptr, nullptr));

    // The handler below treats 0 as Cancel, so this test cannot choose black.
    uint32_t chosen = 0x0A0B0C;
    int colourDialogs = 0;
    // The first value of the result is true because the handler dealt with the request. The second
    // is the answer of the dialog: 0 for Cancel, which EditDialog turns into false, and 1 for a
    // chosen colour.
    CUiOperations::Register(RUNTIME_CLASS(CVisualProps), EUiOperation::EditLookColour,
                            [&](CObject& target, const TUiArgs&) {
                                ++colourDialogs;
                                if (chosen == 0)
                                    return TUiResult{true, 0};
                                static_cast<CVisualProps&>(target).SetColor(chosen);
                                return TUiResult{true, 1};
                            });
    EXPECT_TRUE(plain->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_EQ(plain->GetColor(), 0x0A0B0Cu);
    chosen = 0; // Cancel
    EXPECT_FALSE(plain->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_EQ(plain->GetColor(), 0x0A0B0Cu);

    // Solid and faced looks never open the colour dialog.
    EXPECT_FALSE(solid->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_FALSE(faced->EditDialog(nullptr, nullptr, nullptr));
    // Both calls came from the plain look, one accepted and one cancelled. The solid and faced
    // looks returned false without reaching this handler, although it is registered for
    // CVisualProps.
    EXPECT_EQ(colourDialogs, 2);

    int32_t answer = IDOK;
    const CVisualProps* edited = nullptr;
    // Registered for the solid class alone, and yet the faced look below is served by it as well.
    // The dialog's answer goes through a variable, so the same handler can play OK first and
    // Cancel later.
    CUiOperations::Register(RUNTIME_CLASS(CVisualPropsSolid), EUiOperation::EditVisualProps,
                            [&](CObject& target, const TUiArgs&) {
                                edited = static_cast<CVisualProps*>(&target);
                                return TUiResult{true, answer};
                            });
    EXPECT_TRUE(solid->EditDialog(nullptr, nullptr, nullptr));
    // The handler gets the look itself, not a copy, so a dialog would change it in place.
    EXPECT_EQ(edited, solid.Get());
    EXPECT_TRUE(faced->EditDialog(nullptr, nullptr, nullptr));
    EXPECT_EQ(edited, faced.Get());
    answer = IDCANCEL;
    EXPECT_FALSE(faced->EditDialog(nullptr, nullptr, nullptr));
}

namespace {

// The document's side of an edited look, recorded.
class CLookDoc : public CDocFacade
{
public:
    void SetLookCustom(CNodeObj* node) override { custom = node; }
    void NotifyUpdate(const void*, uint32_t hintLow, uint32_t hintHigh, CObject*) override
    {
        hints.push_back(hintLow);
        // The high parts are merged with OR, so a single nonzero one in any notice would still
        // show at the end. The low parts are kept one by one, because their number matters.
        high |= hintHigh;
    }
    // Kept for comparison only; no reference is taken.
    void ApplyVisualPropsToSelection(const CVisualProps* look) override { applied = look; }

    CNodeObj* custom = nullptr;
    std::vector<uint32_t> hints;
    uint32_t high = 0;
    const CVisualProps* applied = nullptr;
};

} // namespace

TEST(VisualPropsEdit, AColourChosenMarksTheNodeCustomNotifiesAndSpreadsToTheSelection)
{
    TUiScope scope;
    const fx::RefPtr<CNodeObj> node = fx::MakeRef<CNodeObj>();
    CLookDoc doc;
    // Switches the handler between Cancel and a chosen colour, so that both runs use the same
    // look, node and document.
    bool ok = true;
    const CObject* related = nullptr;
    CUiOperations::Register(RUNTIME_CLASS(CVisualProps), EUiOperation::EditLookColour,
                            [&](CObject& target, const TUiArgs& args) {
                                // Shows that EditDialog hands the node on to the dialog, next to
                                // the document checked on the following line.
                                related = args.related;
                                EXPECT_EQ(args.doc, &doc);
                                if (!ok)
                                    return TUiResult{true, 0};
                                static_cast<CVisualProps&>(target).SetColor(0x00FFFF);
                                return TUiResult{true, 1};
                            });
    auto look = Plain(0);
    // The cancelled run comes first, while the recorder is still empty. It must leave no trace: no
    // custom node, no notice, nothing applied to the selection.
    ok = false;
    EXPECT_FALSE(look->EditDialog(&doc, nullptr, node.Get()));
    EXPECT_EQ(doc.custom, nullptr);
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_EQ(doc.applied, nullptr);

    ok = true;
    EXPECT_TRUE(look->EditDialog(&doc, nullptr, node.Get()));
    EXPECT_EQ(related, node.Get());
    EXPECT_EQ(look->GetColor(), 0x00FFFFu);
    EXPECT_EQ(doc.custom, node.Get());
    // Exactly one notice is sent, although the colour also marks the node and goes to the
    // selection.
    EXPECT_EQ(doc.hints, std::vector<uint32_t>{0x800});
    EXPECT_EQ(doc.high, 0u);
    // The selection is given the edited look itself, after the handler has set the new colour in
    // it.
    EXPECT_EQ(doc.applied, look.Get());
    EXPECT_EQ(doc.GetChangeLevel(), 0); // no undo snapshot for a colour
}
