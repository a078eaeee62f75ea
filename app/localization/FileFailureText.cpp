/*
 * Maps each failure reason to its localized template and fills it with the entry's path; only a
 * refusal adds the system's text as a second value.
 */
#include "FileFailureText.h"

#include "Localization.h"

QString FileFailureText(const FileFailure& failure)
{
    switch (failure.What) {
    case FileFailure::Reason::None:
        // No failure gives empty text.
        return {};
    case FileFailure::Reason::Refused:
        return Localization::Fill(Localization::ItemRefused(), failure.Path, failure.SystemText);
    case FileFailure::Reason::FolderNotCreated:
        return Localization::Fill(Localization::ItemFolderNotCreated(), failure.Path);
    case FileFailure::Reason::Missing:
        return Localization::Fill(Localization::ItemMissing(), failure.Path);
    case FileFailure::Reason::ExistsAlready:
        return Localization::Fill(Localization::ItemExistsAlready(), failure.Path);
    }
    // A reason value outside the listed cases also gives empty text.
    return {};
}
