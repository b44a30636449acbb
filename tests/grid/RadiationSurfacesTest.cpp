// The radiating faces of elements as index rectangles: contacts cut away, patches on poor
// conductors, the package's outer faces dropped, crossings cut once, the progress in the status
// bar, and the settings of the document that owns the elements.
#include "ElementTestSupport.h"

#include "document/GlobalSettings.h"
#include "grid/RadSurfsContainer.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

// "x+ 4 | 2-4 2-4": normal axis and side, plane, the ranges on the in-plane axes (n + 1), (n + 2).
std::string DescribeSurface(const TRadiationSurface& s)
{
    const TIndexRect& r = s.rect;
    return std::string(1, "xyz"[s.NormalAxis()]) + (s.facing > 0 ? '+' : '-') + ' ' + std::to_string(s.plane) +
           " | " + std::to_string(r.lo1) + '-' + std::to_string(r.hi1) + ' ' + std::to_string(r.lo2) + '-' +
           std::to_string(r.hi2);
}

// Keeps the status-bar texts.
class CStatusApp : public CGridTestApp
{
public:
    void ShowStatusPaneText(int pane, const QString& text) override
    {
        EXPECT_EQ(pane, 0);
        texts << text;
    }
    QStringList texts;
};

class RadiationSurfaces : public ::testing::Test
{
protected:
    CCompObj* AddBlock(const TPoint3d& at, const TPoint3d& size, double k = 5.0, CGroupObj* parent = nullptr)
    {
        CCompObj* comp = AddComp(parent ? parent : doc.Interior(), kKindSBL, "block", at, size);
        auto& props = dynamic_cast<CProps_SBL&>(*comp->GetProps());
        props.SetEmissivityEnabled(true);
        props.SetEmissivity(0.8);
        props.SetConductivity(k, k, k);
        return comp;
    }
    CGlobalSettings& Settings(CFernixDoc& of)
    {
        CGlobalSettings* settings = of.GetGlobalSettings();
        EXPECT_NE(settings, nullptr);
        settings->m_nMediumKind = CGlobalSettings::kMediumLiquid;
        return *settings;
    }
    // The patch limit in metres.
    void SetPatchSize(double metres)
    {
        doc.Root();
        Settings(doc).m_dInteriorPatchSize = metres / doc.Pipeline().GetModelExtent();
    }
    // The surfaces of the interior's elements in a container after a fresh build and a pre-solve.
    TList Surfaces()
    {
        doc.Root()->BuildRadiationSurfaces();
        return SurfacesAsBuilt(doc.Package());
    }
    TList SurfacesAsBuilt(const CSolvElemsContainer& container)
    {
        TList out;
        const CRadSurfsContainer* surfaces = container.GetRadiationSurfaces();
        EXPECT_NE(surfaces, nullptr);
        if (surfaces)
            for (const TRadiationSurface& s : surfaces->GetSurfaces())
                if (s.element->GetModelNode()->IsDescendantOf(doc.Interior()))
                    out.push_back(DescribeSurface(s));
        return out;
    }

    CStatusApp app;
    CElementDoc doc{app};
};

TEST_F(RadiationSurfaces, EachFaceOfAGoodConductorIsOneSurfaceWithItsEmissivity)
{
    AddBlock({0.2, 0.3, 0.4}, {0.2, 0.2, 0.2});
    EXPECT_EQ(Surfaces(), (TList{"x- 2 | 3-5 4-6", "x+ 4 | 3-5 4-6", "y- 3 | 4-6 2-4", "y+ 5 | 4-6 2-4",
                                 "z- 4 | 2-4 3-5", "z+ 6 | 2-4 3-5"}));
    for (const TRadiationSurface& s : doc.Package().GetRadiationSurfaces()->GetSurfaces())
        if (s.element->GetModelNode()->IsDescendantOf(doc.Interior())) {
            EXPECT_EQ(s.emissivity, 0.8);
        }
}

