#pragma once
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QString>
#include <stdexcept>

// An output recorded from svn 1.14 in tests/data/ (see tests/fixtures/record-outputs.sh), with its
// line ends turned into the runner's CR.
inline QString RecordedOutput(const QString& name)
{
    QFile file(QStringLiteral(VORLANE_TEST_DATA "/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing recorded output " + name.toStdString());
    return QString::fromUtf8(file.readAll()).replace(u'\n', u'\r');
}
