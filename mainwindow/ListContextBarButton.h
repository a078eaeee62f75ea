#pragma once

class QPainter;

// One small square button of a ListContextBar: its place in the bar, its pressed state, its hit
// test and its drawing. The bar is 22 pixels high; a button covers x from StartOffset to EndOffset,
// where its separator line stands.
class ListContextBarButton {
public:
    // Glyphs of ButtonType; any other value draws none.
    enum Glyph { Cross = 0, Operations = 1 };
    static constexpr int kBarHeight = 22;

    ListContextBarButton(int startOffset, int buttonType);

    int EndOffset() const { return StartOffset + Width; }
    void Draw(QPainter& g) const;
    // Strictly inside the button: StartOffset < x < EndOffset and 0 < y < 22.
    bool HitTest(int x, int y) const;
    // Presses the button; answers true.
    bool MouseDown(int x, int y);

    bool IsDown = false;
    int StartOffset = 0;
    int ButtonType = Cross;
    int Width = 28;

private:
    // The plus sign, 36 pixels.
    static void DrawCross(QPainter& g, int offset);
    // The gear and the small triangle beside it, 81 pixels.
    static void DrawOperations(QPainter& g, int offset);
};