TEST_F(RadiationSurfaces, FacesInContactAreCutAwayWhereTheyTouch)
{
    AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
    CCompObj* neighbour = AddBlock({0.4, 0.2, 0.2}, {0.2, 0.2, 0.2});
    // Face to face on x = 0.4: neither face is left.
    TList whole = Surfaces();
    EXPECT_EQ(whole.size(), 10u);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), "x+ 4 | 2-4 2-4"), 0);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), "x- 4 | 2-4 2-4"), 0);
    // Moved up by one cell: each keeps the band the other does not touch.
    NodeFrame frame = neighbour->GetFrame();
    frame.translation.y = 0.3;
    neighbour->SetFrame(frame);
    const TList partial = Surfaces();
    EXPECT_EQ(std::count(partial.begin(), partial.end(), "x+ 4 | 2-3 2-4"), 1);
    EXPECT_EQ(std::count(partial.begin(), partial.end(), "x- 4 | 4-5 2-4"), 1);
    EXPECT_EQ(partial.size(), 12u);
}

TEST_F(RadiationSurfaces, PoorConductorsRadiateInPatchesByTheFluidsConductivity)
{
    struct TCase
    {
        double fluid, solid;
        size_t surfaces;
    } cases[] = {
        {0.026, 1.0, 24}, // below 3.0: four patches of 0.2 m on each face
        {0.026, 5.0, 6},
        {2.0, 1.0, 6},    // a fluid conducting above 1: whole faces whatever the solid
        {0.0, 100.0, 24}, // no conduction in the fluid: always patches
        {0.005, 40.0, 24} // a thin fluid: the threshold is 0.25 / 0.005 = 50
    };
    CCompObj* block = AddBlock({0.2, 0.2, 0.2}, {0.4, 0.4, 0.4});
    SetPatchSize(0.2);
    for (const TCase& c : cases) {
        Settings(doc).m_dFluidConductivity = c.fluid;
        dynamic_cast<CProps_SBL&>(*block->GetProps()).SetConductivity(c.solid, c.solid, c.solid);
        EXPECT_EQ(Surfaces().size(), c.surfaces) << c.fluid << ' ' << c.solid;
    }
    // The patches of a face, first axis outer; a range one cell wide is not cut.
    Settings(doc).m_dFluidConductivity = 0.026;
    dynamic_cast<CProps_SBL&>(*block->GetProps()).SetConductivity(1, 1, 1);
    block->SetSize(0.4, 0.4, 0.1);
    const TList patches = Surfaces();
    EXPECT_EQ((TList{patches.begin(), patches.begin() + 2}), (TList{"x- 2 | 2-4 2-3", "x- 2 | 4-6 2-3"}));
    EXPECT_EQ(patches.size(), 2u + 2 + 2 + 2 + 4 + 4);
}

