/*
 * Free helpers for the copy and tag dialogs: the last name of a URL, the revision label text and
 * the read-only grey look of a field.
 */
#include "CopyDialogParts.h"

#include "EditFieldEx.h"
#include "app/localization/Localization.h"

#include <QPalette>
#include <QStringList>

namespace CopyDialogParts {

QString LastName(const QString& url)
{
    // A trailing "/" leaves an empty last field, so the one before it is the folder's name.
    const QStringList fields = url.split(QLatin1Char('/'));
    if (url.endsWith(QLatin1Char('/')))
        return fields.size() >= 2 ? fields[fields.size() - 2] : QString();
    return fields.last();
}

QString RevisionLabel(int revision)
{
    return Localization::RevisionLabel() + QLatin1Char(' ') +
        (revision == -1 ? Localization::Head() : QString::number(revision));
}

void ShowOnly(EditFieldEx* field)
{
    field->SetReadOnly(true);
    QPalette palette = field->Field()->palette();
    palette.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    field->Field()->setPalette(palette);
}

} // namespace CopyDialogParts
