// The icon set: its tables and files agree, every file is valid SVG that draws at 16 and 32
// pixels inside the toolbar's 15 rows, no two pictures look alike, every kind, shape and node
// class of the model has a picture, and a command's icon carries both sizes and Qt's disabled
// rendering.
#include "foundation/ui/IconSet.h"

#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/NodeObj.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QDir>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

struct TNamedPicture
{
    QString path;
    QImage image;
};

std::vector<QString> EveryPath()
{
    std::vector<QString> paths;
    for (const TIconEntry& e : CIconSet::CommandTable())
        paths.push_back(CIconSet::CommandIconPath(static_cast<uint32_t>(e.key)));
    for (const TIconEntry& e : CIconSet::NodeTable())
        paths.push_back(CIconSet::NodeIconPath(e.key));
    return paths;
}

int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    return count;
}

bool RowIsClear(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0)
            return false;
    return true;
}

} // namespace

TEST(IconSet, TablesAreSortedWithOneFileEachAndEveryFileBelongsToTheTables)
{
    std::set<QString> named;
    for (const auto table : {CIconSet::CommandTable(), CIconSet::NodeTable()}) {
        for (std::size_t i = 1; i < table.size(); ++i) {
            EXPECT_LT(table[i - 1].key, table[i].key) << table[i].file; // the lookup searches by halves
        }
        for (const TIconEntry& e : table) {
            EXPECT_TRUE(named.insert(QString::fromLatin1(e.file)).second) << "two keys share " << e.file;
        }
    }
    for (const TIconEntry& e : CIconSet::CommandTable()) {
        EXPECT_TRUE(QByteArray(e.file).startsWith("command-")) << e.file;
    }
    for (const TIconEntry& e : CIconSet::NodeTable()) {
        EXPECT_TRUE(QByteArray(e.file).startsWith("node-")) << e.file;
        EXPECT_GE(e.key, 0);
        EXPECT_LT(e.key, CIconSet::kNodeIconCount);
    }
    CIconSet::Render(CIconSet::NodeIconPath(0), QSize(16, 16)); // registers the resources
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
    EXPECT_EQ(static_cast<std::size_t>(files.size()), named.size());
    for (const QString& file : files) {
        EXPECT_EQ(named.count(file.chopped(4)), 1u) << "no table names " << file.toStdString();
    }
}

TEST(IconSet, EveryFileDrawsAt16And32PixelsAndLeavesTheBottomRowToTheToolbar)
{
    for (const QString& path : EveryPath()) {
        for (const int side : {16, 32}) {
            const QImage image = CIconSet::Render(path, QSize(side, side));
            ASSERT_FALSE(image.isNull()) << path.toStdString() << " at " << side;
            EXPECT_EQ(image.size(), QSize(side, side));
            // Drawn on the pixel grid, not smeared by smoothing: at least a 4 x 4 block's worth of
            // solid pixels (at 16 px), which is also what finds a picture on the screen.
            EXPECT_GE(OpaquePixels(image), side * side / 16) << path.toStdString() << " at " << side;
            // The toolbar shows the top 15 rows (30 at twice the size).
            for (int y = side * 15 / 16; y < side; ++y) {
                EXPECT_TRUE(RowIsClear(image, y)) << path.toStdString() << " draws into row " << y << " at " << side;
            }
        }
    }
}

TEST(IconSet, NoTwoPicturesLookAlike)
{
    for (const int side : {16, 32}) {
        std::map<QByteArray, QString> seen;
        for (const QString& path : EveryPath()) {
            const QImage image = CIconSet::Render(path, QSize(side, side)).convertToFormat(QImage::Format_ARGB32);
            const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            const auto [it, added] = seen.emplace(bytes, path);
            EXPECT_TRUE(added) << path.toStdString() << " looks like " << it->second.toStdString() << " at " << side;
        }
    }
}

