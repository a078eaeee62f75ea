#pragma once
#include "CopyDialogBase.h"

#include <QString>

class QLabel;
class QLineEdit;

// The tag dialog of smart tagging: shows the item to tag and the revision it is taken at, asks for
// a version and a log message, and shows the tag's full URL, the destination folder followed by
// the project name (or the item's own name), a blank and the version. It runs nothing itself:
// construct it, call ShowModal, read ModalResult and, after OK, FromPath, ToPath and Comment.
class frmTag : public CopyDialogBase {
public:
    // `destination` is the folder that receives the tag (ends with "/"); `projectName` may be empty.
    frmTag(QWidget* parent, const QString& fromPath, int revision, const QString& destination,
           const QString& projectName);

private:
    void CreateControls();
    void Open();
    void btnOk_Action();
    void tbVersion_TextChange();
    QString TagPath() const;

    QString m_OriginalName;
    QString m_Destination;

    QLineEdit* tbVersion = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
};
