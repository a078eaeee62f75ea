// The commit dialog's OK on a working copy with 5,000 new files (in a new folder) and 20,000
// modified ones, all ticked:
// - the additions as OK makes them (the engine's AddItems and DeleteItems, a progress bar
//   following svn's lines), against one `svn add --depth empty --targets` of the same paths;
// - the whole of OK through the real dialog, up to the new revision (the output window's run
//   ended), against that add and the program's own commit line, each run alone.
// svn's run and the program's alternate in each iteration, so that both meet the same load of the
// machine; every iteration makes 5,000 new files and changes the 20,000 again, outside the timing.
// The data lives in memory where there is a memory file system; it is made once and kept, and
// each run of the program begins from a working copy without local changes.
#include "app/App.h"
#include "bench/support/AlternateTimes.h"
#include "bench/support/BenchFixture.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "engine/TargetsFile.h"
#include "framework/containers/StringArray.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kModified = 20000;
constexpr int kNew = 5000;
const QString kModifiedName = QStringLiteral("modified file with a long name, number %1.txt");

QString Fixture()
{
    static const QString folder = BenchFixture::MemoryFolder(QStringLiteral("vorlane-bench-commit-ok"));
    return folder;
}

QString WorkingCopy() { return Fixture() + QStringLiteral("/wc"); }

void Svn(const QStringList& arguments)
{
    BenchFixture::Run("svn",
                      QStringList{arguments.first(), "--non-interactive", "--config-dir", Fixture() + "/config"} +
                          arguments.mid(1));
}

// The working copy of 20,000 files, without local changes (a run of the program that was ended
// may have left some).
void MakeFixture()
{
    BenchFixture::MakeRepository(Fixture(), "", kModified, kModifiedName, "benchmark", [] {
        Svn({"checkout", "-q", "file://" + Fixture() + "/repo", WorkingCopy()});
    });
    Svn({"cleanup", "-q", "--remove-unversioned", WorkingCopy()});
    Svn({"revert", "-q", "-R", WorkingCopy()});
}

QString TargetsFileOf(const QString& name, const QStringList& paths)
{
    const QString path = Fixture() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(TargetsFile::Naming(paths).toUtf8()) < 0)
        throw std::runtime_error("cannot write a targets file");
    return path;
}

// A new folder that holds 5,000 new files, named as no earlier round (of this or an earlier run)
// has named one: the folder, then the files. Each round's files have a folder of their own: svn's
// commit takes time in the square of the entries of a folder it changes, so the committed files of
// the rounds before stay out of the working copy's top folder, whose 20,000 files change.
QStringList MakeNewFiles()
{
    static const qint64 start = QDateTime::currentMSecsSinceEpoch();
    static int round = 0;
    ++round;
    const QString folder = WorkingCopy() + QStringLiteral("/new folder %1-%2").arg(start).arg(round);
    if (!QDir().mkdir(folder))
        throw std::runtime_error("cannot make the benchmark's folder");
    QStringList paths{folder};
    for (int i = 0; i < kNew; ++i) {
        paths.append(folder + QStringLiteral("/new file with a long name, number %1.txt").arg(i, 5, 10, QChar(u'0')));
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write("new\n") < 0)
            throw std::runtime_error("cannot write the benchmark's files");
    }
    return paths;
}

// Every one of the 20,000 files gets one more line.
QStringList ChangeModifiedFiles()
{
    static int round = 0;
    ++round;
    QStringList paths;
    for (int i = 0; i < kModified; ++i) {
        paths.append(WorkingCopy() + u'/' + kModifiedName.arg(i, 5, 10, QChar(u'0')));
        QFile file(paths.last());
        if (!file.open(QIODevice::Append) || file.write(QByteArray::number(round) + '\n') < 0)
            throw std::runtime_error("cannot change the benchmark's files");
    }
    return paths;
}

void SvnAddDirect(const QString& targetsFile) { Svn({"add", "--depth", "empty", "--targets", targetsFile}); }

// Takes the new folder and its files out of the working copy again.
void RemoveNewFiles(const QStringList& paths)
{
    Svn({"revert", "-q", "-R", paths.first()});
    QDir(paths.first()).removeRecursively();
}

int HeadRevision()
{
    const QString output = Fixture() + QStringLiteral("/head");
    BenchFixture::Run("svn", {"info", "--show-item", "revision", "file://" + Fixture() + "/repo"}, output);
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the head revision");
    return file.readAll().trimmed().toInt();
}

