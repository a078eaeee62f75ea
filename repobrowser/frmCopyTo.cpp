/*
 * Adds to the shared copy dialog a rename check box with its name field, and a browse button that
 * opens a repository browser as destination picker. The constructor builds the controls first,
 * then Open fills them from the paths and the moving flag, and only then is the window made modal
 * to its parent. Browse writes the chosen folder into the destination field and enables OK. OK
 * records a changed name in RenameTo before accepting.
 */
#include "frmCopyTo.h"

#include "EditFieldEx.h"
#include "app/PathUtilities.h"
#include "app/localization/Localization.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "framework/system/WindowModality.h"
#include "framework/ui/Widgets.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 490;
constexpr int WindowHeight = 440;
// Width of the empty first grid column that sets the rename field in under the check box text.
constexpr int RenameIndent = 22;
constexpr int RenameWidth = 255;
} // namespace

using Widgets::MakeButton;
using Widgets::MakeCheckBox;
using Widgets::MakeLabel;

frmCopyTo::frmCopyTo(QWidget* parent, const QString& from, const QString& to, int revision, SubVersionShell& shell,
                     std::shared_ptr<LocalRoot> root, bool moving)
    : CopyDialogBase(from, to, revision), m_Subversion(shell), m_Root(std::move(root)), m_OriginalName(LastName(from)),
      m_Moving(moving)
{
    // Open writes into the controls, so they must exist before it runs.
    CreateControls();
    Open();
    MakeWindowModal(this, parent);
    Widgets::FocusFirstField(*this);
}

frmCopyTo::frmCopyTo(QWidget* parent, const QString& from, int revision, SubVersionShell& shell,
                     std::shared_ptr<LocalRoot> root, bool moving)
    : frmCopyTo(parent, from, QString(), revision, shell, std::move(root), moving)
{}

void frmCopyTo::CreateControls()
{
    CreateSharedControls(QStringLiteral("Copy..."), false);
    chkRenameTo = MakeCheckBox(grpCopyTo, QStringLiteral("chkRenameTo"), Localization::RenameTo());
    tbRename = new EditFieldEx(grpCopyTo, QStringLiteral("tbRename"), false);
    tbRename->setEnabled(false);
    tbRename->setFixedWidth(RenameWidth);
    btnBrowse = new QToolButton(grpCopyTo);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    // Takes no keyboard focus, so Tab skips it.
    btnBrowse->setFocusPolicy(Qt::NoFocus);

    // Row 0 holds the destination and the browse button, row 1 the check box across all columns,
    // and row 2 the indent and the rename field. Column 1 stretches, so the destination field
    // takes any extra width.
    auto* to = new QGridLayout;
    to->addWidget(tbToPath, 0, 0, 1, 2);
    to->addWidget(btnBrowse, 0, 2);
    to->addWidget(chkRenameTo, 1, 0, 1, 3);
    to->addItem(new QSpacerItem(RenameIndent, 0), 2, 0);
    to->addWidget(tbRename, 2, 1, Qt::AlignLeft);
    to->setColumnStretch(1, 1);
    LayOutWindow(to, WindowWidth, WindowHeight);

    connect(btnOk, &QPushButton::clicked, this, &frmCopyTo::btnOk_Action);
    connect(chkRenameTo, &QCheckBox::toggled, this, &frmCopyTo::chkRenameTo_Action);
    connect(btnBrowse, &QToolButton::clicked, this, &frmCopyTo::btnBrowse_Action);
}

void frmCopyTo::Open()
{
    ShowPaths();
    tbRename->SetText(m_OriginalName);
    // Only a folder can take a new name on the way.
    chkRenameTo->setEnabled(FromPath.endsWith(QLatin1Char('/')));
    // A renamable folder with a destination already given starts checked. The toggled signal,
    // connected in CreateControls, then enables and focuses the name field.
    if (chkRenameTo->isEnabled() && !ToPath.isEmpty())
        chkRenameTo->setChecked(true);
    if (m_Moving)
        setWindowTitle(Localization::MoveTo());
}

void frmCopyTo::chkRenameTo_Action()
{
    const bool checked = chkRenameTo->isChecked();
    tbRename->setEnabled(checked);
    if (!checked)
        return;
    tbRename->setFocus();
    tbRename->SelectAll();
}

void frmCopyTo::btnBrowse_Action()
{
    // The picker opens the repository down to the source: its path below the working copy's URL.
    QString base = m_Subversion.LocalPathToServerPath(m_Root->Path.ShellPath());
    // On a failed run the returned text is what gets shown, in place of a path.
    if (m_Subversion.LastRunFailed()) {
        MsgBox(base);
        return;
    }
    // Decoded before being searched for in FromPath. A base B and a source B followed by
    // "/src/lib/" leave the delta "/src/lib/". When the base is not found, the whole source stays
    // as the delta.
    base = QUrl::fromPercentEncoding(base.toUtf8());
    QString delta = FromPath;
    const qsizetype at = delta.indexOf(base, 0, Qt::CaseInsensitive);
    if (at >= 0)
        delta.remove(at, base.size());

    // -1 browses HEAD. Passing FromPath as the source URL keeps the source and everything below it
    // from being chosen.
    frmRespositoryBrowser picker(this, -1, m_Root, Utilities::GetStepsFromDeltaPath(delta), FromPath);
    picker.ShowModal();
    // Cancel leaves the destination field and OK as they were.
    if (!picker.ModalResult)
        return;
    tbToPath->SetText(picker.SelectedPath);
    btnOk->setEnabled(true);
}

void frmCopyTo::btnOk_Action()
{
    const QString name = tbRename->Text();
    // Repository paths are case-sensitive: a name that differs in letter case only is a new name.
    if (chkRenameTo->isChecked() && name != m_OriginalName)
        RenameTo = name;
    Accept();
}