TEST_F(RadiationSurfaces, ThePackageDropsTheFacesOnItsOuterLinesAZoneKeepsItsOwn)
{
    // Standing on the floor: the room's wall there covers its lower face.
    AddBlock({0.3, 0, 0.3}, {0.2, 0.2, 0.2});
    EXPECT_EQ(Surfaces(), (TList{"x- 3 | 0-2 3-5", "x+ 5 | 0-2 3-5", "y+ 2 | 3-5 3-5", "z- 3 | 3-5 0-2",
                                 "z+ 5 | 3-5 0-2"}));
    // The walls keep their inner faces; nothing faces out of the package's outer lines.
    int inner = 0;
    for (const TRadiationSurface& s : doc.Package().GetRadiationSurfaces()->GetSurfaces()) {
        EXPECT_FALSE(s.facing < 0 && s.plane == 0) << DescribeSurface(s);
        EXPECT_FALSE(s.facing > 0 && s.plane == 10) << DescribeSurface(s);
        inner += !s.element->GetModelNode()->IsDescendantOf(doc.Interior());
    }
    EXPECT_GT(inner, 6);
    // The only object of a zone lies on the zone grid's outer lines: its faces stay.
    doc.Interior()->RemoveChildAt(0);
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddBlock({0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, 5.0, zone);
    doc.Root()->BuildRadiationSurfaces();
    const auto& children = doc.Package().GetChildren();
    ASSERT_EQ(children.size(), 1u);
    const CSolvElemsContainer& inZone = *children.front();
    ASSERT_EQ(SurfacesAsBuilt(inZone).size(), 6u);
    for (const TRadiationSurface& s : inZone.GetRadiationSurfaces()->GetSurfaces()) {
        const int32_t last = inZone.GetGrid()->GetAxis(s.NormalAxis()).GetCount() - 1;
        EXPECT_EQ(s.plane, s.facing < 0 ? 0 : last) << DescribeSurface(s);
    }
}

// Elements whose faces cross, as no approximation leaves them: two plates of a container of
// their own.
TEST(RadiationCrossings, PerpendicularSurfacesThatCrossAreCutOnceAtTheCrossing)
{
    CGridTestApp app;
    struct TCase
    {
        int32_t y0, y1; // of the upright plate
        TList surfaces;
    } cases[] = {
        {2, 8, {"x- 5 | 2-8 2-5", "x- 5 | 2-8 5-8", "z- 5 | 2-5 2-8", "z- 5 | 5-8 2-8", "x+ 5 | 2-8 2-5",
                "x+ 5 | 2-8 5-8", "z+ 5 | 2-5 2-8", "z+ 5 | 5-8 2-8"}},
        // Narrower on y: the lying plate keeps its ends beyond it whole.
        {4, 6, {"x- 5 | 4-6 2-5", "x- 5 | 4-6 5-8", "z- 5 | 2-8 2-4", "z- 5 | 2-8 6-8", "z- 5 | 2-5 4-6",
                "z- 5 | 5-8 4-6", "x+ 5 | 4-6 2-5", "x+ 5 | 4-6 5-8", "z+ 5 | 2-8 2-4", "z+ 5 | 2-8 6-8",
                "z+ 5 | 2-5 4-6", "z+ 5 | 5-8 4-6"}},
    };
    for (const TCase& c : cases) {
        CHandNodes nodes;
        const THandObject lying(kKindPLT), upright(kKindPLT);
        CSolvElemsContainer container(nullptr, nullptr, nullptr);
        container.AddElement(std::make_unique<CSolvElemPlate>(lying.fragment.get(), lying.Props(),
                                                              nodes.Box(2, 8, 2, 8, 5, 5).data(), 2));
        container.AddElement(std::make_unique<CSolvElemPlate>(upright.fragment.get(), upright.Props(),
                                                              nodes.Box(5, 5, c.y0, c.y1, 2, 8).data(), 0));
        const auto surfaces = fx::MakeRef<CRadSurfsContainer>();
        surfaces->Build(container);
        TList described;
        for (const TRadiationSurface& s : surfaces->GetSurfaces()) {
            described.push_back(DescribeSurface(s));
            EXPECT_EQ(s.cut, 0);
        }
        EXPECT_EQ(described, c.surfaces) << c.y0;
    }
}

TEST_F(RadiationSurfaces, TheProgressShowsEachWholePercentPerAxisAndEndsEmpty)
{
    AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
    AddBlock({0.6, 0.2, 0.2}, {0.2, 0.2, 0.2});
    doc.Root();
    app.texts.clear();
    doc.Tree()->BuildRadiationSurfaces();
    // On each axis the four faces of the blocks and the two of the room's wall; the root holds no
    // element.
    std::vector<std::string> expected(3, ""); // the root's empty lists first
    for (const char* axis : {"X", "Y", "Z"}) {
        for (const int percent : {16, 33, 50, 66, 83, 100})
            expected.push_back(std::string("Radiation Surfaces (") + axis + ") " + std::to_string(percent) +
                               "% complete");
        expected.push_back("");
    }
    std::vector<std::string> texts;
    for (const QString& text : app.texts)
        texts.push_back(text.toStdString());
    EXPECT_EQ(texts, expected);
}

TEST_F(RadiationSurfaces, TheSettingsAreThoseOfTheDocumentThatOwnsTheElements)
{
    AddBlock({0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, 1.0);
    SetPatchSize(0.2);
    Settings(doc).m_dFluidConductivity = 2.0; // whole faces here
    doc.Root();
    // Another document with default settings (patches) becomes the active one.
    CGridTestApp other;
    CGridDoc active(other);
    ASSERT_EQ(CDocFacade::GetActive(), &active);
    doc.Tree()->BuildRadiationSurfaces();
    EXPECT_EQ(SurfacesAsBuilt(doc.Package()).size(), 6u);
}

TEST_F(RadiationSurfaces, ThePipelinesDiscardFreesThemInTheWholeTree)
{
    AddBlock({0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
    CSolvElemsContainer* root = doc.Root();
    root->BuildRadiationSurfaces();
    ASSERT_NE(doc.Package().GetRadiationSurfaces(), nullptr);
    root->FreeRadiationSurfacesInTree();
    EXPECT_EQ(doc.Package().GetRadiationSurfaces(), nullptr);
}

} // namespace
