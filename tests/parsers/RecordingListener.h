#pragma once
#include "engine/IRepositoryListener.h"

#include <QList>
#include <QStringList>

// A listing's listener that keeps what it was handed: each entry as name, revision and author, and
// each error's message.
struct RecordingListener : IRepositoryListener {
    QList<QStringList> items;
    QStringList errors;
    void OnAddItem(const QString& name, const QString& revision, const QString& author) override
    {
        items.append({name, revision, author});
    }
    void OnError(const QString& message) override { errors.append(message); }
};
