// A user's working day with the whole program against svnserve; see tests/support/WorkingDay.h.
#include "tests/support/WorkingDay.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(WorkingDay, EveryStepOfTheDayWorks)
{
    WorkingDay::Options options;
    // TEST_OUTPUT_DIR chooses where the screenshot goes, falling back to the system temporary
    // folder when unset; mkpath creates the folder if it is missing.
    const QString output = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(output);
    options.ScreenshotPath = QDir(output).filePath(QStringLiteral("main-window.png"));
    const WorkingDay::Report report = WorkingDay::Walk(options);
    // Joining the failures into one string makes an empty list compare equal to "", and a failing
    // run prints every failure, one per line.
    EXPECT_EQ(report.Failures.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(report.Steps.last().toStdString(), "quit") << "the day ended early";
    RecordProperty("elapsed_ms", static_cast<int>(report.ElapsedMs));
}
