/*
 * Implements the plug-in theme services with the Qt style: scroll-bar arrows and tracks, list-box
 * frames, focus rings, and check-box, disclosure and list-header buttons. Alongside them are hit
 * tests and shape queries that compute the same style geometry as the drawing, so a click is
 * judged against what was drawn. Plug-in rectangles have exclusive right and bottom edges and are
 * converted to and from QRect at each service. Every drawing goes through OnPort, which picks the
 * target graphics and its offset and clips to its image. InstallTheme publishes the services and
 * is called from InstallGraphics.
 */
#include "framework/ui/HostTheme.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginBoundary.h"
#include "framework/ui/HostGraphics.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

// Theme calls without a graphics draw into the runtime's current port and take window coordinates;
// the port's windowOrigin maps them to its pixels. Every drawing is clipped to the port's image.
namespace {

using PluginBoundary::Guarded;

QStyle* Style()
{
    // A QStyle needs a QApplication. Without one, a Fusion style is created once and kept for the
    // rest of the process.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QApplication::style();
    static std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion.get();
}

QPalette Palette(bool active)
{
    QPalette palette = QGuiApplication::palette();
    // Controls that are not active use the Disabled colour group, not Inactive.
    palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Disabled);
    return palette;
}

// A PluginRect {left 10, top 20, right 30, bottom 40} becomes the QRect (10, 20)–(29, 39), which
// is 20×20. ToPluginRect turns it back into the same values.
QRect ToQRect(const PluginRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
PluginRect ToPluginRect(const QRect& r) { return PluginRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// Runs a drawing on the current port (window coordinates), or on a given graphics (its coordinates).
template <typename F>
void OnPort(PluginObject graphics, F&& draw)
{
    HostGraphics* g = nullptr;
    QPoint offset;
    // A graphics that is given but is not a HostGraphics draws nothing. It does not fall back to
    // the current port.
    if (graphics) {
        g = HostGraphics::From(graphics);
        if (g)
            offset = g->origin;
    } else if (HostRuntime* runtime = HostRuntime::Current()) {
        g = HostGraphics::From(runtime->CurrentPort());
        if (g)
            offset = g->windowOrigin;
    }
    if (!g || g->Target().isNull())
        return;
    QPainter painter(&g->Target());
    // The clip is set in pixel coordinates before the translation, so it always matches the image.
    painter.setClipRect(g->Target().rect());
    // A given graphics is offset by its origin, and the current port by its windowOrigin.
    painter.translate(-offset);
    draw(painter);
}

// ---- Scroll bar

QStyleOptionSlider BarOption(const QRect& rect, bool horizontal, bool enabled)
{
    // A minimum and maximum of 0 describe a bar with no range, which is enough for placing and
    // drawing arrows. A disabled bar lacks State_Enabled and uses the Disabled palette.
    QStyleOptionSlider option;
    option.rect = rect;
    option.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    option.state = QStyle::State_Active;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    if (horizontal)
        option.state |= QStyle::State_Horizontal;
    option.palette = Palette(enabled);
    option.minimum = 0;
    option.maximum = 0;
    option.pageStep = 1;
    return option;
}

struct ArrowLayout {
    QRect up;    // part 20
    QRect down;  // part 21
    QRect track; // between them
};

ArrowLayout Arrows(const QRect& bounds, bool horizontal)
{
    const QStyleOptionSlider option = BarOption(bounds, horizontal, true);
    QStyle* style = Style();
    ArrowLayout layout;
    // The style answers parts relative to the bar's top-left.
    layout.up = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, nullptr)
                    .translated(bounds.topLeft());
    layout.down = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, nullptr)
                      .translated(bounds.topLeft());
    // The track is whatever lies between the two arrows. If the style gives a vertical bar (0, 0,
    // 15×100) arrows on rows 0–14 and 85–99, the track is rows 15–84. This relies on the up arrow
    // coming before the down arrow.
    layout.track = horizontal
        ? QRect(QPoint(layout.up.right() + 1, bounds.top()), QPoint(layout.down.left() - 1, bounds.bottom()))
        : QRect(QPoint(bounds.left(), layout.up.bottom() + 1), QPoint(bounds.right(), layout.down.top() - 1));
    return layout;
}

