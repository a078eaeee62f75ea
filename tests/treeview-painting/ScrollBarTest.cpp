// The scroll bar, built from the library's sources and run against a theme of fixed geometry (so
// the tables hold to the pixel) and against the host's real theme.
#include "ScrollBar.h"
#include "HostLink.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginLibrary.h"
#include "framework/ui/HostGraphics.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A theme with a vertical bar of arrows 16 pixels long at both ends and a thumb of fixed length.
struct FixedTheme {
    // Mutable so tests can change the thumb's length and the clock; SetUp puts both back.
    static inline int32_t thumbLength = 40;
    static inline uint32_t ticks = 1000;

    // The track is the bounds less 16 pixels at each end; a point outside the bar's columns hits
    // nothing, and the return value tells whether an arrow was hit.
    static bool Arrows(const PluginRect* b, int32_t, int32_t, bool, int32_t x, int32_t y, PluginRect* track,
                       int32_t* part)
    {
        *track = PluginRect{b->left, b->top + 16, b->right, b->bottom - 16};
        const bool inside = x >= b->left && x < b->right;
        *part = !inside                            ? 0
            : y >= b->top && y < b->top + 16       ? PLUGIN_PART_UP_ARROW
            : y >= b->bottom - 16 && y < b->bottom ? PLUGIN_PART_DOWN_ARROW
                                                   : 0;
        return *part != 0;
    }
    // Reports the same track as Arrows and draws nothing.
    static int32_t DrawArrows(const PluginRect* b, int32_t, int32_t, bool, PluginRect* track)
    {
        *track = PluginRect{b->left, b->top + 16, b->right, b->bottom - 16};
        return 0;
    }
    // Travel is the track length less the thumb, floored at 0; range is at least 1, so max == min
    // never divides by zero. For example, with a track from 26 to 226, value 50 of 0..100 and a
    // thumb of 40: top = 26 + 50 * 160 / 100 = 106.
    static PluginRect Thumb(const PluginThemeTrack* t)
    {
        const int32_t travel = std::max(0, t->bounds.bottom - t->bounds.top - thumbLength);
        const int32_t range = std::max(1, t->max - t->min);
        const int32_t top = t->bounds.top + (t->value - t->min) * travel / range;
        return PluginRect{t->bounds.left, top, t->bounds.right, top + thumbLength};
    }
    // Inside the track, a point above the thumb pages up, a point below it pages down, and
    // anything else is the thumb.
    static bool HitTrack(const PluginThemeTrack* t, int32_t x, int32_t y, int32_t* part)
    {
        const PluginRect thumb = Thumb(t);
        const bool inside = x >= t->bounds.left && x < t->bounds.right && y >= t->bounds.top && y < t->bounds.bottom;
        *part = !inside         ? 0
            : y < thumb.top     ? PLUGIN_PART_PAGE_UP
            : y >= thumb.bottom ? PLUGIN_PART_PAGE_DOWN
                                : PLUGIN_PART_THUMB;
        return *part != 0;
    }
    static bool ThumbRect(const PluginThemeTrack* t, PluginRect* r)
    {
        *r = Thumb(t);
        return true;
    }
    static uint32_t TickCount() { return ticks; }

    // Looks services up by name and returns null for any other name; each entry is cast to the
    // generic function type, so the caller must call it with the matching signature.
    static PluginFunction Resolve(const char* name)
    {
        static const std::map<std::string, PluginFunction> services = {
            {"HitTestThemeScrollBarArrows", reinterpret_cast<PluginFunction>(&Arrows)},
            {"DrawThemeScrollBarArrows", reinterpret_cast<PluginFunction>(&DrawArrows)},
            {"HitTestThemeTrack", reinterpret_cast<PluginFunction>(&HitTrack)},
            {"GetThemeTrackThumbRect", reinterpret_cast<PluginFunction>(&ThumbRect)},
            {"TickCount", reinterpret_cast<PluginFunction>(&TickCount)},
        };
        auto it = services.find(name);
        return it == services.end() ? nullptr : it->second;
    }
};

// What the bar told its owner.
struct Owner {
    std::vector<std::string> calls;
    bool increaseAtLimit = false;
    bool decreaseAtLimit = false;
};
// Global because the callbacks receive only an intptr_t; SetUp sets it and TearDown clears it.
Owner* g_Owner = nullptr;

void ValueChanged(intptr_t, int32_t value) { g_Owner->calls.push_back("value " + std::to_string(value)); }
bool Increase(intptr_t)
{
    g_Owner->calls.push_back("increase");
    return g_Owner->increaseAtLimit;
}
bool Decrease(intptr_t)
{
    g_Owner->calls.push_back("decrease");
    return g_Owner->decreaseAtLimit;
}
void Refresh(intptr_t) { g_Owner->calls.push_back("refresh"); }

