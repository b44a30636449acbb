/*
 * Checks that a window layout survives a trip through a profile file, and which parts of it are
 * given up on the way. The tests either save a filled layout or write single profile values by
 * hand, then load a fresh layout and compare it field by field. Every test works on a store in its
 * own temporary folder, so nothing carries over between them. The screen size passed to a load
 * matters: the placements are restored only if it equals the stored one.
 */
#include "foundation/WindowLayout.h"

#include "platform/Profile.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

const QString kLayout = QStringLiteral("Layout");
const QSize kScreen(1920, 1080);
// The eleven numbers stand in the order in which they are written as text. The first is the
// length, and a length of 0 is how the tests recognise a placement that was not read.
const TWindowPlacement kPlaced{44, 0, 1, -1, -1, -8, -8, 10, 20, 810, 620};

class WindowLayoutTest : public ::testing::Test
{
protected:
    // The section name is also the prefix of each key, so the suffix "-Flags" ends up under
    // "Layout-Flags".
    void Put(const char* suffix, const char* text)
    {
        store.WriteProfileString(kLayout, kLayout + QLatin1String(suffix), QLatin1String(text));
    }
    QString Get(const char* suffix) const { return store.GetProfileString(kLayout, kLayout + QLatin1String(suffix)); }
    // Loads into a new layout, so a field that the profile leaves untouched shows its default in
    // the result.
    CWindowLayout Loaded(QSize screen = kScreen) const
    {
        CWindowLayout layout;
        layout.Load(store, kLayout, kLayout, screen);
        return layout;
    }

    // Declared before the store because the store's path is built from it, and because the folder
    // must outlive the store.
    QTemporaryDir dir;
    CProfile store{dir.filePath(QStringLiteral("layout.ini"))};
};

using TProjections = std::array<int32_t, 4>;

} // namespace

