#pragma once
#include "RunVerdict.h"

#include <QString>
#include <vector>

class XmlScanner;

// Reads the entries of `svn list --xml` (one at a time for ListingReader), or a listing of several folders.
namespace ListParser {

// One listed entry: the name as listed ("/" added to a folder's name), the revision and author of
// its last change (empty when svn gives none).
struct Entry {
    QString Name;
    QString Revision;
    QString Author;
};

// Called at an entry's start tag: reads the entry to its end tag; false at a fault of the document.
bool ReadEntry(XmlScanner& xml, Entry& entry);

// The answer of one `svn list --xml` run over several folders. svn lists the folders in the order
// given: a folder that does not exist lists empty (with a warning, and an error at the end of the
// run), and any other failure ends the run inside the listing of the folder it hit.
struct Listings {
    // The entries of each folder listed to its end, in the order given; the folders after the
    // last have none.
    std::vector<std::vector<Entry>> Folders;
    // The run failed (a folder that does not exist, or a failure that ended the run).
    bool HasError = false;
    // What to show the user: svn's messages, or the whole output when it printed none.
    QString Failure;
};
Listings ParseListings(const QString& output, RunVerdict verdict);

}
