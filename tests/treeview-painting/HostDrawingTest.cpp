// The host's drawing services as the library calls them: pictures copied part by part, drawing
// kept inside the target, theme parts placed by window coordinates on the current port.
#include "PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

QImage Filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(HostDrawing, APictureCopiesOnlyWhatItHas)
{
    LoadedLibrary library(2006);
    auto draw = ServiceOf<PluginGraphicsDrawPictureFn>(*library.runtime, "GraphicsDrawPicture");
    ObjectRef target = HostPicture::New(Filled(40, 20, Qt::white));
    ObjectRef source = HostPicture::New(Filled(10, 10, Qt::red));
    PluginObject g = HostPicture::From(target.Get())->Graphics();
    // Rows 5..14 of a 10-row picture: rows 5..9 exist and land unstretched at y 0..4.
    draw(g, source.Get(), 0, 0, 10, 10, 0, 5, 10, 10);
    const QImage& image = HostPicture::From(target.Get())->Image();
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "nothing is stretched over the missing rows";
    // A copy past the target's edge is cut there.
    draw(g, source.Get(), 35, 15, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ(image.pixel(39, 19), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(34, 19), qRgb(255, 255, 255));
}

TEST(HostDrawing, ThemePartsLandByWindowCoordinates)
{
    LoadedLibrary library(2006);
    HostRuntime& runtime = *library.runtime;
    auto select = ServiceOf<PluginSelectGraphicsFn>(runtime, "SelectGraphics");
    auto frame = ServiceOf<PluginDrawThemeFrameFn>(runtime, "DrawThemeListBoxFrame");
    auto image = std::make_shared<QImage>(Filled(50, 40, Qt::white));
    ObjectRef port = HostGraphics::New(image);
    HostGraphics::From(port.Get())->windowOrigin = QPoint(100, 200);
    select(port.Get());
    // The inside of a control at (100, 200) 50 x 40 in its window: the frame is its outer ring.
    const PluginRect inside{101, 201, 149, 239};
    frame(&inside, 1);
    EXPECT_NE(image->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_NE(image->pixel(49, 39), qRgb(255, 255, 255));
    EXPECT_EQ(image->pixel(1, 1), qRgb(255, 255, 255)) << "the inside stays";
    select(nullptr);
    image->fill(Qt::white);
    frame(&inside, 1);
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 255, 255)) << "no port, no drawing";
}

} // namespace
