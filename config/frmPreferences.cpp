#include "frmPreferences.h"

#include "app/localization/Localization.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmPreferences::frmPreferences(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Localization::Preferences2());
    setModal(true);

    btnOk = new QPushButton(Localization::OK(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &frmPreferences::btnOk_Action);
    PushButton1 = new QPushButton(Localization::Cancel(), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &frmPreferences::PushButton1_Action);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PushButton1);
    buttons->addWidget(btnOk);
    auto* window = new QVBoxLayout(this);
    window->addStretch(1);
    window->addLayout(buttons);
    resize(480, 320);
}

void frmPreferences::ShowModal() { exec(); }

void frmPreferences::btnOk_Action() { accept(); }

void frmPreferences::PushButton1_Action() { reject(); }
