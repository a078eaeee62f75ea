/*
 * Implements the plug-in drawing services on Qt images. Each service resolves the handle it is
 * given to a HostGraphics or HostPicture, and either changes the graphics' drawing state (colour,
 * font, style flags, origin) or opens a QPainter on the image that the graphics shares with its
 * owner. A picture makes one graphics on its own image the first time one is asked for, so drawing
 * through that graphics changes the picture. New objects are created from the "Picture" and
 * "Graphics" classes of the current HostRuntime, which InstallGraphics registers before it
 * publishes the services and the theme services.
 */
#include "framework/ui/HostGraphics.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/HostServices.h"
#include "framework/plugin/PluginBoundary.h"
#include "framework/ui/HostTheme.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

using PluginBoundary::Guarded;

// Without a QGuiApplication instance, this falls back to a default-constructed QFont, so fonts and
// metrics can still be built.
QFont DefaultFont() { return qGuiApp ? QGuiApplication::font() : QFont(); }

// The factory is called only when a current runtime exists and has the class. Otherwise the result
// is an empty ObjectRef and nothing is created.
ObjectRef NewOfClass(const char* className, const std::function<HostObject*(const HostClass&)>& make)
{
    HostRuntime* runtime = HostRuntime::Current();
    const HostClass* cls = runtime ? runtime->FindClass(QString::fromLatin1(className)) : nullptr;
    return cls ? ObjectRef::Adopt(make(*cls)) : ObjectRef();
}

// Runs a drawing operation on a graphics with a painter set to its state.
template <typename F>
void Paint(PluginObject graphics, F&& draw)
{
    Guarded([&] {
        HostGraphics* g = HostGraphics::From(graphics);
        // A handle that is not a graphics, or a graphics over a null image, draws nothing.
        if (!g || g->Target().isNull())
            return;
        QPainter painter(&g->Target());
        // Clipping to the image keeps every shape inside the buffer, whatever coordinates the
        // plug-in passes.
        painter.setClipRect(g->Target().rect());
        // The translation applies the origin. With origin (10, 5), a drawing at (12, 7) lands on
        // pixel (2, 2).
        painter.translate(-g->origin);
        // Antialiasing is off, so fills and lines cover whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(*g, painter);
    });
}

// One instance is made per flag through a pointer to member, which gives the bold, italic,
// underline and old-renderer setters one body. A handle that is not a graphics is ignored.
template <bool HostGraphics::*Flag>
void SetFlag(PluginObject graphics, bool on)
{
    if (HostGraphics* g = HostGraphics::From(graphics))
        g->*Flag = on;
}

void SetForeColor(PluginObject graphics, PluginColor color)
{
    if (HostGraphics* g = HostGraphics::From(graphics))
        g->foreColor = QColor::fromRgb(color & 0xFFFFFFu);
}

void SetPixel(PluginObject graphics, int32_t x, int32_t y, PluginColor color)
{
    if (HostGraphics* g = HostGraphics::From(graphics)) {
        // The origin is subtracted as in Paint, but the pixel is written directly, with no painter
        // or clip. Points outside the image are dropped by the valid check.
        const QPoint p = QPoint(x, y) - g->origin;
        if (g->Target().valid(p))
            g->Target().setPixel(p, 0xFF000000u | color);
    }
}

// Sizes of zero or less leave Font at the default size, because Font applies only sizes above 0.
void SetTextSize(PluginObject graphics, int32_t size)
{
    if (HostGraphics* g = HostGraphics::From(graphics))
        g->textSize = size;
}

void SetTextFont(PluginObject graphics, PluginString font)
{
    Guarded([&] {
        if (HostGraphics* g = HostGraphics::From(graphics))
            g->fontName = HostStringText(font);
    });
}

PluginString DefaultControlFont()
{
    // A null string is the fallback value handed to Guarded.
    return Guarded(PluginString(nullptr), [] { return HostNewString(DefaultFont().family()); });
}