void AddFiveThousandTicked(benchmark::State& state)
{
    MakeFixture();
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const LocalRoot root{FolderItem(WorkingCopy()), QString(), QString()};
    QProgressBar bar;
    bar.show();
    AlternateTimes times(state);
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList paths = MakeNewFiles();
        const QString targets = TargetsFileOf("adds", paths);
        state.ResumeTiming();
        times.RunSvn([&targets] { SvnAddDirect(targets); });
        state.PauseTiming();
        Svn({"revert", "-q", "-R", paths.first()});
        bar.setRange(0, int(paths.size()));
        state.ResumeTiming();
        times.Start();
        std::optional<QString> ended = shell.AddItems(paths, [&bar](int handled) { bar.setValue(handled); });
        if (!ended)
            ended = shell.DeleteItems({}, root);
        times.Stop();
        state.PauseTiming();
        if (ended || bar.value() != paths.size())
            throw std::runtime_error("the additions did not end: " + ended.value_or(QString()).toStdString());
        RemoveNewFiles(paths);
        state.ResumeTiming();
    }
}

// The program's own commit line, as the runner hands it to the interpreter (the paths in a targets
// file, as the line is longer than the system takes), run alone.
void RunCommitLine(SubVersionShell& shell, const LocalRoot& root, const QStringList& paths)
{
    StringArray ticked;
    for (const QString& path : paths)
        ticked.Append(path);
    const QString line = shell.CommitAsync(ticked, QStringLiteral("svn alone"), root);
    QByteArray content;
    const QString targets = Fixture() + QStringLiteral("/commit-targets");
    const QString alone = TargetsFile::MoveTargets(line, targets, content);
    QFile file(targets);
    if (alone.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        throw std::runtime_error("cannot write the commit's targets");
    file.close();
    BenchFixture::Run("/bin/sh", {"-c", alone});
}

// Presses the output window's OK once its run has ended, and notes the time.
class OutputWindowCloser : public QObject {
public:
    explicit OutputWindowCloser(AlternateTimes& times) : m_Times(times) { qApp->installEventFilter(this); }
    ~OutputWindowCloser() override { qApp->removeEventFilter(this); }
    bool Closed() const { return m_Closed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (event->type() == QEvent::EnabledChange && button && button->isEnabled() &&
            button->objectName() == QLatin1String("btnOk") && dynamic_cast<frmUpdateList*>(button->window())) {
            m_Times.Stop();
            m_Closed = true;
            QTimer::singleShot(0, button, &QPushButton::click);
        }
        return false;
    }

private:
    AlternateTimes& m_Times;
    bool m_Closed = false;
};

void CommitDialogOk(benchmark::State& state)
{
    MakeFixture();
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const LocalRoot root{FolderItem(WorkingCopy()), QString(), QString()};
    AlternateTimes times(state);
    for (auto _ : state) {
        // The paths in the order of the dialog's rows, as the program's line names them (svn's
        // status lists the changed files before the new folder): svn's commit of the same paths
        // takes a quarter longer in this order than with the new folder first.
        state.PauseTiming();
        QStringList paths = ChangeModifiedFiles();
        const QStringList added = MakeNewFiles();
        const QString additions = TargetsFileOf("adds", added);
        paths += added;
        state.ResumeTiming();
        times.RunSvn([&] {
            SvnAddDirect(additions);
            RunCommitLine(shell, root, paths);
        });

        state.PauseTiming();
        ChangeModifiedFiles();
        const QString newFolder = MakeNewFiles().first();
        const int before = HeadRevision();
        frmCommit dialog(WorkingCopy(), shell, root);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstUpdateList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(frmCommit::NameColumn, Qt::Checked);
        if (list->topLevelItemCount() != 1 + kNew + kModified ||
            list->topLevelItem(kModified)->text(frmCommit::PathColumn) != newFolder)
            throw std::runtime_error("the dialog does not list the changes in the order of svn's own run");
        dialog.show();
        OutputWindowCloser closer(times);
        state.ResumeTiming();
        times.Start();
        dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        state.PauseTiming();
        if (!closer.Closed() || HeadRevision() != before + 1)
            throw std::runtime_error("the dialog's commit did not end in a new revision");
        state.ResumeTiming();
    }
}

BENCHMARK(AddFiveThousandTicked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CommitDialogOk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
