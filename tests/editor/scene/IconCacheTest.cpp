/*
 * Checks that each diagram item type in a table shows the icon of its resource file and that items
 * with the same file share one cached QIcon. A table row pairs a path with a factory, and the loop
 * builds two items per row. Pixels are compared with an icon loaded straight from the path, then
 * cache keys are compared with the first key recorded for that path. The two rectangles serve as
 * ends for the arrow, place and relay station, so they are declared before the table.
 */
#include "scene/IconCache.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLinkArrow.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// QIcon has no equality operator, so icons are compared as rendered 16-pixel images.
QImage shown(const QIcon &icon)
{
    return icon.pixmap(16).toImage();
}

TEST(IconCache, ItemsShareOneDecodedIconPerFile)
{
    DiagramItemRect from(0, 0, 10, 10);
    DiagramItemRect to(100, 0, 10, 10);
    using Make = std::function<std::unique_ptr<DiagramItem>()>;
    const struct {
        const char *path;
        Make make;
    } cases[] = {
        {":/Tools/icons/recttool.png", [] { return std::make_unique<DiagramItemRect>(0, 0, 10, 10); }},
        {":/Tools/icons/color_line.png", [] { return std::make_unique<DiagramItemLine>(0, 0, 10, 10); }},
        {":/Tools/icons/pmsphere.png", [] { return std::make_unique<DiagramItemEllipse>(0, 0, 10, 10); }},
        {":/Tools/icons/polygontool.png", [] { return std::make_unique<DiagramItemPolygon>(); }},
        {":/Tools/icons/beziertool.png", [] { return std::make_unique<DiagramItemPath>(); }},
        {":/Tools/icons/roundrect.png", [] { return std::make_unique<DiagramItemRoundRect>(); }},
        {":/Tools/icons/text.png", [] { return std::make_unique<DiagramItemText>(); }},
        {":/Tools/icons/frame_image.png", [] { return std::make_unique<DiagramItemPixmap>(true); }},
        {":/Tools/icons/arrowLink.png",
         [&from, &to] { return std::make_unique<DiagramLinkArrow>(&from, &to, nullptr); }},
        {":/Tools/icons/transition.png",
         [] { return std::make_unique<DiagramItemComputation>(QRectF(0, 0, 60, 15), nullptr); }},
        {":/Tools/icons/place.png", [&from, &to] { return std::make_unique<DiagramItemPlace>(&from, &to, nullptr); }},
        {":/Tools/icons/place.png",
         [&from, &to] { return std::make_unique<DiagramItemRelayStation>(&from, &to, nullptr); }},
    };
    std::map<QString, qint64> sharedKeys;
    for (const auto &c : cases) {
        // A missing file could leave both sides with null images, which compare equal, so its
        // existence is asserted first.
        ASSERT_TRUE(QFile::exists(c.path)) << c.path;
        const std::unique_ptr<DiagramItem> first = c.make();
        const std::unique_ptr<DiagramItem> second = c.make();
        EXPECT_EQ(shown(first->icon()), shown(QIcon(c.path))) << c.path;
        // emplace keeps an existing entry: on the second place.png row the key recorded for
        // DiagramItemPlace stays, and the relay station must match it.
        const auto key = sharedKeys.emplace(c.path, first->icon().cacheKey()).first;
        EXPECT_EQ(first->icon().cacheKey(), key->second) << c.path;
        EXPECT_EQ(second->icon().cacheKey(), key->second) << c.path;
        EXPECT_EQ(IconCache::icon(c.path).cacheKey(), key->second) << c.path;
    }
}

} // namespace
