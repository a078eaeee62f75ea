#include "frmLog.h"

#include "LogTextView.h"
#include "app/localization/Localization.h"
#include "framework/containers/StringArray.h"
#include "framework/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 601;
constexpr int kHeight = 503;
constexpr int kLogWidth = 583;
constexpr int kLogHeight = 452;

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

    tbLog = new LogTextView(this);
    tbLog->setObjectName(QStringLiteral("tbLog"));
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
    // The view shares the entries as they stand; it shows each followed by three line ends.
    QStringList entries;
    m_Log.MoveFirst();
    while (m_Log.HasNext())
        entries.append(m_Log.GetNext());
    tbLog->SetEntries(entries);
}

void frmLog::ShowModal() { exec(); }

void frmLog::PushButton1_Action() { accept(); }