// A bar 16 x 232 at (100, 10) in window coordinates: arrows 16 each, a track of 200.
class ScrollBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resolver is installed before the bar is constructed; the bar spans x 100 to 115 and
        // y 10 to 241, with a range of 0 to 119.
        gResolver = &FixedTheme::Resolve;
        FixedTheme::thumbLength = 40;
        FixedTheme::ticks = 1000;
        g_Owner = &owner;
        bar = new CScrollbar(PluginRect{100, 10, 116, 242}, true, false, &ValueChanged, &Increase, &Decrease, &Refresh,
                             0, 119);
    }
    void TearDown() override
    {
        // Drops the single reference the new bar holds, which destroys it.
        bar->RemoveReference();
        g_Owner = nullptr;
        gResolver = nullptr;
    }
    // Returns the calls so far and empties the list, so each check sees only the calls made since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(owner.calls, {}); }

    Owner owner;
    CScrollbar* bar = nullptr;
    // kX is the bar's middle column; y 15 lies in the up arrow (10 to 25) and y 235 in the down
    // arrow (226 to 241).
    static constexpr int32_t kX = 108;
    static constexpr int32_t kUpArrow = 15;
    static constexpr int32_t kDownArrow = 235;
};

using Calls = std::vector<std::string>;

TEST_F(ScrollBar, RangeAndValue)
{
    CScrollbar* empty =
        new CScrollbar(PluginRect{0, 0, 16, 100}, false, false, &ValueChanged, &Increase, &Decrease, &Refresh, 0, 0);
    // The page size checked next, 30, is the one used when none is given, and the line step is 1.
    EXPECT_EQ(empty->GetMax(), 1) << "a maximum of 0 is taken as 1";
    EXPECT_EQ(empty->GetMin(), 0);
    EXPECT_EQ(empty->PageSize(), 30);
    EXPECT_EQ(empty->LineStep, 1);
    empty->RemoveReference();

    // Values outside the range are clamped to each end.
    bar->SetValue(500);
    EXPECT_EQ(bar->GetValue(), 119) << "clamped to the maximum";
    bar->SetValue(-4);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetMax(50, 20);
    EXPECT_EQ(bar->GetMax(), 50);
    EXPECT_EQ(bar->PageSize(), 20);
    EXPECT_TRUE(Take().empty()) << "setting the range or the value calls nobody";
}

TEST_F(ScrollBar, PageStepsInTheTrack)
{
    struct Case {
        int32_t value;
        int32_t part;
        int32_t after;
        bool called;
    };
    // Each page is 30, the page size given to SetMax; steps stop at the limits, and a step that
    // changes nothing reports nothing.
    const Case cases[] = {
        {90, PLUGIN_PART_PAGE_DOWN, 100, true}, // stops at the maximum
        {40, PLUGIN_PART_PAGE_DOWN, 70, true},  {100, PLUGIN_PART_PAGE_DOWN, 100, false},
        {20, PLUGIN_PART_PAGE_UP, 0, true}, // stops at the minimum
        {50, PLUGIN_PART_PAGE_UP, 20, true},    {0, PLUGIN_PART_PAGE_UP, 0, false},
    };
    for (const Case& c : cases) {
        bar->SetMax(100, 30);
        bar->SetValue(c.value);
        Take();
        CScrollbar::HandleScroll(bar, c.part);
        EXPECT_EQ(bar->GetValue(), c.after) << c.value << " part " << c.part;
        EXPECT_EQ(Take(), c.called ? Calls{"value " + std::to_string(c.after)} : Calls{}) << c.value;
    }
    // Arrow parts do not change the value themselves; they ask the owner to step.
    CScrollbar::HandleScroll(bar, PLUGIN_PART_DOWN_ARROW);
    CScrollbar::HandleScroll(bar, PLUGIN_PART_UP_ARROW);
    EXPECT_EQ(Take(), (Calls{"increase", "decrease"})) << "arrow parts are one line step each";
}

TEST_F(ScrollBar, PressesFindTheirParts)
{
    bar->SetMax(100, 30);
    bar->SetValue(50); // thumb at 16 + 50 * 160 / 100 = 96 .. 136 in the track, window y 106 .. 146
    EXPECT_EQ(bar->FindPart(kX, kUpArrow), PLUGIN_PART_UP_ARROW);
    EXPECT_EQ(bar->FindPart(kX, kDownArrow), PLUGIN_PART_DOWN_ARROW);
    // With the thumb at window y 106 to 146, y 60 lies above it, 120 inside it and 200 below it.
    EXPECT_EQ(bar->FindPart(kX, 60), PLUGIN_PART_PAGE_UP);
    EXPECT_EQ(bar->FindPart(kX, 120), PLUGIN_PART_THUMB);
    EXPECT_EQ(bar->FindPart(kX, 200), PLUGIN_PART_PAGE_DOWN);
    EXPECT_EQ(bar->FindPart(90, 120), 0);

    EXPECT_FALSE(bar->HandleMouseDown(90, 120)) << "a press beside the bar is not taken";
    EXPECT_FALSE(bar->IsTracking());
    // A press below the thumb pages down at once: 50 + 30 = 80.
    EXPECT_TRUE(bar->HandleMouseDown(kX, 200));
    EXPECT_EQ(bar->GetValue(), 80);
    EXPECT_EQ(Take(), Calls{"value 80"});
    bar->HandleMouseUp();
    EXPECT_FALSE(bar->IsTracking());
}

