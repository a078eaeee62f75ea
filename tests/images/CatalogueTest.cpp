/*
 * Checks the picture catalogue against a stub source that answers a 2 x 2 opaque white picture for
 * every number. The 29 accessors are called in order, and each must load exactly the next number
 * from 168 upward. Each must whiten to transparent only if its number is in the marked set. Each
 * must answer the same object when called a second time.
 */
#include "app/images/Images.h"
#include "app/images/ResourceFile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <vector>

namespace {

// Answers a small all-white picture for every number and records the numbers asked for.
class WhiteResources : public ResourceFile {
public:
    Picture GetPicture(int number) override
    {
        // The number is recorded before the picture is built, so the log shows both which number
        // was asked for and that a cached entry causes no further load.
        Loads.push_back(number);
        QImage white(2, 2, QImage::Format_ARGB32);
        white.fill(Qt::white);
        return std::make_shared<QPixmap>(QPixmap::fromImage(white));
    }
    std::vector<int> Loads;
};

// Sees every entry with an empty cache, so it is the one test of this program.
TEST(ImageCatalogue, EachAccessorLoadsItsOwnNumberAndMakesWhiteTransparentWhereMarked)
{
    using Accessor = Picture (*)();
    // A position in this list equals the resource number minus 168, so index 0 expects 168 and
    // index 28 expects 196; reordering the list breaks the expected numbers.
    const std::vector<Accessor> inNumberOrder = {
        Images::Folder,
        Images::Document,
        Images::DocumentModified,
        Images::FolderNonVersioned,
        Images::DocumentConflict,
        Images::CommitToolbarIconMask,
        Images::CommitToolbarIcon,
        Images::UpdateToolbarIcon,
        Images::UpdateToolbarIconMask,
        Images::ShowLogsIcon,
        Images::ShowLogsIconMask,
        Images::DeleteImageMask,
        Images::DeleteImage,
        Images::DocumentIgnored,
        Images::DocumentNonVersioned,
        Images::FolderIgnored,
        Images::ForwardToolbarIcon,
        Images::BackToolbarIcon,
        Images::Vorlane,
        Images::Lock,
        Images::Unlocked,
        Images::RefreshView,
        Images::RefreshViewMask,
        Images::TagMaskPicture,
        Images::TagPicture,
        Images::NewFolderPicture,
        Images::NewFolderMaskPicture,
        Images::TagsMultiPicture,
        Images::TagsOnePicture,
    };
    const std::set<int> whiteAsTransparent = {168, 169, 170, 171, 172, 181, 182, 183, 184, 185, 187, 188};

    auto resources = std::make_shared<WhiteResources>();
    Images::SetResources(resources);
    ASSERT_EQ(inNumberOrder.size(), 29u);
    for (size_t i = 0; i < inNumberOrder.size(); ++i) {
        const int number = 168 + int(i);
        const Picture picture = inNumberOrder[i]();
        // Exactly one new load per accessor shows that nothing was preloaded and that no other
        // entry was touched.
        ASSERT_EQ(resources->Loads.size(), i + 1);
        EXPECT_EQ(resources->Loads.back(), number);
        // The stub's pixel is opaque white, so an alpha of 0 can only come from the catalogue's
        // white-to-transparent step; e.g. 168 is in the set and expects 0, while 186 is not and
        // expects 255.
        const int alpha = qAlpha(picture->toImage().pixel(0, 0));
        EXPECT_EQ(alpha, whiteAsTransparent.count(number) ? 0 : 255) << number;
        // The repeated call must come from the cache: it answers the same pointer and adds no
        // load, which the final count of 29 then confirms.
        EXPECT_EQ(inNumberOrder[i]().get(), picture.get()) << number;
    }
    EXPECT_EQ(resources->Loads.size(), 29u);
    // Clearing the source afterwards leaves the catalogue with no source once this test ends.
    Images::SetResources(nullptr);
}

}
