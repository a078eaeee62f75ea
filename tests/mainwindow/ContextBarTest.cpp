/*
 * Drives a ListContextBar with synthetic mouse events and pixel grabs to pin down its hit testing,
 * its press, drag and release handling, and its exact drawing. RecordingBar builds a bar with the
 * default buttons and logs ButtonDown and ButtonClick as "down N" and "click N" strings. Tests
 * compare that log with the expected sequence and compare grabbed images before and after an
 * action. Each test builds its own bar, so no press state carries from one test to the next.
 */
#include "mainwindow/ListContextBar.h"

#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A bar with the two default buttons, 196 x 22 as under the folder tree, recording its events.
struct RecordingBar {
    // The handlers are set before OpenControl. ButtonDown also notes the button's IsDown at the
    // moment it fires, so a test can check the pressed look comes before the callback.
    RecordingBar()
    {
        bar.resize(196, ListContextBar::kHeight);
        bar.ButtonDown = [this](ListContextBarButton&, int index) {
            events << QStringLiteral("down %1").arg(index);
            // The index is the button's position in Buttons, cast because the vector is indexed by
            // size_t.
            pressedWhenDown = bar.Buttons[static_cast<size_t>(index)].IsDown;
        };
        bar.ButtonClick = [this](ListContextBarButton&, int index) { events << QStringLiteral("click %1").arg(index); };
        bar.OpenControl();
    }

    // Converting to RGB32 gives every grab the same pixel format, so whole images compare equal
    // and pixel() values are comparable.
    QImage Pixels() { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    ListContextBar bar;
    QStringList events;
    bool pressedWhenDown = false;
};

// Masks off alpha so colours can be compared with 0xRRGGBB literals.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
} // namespace

