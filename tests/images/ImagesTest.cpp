/*
 * Tests the catalogue against the real resource file wrapped in a counting stub, and also tests
 * toolbar picture composition and file type definitions. The fixture installs a fresh
 * CountingResources before each catalogue test and removes it afterwards, so the load logs start
 * empty each time. Stored reads a picture straight from the Qt resource system as the reference
 * for what the catalogue answers. Filled paints small synthetic pictures on white for the
 * composition tests.
 */
#include "app/images/Images.h"
#include "CountingResources.h"
#include "app/images/FileTypes.h"
#include "app/images/ToolbarPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <stdexcept>

namespace {

// The catalogue's caches last for the whole program, so each test uses entries of its own.
class Images : public ::testing::Test {
protected:
    // Installing the source here pairs with TearDown, which leaves the catalogue with no source
    // after each test.
    void SetUp() override { ::Images::SetResources(m_Resources); }
    void TearDown() override { ::Images::SetResources(nullptr); }

    std::shared_ptr<CountingResources> m_Resources = std::make_shared<CountingResources>();
};

// Converting to ARGB32 puts the reference in the same format as the converted catalogue image, so
// single pixels and whole images compare by value.
QImage Stored(int number)
{
    return QImage(QStringLiteral(":/pictures/%1.png").arg(number)).convertToFormat(QImage::Format_ARGB32);
}

TEST_F(Images, APictureIsLoadedOnceAndAnsweredAsTheSameObject)
{
    const Picture first = ::Images::Folder();
    const Picture second = ::Images::Folder();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    // A single entry in the log proves that the second call was answered from the cache.
    EXPECT_EQ(m_Resources->PictureLoads, std::vector<int>{168});
}

TEST_F(Images, WhiteIsTransparentOnlyInPicturesMarkedSo)
{
    const QImage storedDocument = Stored(169);
    // Guards the premise: if the stored corner were not opaque white, the transparency check below
    // would prove nothing.
    ASSERT_EQ(storedDocument.pixel(0, 0), qRgba(255, 255, 255, 255));
    const QImage document = ::Images::Document()->toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(document.size(), storedDocument.size());
    int transparent = 0;
    for (int y = 0; y < document.height(); ++y)
        for (int x = 0; x < document.width(); ++x) {
            const QRgb stored = storedDocument.pixel(x, y);
            // RGB_MASK keeps only the colour bits, so this picks pure white whatever its stored
            // alpha; those pixels must become fully transparent and every other pixel must stay
            // unchanged.
            if ((stored & RGB_MASK) == RGB_MASK) {
                EXPECT_EQ(qAlpha(document.pixel(x, y)), 0) << x << "," << y;
                ++transparent;
            } else {
                EXPECT_EQ(document.pixel(x, y), stored) << x << "," << y;
            }
        }
    // At least one transparent pixel shows that the loop really exercised the white case.
    EXPECT_GT(transparent, 0);

    // The product picture keeps its white.
    const QImage storedProduct = Stored(186);
    // The corner is asserted white so that the whole-image equality below shows the white was
    // kept, not merely that there was none.
    ASSERT_EQ(storedProduct.pixel(storedProduct.width() - 1, storedProduct.height() - 1), qRgb(255, 255, 255));
    EXPECT_EQ(::Images::Vorlane()->toImage().convertToFormat(QImage::Format_ARGB32), storedProduct);
}

TEST_F(Images, AMissingPictureIsNotCachedAndRaisesOnlyWhenMarkedWhite)
{
    // 181 belongs to an accessor that makes white transparent and 195 to one that does not; the
    // first throws when its picture is missing, the second answers null.
    m_Resources->Missing = {181, 195};
    EXPECT_THROW(::Images::DocumentIgnored(), std::runtime_error);
    EXPECT_THROW(::Images::DocumentIgnored(), std::runtime_error);
    EXPECT_FALSE(::Images::TagsMultiPicture());
    EXPECT_FALSE(::Images::TagsMultiPicture());
    // Each number appears twice, so a failed load is retried on the next call rather than
    // remembered.
    EXPECT_EQ(m_Resources->PictureLoads, (std::vector<int>{181, 181, 195, 195}));

    // Once the resource is there, the next call loads it and keeps it.
    m_Resources->Missing.clear();
    const Picture ignored = ::Images::DocumentIgnored();
    const Picture layout = ::Images::TagsMultiPicture();
    ASSERT_TRUE(ignored);
    ASSERT_TRUE(layout);
    EXPECT_EQ(::Images::DocumentIgnored().get(), ignored.get());
    EXPECT_EQ(::Images::TagsMultiPicture().get(), layout.get());
    // Each number gains one more load and then none, because the successful pictures are now
    // cached.
    EXPECT_EQ(m_Resources->PictureLoads, (std::vector<int>{181, 181, 195, 195, 181, 195}));
}

TEST_F(Images, CursorsAreLoadedAnewAtEachCall)
{
    const QCursor first = ::Images::CopyCursor();
    const QCursor second = ::Images::CopyCursor();
    const QCursor refusal = ::Images::CannotDropCursor();
    const QCursor pointer = ::Images::PointerCursor();
    // Calling the same accessor twice logs 168 twice, so cursors are loaded through GetCursor on
    // every call and are not cached.
    EXPECT_EQ(m_Resources->CursorLoads, (std::vector<int>{168, 168, 169, 170}));
    for (const QCursor& cursor : {first, second, refusal, pointer}) {
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    }
    // Different bitmaps show that these accessors load different cursor images.
    EXPECT_NE(first.pixmap().toImage(), refusal.pixmap().toImage());
    EXPECT_NE(pointer.pixmap().toImage(), refusal.pixmap().toImage());
}

TEST_F(Images, TheResourceFileHoldsEveryPictureAndCursor)
{
    ResourceFile resources;
    // The range 168 to 196 covers the 29 catalogue entries; 167 and 197, just outside it, must
    // answer null.
    for (int number = 168; number <= 196; ++number) {
        const Picture picture = resources.GetPicture(number);
        ASSERT_TRUE(picture) << number;
        EXPECT_FALSE(picture->isNull()) << number;
        // Each load is a picture of its own.
        EXPECT_NE(resources.GetPicture(number).get(), picture.get());
    }
    // The images and masks of the toolbar pictures fill 32 x 32.
    for (int number : {173, 174, 175, 176, 177, 178, 179, 180, 189, 190, 191, 192, 193, 194})
        EXPECT_EQ(resources.GetPicture(number)->size(), QSize(32, 32)) << number;
    EXPECT_FALSE(resources.GetPicture(167));
    EXPECT_FALSE(resources.GetPicture(197));
    for (int number : {168, 169, 170})
        EXPECT_EQ(resources.GetCursor(number).shape(), Qt::BitmapCursor) << number;
    // 171, one past the cursor numbers used above, answers a plain arrow instead of a bitmap
    // cursor.
    EXPECT_EQ(resources.GetCursor(171).shape(), Qt::ArrowCursor);
}

// The picture starts as opaque white, so anything left unpainted counts as white, which the
// composition tests expect where the image does not reach.
Picture Filled(QSize size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return std::make_shared<QPixmap>(QPixmap::fromImage(image));
}

TEST(ToolbarPicture, IsThirtyTwoSquareWhateverTheSizesOfItsParts)
{
    // Five sizes, some smaller, larger, non-square or 1 x 1, give 25 image and mask pairings, each
    // composed and checked.
    const QSize sizes[] = {{32, 32}, {16, 16}, {48, 40}, {20, 64}, {1, 1}};
    for (const QSize& imageSize : sizes)
        for (const QSize& maskSize : sizes) {
            const Picture image = Filled(imageSize, [](QPainter& p) { p.fillRect(0, 0, 100, 100, Qt::red); });
            const Picture mask = Filled(maskSize, [](QPainter& p) { p.fillRect(0, 0, 100, 100, Qt::black); });
            const Picture composed = ::Images::ComposeToolbarPicture(image, mask);
            ASSERT_TRUE(composed);
            EXPECT_EQ(composed->size(), QSize(32, 32));
            EXPECT_EQ(composed->depth(), 32);
            // Opaque exactly where both the image and the mask reach.
            const QImage pixels = composed->toImage().convertToFormat(QImage::Format_ARGB32);
            const QPoint corners[] = {{0, 0}, {31, 31}, {31, 0}, {0, 31}};
            for (const QPoint& at : corners) {
                // A corner counts as covered when it lies inside the mask's own rectangle; e.g.
                // with a 16 x 16 mask, (0,0) must be opaque and (31,31) transparent.
                const bool covered = QRect(QPoint(), maskSize).contains(at);
                const bool coloured = QRect(QPoint(), imageSize).contains(at);
                EXPECT_EQ(qAlpha(pixels.pixel(at)), covered ? 255 : 0);
                if (covered) {
                    // Where the mask covers but the image does not reach, the composed picture
                    // shows white.
                    EXPECT_EQ(pixels.pixel(at), coloured ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
                }
            }
        }
}

TEST(ToolbarPicture, TheMaskGivesTransparencyAndTheImageTheColours)
{
    // Mask: black on the left, a grey band, white on the right; the image: blue above, green below.
    const Picture mask = Filled({32, 32}, [](QPainter& p) {
        // Mask columns 0 to 11 are black and 12 to 19 are grey 128, while 20 to 31 stay white from
        // Filled.
        p.fillRect(0, 0, 12, 32, Qt::black);
        p.fillRect(12, 0, 8, 32, QColor(128, 128, 128));
    });
    const Picture image = Filled({32, 32}, [](QPainter& p) {
        p.fillRect(0, 0, 32, 16, Qt::blue);
        p.fillRect(0, 16, 32, 16, Qt::green);
    });
    const QImage composed =
        ::Images::ComposeToolbarPicture(image, mask)->toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(composed.pixel(2, 2), qRgba(0, 0, 255, 255));
    EXPECT_EQ(composed.pixel(2, 30), qRgba(0, 255, 0, 255));
    // Grey 128 gives alpha 255 - 128 = 127: opacity is the inverse of the mask's brightness, so
    // black is opaque and white is fully transparent.
    EXPECT_EQ(qAlpha(composed.pixel(15, 5)), 127);
    EXPECT_EQ(qAlpha(composed.pixel(25, 5)), 0);
    // A null part, either image or mask, is reported by throwing rather than by answering an empty
    // picture.
    EXPECT_THROW(::Images::ComposeToolbarPicture(image, nullptr), std::runtime_error);
    EXPECT_THROW(::Images::ComposeToolbarPicture(nullptr, mask), std::runtime_error);
}

TEST(FileTypes, DefineCreatesBothTypesWithoutExtensions)
{
    // Define fills the two global type pointers that are checked next.
    FileTypes::Define();
    ASSERT_TRUE(FileTypes::pText);
    ASSERT_TRUE(FileTypes::pUntitledType);
    EXPECT_EQ(FileTypes::pText->Name, QStringLiteral("text"));
    EXPECT_EQ(FileTypes::pText->MacType, QStringLiteral("TEXT"));
    EXPECT_EQ(FileTypes::pText->MacCreator, QStringLiteral("R*ch"));
    // The untitled type uses one and the same placeholder for its name, type and creator.
    EXPECT_EQ(FileTypes::pUntitledType->Name, QStringLiteral("????"));
    EXPECT_EQ(FileTypes::pUntitledType->MacType, QStringLiteral("????"));
    EXPECT_EQ(FileTypes::pUntitledType->MacCreator, QStringLiteral("????"));
    EXPECT_TRUE(FileTypes::pText->Extensions.isEmpty());
    EXPECT_TRUE(FileTypes::pUntitledType->Extensions.isEmpty());
}

}
