#pragma once
#include "Picture.h"

#include <QCursor>

// The picture and cursor catalogue. Each picture accessor loads its picture from the resource file
// at its first call and answers that same object for the rest of the run, so callers may compare
// pictures by identity (the file grid recognises a row's status that way). Pictures marked
// "white as transparent" are drawn with their white pixels transparent; a missing one raises
// std::runtime_error, and a missing picture of the other entries is answered as an empty Picture.
// Either way nothing is cached, so the next call tries again.
namespace Images {

// Status icons of the file grid, the folder tree and the repository browser; white as transparent.
Picture Folder();             // 168
Picture Document();           // 169
Picture DocumentModified();   // 170
Picture FolderNonVersioned(); // 171
Picture DocumentConflict();   // 172

// Images and masks of the composed toolbar pictures, used as loaded.
Picture CommitToolbarIconMask(); // 173
Picture CommitToolbarIcon();     // 174
Picture UpdateToolbarIcon();     // 175
Picture UpdateToolbarIconMask(); // 176
Picture ShowLogsIcon();          // 177
Picture ShowLogsIconMask();      // 178
Picture DeleteImageMask();       // 179
Picture DeleteImage();           // 180

// White as transparent.
Picture DocumentIgnored();      // 181
Picture DocumentNonVersioned(); // 182
Picture FolderIgnored();        // 183
Picture ForwardToolbarIcon();   // 184
Picture BackToolbarIcon();      // 185

// The product picture, backdrop of the About window; used as loaded.
Picture Vorlane(); // 186

// Lock column of the file grid; white as transparent.
Picture Lock();     // 187
Picture Unlocked(); // 188

// Images and masks of the composed toolbar pictures, used as loaded.
Picture RefreshView();          // 189
Picture RefreshViewMask();      // 190
Picture TagMaskPicture();       // 191
Picture TagPicture();           // 192
Picture NewFolderPicture();     // 193
Picture NewFolderMaskPicture(); // 194

// Preferences window: the two layouts of tags folders; used as loaded.
Picture TagsMultiPicture(); // 195: one tags folder for many products
Picture TagsOnePicture();   // 196: one tags folder per product

// Drag cursors of the repository browser, loaded anew at every call.
QCursor CopyCursor();       // cursor 168: the node accepts the drop as a copy
QCursor CannotDropCursor(); // cursor 169: the node refuses the drop
QCursor PointerCursor();    // cursor 170: the plain pointer, where a drop is taken without the copy key

}
