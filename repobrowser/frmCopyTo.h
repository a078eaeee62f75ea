#pragma once
#include "CopyDialogBase.h"

#include <QString>
#include <memory>

class EditFieldEx;
class LocalRoot;
class QCheckBox;
class QToolButton;
class SubVersionShell;

// The copy and move dialog: shows the item to copy or move and the revision the browser shows it
// at, lets the user pick the destination folder in a destination picker (a second repository
// browser), optionally a new name for a folder, and a log message. It runs no svn command but the
// one that finds the working copy's URL for the picker. Construct it, call ShowModal, read
// ModalResult and, after OK, FromPath, ToPath, RenameTo and Comment. OK needs a destination chosen
// with Browse.
class frmCopyTo : public CopyDialogBase {
public:
    frmCopyTo(QWidget* parent, const QString& from, const QString& to, int revision, SubVersionShell& shell,
              std::shared_ptr<LocalRoot> root, bool moving);
    frmCopyTo(QWidget* parent, const QString& from, int revision, SubVersionShell& shell,
              std::shared_ptr<LocalRoot> root, bool moving);

    // After OK: the new name when one was asked for (differing from the old one), else empty.
    QString RenameTo;

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    void chkRenameTo_Action();
    void btnBrowse_Action();

    SubVersionShell& m_Subversion;
    std::shared_ptr<LocalRoot> m_Root;
    QString m_OriginalName;
    bool m_Moving = false;

    QCheckBox* chkRenameTo = nullptr;
    EditFieldEx* tbRename = nullptr;
    QToolButton* btnBrowse = nullptr;
};