// The option that makes the style's groove fall exactly on the track: the track grown by the
// arrows' extent at both ends.
QStyleOptionSlider TrackOption(const PluginThemeTrack& track)
{
    const bool horizontal = track.attributes & PLUGIN_TRACK_HORIZONTAL;
    const QRect groove = ToQRect(track.bounds);
    // The arrow sizes are measured on a 1000-pixel probe bar of the groove's thickness, so that a
    // short groove does not shrink them.
    const QRect probe = horizontal ? QRect(0, 0, 1000, groove.height()) : QRect(0, 0, groove.width(), 1000);
    const ArrowLayout arrows = Arrows(probe, horizontal);
    const int before = horizontal ? arrows.up.width() : arrows.up.height();
    const int after = horizontal ? arrows.down.width() : arrows.down.height();
    // For a horizontal groove 200 wide with 16-pixel arrows, the bar becomes 232 wide and starts
    // 16 pixels to the left. Its groove then covers the track exactly.
    const QRect whole = horizontal ? groove.adjusted(-before, 0, after, 0) : groove.adjusted(0, -before, 0, after);
    // An enableState of 0 means enabled, as in DrawScrollBarArrows.
    QStyleOptionSlider option = BarOption(whole, horizontal, track.enableState == 0);
    option.minimum = track.min;
    // An inverted range collapses to an empty one, and the value is clamped into it, so the style
    // never sees a value outside its range.
    option.maximum = std::max(track.min, track.max);
    option.sliderPosition = option.sliderValue = std::clamp(track.value, option.minimum, option.maximum);
    // The view size becomes the page step, which sets the thumb's length relative to the range. It
    // is at least 1.
    option.pageStep = std::max(1, track.viewSize);
    option.singleStep = 1;
    return option;
}

// Styles place a scroll bar's parts relative to its top-left, as if it were a widget of its own.
void DrawBar(QPainter& painter, QStyleOptionSlider option)
{
    // The option is taken by value, so moving its rect here leaves the caller's option unchanged.
    painter.translate(option.rect.topLeft());
    option.rect.moveTo(0, 0);
    Style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
}

QRect ThumbRect(const PluginThemeTrack& track)
{
    const QStyleOptionSlider option = TrackOption(track);
    // The slider rect is moved back to the bar's position and cut to the track bounds, so the
    // thumb never reaches into the arrows' area of the widened bar.
    return Style()
               ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr)
               .translated(option.rect.topLeft()) &
        ToQRect(track.bounds);
}

int32_t DrawScrollBarArrows(const PluginRect* bounds, int32_t enableState, int32_t pressState, bool horizontal,
                            PluginRect* trackBounds)
{
    // The result is -1 for null bounds and 0 otherwise. The track bounds are written even when no
    // port exists to draw on.
    return Guarded(int32_t(-1), [&] {
        if (!bounds)
            return int32_t(-1);
        const QRect rect = ToQRect(*bounds);
        const ArrowLayout layout = Arrows(rect, horizontal);
        if (trackBounds)
            *trackBounds = ToPluginRect(layout.track);
        OnPort(nullptr, [&](QPainter& painter) {
            QStyleOptionSlider option = BarOption(rect, horizontal, enableState == 0);
            option.subControls = QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarAddLine;
            // A press on either the outside or inside arrow at one end marks that arrow as active.
            // The top checks win when both ends are flagged.
            if (pressState & (PLUGIN_PRESS_TOP_OUTSIDE_ARROW | PLUGIN_PRESS_TOP_INSIDE_ARROW))
                option.activeSubControls = QStyle::SC_ScrollBarSubLine;
            else if (pressState & (PLUGIN_PRESS_BOTTOM_OUTSIDE_ARROW | PLUGIN_PRESS_BOTTOM_INSIDE_ARROW))
                option.activeSubControls = QStyle::SC_ScrollBarAddLine;
            if (option.activeSubControls != QStyle::SC_None)
                option.state |= QStyle::State_Sunken;
            // The style paints the bar's background under the arrows; the track is drawn on its own.
            painter.setClipRegion(QRegion(layout.up) + QRegion(layout.down), Qt::IntersectClip);
            DrawBar(painter, option);
        });
        return int32_t(0);
    });
}

bool HitTestScrollBarArrows(const PluginRect* bounds, int32_t, int32_t, bool horizontal, int32_t x, int32_t y,
                            PluginRect* trackBounds, int32_t* part)
{
    return Guarded(false, [&] {
        if (!bounds)
            return false;
        // The same Arrows layout as in drawing is used, so hits match the drawn arrows. The enable
        // and press states are ignored.
        const ArrowLayout layout = Arrows(ToQRect(*bounds), horizontal);
        if (trackBounds)
            *trackBounds = ToPluginRect(layout.track);
        const QPoint point(x, y);
        const int32_t hit = layout.up.contains(point) ? PLUGIN_PART_UP_ARROW
            : layout.down.contains(point)             ? PLUGIN_PART_DOWN_ARROW
                                                      : 0;
        if (part)
            *part = hit;
        // The part is 0, and the result false, when the point is on neither arrow.
        return hit != 0;
    });
}

