// The Preferences window's work: showing the stored settings, enabling OK while something differs,
// writing the settings on OK and opening the user's Subversion configuration file.
//
// The multi-line fields hand back LF line ends whatever they were given. The prefix script is kept
// with CR LF line ends and the type codes with LF ones; both are compared in the fields' form, so
// a stored text differs from its field only by what the user changed.
#include "frmPreferences.h"

#include "app/App.h"
#include "app/localization/Localization.h"
#include "framework/system/MsgBox.h"
#include "framework/system/OpenFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Comparison tool and smart-tag type as written by this window.
constexpr int FirstTool = 0;  // meld
constexpr int SecondTool = 1; // kdiff3
constexpr int ManyProducts = 0;
constexpr int OnePerProduct = 1;

// The tags folder's name and the type codes compare letter case aside; the prefix script is a
// shell script, in which letter case counts.
bool Differs(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) != 0; }

// A text as a multi-line field holds it: every line end LF.
QString FieldForm(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The prefix script as it is stored: every line end CR LF.
QString StoredPrefixForm(QString fieldText) { return fieldText.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }

// The user's Subversion configuration file.
QString SubversionConfigFile() { return QDir::home().filePath(QStringLiteral(".subversion/config")); }
}

void frmPreferences::Open()
{
    const Settings& settings = *App().SettingsManager;
    tbCodes->setPlainText(settings.MacIgnoreTypes());
    if (settings.ComparisonTool() == FirstTool)
        optAppleFileMerge->setChecked(true);
    else
        optTextWrangler->setChecked(true);
    tbPrefixScript->setPlainText(FieldForm(settings.PrefixScript()));
    tbTagsDirectoryNames->setText(settings.TagsFolderName());
    if (settings.SmartTagsType() == ManyProducts)
        optTagsMany->setChecked(true);
    else
        optTagsOne->setChecked(true);
    chkHideSmartTags->setChecked(settings.DisableSmartTags());
}

void frmPreferences::CheckEnabled() { btnOk->setEnabled(OtherSettingsDiffer() || SmartTaggingDiffers()); }

bool frmPreferences::SmartTaggingDiffers() const
{
    const Settings& settings = *App().SettingsManager;
    // Any stored type but 0 shows as one tags folder per product.
    return Differs(tbTagsDirectoryNames->text(), settings.TagsFolderName()) ||
        (settings.SmartTagsType() != ManyProducts) != optTagsOne->isChecked() ||
        chkHideSmartTags->isChecked() != settings.DisableSmartTags();
}

bool frmPreferences::OtherSettingsDiffer() const
{
    return TypeCodesDiffer() || ComparisonToolDiffers() ||
        tbPrefixScript->toPlainText() != FieldForm(App().SettingsManager->PrefixScript());
}

bool frmPreferences::TypeCodesDiffer() const
{
    return Differs(tbCodes->toPlainText(), FieldForm(App().SettingsManager->MacIgnoreTypes()));
}

bool frmPreferences::ComparisonToolDiffers() const
{
    // Any stored tool but 0 shows as the second one.
    return (App().SettingsManager->ComparisonTool() != FirstTool) != optTextWrangler->isChecked();
}

void frmPreferences::btnOk_Action()
{
    Settings& settings = *App().SettingsManager;
    if (TypeCodesDiffer())
        settings.SetMacIgnoreTypes(tbCodes->toPlainText());
    if (ComparisonToolDiffers())
        settings.SetComparisonTool(optAppleFileMerge->isChecked() ? FirstTool : SecondTool);
    settings.SetPrefixScript(StoredPrefixForm(tbPrefixScript->toPlainText()));
    settings.SetTagsFolderName(tbTagsDirectoryNames->text());
    settings.SetSmartTagsType(optTagsMany->isChecked() ? ManyProducts : OnePerProduct);
    settings.SetDisableSmartTags(chkHideSmartTags->isChecked());
    accept();
}

void frmPreferences::PushButton1_Action() { reject(); }

void frmPreferences::PushButton2_Action()
{
    const QString path = SubversionConfigFile();
    if (!QFileInfo(path).isFile()) {
        MsgBox(Localization::SubversionConfigFileNotFound());
        return;
    }
    if (!OpenFile(path))
        MsgBox(Localization::SubversionConfigFileNotOpened());
}
