#include "frmGetFile.h"

#include "app/localization/Localization.h"
#include "engine/FetchedFile.h"
#include "engine/SubVersionShell.h"
#include "framework/ui/Widgets.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 382;
constexpr int WindowHeight = 135;
} // namespace

frmGetFile::frmGetFile(const QString& target, int revision, const LocalRoot& root, const FolderItem& destination,
                       SubVersionShell& shell, const QString& separator, QWidget* parent)
    : AsyncWindow(parent), m_Destination(destination), m_Subversion(shell), m_Separator(separator)
{
    CreateControls();
    Open(target, revision, root);
}

void frmGetFile::CreateControls()
{
    setWindowTitle(Localization::GetFile());
    setModal(true);
    resize(WindowWidth, WindowHeight);

    lblGettingFile = Widgets::MakeLabel(this, QStringLiteral("lblGettingFile"), Localization::GettingFile());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0); // no fraction: the bar only shows that work goes on
    ProgressBar1->setTextVisible(false);

    auto* window = new QVBoxLayout(this);
    window->addStretch(1);
    window->addWidget(lblGettingFile);
    window->addWidget(ProgressBar1);
    window->addStretch(1);
}

void frmGetFile::Open(const QString& target, int revision, const LocalRoot& root)
{
    lblGettingFile->setText(Localization::GettingFile() + QLatin1Char(' ') + m_Destination.Name());
    // The destination is made new and empty first, so that a place where no file can be made is
    // told plainly.
    QFile destination(m_Destination.ShellPath());
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_RunEnded = true;
        ErrorMessage = destination.errorString();
        return;
    }
    destination.close();
    m_Subversion.RunCommandAsync(m_Subversion.CatAsync(target, revision, m_Destination, root), this);
}

void frmGetFile::ShowModal()
{
    if (!m_RunEnded)
        exec();
}

void frmGetFile::AsyncData(const QString& piece) { m_Messages += piece; }

void frmGetFile::AsyncDataComplete(const RunEnd& end)
{
    m_RunEnded = true;
    const FetchedFile::Outcome outcome = FetchedFile::Judge(m_Messages, end);
    switch (outcome.What) {
    case FetchedFile::Outcome::Kind::Fetched:
        ModalResult = ApplySeparator();
        break;
    case FetchedFile::Outcome::Kind::NotFound:
        FileNotFound = true;
        break;
    case FetchedFile::Outcome::Kind::Failed:
        ErrorMessage = outcome.Message;
        break;
    }
    if (!ModalResult)
        QFile::remove(m_Destination.ShellPath());
    accept();
}

// Gives a text file the separator as its line ends; false (with the reason) when the file cannot
// be rewritten.
bool frmGetFile::ApplySeparator()
{
    if (m_Separator.isEmpty())
        return true;
    QFile fetched(m_Destination.ShellPath());
    if (!fetched.open(QIODevice::ReadOnly)) {
        ErrorMessage = fetched.errorString();
        return false;
    }
    const QByteArray content = fetched.readAll();
    fetched.close();
    const QByteArray converted = FetchedFile::WithLineEnds(content, m_Separator.toUtf8());
    if (converted == content)
        return true;
    QSaveFile rewritten(m_Destination.ShellPath());
    if (!rewritten.open(QIODevice::WriteOnly) || rewritten.write(converted) != converted.size() ||
        !rewritten.commit()) {
        ErrorMessage = rewritten.errorString();
        return false;
    }
    return true;
}

// Closed before the fetch ended (close box, Escape): the window stops listening, the shell ends
// the run, and the partial file goes.
void frmGetFile::done(int result)
{
    const bool stopped = !m_RunEnded;
    if (stopped)
        m_Subversion.StopAsyncEvents();
    m_RunEnded = true;
    AsyncWindow::done(result);
    if (stopped)
        QFile::remove(m_Destination.ShellPath());
}