TEST_F(WindowLayoutTest, SavesEveryValueAsTextInItsOrderAndReadsItBack)
{
    CWindowLayout layout;
    layout.framePlacement = kPlaced;
    layout.objectsManagerVisible = 1;
    layout.monitorVisible = 1;
    layout.panelProjections = {0, 1, 4, 5};
    layout.panelLayout = 2;
    layout.defaultPanelLayout = 4;
    layout.controlBarVisible = 0;
    ASSERT_TRUE(layout.Save(store, kLayout, kLayout, kScreen));

    EXPECT_EQ(Get("-Flags"), "1 1");
    EXPECT_EQ(Get("-Frame"), "44 0 1 -1 -1 -8 -8 10 20 810 620");
    EXPECT_EQ(Get("-ObjMgr"), "0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Get("-PanelTypes"), "0 1 4 5");
    // The test never sets this list, so what is written is the default one.
    EXPECT_EQ(Get("-DefaultPanelTypes"), "2 6 6 6");
    EXPECT_EQ(Get("-PanelLayoutIds"), "2 4");
    EXPECT_EQ(Get("-ScreenSize"), "1920 1080");
    EXPECT_EQ(Get("-ControlBar"), "0");

    const CWindowLayout read = Loaded();
    EXPECT_EQ(read.framePlacement, kPlaced);
    EXPECT_EQ(read.objectsManagerVisible, 1);
    EXPECT_EQ(read.monitorVisible, 0); // the monitor never reopens at start-up
    EXPECT_EQ(read.panelProjections, (TProjections{0, 1, 4, 5}));
    EXPECT_EQ(read.panelLayout, 2);
    EXPECT_EQ(read.defaultPanelLayout, 4);
    EXPECT_EQ(read.controlBarVisible, 0);
}

TEST_F(WindowLayoutTest, DefaultsAndAnEmptyProfileGiveFourPanels)
{
    const CWindowLayout defaults;
    EXPECT_EQ(defaults.framePlacement.length, 0);
    EXPECT_EQ(defaults.objectsManagerVisible, 0);
    EXPECT_EQ(defaults.panelLayout, 3);
    EXPECT_EQ(defaults.panelProjections, (TProjections{2, 6, 6, 6}));
    EXPECT_EQ(defaults.controlBarVisible, 1);

    // Every value missing: the projections and the bar stay, but "-PanelLayoutIds" reads "0 0".
    const CWindowLayout read = Loaded();
    EXPECT_EQ(read.panelProjections, (TProjections{2, 6, 6, 6}));
    EXPECT_EQ(read.defaultPanelProjections, (TProjections{2, 6, 6, 6}));
    EXPECT_EQ(read.panelLayout, 0);
    EXPECT_EQ(read.defaultPanelLayout, 0);
    EXPECT_EQ(read.controlBarVisible, 1);
}

TEST_F(WindowLayoutTest, StoredValuesOfTheTextFormsAreReadAsTheirRulesSay)
{
    Put("-ScreenSize", "1920 1080");
    Put("-Flags", "1 1");
    Put("-Frame", "44 0 1 -1 -1 -8 -8 10 20 810"); // ten numbers: absent
    Put("-ObjMgr", "44 0 1 0 0 0 0 1 2 3 4");
    Put("-PanelTypes", "4 5");                     // only panels 1 and 2 change
    Put("-DefaultPanelTypes", "");                 // empty keeps the list
    Put("-PanelLayoutIds", "1");                   // one number: the default layout keeps its value
    const CWindowLayout read = Loaded();
    EXPECT_EQ(read.framePlacement.length, 0);
    // The "1 1" in the flags and the stored screen size both matter here: without a matching size
    // this placement would be dropped and the window reported as hidden.
    EXPECT_EQ(read.objectsManagerPlacement, (TWindowPlacement{44, 0, 1, 0, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(read.objectsManagerVisible, 1);
    EXPECT_EQ(read.panelProjections, (TProjections{4, 5, 6, 6}));
    EXPECT_EQ(read.defaultPanelProjections, (TProjections{2, 6, 6, 6}));
    EXPECT_EQ(read.panelLayout, 1);
    // A single number leaves the default of 3 in place, whereas a value that is missing altogether
    // gives 0, as the test of the empty profile shows.
    EXPECT_EQ(read.defaultPanelLayout, 3);
}

TEST_F(WindowLayoutTest, AnotherScreenSizeDropsPlacementsButKeepsPanelsAndBar)
{
    CWindowLayout layout;
    layout.framePlacement = layout.objectsManagerPlacement = layout.monitorPlacement = kPlaced;
    layout.importWindowPlacement = layout.optCenterPlacement = kPlaced;
    layout.objectsManagerVisible = 1;
    layout.panelLayout = 1;
    layout.panelProjections = {3, 3, 3, 3};
    layout.controlBarVisible = 0;
    layout.Save(store, kLayout, kLayout, kScreen);

    // The first size differs in both directions, the second only in its height (1200 against
    // 1080), so one differing dimension is enough.
    for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1200)}) {
        const CWindowLayout read = Loaded(screen);
        for (const TWindowPlacement* p : {&read.framePlacement, &read.objectsManagerPlacement, &read.monitorPlacement,
                                          &read.importWindowPlacement, &read.optCenterPlacement}) {
            EXPECT_EQ(p->length, 0);
        }
        // Saved as 1, but a window without a usable placement is not reopened either.
        EXPECT_EQ(read.objectsManagerVisible, 0);
        EXPECT_EQ(read.panelLayout, 1);
        EXPECT_EQ(read.panelProjections, (TProjections{3, 3, 3, 3}));
        EXPECT_EQ(read.controlBarVisible, 0);
    }
    // No stored size ("-1 -1") always differs.
    store.WriteProfileString(kLayout, QStringLiteral("Layout-ScreenSize"), QString());
    EXPECT_EQ(Loaded().framePlacement.length, 0);
    // The panel layout does not depend on the size, so it is still read when no size is stored.
    EXPECT_EQ(Loaded().panelLayout, 1);
}
