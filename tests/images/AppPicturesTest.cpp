#include "CountingResources.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

namespace {

std::multiset<int> Loaded(const CountingResources& resources)
{
    return {resources.PictureLoads.begin(), resources.PictureLoads.end()};
}

// Sees the catalogue's caches empty, so it is the one test of this program.
TEST(AppPictures, EachToolbarPictureIsComposedAtItsFirstRequestOnly)
{
    auto resources = std::make_shared<CountingResources>();
    Images::SetResources(resources);
    class App app;

    // The tag picture first: only its own image and mask are loaded.
    const Picture tag = app.GetTagIcon();
    ASSERT_TRUE(tag);
    EXPECT_EQ(Loaded(*resources), (std::multiset<int>{191, 192}));
    EXPECT_EQ(app.GetTagIcon().get(), tag.get());
    EXPECT_EQ(resources->PictureLoads.size(), 2u);

    const Picture newFolder = app.GetNewFolderIcon();
    EXPECT_EQ(Loaded(*resources), (std::multiset<int>{191, 192, 193, 194}));
    const Picture deleteIcon = app.GetDeleteIcon();
    const Picture refresh = app.GetRefreshIcon();
    EXPECT_EQ(Loaded(*resources), (std::multiset<int>{179, 180, 189, 190, 191, 192, 193, 194}));
    EXPECT_EQ(app.GetNewFolderIcon().get(), newFolder.get());
    EXPECT_EQ(app.GetDeleteIcon().get(), deleteIcon.get());
    EXPECT_EQ(app.GetRefreshIcon().get(), refresh.get());

    const Picture logs = App::ComposeLogsIcon();
    EXPECT_EQ(resources->PictureLoads.size(), 10u);
    for (const Picture& picture : {tag, newFolder, deleteIcon, refresh, logs}) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), QSize(32, 32));
        // Our artwork leaves the corners free and draws a good part of the rest.
        const QImage pixels = picture->toImage();
        EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0);
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(pixels.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(opaque, 150);
    }
    Images::SetResources(nullptr);
}

}
