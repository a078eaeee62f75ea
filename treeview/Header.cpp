/*
 * Draws the column header band into an off-screen picture that matches the band's width, and
 * tracks the press on a column. Resize replaces the picture and its graphics whenever the width
 * changes, so Paint, which does nothing without graphics, only works after the first Resize. Dirty
 * is set by Init, SetFont, Resize and any change in the pressed look, and only Paint clears it. A
 * press runs through MouseDrag, which shows the pressed look only while the pointer stays over
 * PressedColumn, and ends with MouseUp.
 */
#include "Header.h"

#include "HostLink.h"
#include "ThemeLink.h"

#include <algorithm>

namespace {
constexpr int32_t kHeaderPictureDepth = 32;
constexpr int32_t kFirstTitleX = 43; // the first title stands over the text of top-level rows
constexpr int32_t kTitleInset = 2;
constexpr PluginColor kTitleColor = 0x000000;
} // namespace

// Dirty starts true so the first paint runs; -1 in both column fields means no press.
void TreeViewHeader_Init(TreeViewHeaderData* header)
{
    header->Dirty = true;
    header->HeaderPicture = nullptr;
    header->HeaderGraphics = nullptr;
    header->HeaderWidth = 0;
    header->PressedColumn = -1;
    header->TrackedColumn = -1;
}

void TreeViewHeader_Dispose(TreeViewHeaderData* header)
{
    UnlockObject(header->HeaderPicture);
    header->HeaderPicture = nullptr;
    UnlockObject(header->HeaderGraphics);
    header->HeaderGraphics = nullptr;
}

void TreeViewHeader_SetFont(TreeViewHeaderData* header, PluginString font, int32_t size)
{
    // Without graphics the font is not recorded anywhere, so a font set before the first Resize is
    // lost.
    if (!header->HeaderGraphics)
        return;
    header->Dirty = true;
    GraphicsTextFontSetter(header->HeaderGraphics, font);
    GraphicsTextSizeSetter(header->HeaderGraphics, size);
}

void TreeViewHeader_Resize(TreeViewHeaderData* header, int32_t width, PluginString font, int32_t size)
{
    // An unchanged width keeps the current picture, so a font change alone has to go through
    // SetFont.
    if (width == header->HeaderWidth)
        return;
    header->HeaderWidth = width;
    header->Dirty = true;
    // The old picture and graphics are released before the new ones replace them.
    TreeViewHeader_Dispose(header);
    header->HeaderPicture = Host::NewPicture(width, kHeaderPictureHeight, kHeaderPictureDepth);
    header->HeaderGraphics = Host::PictureGraphics(header->HeaderPicture);
    TreeViewHeader_SetFont(header, font, size);
    // The baseline is half the ascent plus 6: an ascent of 12 gives 12.
    header->Baseline = GraphicsTextAscent(header->HeaderGraphics) / 2 + 6;
    // The old renderer stays on by default; Paint turns it off only while it draws the titles.
    graphicsUseOldRendererSetter(header->HeaderGraphics, true);
}

void TreeViewHeader_Paint(TreeViewHeaderData* header, int32_t count, const TreeViewColumn* columns)
{
    PluginObject g = header->HeaderGraphics;
    if (!g || !columns)
        return;
    Host::SelectGraphics(g);
    // The buttons overlap by one pixel (their shared edge) and reach past the picture's top and
    // bottom, so only their inner look shows; the last one reaches the right edge.
    PluginRect button{0, -1, 0, kHeaderPictureHeight + 1};
    int32_t buttons = 0;
    for (; buttons < count; ++buttons) {
        // Each button starts one pixel left of the previous one's right edge: widths 100 and 80
        // give buttons from -1 to 101 and from 100 to 182.
        button.left = button.right - 1;
        // Columns that start past the picture's width are not drawn, and `buttons` keeps how many
        // were drawn, so the title loop covers only those.
        if (button.left > header->HeaderWidth)
            break;
        button.right = button.left + columns[buttons].Width + 2;
        if (buttons == count - 1)
            button.right = std::max(button.right, header->HeaderWidth + 1);
        Theme::DrawButton(nullptr, button, PLUGIN_BUTTON_LIST_HEADER, 0,
                          buttons == header->TrackedColumn ? PLUGIN_BUTTON_STATE_PRESSED : PLUGIN_BUTTON_STATE_ACTIVE);
    }
    graphicsUseOldRendererSetter(g, false);
    ForeColorSetter(g, kTitleColor);
    int32_t left = 0;
    for (int32_t i = 0; i < buttons; ++i) {
        // The first title sits at the fixed x 43; each later one sits 2 pixels right of the sum of
        // the earlier widths (102 for the second of 100 and 80).
        GraphicsDrawString(g, columns[i].Title, i == 0 ? kFirstTitleX : left + kTitleInset, header->Baseline, 0);
        left += columns[i].Width;
    }
    graphicsUseOldRendererSetter(g, true);
    header->Dirty = false;
}

int32_t TreeViewHeader_HitTest(const TreeViewHeaderData*, int32_t count, const TreeViewColumn* columns, int32_t x,
                               int32_t y)
{
    if (x < 0 || y < 0 || y > kHeaderPictureHeight || !columns)
        return -1;
    // Summed in 64 bits so that large widths cannot overflow the running edge.
    int64_t right = 0;
    for (int32_t i = 0; i < count; ++i) {
        right += columns[i].Width;
        // The boundary pixel belongs to the left column: with widths 100 and 80, x 100 answers 0,
        // x 101 answers 1 and x 181 answers -1.
        if (right >= x)
            return i;
    }
    return -1;
}

bool TreeViewHeader_WantsDrag(const TreeViewHeaderData* header) { return header->PressedColumn >= 0; }

bool TreeViewHeader_MouseDrag(TreeViewHeaderData* header, int32_t count, const TreeViewColumn* columns, int32_t x,
                              int32_t y)
{
    const int32_t column = TreeViewHeader_HitTest(header, count, columns, x, y);
    // The pressed look shows only while the pointer is over the column where the press began; over
    // any other column it is cleared.
    const int32_t target = column == header->PressedColumn ? column : -1;
    // Returning false when nothing changed spares the caller a redraw on every move.
    if (target == header->TrackedColumn)
        return false;
    header->TrackedColumn = target;
    header->Dirty = true;
    return true;
}

int32_t TreeViewHeader_MouseUp(TreeViewHeaderData* header)
{
    const int32_t released = header->TrackedColumn;
    // A redraw is needed only when a pressed look is still showing and must be cleared.
    header->Dirty = released != -1;
    header->PressedColumn = -1;
    header->TrackedColumn = -1;
    return released;
}
