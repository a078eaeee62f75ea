#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The Preferences window, made anew for each use and shown modally: smart tagging, the comparison
// tool, the type codes to ignore and the prefix script of every svn command line. OK is enabled
// while some control differs from its stored value (letter case aside); it writes the settings
// into App().SettingsManager and closes. Cancel closes without writing. The settings reach the
// file when the program quits.
class frmPreferences : public QDialog {
    Q_OBJECT

public:
    explicit frmPreferences(QWidget* parent = nullptr);

    // Shows the window modally and returns once it has closed.
    void ShowModal();

private:
    // Controls and layout (frmPreferences.cpp).
    void CreateControls();
    QWidget* CreateSmartTaggingPage();
    QWidget* CreateExternalToolsPage();
    QWidget* CreateTypeCodesPage();
    QWidget* CreateSubversionPage();

    // Filling, enabling and writing (frmPreferencesSettings.cpp).
    void Open();
    void CheckEnabled();
    bool SmartTaggingDiffers() const;
    bool OtherSettingsDiffer() const;
    bool TypeCodesDiffer() const;
    bool ComparisonToolDiffers() const;
    void btnOk_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    QTabWidget* TabPanel1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* PushButton1 = nullptr;

    // Smart Tagging.
    QLabel* StaticText3 = nullptr;
    QCheckBox* chkHideSmartTags = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* optTagsOne = nullptr;
    QRadioButton* optTagsMany = nullptr;
    QLabel* ImageWell1 = nullptr;
    QLabel* ImageWell2 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* tbTagsDirectoryNames = nullptr;

    // External Tools.
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* optAppleFileMerge = nullptr;
    QRadioButton* optTextWrangler = nullptr;
    QLabel* StaticText4 = nullptr;

    // Mac Specific Ignores.
    QLabel* StaticText2 = nullptr;
    QPlainTextEdit* tbCodes = nullptr;
    QLabel* StaticText1 = nullptr;

    // Subversion.
    QGroupBox* GroupBox2 = nullptr;
    QPlainTextEdit* tbPrefixScript = nullptr;
    QPushButton* PushButton2 = nullptr;
};
