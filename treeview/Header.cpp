#include "Header.h"

#include "HostLink.h"

namespace {
constexpr int32_t kHeaderPictureDepth = 32;
} // namespace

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
    if (!header->HeaderGraphics)
        return;
    header->Dirty = true;
    GraphicsTextFontSetter(header->HeaderGraphics, font);
    GraphicsTextSizeSetter(header->HeaderGraphics, size);
}

void TreeViewHeader_Resize(TreeViewHeaderData* header, int32_t width, PluginString font, int32_t size)
{
    if (width == header->HeaderWidth)
        return;
    header->HeaderWidth = width;
    header->Dirty = true;
    TreeViewHeader_Dispose(header);
    header->HeaderPicture = Host::NewPicture(width, kHeaderPictureHeight, kHeaderPictureDepth);
    header->HeaderGraphics = Host::PictureGraphics(header->HeaderPicture);
    TreeViewHeader_SetFont(header, font, size);
    header->Baseline = GraphicsTextAscent(header->HeaderGraphics) / 2 + 6;
    graphicsUseOldRendererSetter(header->HeaderGraphics, true);
}

int32_t TreeViewHeader_HitTest(const TreeViewHeaderData*, int32_t count, const TreeViewColumn* columns, int32_t x,
                               int32_t y)
{
    if (x < 0 || y < 0 || y > kHeaderPictureHeight || !columns)
        return -1;
    int64_t right = 0;
    for (int32_t i = 0; i < count; ++i) {
        right += columns[i].Width;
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
    const int32_t target = column == header->PressedColumn ? column : -1;
    if (target == header->TrackedColumn)
        return false;
    header->TrackedColumn = target;
    header->Dirty = true;
    return true;
}

int32_t TreeViewHeader_MouseUp(TreeViewHeaderData* header)
{
    const int32_t released = header->TrackedColumn;
    header->Dirty = released != -1;
    header->PressedColumn = -1;
    header->TrackedColumn = -1;
    return released;
}
