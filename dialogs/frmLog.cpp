#include "frmLog.h"

#include "app/localization/Localization.h"
#include "framework/containers/StringArray.h"
#include "framework/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 601;
constexpr int kHeight = 503;
constexpr int kLogWidth = 583;
constexpr int kLogHeight = 452;
// Three line ends after every entry, so that at least two empty lines part two entries.
const QString kEntryEnd = QStringLiteral("\n\n\n");

} // namespace

frmLog::frmLog(StringArray& log, QWidget* parent) : QDialog(parent), m_Log(log)
{
    CreateControls();
    Open();
}

void frmLog::CreateControls()
{
    setWindowTitle(QStringLiteral("Log"));
    setModal(true);

    PushButton1 = Widgets::MakeButton(this, QStringLiteral("PushButton1"), Localization::OK());
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &frmLog::PushButton1_Action);

    tbLog = new QPlainTextEdit(this);
    tbLog->setObjectName(QStringLiteral("tbLog"));
    tbLog->setReadOnly(true);
    tbLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tbLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tbLog->setFixedSize(kLogWidth, kLogHeight);

    // The text keeps its size and place when the window grows; OK follows the bottom-right corner.
    QHBoxLayout* buttons = Widgets::ButtonRow({PushButton1});
    auto* window = new QVBoxLayout(this);
    window->addWidget(tbLog, 0, Qt::AlignLeft | Qt::AlignTop);
    window->addStretch(1);
    window->addLayout(buttons);
    resize(kWidth, kHeight);
}

void frmLog::Open()
{
    QString text;
    m_Log.MoveFirst();
    while (m_Log.HasNext()) {
        // svn's output is logged with CR line ends; each is shown as the line end it stands for.
        QString entry = m_Log.GetNext();
        entry.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        entry.replace(u'\r', u'\n');
        text += entry + kEntryEnd;
    }
    tbLog->setPlainText(text);
}

void frmLog::ShowModal() { exec(); }

void frmLog::PushButton1_Action() { accept(); }