int32_t DrawTrack(const PluginThemeTrack* track)
{
    return Guarded(int32_t(-1), [&] {
        if (!track)
            return int32_t(-1);
        OnPort(nullptr, [&](QPainter& painter) {
            QStyleOptionSlider option = TrackOption(*track);
            option.subControls = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubPage;
            // The thumb is drawn only when it is asked for and the range is not empty.
            if (track->attributes & PLUGIN_TRACK_SHOW_THUMB && track->max > track->min)
                option.subControls |= QStyle::SC_ScrollBarSlider;
            // Clipping to the track bounds cuts off the arrow ends that TrackOption added to the
            // bar.
            painter.setClipRect(ToQRect(track->bounds), Qt::IntersectClip);
            DrawBar(painter, option);
        });
        return int32_t(0);
    });
}

bool HitTestTrack(const PluginThemeTrack* track, int32_t x, int32_t y, int32_t* part)
{
    return Guarded(false, [&] {
        if (!track)
            return false;
        const QRect groove = ToQRect(track->bounds);
        const QPoint point(x, y);
        int32_t hit = 0;
        // Points outside the track bounds give part 0.
        if (groove.contains(point)) {
            const bool horizontal = track->attributes & PLUGIN_TRACK_HORIZONTAL;
            const QRect thumb = ThumbRect(*track);
            const int along = horizontal ? x : y;
            const int thumbStart = horizontal ? thumb.left() : thumb.top();
            const int thumbEnd = horizontal ? thumb.right() : thumb.bottom();
            // Only the coordinate along the bar is compared with the thumb, whether or not the
            // thumb is shown. With a vertical thumb on rows 40–59, y = 30 gives page up, y = 70
            // gives page down, and y = 50 gives the thumb.
            hit = along < thumbStart ? PLUGIN_PART_PAGE_UP
                : along > thumbEnd   ? PLUGIN_PART_PAGE_DOWN
                                     : PLUGIN_PART_THUMB;
        }
        if (part)
            *part = hit;
        return hit != 0;
    });
}

bool GetTrackThumbRect(const PluginThemeTrack* track, PluginRect* thumb)
{
    return Guarded(false, [&] {
        if (!track || !thumb)
            return false;
        *thumb = ToPluginRect(ThumbRect(*track));
        return true;
    });
}

// ---- Frame and focus ring: the given rectangle is the inside; both draw on the ring around it.

void FrameRing(QPainter& painter, const QRect& inside, const QColor& color)
{
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    // With a cosmetic pen, a stroked rect spans its size plus one pixel. Growing the inside by one
    // at the top left therefore puts the ring one pixel outside it all round: for an inside of
    // (10, 10)–(19, 19), on columns and rows 9 and 20.
    painter.drawRect(inside.adjusted(-1, -1, 0, 0));
}

QColor FrameColor()
{
    // The outline colour the style gives item views: the window colour darkened, as Fusion draws it.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Window).darker(140);
}

void DrawListBoxFrame(const PluginRect* bounds, int32_t)
{
    Guarded([&] {
        // The second argument is ignored, and the frame always uses FrameColor.
        if (bounds)
            OnPort(nullptr, [&](QPainter& painter) { FrameRing(painter, ToQRect(*bounds), FrameColor()); });
    });
}

void DrawFocusRect(const PluginRect* bounds, bool draw)
{
    Guarded([&] {
        if (!bounds)
            return;
        // Erasing paints the same ring in the frame colour, which covers a focus ring drawn
        // earlier.
        const QColor color =
            draw ? QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight) : FrameColor();
        OnPort(nullptr, [&](QPainter& painter) { FrameRing(painter, ToQRect(*bounds), color); });
    });
}

// ---- Buttons

// The check box's indicator, centred in the rectangle it is drawn in.
QRect CheckBoxIndicator(const QRect& rect)
{
    const int w = Style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = Style()->pixelMetric(QStyle::PM_IndicatorHeight);
    // Integer halving centres the indicator. A 20×20 rect with a 13×13 indicator puts it at an
    // offset of (3, 3).
    return QRect(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h);
}

void DrawCheckBox(QPainter& painter, const QRect& rect, int32_t value, int32_t state)
{
    QStyle* style = Style();
    QStyleOptionButton option;
    option.rect = CheckBoxIndicator(rect);
    // A value of 1 is checked, 2 is mixed, and anything else is unchecked.
    option.state = value == 1 ? QStyle::State_On : value == 2 ? QStyle::State_NoChange : QStyle::State_Off;
    if (state != PLUGIN_BUTTON_STATE_INACTIVE)
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
    if (state == PLUGIN_BUTTON_STATE_PRESSED)
        option.state |= QStyle::State_Sunken;
    option.palette = Palette(state != PLUGIN_BUTTON_STATE_INACTIVE);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
}

