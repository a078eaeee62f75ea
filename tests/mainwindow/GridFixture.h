/*
 * Builds a temporary folder with one file or subfolder for each kind of row the grid shows, and
 * turns the same static table into the grid rows a listing would make of them. The constructor
 * creates every item inside the QTemporaryDir, which deletes them when the fixture goes away. Path
 * joins a name to that folder. Rows builds a new set of rows on each call, and only items with a
 * status code get a status entry. FillIn appends those rows with drawing locked, so the grid takes
 * them in one update.
 */
#pragma once
#include "engine/StatusItem.h"
#include "mainwindow/SubversionGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A folder on disk with one item for each picture the grid shows, and the rows a listing makes of
// them, in this order.
class EveryStatusFolder {
public:
    // One table entry: what to create on disk, and the picture, status text and lock picture the
    // matching grid row carries.
    struct Item {
        const char* name;
        bool folder;
        StatusPicture picture;
        const char* statusText;
        LockPicture lock;
        int statusCode; // -1: no status entry
    };

    static const std::vector<Item>& Items()
    {
        // The position in this vector is the row number minus one, because tests count grid rows
        // from 1 in this order. Inserting an item therefore shifts every later row: "build" is row
        // 4 and "main.cpp" is row 9.
        static const std::vector<Item> items = {
            {"Documentation", true, StatusPicture::Folder, "", LockPicture::None, -1},
            {"README.txt", false, StatusPicture::Document, "", LockPicture::None, -1},
            {"added.c", false, StatusPicture::Document, "will be added", LockPicture::None, StatusItem::Added},
            {"build", true, StatusPicture::FolderIgnored, "ignored", LockPicture::None, StatusItem::Ignored},
            {"conflicting.h", false, StatusPicture::DocumentConflict, "conflict", LockPicture::None,
             StatusItem::Conflicted},
            {"debug.log", false, StatusPicture::DocumentIgnored, "ignored", LockPicture::None, StatusItem::Ignored},
            {"diagram.png", false, StatusPicture::Document, "", LockPicture::Lock, -1},
            {"locked here.odt", false, StatusPicture::Document, "", LockPicture::Unlock, StatusItem::Normal},
            {"main.cpp", false, StatusPicture::DocumentModified, "modified", LockPicture::None, StatusItem::Modified},
            {"new folder", true, StatusPicture::FolderNonVersioned, "non-versioned", LockPicture::None,
             StatusItem::NotVersioned},
            {"notes with a rather long name that does not fit the column.txt", false,
             StatusPicture::DocumentNonVersioned, "non-versioned", LockPicture::None, StatusItem::NotVersioned},
        };
        return items;
    }

    EveryStatusFolder()
    {
        for (const Item& item : Items()) {
            const QString path = Path(QString::fromUtf8(item.name));
            if (item.folder) {
                QDir().mkpath(path);
                continue;
            }
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.close();
            // Only the item that shows the Lock picture is left read-only for owner, group and
            // others; every other file keeps the permissions it was created with.
            if (item.lock == LockPicture::Lock)
                file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }

    QString Path(const QString& name) const { return m_Dir.path() + QLatin1Char('/') + name; }

    std::vector<GridRow> Rows() const
    {
        std::vector<GridRow> rows;
        for (const Item& item : Items()) {
            const QString name = QString::fromUtf8(item.name);
            std::shared_ptr<StatusItem> status;
            // An item with -1 gets a null status entry. HasLockToken is true only for the item
            // with the Unlock picture, so "locked here.odt" is the single row holding a lock
            // token.
            if (item.statusCode >= 0) {
                status = std::make_shared<StatusItem>();
                status->FullFileName = Path(name);
                status->Status = item.statusCode;
                status->HasLockToken = item.lock == LockPicture::Unlock;
            }
            rows.push_back(GridRow{item.picture, name, QString::fromUtf8(item.statusText), item.lock,
                                   std::make_shared<RowData>(status, FolderItem(Path(name)))});
        }
        return rows;
    }

    void FillIn(SubversionGrid& grid) const
    {
        // While drawing is locked, appended rows are held back and reach the model together when
        // the lock is released.
        grid.SetLockDrawing(true);
        // Rows returns a fresh vector that is thrown away after the loop, so each row can be moved
        // into the grid.
        for (GridRow& row : Rows())
            grid.AppendRow(std::move(row));
        grid.SetLockDrawing(false);
    }

private:
    QTemporaryDir m_Dir;
};