TEST(IconSet, MissingOrBrokenPicturesGiveNullImagesAndIcons)
{
    EXPECT_TRUE(CIconSet::CommandIconPath(1).isEmpty());
    EXPECT_TRUE(CIconSet::CommandIcon(1).isNull());
    EXPECT_TRUE(CIconSet::NodeIconPath(-1).isEmpty());
    EXPECT_TRUE(CIconSet::NodeIconPath(67).isEmpty()); // no node answers it
    EXPECT_TRUE(CIconSet::NodeIconPath(CIconSet::kNodeIconCount).isEmpty());
    EXPECT_TRUE(CIconSet::NodeIcon(-1).isNull());
    EXPECT_TRUE(CIconSet::Render(QStringLiteral(":/icons/none.svg"), QSize(16, 16)).isNull());
    EXPECT_TRUE(CIconSet::Render(CIconSet::NodeIconPath(0), QSize()).isNull());
}

TEST(IconSet, EveryKindAndShapeTheModelOffersHasAPicture)
{
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        for (int32_t shape = 0; shape < kShapeCount; ++shape)
            if (const int32_t icon = GetKindShapeIcon(kind, shape); icon >= 0) {
                EXPECT_FALSE(CIconSet::NodeIconPath(icon).isEmpty()) << "kind " << kind << " shape " << shape;
            }
    // Failed fans and ducts answer pictures of their own.
    EXPECT_FALSE(CIconSet::NodeIconPath(61).isEmpty());
    EXPECT_FALSE(CIconSet::NodeIconPath(62).isEmpty());
    // Kinds that share an index share its file: the solid block's box and the empty kind.
    EXPECT_EQ(GetKindShapeIcon(kKindSBL, 1), GetKindShapeIcon(kKindNUL, 12));
}

TEST(IconSet, EveryNodeClassTheArchivesCreateHasAPictureForItsIndex)
{
    int nodes = 0;
    for (const CRuntimeClass* cls : CRuntimeClass::RegisteredClasses()) {
        if (!cls->m_pfnCreateObject || !cls->IsDerivedFrom(RUNTIME_CLASS(CNodeObj)))
            continue;
        std::unique_ptr<CObject> object(cls->CreateObject());
        const int32_t icon = static_cast<CNodeObj*>(object.get())->GetIconIndex();
        ++nodes;
        if (icon >= 0) {
            EXPECT_FALSE(CIconSet::NodeIconPath(icon).isEmpty()) << cls->m_lpszClassName << " answers " << icon;
        }
    }
    EXPECT_GT(nodes, 0);
}

TEST(IconSet, ACommandIconHoldsTheToolbarSizeTwiceTheSizeAndQtsDisabledRendering)
{
    const uint32_t open = 57601;
    const QIcon icon = CIconSet::CommandIcon(open);
    ASSERT_FALSE(icon.isNull());
    const QString path = CIconSet::CommandIconPath(open);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/command-document-open.svg")));
    const QImage normal = icon.pixmap(CIconSet::kToolbarSize, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(normal, CIconSet::Render(path, CIconSet::kToolbarSize).convertToFormat(QImage::Format_ARGB32));
    // High-density screens get the picture drawn at twice the size, not the small one scaled.
    const QPixmap dense = icon.pixmap(CIconSet::kToolbarSize, 2.0);
    EXPECT_EQ(dense.size(), CIconSet::kToolbarSize * 2);
    EXPECT_EQ(dense.toImage().convertToFormat(QImage::Format_ARGB32),
              CIconSet::Render(path, CIconSet::kToolbarSize * 2).convertToFormat(QImage::Format_ARGB32));
    // Disabled: the same outline, drawn differently.
    const QImage disabled =
        icon.pixmap(CIconSet::kToolbarSize, 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            EXPECT_EQ(qAlpha(disabled.pixel(x, y)) == 0, qAlpha(normal.pixel(x, y)) == 0) << x << "," << y;
        }
}