TEST_F(ScrollBar, AHeldArrowRepeatsAfterTenTicks)
{
    EXPECT_TRUE(bar->HandleMouseDown(kX, kDownArrow));
    EXPECT_EQ(bar->PressState(), PLUGIN_PRESS_BOTTOM_OUTSIDE_ARROW);
    // The press steps once and then asks for a redraw in the pressed look.
    EXPECT_EQ(Take(), (Calls{"increase", "refresh"})) << "one step at once, then the pressed look";
    // The press was at tick 1000: 9 ticks later nothing repeats, and from 10 ticks on every drag
    // steps again.
    FixedTheme::ticks = 1009;
    bar->HandleMouseDrag(kX, kDownArrow);
    EXPECT_TRUE(Take().empty()) << "nothing before 10 ticks";
    FixedTheme::ticks = 1010;
    bar->HandleMouseDrag(kX, kDownArrow);
    bar->HandleMouseDrag(kX, kDownArrow);
    EXPECT_EQ(Take(), (Calls{"increase", "refresh", "increase", "refresh"})) << "every drag call steps again";

    // When Increase reports true the step changed nothing, so no refresh follows.
    owner.increaseAtLimit = true;
    bar->HandleMouseDrag(kX, kDownArrow);
    EXPECT_EQ(Take(), Calls{"increase"}) << "no redraw when the step did nothing";

    // Increase never changes the value here, so the value is still 0; sliding into the track pages
    // it down to 0 + 30.
    bar->HandleMouseDrag(kX, 200);
    EXPECT_EQ(Take(), Calls{"value 30"}) << "sliding into the track pages";
    bar->HandleMouseDrag(kX, kUpArrow);
    EXPECT_EQ(bar->PressState(), PLUGIN_PRESS_TOP_OUTSIDE_ARROW);
    EXPECT_EQ(Take(), (Calls{"decrease", "refresh"})) << "sliding onto the other arrow steps the other way";
    bar->HandleMouseDrag(300, 300);
    EXPECT_EQ(bar->PressState(), 0);
    EXPECT_EQ(Take(), Calls{"refresh"}) << "leaving the bar releases the arrow look once";
    bar->HandleMouseDrag(300, 300);
    EXPECT_TRUE(Take().empty());
    bar->HandleMouseUp();
    EXPECT_TRUE(Take().empty()) << "nothing drawn pressed at the release";

    // Press and release each refresh once: the first shows the pressed arrow, the second restores
    // it.
    EXPECT_TRUE(bar->HandleMouseDown(kX, kUpArrow));
    bar->HandleMouseUp();
    EXPECT_EQ(bar->PressState(), 0);
    EXPECT_EQ(Take(), (Calls{"decrease", "refresh", "refresh"}));
}

TEST_F(ScrollBar, TheThumbFollowsThePointer)
{
    // Track 200, thumb 40: 200 - 40 - 40 = 120 pixels of travel for 120 values.
    EXPECT_TRUE(bar->HandleMouseDown(kX, 30));
    EXPECT_EQ(bar->FindPart(kX, 30), PLUGIN_PART_THUMB);
    Take();
    bar->HandleMouseDrag(kX, 110);
    EXPECT_EQ(bar->GetValue(), 80);
    bar->HandleMouseDrag(kX, 31);
    EXPECT_EQ(bar->GetValue(), 1);
    bar->HandleMouseDrag(kX, 900);
    EXPECT_EQ(bar->GetValue(), 119) << "far below stops at the maximum";
    bar->HandleMouseDrag(kX, -900);
    EXPECT_EQ(bar->GetValue(), 0) << "far above stops at the minimum";
    EXPECT_EQ(Take(), (Calls{"value 80", "value 1", "value 119", "value 0"}));
    bar->HandleMouseUp();
}