void DrawDisclosure(QPainter& painter, const QRect& rect, int32_t value, int32_t state)
{
    QStyleOption option;
    option.rect = rect;
    // The disclosure is always drawn enabled, whatever the state; only a value of 1 opens it.
    option.state = QStyle::State_Children | QStyle::State_Enabled | QStyle::State_Active;
    if (value == 1)
        option.state |= QStyle::State_Open;
    if (state == PLUGIN_BUTTON_STATE_PRESSED)
        option.state |= QStyle::State_Sunken;
    option.palette = Palette(true);
    // Each OnPort call has a fresh painter, so turning antialiasing on here affects only this
    // triangle.
    painter.setRenderHint(QPainter::Antialiasing, true);
    Style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, nullptr);
}

// List-header buttons overlap their neighbours by one pixel and share that edge; the style draws a
// section's separators on its right and bottom edges, so the section leaves out the rectangle's
// top and left edges (the neighbour's) and its bottom edge (under the band).
void DrawListHeader(QPainter& painter, const QRect& rect, int32_t state)
{
    QStyleOptionHeader option;
    // For a header button at (0, 0)–(49, 19), the section is drawn at (1, 1)–(49, 18).
    option.rect = rect.adjusted(1, 1, 0, -1);
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    option.state = QStyle::State_Horizontal | QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised;
    if (state == PLUGIN_BUTTON_STATE_PRESSED)
        option.state |= QStyle::State_Sunken;
    option.palette = Palette(true);
    Style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, nullptr);
}

void DrawButton(PluginObject graphics, const PluginRect* bounds, int32_t kind, int32_t value, int32_t state)
{
    Guarded([&] {
        if (!bounds)
            return;
        const QRect rect = ToQRect(*bounds);
        // A null graphics draws on the current port in window coordinates. Unknown kinds draw
        // nothing.
        OnPort(graphics, [&](QPainter& painter) {
            switch (kind) {
            case PLUGIN_BUTTON_CHECKBOX:
                DrawCheckBox(painter, rect, value, state);
                break;
            case PLUGIN_BUTTON_DISCLOSURE:
                DrawDisclosure(painter, rect, value, state);
                break;
            case PLUGIN_BUTTON_LIST_HEADER:
                DrawListHeader(painter, rect, state);
                break;
            default:
                break;
            }
        });
    });
}

bool GetButtonShape(const PluginRect* bounds, int32_t kind, int32_t, int32_t, PluginRect* shape)
{
    return Guarded(false, [&] {
        if (!bounds || !shape)
            return false;
        const QRect rect = ToQRect(*bounds);
        QRect drawn;
        // The check-box shape is the indicator alone, so clicks beside it miss. Disclosures and
        // headers use the whole rect, and unknown kinds return false with the shape unwritten.
        switch (kind) {
        case PLUGIN_BUTTON_CHECKBOX:
            drawn = CheckBoxIndicator(rect);
            break;
        case PLUGIN_BUTTON_DISCLOSURE:
        case PLUGIN_BUTTON_LIST_HEADER:
            drawn = rect;
            break;
        default:
            return false;
        }
        *shape = ToPluginRect(drawn);
        return true;
    });
}

template <typename F>
PluginFunction Entry(F* function)
{
    // Like the graphics table, the stored pointer must be cast back to its real signature before
    // it is called.
    return reinterpret_cast<PluginFunction>(function);
}

} // namespace

namespace HostServices {

void InstallTheme(HostRuntime& runtime)
{
    // Each service is published under the name the plug-in interface looks it up by.
    const std::pair<const char*, PluginFunction> services[] = {
        {"DrawThemeScrollBarArrows", Entry(&DrawScrollBarArrows)},
        {"HitTestThemeScrollBarArrows", Entry(&HitTestScrollBarArrows)},
        {"DrawThemeTrack", Entry(&DrawTrack)},
        {"HitTestThemeTrack", Entry(&HitTestTrack)},
        {"GetThemeTrackThumbRect", Entry(&GetTrackThumbRect)},
        {"DrawThemeListBoxFrame", Entry(&DrawListBoxFrame)},
        {"DrawThemeFocusRect", Entry(&DrawFocusRect)},
        {"DrawThemeButton", Entry(&DrawButton)},
        {"GetThemeButtonShape", Entry(&GetButtonShape)},
    };
    for (const auto& [name, function] : services)
        runtime.SetService(name, function);
}

} // namespace HostServices
