#pragma once
#include "ListParser.h"
#include "RepositoryLocation.h"

// What opening the repository on a working-copy folder learns in one run: where the folder points,
// and the listings of the folder and of the repository's top, in that order. The listings are
// whole only when they hold both folders and no error.
struct WorkingCopyOpening {
    RepositoryLocation Location;
    ListParser::Listings Listings;
};
