#pragma once
#include <QString>

// Where and why a copy, a move or a deletion stopped. The program words it (its text table); the
// system's own words come along only for a step that the system refused.
struct FileFailure {
    enum class Reason {
        None,
        Refused,          // the system refused a step; SystemText says why
        FolderNotCreated, // a folder of the copy could not be made
        Missing,          // the item to copy does not exist
        ExistsAlready     // the destination exists already
    };
    QString Path; // the entry at which the work stopped
    Reason What = Reason::None;
    QString SystemText;
};