int32_t DefaultControlFontSize()
{
    // QFontInfo reports the size the resolved font actually has, in pixels, even when the default
    // font was given in points.
    return Guarded(int32_t(0), [] { return static_cast<int32_t>(QFontInfo(DefaultFont()).pixelSize()); });
}

// Draws text with its baseline at y; the wrap width is not used (texts are drawn on one line).
void DrawString(PluginObject graphics, PluginString text, int32_t x, int32_t y, int32_t)
{
    Paint(graphics, [&](HostGraphics& g, QPainter& painter) {
        // The font is rebuilt from the graphics' state on every call, so each setter takes effect
        // at the next draw. QPainter::drawText with a point puts the text's baseline at y.
        painter.setFont(g.Font());
        painter.setPen(g.foreColor);
        painter.drawText(QPoint(x, y), HostStringText(text));
    });
}

int32_t TextAscent(PluginObject graphics)
{
    return Guarded(int32_t(0), [&] {
        HostGraphics* g = HostGraphics::From(graphics);
        // This returns 0 for a handle that is not a graphics.
        return g ? QFontMetrics(g->Font()).ascent() : 0;
    });
}

int32_t StringWidth(PluginObject graphics, PluginString text)
{
    return Guarded(int32_t(0), [&] {
        HostGraphics* g = HostGraphics::From(graphics);
        // This is the advance width of the whole text in the current font, on one line, matching
        // how DrawString draws it.
        return g ? QFontMetrics(g->Font()).horizontalAdvance(HostStringText(text)) : 0;
    });
}

void FillRect(PluginObject graphics, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Empty or inverted sizes return before a painter is opened.
    if (width <= 0 || height <= 0)
        return;
    Paint(graphics, [&](HostGraphics& g, QPainter& painter) { painter.fillRect(x, y, width, height, g.foreColor); });
}

void DrawLine(PluginObject graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Paint(graphics, [&](HostGraphics& g, QPainter& painter) {
        // A pen of width 0 is cosmetic, so the line is one pixel wide and both end points are
        // drawn.
        painter.setPen(QPen(g.foreColor, 0));
        painter.drawLine(x1, y1, x2, y2);
    });
}

