#pragma once
#include "IRepositoryListener.h"
#include "RunVerdict.h"

#include <QString>
#include <QStringView>

// A listing (`svn list --xml`) read while svn writes it: each entry goes to the listener as soon as
// svn has written its end tag, so that the listener takes the entries while svn lists the rest.
// Whether the listing worked is known only once the run has ended (Finish).
class ListingReader {
public:
    explicit ListingReader(IRepositoryListener& listener);

    // `written`: all that svn has written so far, in whole lines. The entries it ended since the
    // last read go to OnAddItem, in output order; the listed folder itself is no entry.
    void Read(QStringView written);
    // The run has ended with this answer (svn's messages, then what it wrote) and verdict; true when
    // the listing worked. Otherwise (a run that failed, an answer that is no complete listing) one
    // OnError with svn's messages (the whole output when it printed none), and the entries handed
    // over count for nothing. The empty answer of a run that succeeded lists nothing.
    bool Finish(const QString& output, RunVerdict verdict);

private:
    IRepositoryListener& m_Listener;
    qsizetype m_Read = 0;  // how much of the written text has been read
    bool m_Faulty = false; // an entry could not be read
};
