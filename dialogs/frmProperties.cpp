/*
 * Fills and acts on the File Information window. The constructor builds and places the controls,
 * then Open asks the LocalRoot for the item's svn information and calls LoadProperties, which runs
 * svn's property list and fills the list, the ignore-mask field and the lock check box. Toggling
 * the box sets or deletes the lock property at once and then reloads the properties. Close writes
 * the ignore mask only when it differs from what was loaded. IsUpdating stops the box's handler
 * from running svn while LoadProperties sets the box itself.
 */
#include "frmProperties.h"

#include "app/localization/Localization.h"
#include "dialogs/frmLogMessages.h"
#include "engine/FileInformation.h"
#include "engine/LocalRoot.h"
#include "engine/PropertyCollection.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnOutput.h"
#include "engine/SvnProperty.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
const QString kIgnore = QStringLiteral("svn:ignore");
const QString kNeedsLock = QStringLiteral("svn:needs-lock");
constexpr int PropertyColumnWidth = 80;
} // namespace

frmProperties::frmProperties(const QString& path, SubVersionShell& shell, LocalRoot& root, QWidget* parent)
    : QDialog(parent), m_Subversion(shell), m_Path(path), m_Root(root)
{
    CreateControls();
    PlaceControls();
    Open();
    Widgets::FocusFirstField(*this);
}

frmProperties::~frmProperties() = default;

void frmProperties::ShowModal() { exec(); }

void frmProperties::Open()
{
    m_FileInformation = m_Root.GetInformation(m_Subversion, m_Path);
    const FileInformation& info = *m_FileInformation;
    tbUrl->setText(info.URL);
    lblCurrentRevision->setText(QString::number(info.CurrentRevision));
    lblAuthor->setText(info.LastChangedAuthor);
    lblLastChangedRevision->setText(QString::number(info.LastChangedRevision));
    // An item scheduled for addition has no last change: its date stays empty.
    if (info.LastChangedDate.isValid()) {
        const QDateTime local = info.LastChangedDate.toLocalTime();
        const QLocale locale;
        // Shows the local short date and short time joined by " - ".
        lblDate->setText(locale.toString(local.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
                         locale.toString(local.time(), QLocale::ShortFormat));
    }
    // Only a file offers the lock check box.
    chkNeedsExclusiveLocking->setVisible(!info.IsDirectory);
    // svn keeps an ignore mask on folders only.
    GroupBox3->setEnabled(info.IsDirectory);
    LoadProperties();
}

void frmProperties::LoadProperties()
{
    const std::shared_ptr<PropertyCollection> properties = m_Subversion.PropList(m_Path, m_Root);
    // Set before setChecked below, so the toggled signal this causes does not run PropSet or
    // PropDel.
    IsUpdating = true;
    lstProperties->clear();
    bool needsLock = false;
    properties->MoveFirst();
    while (properties->HasNext()) {
        const std::shared_ptr<SvnProperty> property = properties->GetNext();
        QString value = property->Value;
        // CR becomes LF so the loaded mask compares equal to the LF line ends the text field gives
        // back in btnClose_Action.
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The ignore mask goes into its own field, not the list; the name matches regardless of
        // case.
        if (property->Name.compare(kIgnore, Qt::CaseInsensitive) == 0) {
            m_OriginalIgnoreMask = value;
            tbIgnoreMask->setPlainText(m_OriginalIgnoreMask);
            continue;
        }
        if (property->Name.compare(kNeedsLock, Qt::CaseInsensitive) == 0)
            needsLock = true;
        lstProperties->addTopLevelItem(new QTreeWidgetItem({property->Name, value}));
    }
    // The names show whole; the values take the rest.
    lstProperties->resizeColumnToContents(0);
    // Columns are fixed by the layout, so this keeps the name column at least 80 pixels wide even
    // when every name is shorter.
    lstProperties->setColumnWidth(0, qMax(lstProperties->columnWidth(0), PropertyColumnWidth));
    chkNeedsExclusiveLocking->setChecked(needsLock);
    IsUpdating = false;
    // Properties read before the error stay listed under the message.
    if (properties->HasError)
        MsgBox(properties->ErrorMessage);
}

bool frmProperties::ShowFailure(const QString& output)
{
    // The output is read only when the last run failed.
    if (!m_Subversion.LastRunFailed())
        return false;
    MsgBox(SvnOutput::FailureText(output));
    return true;
}

void frmProperties::chkNeedsExclusiveLocking_Action()
{
    if (IsUpdating)
        return;
    SvnProperty property;
    property.Name = kNeedsLock;
    property.Value = QStringLiteral("*");
    const QString output = chkNeedsExclusiveLocking->isChecked() ? m_Subversion.PropSet(m_Path, property)
                                                                 : m_Subversion.PropDel(property.Name, m_Path);
    ShowFailure(output);
    // Reloading makes the box follow svn's real state: after a refused set, the box is unchecked
    // again.
    LoadProperties();
}

void frmProperties::btnClose_Action()
{
    ModalResult = true;
    const QString mask = tbIgnoreMask->toPlainText();
    // Patterns match names letter case included, so a change of case alone is a change.
    if (GroupBox3->isEnabled() && mask != m_OriginalIgnoreMask) {
        SvnProperty property;
        property.Name = kIgnore;
        property.Value = mask;
        // A mask svn refuses is shown, and the window stays open with the typed text.
        if (ShowFailure(m_Subversion.PropSet(m_Path, property)))
            return;
        m_OriginalIgnoreMask = mask;
    }
    accept();
}

void frmProperties::btnShowLog_Action()
{
    frmLogMessages log(m_Path, m_Root, m_Subversion, this);
    log.ShowModal();
}

// Escape presses Show Log; Return presses no button.
void frmProperties::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnShowLog_Action();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Swallowing Return and Enter keeps QDialog from passing them on to a button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