// Copies a part of a picture. The source part is cut to the picture (a part outside it draws nothing
// rather than stretching what remains), and the drawing to the target image.
void DrawPicture(PluginObject graphics, PluginObject picture, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight)
{
    HostPicture* source = HostPicture::From(picture);
    if (!source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QRect wanted(sourceX, sourceY, sourceWidth, sourceHeight);
    // Intersecting with the image rect cuts the wanted part to the picture.
    const QRect available = wanted & source->Image().rect();
    if (available.isEmpty())
        return;
    const double scaleX = double(width) / sourceWidth;
    const double scaleY = double(height) / sourceHeight;
    // The target is moved and shrunk by the part that was cut off, scaled like the rest. For a
    // 100×50 picture, source (80, 0, 40, 50) and a target 80×100 at (x, y), both scales are 2 and
    // the available part is (80, 0, 20, 50). It is drawn at (x, y), 40×100, so the right half of
    // the target stays untouched.
    const QRectF target(x + (available.x() - wanted.x()) * scaleX, y + (available.y() - wanted.y()) * scaleY,
                        available.width() * scaleX, available.height() * scaleY);
    Paint(graphics,
          [&](HostGraphics&, QPainter& painter) { painter.drawImage(target, source->Image(), QRectF(available)); });
}

void SetOrigin(PluginObject graphics, int32_t x, int32_t y)
{
    // The new origin applies only to later drawing, including theme calls given this graphics.
    // Pixels already drawn do not move.
    if (HostGraphics* g = HostGraphics::From(graphics))
        g->origin = QPoint(x, y);
}

void GetOrigin(PluginObject graphics, int32_t* x, int32_t* y)
{
    // Either out pointer may be null. A handle that is not a graphics reports (0, 0).
    HostGraphics* g = HostGraphics::From(graphics);
    if (x)
        *x = g ? g->origin.x() : 0;
    if (y)
        *y = g ? g->origin.y() : 0;
}

void SelectGraphics(PluginObject graphics)
{
    // The current port is where theme calls without a graphics draw. A handle that is not a
    // graphics clears the port instead of keeping the old one.
    if (HostRuntime* runtime = HostRuntime::Current())
        runtime->SetCurrentPort(HostGraphics::From(graphics) ? graphics : nullptr);
}

PluginObject NewPicture(int32_t width, int32_t height, int32_t)
{
    return Guarded(PluginObject(nullptr), [&]() -> PluginObject {
        // The third argument is ignored. Pictures are always premultiplied 32-bit ARGB and start
        // fully transparent.
        if (width <= 0 || height <= 0)
            return nullptr;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return HostPicture::New(image).Release();
    });
}

PluginObject PictureGraphics(PluginObject picture)
{
    return Guarded(PluginObject(nullptr), [&]() -> PluginObject {
        HostPicture* p = HostPicture::From(picture);
        // The picture keeps its own reference to its graphics. Retain gives the caller a separate
        // reference to release.
        return p ? ObjectRef::Retain(p->Graphics()).Release() : nullptr;
    });
}

bool LockPictureDescription(PluginObject picture, PluginPictureDescription* description)
{
    return Guarded(false, [&] {
        HostPicture* p = HostPicture::From(picture);
        if (!p || !description)
            return false;
        *description =
            PluginPictureDescription{p->Image().width(), p->Image().height(), p->Image().depth(), p->Graphics()};
        return true;
    });
}

// Lock takes nothing that has to be given back, so unlock has no work.
void UnlockPictureDescription(PluginObject) {}

constexpr int32_t kUnknownBrush = -1;

int32_t GetThemeBrushAsColor(int16_t brush, int16_t, bool, PluginRGBColor* color)
{
    // Unknown brushes and a null out pointer both return kUnknownBrush (-1), and the colour is
    // left unwritten. The second and third arguments are ignored.
    return Guarded(kUnknownBrush, [&] {
        QColor c;
        if (!color || !ThemeBrushColor(brush, c))
            return kUnknownBrush;
        *color = PluginRGBColor{static_cast<uint16_t>(c.red() * 257), static_cast<uint16_t>(c.green() * 257),
                                static_cast<uint16_t>(c.blue() * 257)};
        return int32_t(0);
    });
}

template <typename F>
PluginFunction Entry(F* function)
{
    // The service table stores one generic pointer type. A caller must cast it back to the
    // function's real signature before calling it.
    return reinterpret_cast<PluginFunction>(function);
}

} // namespace

HostGraphics::HostGraphics(const HostClass& cls, std::shared_ptr<QImage> target)
    : HostObject(cls), m_Target(std::move(target))
{}

HostGraphics::~HostGraphics()
{
    HostRuntime* runtime = HostRuntime::Current();
    // When the current port is this graphics, it is cleared on destruction so that later theme
    // calls do not draw through a deleted object.
    if (runtime && runtime->CurrentPort() == this)
        runtime->SetCurrentPort(nullptr);
}

// The dynamic_cast makes any other object kind, or null, yield null, and every service checks for
// that.
HostGraphics* HostGraphics::From(PluginObject object) { return dynamic_cast<HostGraphics*>(object); }

ObjectRef HostGraphics::New(std::shared_ptr<QImage> target)
{
    return NewOfClass("Graphics", [&](const HostClass& cls) { return new HostGraphics(cls, std::move(target)); });
}

