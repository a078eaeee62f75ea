#pragma once
#include "tests/support/Waiting.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The repository of tests/fixtures/make-history-fixture.sh in a temporary folder: copies, a move,
// deletes, multi-line messages, a message with a line of 72 hyphens, a revision without author
// and date, a binary file, a file deleted at HEAD, properties and a working copy of trunk.
class HistoryFixture {
public:
    HistoryFixture()
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"), {QStringLiteral(VORLANE_FIXTURES "/make-history-fixture.sh"), Root()});
        Built = script.waitForFinished(Waiting::kHangGuardMs) && script.exitCode() == 0;
        Output = QString::fromUtf8(script.readAll());
    }

    QString Root() const { return m_Dir.path() + QStringLiteral("/fx"); }
    QString Url() const { return QStringLiteral("file://") + Root() + QStringLiteral("/repo"); }
    QString Wc() const { return Root() + QStringLiteral("/wc"); }

    // Runs svn with the fixture's configuration folder and answers its standard output (the exit
    // status in `status`).
    QString Svn(const QStringList& arguments, int* status = nullptr) const
    {
        QProcess svn;
        svn.start(QStringLiteral("svn"),
                  QStringList{QStringLiteral("--non-interactive"), QStringLiteral("--config-dir"),
                              Root() + QStringLiteral("/config")} +
                      arguments);
        svn.waitForFinished(Waiting::kHangGuardMs);
        if (status)
            *status = svn.exitCode();
        return QString::fromUtf8(svn.readAllStandardOutput());
    }

    bool Built = false;
    QString Output; // what the script printed, for a failure message

private:
    QTemporaryDir m_Dir;
};
