#pragma once
#include <QLatin1String>

// The command words carried by pop-up menu items (MenuItemEx::Tag). The window that built a pop-up
// reads the chosen item's tag back and runs the command of that name, whichever pop-up offered it.
namespace CommandTags {

inline constexpr QLatin1String Update{"Update"};
inline constexpr QLatin1String UpdateToRevision{"UpdateToRevision"};
inline constexpr QLatin1String Commit{"Commit"};
inline constexpr QLatin1String Ignore{"Ignore"};
inline constexpr QLatin1String CompareWithRevision{"CompareWithRevision"};
inline constexpr QLatin1String ReleaseLockFile{"ReleaseLockFile"};
inline constexpr QLatin1String GetLockFile{"GetLockFile"};
inline constexpr QLatin1String EditConflict{"EditConflict"};
inline constexpr QLatin1String ConflictChooseCopy{"ConflictChooseCopy"};
inline constexpr QLatin1String MarkResolved{"MarkResolved"};
inline constexpr QLatin1String BrowseRepository{"BrowseRepository"};
inline constexpr QLatin1String ShowFileInformation{"ShowFileInformation"};
inline constexpr QLatin1String ShowInFinder{"ShowInFinder"};
inline constexpr QLatin1String ShowLog{"ShowLog"};
inline constexpr QLatin1String AddWorkingCopy{"AddWorkingCopy"};
inline constexpr QLatin1String EditWorkingCopy{"EditWorkingCopy"};
inline constexpr QLatin1String RemoveWorkingCopy{"RemoveWorkingCopy"};
inline constexpr QLatin1String Collapse{"Collapse"};
inline constexpr QLatin1String Expand{"Expand"};
inline constexpr QLatin1String NewFolder{"NewFolder"};
inline constexpr QLatin1String MoveTo{"MoveTo"};
inline constexpr QLatin1String CopyTo{"CopyTo"};
inline constexpr QLatin1String Tag{"Tag"};
inline constexpr QLatin1String Delete{"Delete"};
inline constexpr QLatin1String SaveAs{"SaveAs"};

}