QFont HostGraphics::Font() const
{
    // The family and size override the default only when they are set. The style flags are always
    // applied, and the old renderer turns off glyph antialiasing.
    QFont font = DefaultFont();
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    if (textSize > 0)
        font.setPixelSize(textSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    if (oldRenderer)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

HostPicture::HostPicture(const HostClass& cls, QImage image)
    : HostObject(cls), m_Image(std::make_shared<QImage>(std::move(image)))
{}

HostPicture* HostPicture::From(PluginObject object) { return dynamic_cast<HostPicture*>(object); }

ObjectRef HostPicture::New(const QImage& image)
{
    return NewOfClass("Picture", [&](const HostClass& cls) { return new HostPicture(cls, image); });
}

PluginObject HostPicture::Graphics()
{
    // The graphics is made on the first call and reused afterwards, so all callers share one
    // drawing state for the picture.
    if (!m_Graphics)
        m_Graphics = HostGraphics::New(m_Image);
    return m_Graphics.Get();
}

bool ThemeBrushColor(int brush, QColor& color)
{
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    // Both primary highlight brushes take the active highlight colour, and the secondary one takes
    // the inactive highlight. Other brushes return false and leave the colour unchanged.
    switch (brush) {
    case PLUGIN_BRUSH_PRIMARY_HIGHLIGHT:
    case PLUGIN_BRUSH_ALTERNATE_PRIMARY_HIGHLIGHT:
        color = palette.color(QPalette::Active, QPalette::Highlight);
        return true;
    case PLUGIN_BRUSH_SECONDARY_HIGHLIGHT:
        color = palette.color(QPalette::Inactive, QPalette::Highlight);
        return true;
    default:
        return false;
    }
}

namespace HostServices {

void InstallGraphics(HostRuntime& runtime)
{
    // The classes are registered before any service can run, so that New can find them.
    runtime.AddHostClass(QStringLiteral("Picture"), QString(), nullptr);
    runtime.AddHostClass(QStringLiteral("Graphics"), QString(), nullptr);
    const std::pair<const char*, PluginFunction> services[] = {
        {"graphicsForeColorSetter", Entry(&SetForeColor)},
        {"graphicsPixelSetter", Entry(&SetPixel)},
        {"graphicsBoldSetter", Entry(&SetFlag<&HostGraphics::bold>)},
        {"graphicsItalicSetter", Entry(&SetFlag<&HostGraphics::italic>)},
        {"graphicsUnderlineSetter", Entry(&SetFlag<&HostGraphics::underline>)},
        {"graphicsUseOldRendererSetter", Entry(&SetFlag<&HostGraphics::oldRenderer>)},
        {"graphicsTextSizeSetter", Entry(&SetTextSize)},
        {"graphicsTextFontSetter", Entry(&SetTextFont)},
        {"PluginDefaultControlFont", Entry(&DefaultControlFont)},
        {"PluginDefaultControlFontSize", Entry(&DefaultControlFontSize)},
        {"GraphicsDrawString", Entry(&DrawString)},
        {"GraphicsTextAscent", Entry(&TextAscent)},
        {"GraphicsStringWidth", Entry(&StringWidth)},
        {"GraphicsFillRect", Entry(&FillRect)},
        {"RuntimeGraphicsDrawLine", Entry(&DrawLine)},
        {"GraphicsDrawPicture", Entry(&DrawPicture)},
        {"SetGraphicsOrigin", Entry(&SetOrigin)},
        {"GetGraphicsOrigin", Entry(&GetOrigin)},
        {"SelectGraphics", Entry(&SelectGraphics)},
        {"newPicture", Entry(&NewPicture)},
        {"pluginPictureGraphicsGetter", Entry(&PictureGraphics)},
        {"lockPictureDescription", Entry(&LockPictureDescription)},
        {"unlockPictureDescription", Entry(&UnlockPictureDescription)},
        {"GetThemeBrushAsColor", Entry(&GetThemeBrushAsColor)},
    };
    for (const auto& [name, function] : services)
        runtime.SetService(name, function);
    // The theme services are published together with the graphics ones.
    InstallTheme(runtime);
}

} // namespace HostServices
