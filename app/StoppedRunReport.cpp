/*
 * Chooses one of two localized messages by the cleanup's verdict and shows it in a message box,
 * unless a registered application is quitting.
 */
#include "StoppedRunReport.h"

#include "app/localization/Localization.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Application.h"

void ReportStoppedRunCleanup(const QString& folder, const QString& output, RunVerdict verdict)
{
    // With no registered application the message is still shown.
    const Application* application = Application::Registered();
    if (application && application->Quitting())
        return;
    if (verdict == RunVerdict::Failed)
        MsgBox(Localization::Fill(Localization::RunStoppedCleanupFailed(), folder, output.trimmed()));
    else
        MsgBox(Localization::Fill(Localization::RunStoppedCleanedUp(), folder));
}