TEST(ListContextBar, HitTestsAreStrictOnEveryEdge)
{
    const ListContextBarButton plus(0, ListContextBarButton::Cross);
    const ListContextBarButton gear(29, ListContextBarButton::Operations);
    struct Case {
        int x;
        int y;
        bool plus;
        bool gear;
    };
    // Each pair probes one pixel on each side of an edge. The plus covers x 1 to 27 and y 1 to 21,
    // so x 0 and 28 and y 0 and 22 miss. The gear starts at 29, so x 29 misses it and x 30 hits.
    const std::vector<Case> cases = {
        {0, 10, false, false},  {1, 10, true, false},  {27, 10, true, false},  {28, 10, false, false},
        {29, 10, false, false}, {30, 10, false, true}, {56, 10, false, true},  {57, 10, false, false},
        {10, 0, false, false},  {10, 1, true, false},  {10, 21, true, false},  {10, 22, false, false},
        {40, 0, false, false},  {40, 21, false, true}, {-5, 10, false, false}, {200, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        EXPECT_EQ(plus.HitTest(c.x, c.y), c.plus);
        EXPECT_EQ(gear.HitTest(c.x, c.y), c.gear);
    }
    // EndOffset is the separator column: 0 + 28 for the plus and 29 + 28 for the gear.
    EXPECT_EQ(plus.EndOffset(), 28);
    EXPECT_EQ(gear.EndOffset(), 57);
}

TEST(ListContextBar, PressOnTheSeparatorOrTheTopRowHitsNothing)
{
    RecordingBar recording;
    // These points are the plus's separator, the gear's left edge, the top row and a spot past
    // both buttons. A press on any of them must select nothing and leave the image unchanged.
    for (const QPoint at : {QPoint(28, 10), QPoint(29, 10), QPoint(10, 0), QPoint(100, 10)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        const QImage before = recording.Pixels();
        QTest::mousePress(&recording.bar, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(recording.bar.SelectedButton, nullptr);
        EXPECT_EQ(recording.Pixels(), before) << "a pressed look appeared";
        // Releasing each time means the next point starts with no press held.
        QTest::mouseRelease(&recording.bar, Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_TRUE(recording.events.isEmpty()) << recording.events.join(u',').toStdString();
}

TEST(ListContextBar, DragOutAndBackInFollowsThePointer)
{
    RecordingBar recording;
    ListContextBar& bar = recording.bar;
    ListContextBarButton& plus = bar.Buttons[0];

    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(recording.events, QStringList{"down 0"});
    EXPECT_TRUE(recording.pressedWhenDown) << "ButtonDown must come while the button is drawn pressed";
    EXPECT_EQ(bar.SelectedButton, &plus);
    EXPECT_EQ(bar.SelectedButtonIndex, 0);

    // x 40 lies in the gear, but the press stays with the plus. The plus only loses its pressed
    // look, and the gear never becomes pressed.
    QTest::mouseMove(&bar, QPoint(40, 10));
    EXPECT_FALSE(plus.IsDown) << "left the button";
    QTest::mouseMove(&bar, QPoint(12, 11));
    EXPECT_TRUE(plus.IsDown) << "came back";
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(12, 11));
    EXPECT_EQ(recording.events, (QStringList{"down 0", "click 0"}));
    EXPECT_FALSE(plus.IsDown);
    EXPECT_EQ(bar.SelectedButton, nullptr);
    // SelectedButton is cleared on release, while SelectedButtonIndex keeps the last pressed
    // index.
    EXPECT_EQ(bar.SelectedButtonIndex, 0) << "kept after the press";

    recording.events.clear();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // y 30 is below the 22-pixel bar, so the plus is no longer under the pointer at release.
    QTest::mouseMove(&bar, QPoint(10, 30));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 30));
    EXPECT_EQ(recording.events, QStringList{"down 0"}) << "released outside: no click";
    EXPECT_FALSE(plus.IsDown);

    recording.events.clear();
    // The press is on the gear at x 45 and the release on the plus at x 20. Only the gear's down
    // event is logged, and no button gets a click.
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(45, 5));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(recording.events, QStringList{"down 1"}) << "released on the other button";
}

TEST(ListContextBar, APopUpShownOnButtonDownEndsThePress)
{
    RecordingBar recording;
    ListContextBar& bar = recording.bar;
    bar.show();
    QString chosen;
    // This replaces the recording handler with one that runs a modal menu. The zero-delay timer
    // fires inside exec's own event loop and clicks the first item, so exec returns that item.
    bar.ButtonDown = [&](ListContextBarButton&, int) {
        QMenu menu;
        menu.addAction(QStringLiteral("Collapse"));
        QTimer::singleShot(0, &menu, [&menu] {
            QAction* item = menu.actions().first();
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
        });
        if (QAction* item = menu.exec(bar.mapToGlobal(QPoint(29, 0))))
            chosen = item->text();
    };
    // exec blocks inside the press handler. Once it returns, the bar must hold no press and draw
    // the gear unpressed.
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(chosen, QStringLiteral("Collapse"));
    EXPECT_EQ(bar.SelectedButton, nullptr);
    EXPECT_FALSE(bar.Buttons[1].IsDown) << "the gear stays drawn pressed";
    EXPECT_TRUE(recording.events.isEmpty()) << "no click";
}

TEST(ListContextBar, ASecondMouseButtonDuringAPressLeavesNothingPressed)
{
    struct Case {
        const char* name;
        QPoint secondAt;  // where the other button is pressed
        bool leftUpFirst; // the press's own button is released before the other one
    };
    // The cases cover both release orders and a second press over the other button. In every case,
    // only the first press's own left-button release may end it.
    const Case cases[] = {
        {"on the same button, released last", QPoint(12, 10), false},
        {"on the same button, released first", QPoint(12, 10), true},
        {"on the other button", QPoint(40, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBar recording;
        ListContextBar& bar = recording.bar;
        const QImage idle = recording.Pixels();
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The right-button press arrives while the left press is still held.
        QTest::mousePress(&bar, Qt::RightButton, Qt::NoModifier, c.secondAt);
        EXPECT_FALSE(bar.Buttons[1].IsDown) << "the other button is never pressed";
        if (c.leftUpFirst) {
            QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            QTest::mouseRelease(&bar, Qt::RightButton, Qt::NoModifier, c.secondAt);
        } else {
            QTest::mouseRelease(&bar, Qt::RightButton, Qt::NoModifier, c.secondAt);
            QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        }
        // The right button adds no events, and the left press ends with exactly one down and one
        // click.
        EXPECT_EQ(recording.events, (QStringList{"down 0", "click 0"})) << "the press ends with its own release";
        EXPECT_EQ(bar.SelectedButton, nullptr);
        EXPECT_FALSE(bar.Buttons[0].IsDown);
        EXPECT_EQ(recording.Pixels(), idle) << "a button is left drawn pressed";
    }
}

TEST(ListContextBar, BackgroundSeparatorsAndGlyphPixels)
{
    RecordingBar recording;
    const QImage image = recording.Pixels();

    // The bands, from x = 1.
    for (int y = 1; y <= 10; ++y)
        EXPECT_EQ(Rgb(image, 100, y), 0xFCFCFCu - 0x010101u * static_cast<unsigned>(y - 1)) << "row " << y;
    // The upper band loses 0x010101 per row from 0xFCFCFC at y 1, so y 10 gives 0xFCFCFC − 9 ×
    // 0x010101 = 0xF3F3F3. From y 11 to 21 the lower band is a flat 0xE8E8E8.
    for (int y = 11; y < 22; ++y)
        EXPECT_EQ(Rgb(image, 100, y), 0xE8E8E8u) << "row " << y;
    // x 195 is the last column of the 196-wide bar.
    EXPECT_EQ(Rgb(image, 195, 15), 0xE8E8E8u) << "the bands reach the right edge";

    // Separators: CDCDCD at each button's end from y = 1, a light FCFCFC edge left of it on the lower half.
    for (const int end : {28, 57}) {
        EXPECT_EQ(Rgb(image, end, 1), 0xCDCDCDu);
        EXPECT_EQ(Rgb(image, end, 21), 0xCDCDCDu);
        // 0xF4F4F4 is the upper band's own colour at y 9 (0xFCFCFC − 8 × 0x010101), so the light
        // edge has not started there.
        EXPECT_EQ(Rgb(image, end - 1, 9), 0xF4F4F4u) << "the light edge starts at y 10";
        EXPECT_EQ(Rgb(image, end - 1, 10), 0xFCFCFCu);
        EXPECT_EQ(Rgb(image, end - 1, 21), 0xFCFCFCu);
    }

    // A few pixels of each glyph: the plus sign's strokes and their light lines, the gear and its triangle.
    struct Pixel {
        int x;
        int y;
        QRgb colour;
    };
    // Gear coordinates are offset by 29, the gear button's start. The plus pixels need no offset
    // because that button starts at 0.
    const std::vector<Pixel> glyph = {
        {13, 7, 0x535353},       {17, 10, 0x484848},      {10, 12, 0xEDEDED},      {14, 15, 0xEDEDED},
        {29 + 12, 6, 0x414141},  {29 + 8, 10, 0x4D4D4D},  {29 + 12, 10, 0xEAEAEA}, {29 + 13, 15, 0x393B3A},
        {29 + 21, 10, 0x9E9E9E}, {29 + 23, 12, 0x7B7B7B}, {29 + 17, 11, 0x4C4C4C},
    };
    for (const Pixel& p : glyph)
        EXPECT_EQ(Rgb(image, p.x, p.y), p.colour) << p.x << "," << p.y;
    // This pixel shows the plain band colour at y 9, the same 0xF4F4F4 as beside a separator.
    EXPECT_EQ(Rgb(image, 29 + 8, 9), 0xF4F4F4u) << "outside the gear";

    // Pressed: black at 55/255 over the button, x 0 to 27 and y 0 to 21; the glyph stays on top.
    QTest::mousePress(&recording.bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const QImage pressed = recording.Pixels();
    // A 55/255 black overlay keeps 200/255 of each channel. For example, 0xE8 = 232 becomes 232 ×
    // 200 / 255 = 181 in integer arithmetic, and the tolerance of 1 absorbs rounding.
    const auto darkened = [](int grey) { return grey * 200 / 255; };
    EXPECT_NEAR(qRed(pressed.pixel(3, 15)), darkened(0xE8), 1);
    // At y 2 the band is 0xFB (0xFCFCFC − 1 × 0x010101), so the expected red is 251 × 200 / 255 =
    // 196.
    EXPECT_NEAR(qRed(pressed.pixel(27, 2)), darkened(0xFB), 1);
    // The glyph pixel keeps its unpressed colour because the glyph is drawn over the overlay.
    EXPECT_EQ(Rgb(pressed, 13, 7), 0x535353u);
    EXPECT_EQ(Rgb(pressed, 40, 15), 0xE8E8E8u) << "the other button stays as it was";
    QTest::mouseRelease(&recording.bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // After release, the bar must be drawn exactly as before the press.
    EXPECT_EQ(recording.Pixels(), image);
}

TEST(ListContextBar, BarWithoutButtonsShowsItsCentredText)
{
    ListContextBar bar;
    bar.resize(456, ListContextBar::kHeight);
    // Open runs during OpenControl and turns off the default buttons, so the bar opens with no
    // buttons and shows Text.
    bar.Open = [&bar] {
        bar.HasDefaultButtons = false;
        bar.Text = QStringLiteral("12 items");
    };
    bar.OpenControl();
    EXPECT_TRUE(bar.Buttons.empty());
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(bar.SelectedButton, nullptr);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));

    // x is (456 − 100) / 2 = 178 and y is 12 + 4 = 16, matching the ascent + 4 baseline checked
    // below. The third case gives (196 − 0) / 2 = 98 and 10 + 4 = 14.
    EXPECT_EQ(ListContextBar::TextPosition(456, 100, 12), QPoint(178, 16));
    EXPECT_EQ(ListContextBar::TextPosition(456, 101, 12), QPoint(177, 16)) << "177.5 is cut to 177";
    EXPECT_EQ(ListContextBar::TextPosition(196, 0, 10), QPoint(98, 14));

    // The text's ink lies around the centre, its letters standing on the baseline (the font's ascent
    // + 4), and nothing is drawn at the sides.
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The bounds start inverted so the first dark pixel sets them. A red channel below 0x80 counts
    // as ink, since every background grey is far lighter.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 0x80) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    const QFontMetrics metrics = bar.fontMetrics();
    const int textWidth = metrics.horizontalAdvance(bar.Text);
    // 228 is half of 456, so the ink should span half the text's advance on each side of the
    // centre.
    EXPECT_NEAR(left, 228 - textWidth / 2, 2);
    EXPECT_NEAR(right, 228 + textWidth / 2, 2);
    const int baseline = metrics.ascent() + 4;
    EXPECT_NEAR(bottom, baseline - 1, 1) << "\"12 items\" has no descender: its ink ends on the baseline";
    // The top of the ink should sit one tight-bounding-box height above the baseline.
    EXPECT_NEAR(top, baseline - metrics.tightBoundingRect(bar.Text).height(), 1);

    bar.Text.clear();
    bar.repaint();
    const QImage empty = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the text cleared, the centre pixel at y 15 must be the plain lower-band colour.
    EXPECT_EQ(Rgb(empty, 228, 15), 0xE8E8E8u);
}