TEST_F(ScrollBar, AShortTrackNeverDividesByZeroNorReverses)
{
    struct Case {
        int32_t thumb; // leaves 200 - thumb - 40 pixels of travel: 0 and below
        int32_t move;
        int32_t after;
    };
    // Thumbs of 160 and 190 leave 0 and -30 pixels of travel: any move jumps to an end, and no
    // move keeps the value.
    for (const Case& c : {Case{160, 5, 119}, Case{160, -5, 0}, Case{190, 1, 119}, Case{190, 0, 60}}) {
        FixedTheme::thumbLength = c.thumb;
        bar->SetValue(60);
        // A point 2 pixels into the thumb; for a thumb of 160 that is 26 + 60 * 40 / 119 + 2 = 48.
        const int32_t grab = 10 + 16 + 60 * (200 - c.thumb) / 119 + 2;
        ASSERT_TRUE(bar->HandleMouseDown(kX, grab)) << c.thumb;
        bar->HandleMouseDrag(kX, grab + c.move);
        EXPECT_EQ(bar->GetValue(), c.after) << "thumb " << c.thumb << " move " << c.move;
        bar->HandleMouseUp();
    }
}

TEST(RefObject, CountsItsReferences)
{
    // Static so that the local class's destructor can use it without capturing anything.
    static int destroyed = 0;
    struct Probe : CRefObject {
        ~Probe() override { ++destroyed; }
    };
    // A new object starts with one reference, and RemoveReference returns the count left.
    Probe* once = new Probe;
    EXPECT_EQ(once->RemoveReference(), 0);
    EXPECT_EQ(destroyed, 1) << "a fresh object goes with its one reference";
    Probe* twice = new Probe;
    twice->AddReference();
    EXPECT_EQ(twice->RemoveReference(), 1);
    EXPECT_EQ(destroyed, 1);
    // Reset returns the same object, and a single RemoveReference then destroys it.
    EXPECT_EQ(twice->ResetReferenceCount()->RemoveReference(), 0);
    EXPECT_EQ(destroyed, 2);
}

// The host's real theme: the parts lie in order along the bar and drawing lands on the current port
// at the control's place in the window.
TEST(ScrollBarOnTheHostTheme, PartsInOrderAndDrawnOnThePort)
{
    // Static because QApplication needs argc and argv to stay valid while it exists; one is
    // created only if none exists yet.
    static int argc = 1;
    static char name[] = "scrollbar_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    HostRuntime runtime;
    gResolver = &HostResolveService;
    Owner owner;
    g_Owner = &owner;
    // The control sits at (40, 30) in its window; the bar is its right 16 pixels, 150 high.
    const PluginRect bounds{40 + 84, 31, 40 + 100, 30 + 150};
    auto* bar = new CScrollbar(bounds, true, false, &ValueChanged, &Increase, &Decrease, &Refresh, 0, 300);
    bar->SetMax(300, 100);

    std::vector<int32_t> parts;
    // Walks down the bar's middle column and keeps one entry for each run of equal parts, so the
    // list gives the order of the parts.
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
        const int32_t part = bar->FindPart(bounds.left + 8, y);
        if (parts.empty() || parts.back() != part)
            parts.push_back(part);
    }
    // No page-up part appears before the thumb, so the thumb sits right after the up arrow.
    EXPECT_EQ(
        parts,
        (std::vector<int32_t>{PLUGIN_PART_UP_ARROW, PLUGIN_PART_THUMB, PLUGIN_PART_PAGE_DOWN, PLUGIN_PART_DOWN_ARROW}));

    // The image stands for the control's area; with the port's window origin at (40, 30), the
    // bar's bounds map to image columns 84 to 99 and rows 1 to 149.
    auto image = std::make_shared<QImage>(100, 150, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::white);
    ObjectRef port = HostGraphics::New(image);
    HostGraphics::From(port.Get())->windowOrigin = QPoint(40, 30);
    runtime.SetCurrentPort(port.Get());
    bar->Draw();
    int drawnInBar = 0;
    int drawnElsewhere = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            if (image->pixel(x, y) == qRgb(255, 255, 255))
                continue;
            // A pixel that is not white counts as drawn, inside or outside the bar's rectangle.
            ++(x >= 84 && y >= 1 && y < 150 ? drawnInBar : drawnElsewhere);
        }
    // More than 1600 of the bar's 16 x 149 = 2384 pixels must be drawn.
    EXPECT_GT(drawnInBar, 16 * 100);
    EXPECT_EQ(drawnElsewhere, 0) << "the bar draws only inside its bounds";

    bar->SetVisible(false);
    image->fill(Qt::white);
    bar->Draw();
    // (92, 75) lies in the middle of the bar.
    EXPECT_EQ(image->pixel(92, 75), qRgb(255, 255, 255)) << "a hidden bar draws nothing";
    bar->RemoveReference();
    g_Owner = nullptr;
    // Clears the globals so later tests do not call the host resolver or this owner.
    gResolver = nullptr;
}

} // namespace
