#pragma once
#include "Picture.h"

#include <QCursor>
#include <memory>

// The application's resource file: our artwork, compiled into the program as Qt resources and
// named by resource number, pictures as ":/pictures/<number>.png" and cursors as
// ":/cursors/<number>.png". Picture 168 and cursor 168 are different resources.
class ResourceFile {
public:
    virtual ~ResourceFile() = default;

    // A newly loaded picture, or an empty Picture when the file holds none with `number`.
    virtual Picture GetPicture(int number);

    // A newly loaded cursor with the hot spot that its image names in its "HotSpot" text ("x,y");
    // the standard arrow when the file holds no cursor with `number`.
    virtual QCursor GetCursor(int number);
};

namespace Images {
// The resource file that the catalogue loads from.
ResourceFile& Resources();
// Replaces the resource file (tests count or refuse loads). Passing nullptr restores the standard one.
void SetResources(std::shared_ptr<ResourceFile> resources);
}
