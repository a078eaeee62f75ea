#include "StoppedRunReport.h"

#include "app/localization/Localization.h"
#include "engine/SvnOutput.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Application.h"

#include <algorithm>

void ReportStoppedRunCleanup(const QString& folder, const QString& output)
{
    const Application* application = Application::Registered();
    if (application && application->Quitting())
        return;
    const QList<QStringView> lines = SvnOutput::Lines(output);
    if (std::any_of(lines.begin(), lines.end(), SvnOutput::IsError))
        MsgBox(Localization::Fill(Localization::RunStoppedCleanupFailed(), folder, output.trimmed()));
    else
        MsgBox(Localization::Fill(Localization::RunStoppedCleanedUp(), folder));
}
