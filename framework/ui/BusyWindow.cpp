/*
 * Shows a modal dialog while a synchronous job runs. WaitUntil polls the caller's `ended`
 * predicate on a 20 ms timer from inside the dialog's own event loop, and accepts the dialog once
 * `ended` answers true. Stop, or closing the window, rejects it.
 */
#include "BusyWindow.h"

#include "Widgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// How often the window asks whether the job has ended.
constexpr int kCheckMs = 20;
}

BusyWindow::BusyWindow(const QString& text, const QString& stopCaption, QWidget* parent)
    : QDialog(parent), m_Check(new QTimer(this))
{
    setObjectName(QStringLiteral("BusyWindow"));
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Widgets::MakeLabel(this, QStringLiteral("lblBusy"), text));
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("pbBusy"));
    // A 0..0 range makes the bar indeterminate.
    progress->setRange(0, 0);
    layout->addWidget(progress);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* stop = Widgets::MakeButton(this, QStringLiteral("btnStop"), stopCaption);
    buttons->addButton(stop, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The window is made ten average characters wider than the layout needs.
    setMinimumWidth(sizeHint().width() + fontMetrics().averageCharWidth() * 10);
}

bool BusyWindow::WaitUntil(const std::function<bool()>& ended, const QString& text, const QString& stopCaption)
{
    // When the job has already ended, no window appears and the answer is "not stopped".
    if (ended())
        return false;
    BusyWindow window(text, stopCaption);
    // `ended` is captured by reference. This holds only because the window lives and runs entirely
    // inside this call.
    connect(window.m_Check, &QTimer::timeout, &window, [&window, &ended] {
        if (ended())
            window.accept();
    });
    window.m_Check->start(kCheckMs);
    // The dialog counts as stopped only when it was rejected and the job still had not ended
    // afterwards. A job that finished just as Stop was pressed answers false.
    return window.exec() == QDialog::Rejected && !ended();
}
