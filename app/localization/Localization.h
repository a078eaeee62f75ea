#pragma once
#include <QString>

// The translatable user texts. Each getter answers its text in the user's language: the first call
// of a run asks the localized-text lookup under "Localization." plus the getter's name with the
// English wording as the default, and every later call answers that same text.
namespace Localization {

#define LOCALIZATION_TEXT(name, english) QString name();
#include "LocalizationTexts.inc"
#undef LOCALIZATION_TEXT

// Fills the placeholders "#1", "#2" and "#3" of `text` with the values in that order, each at its
// first occurrence, in one pass: a value that itself holds a placeholder is taken as it is.
// Placeholders without a value stay in the text.
QString Fill(const QString& text, const QString& first);
QString Fill(const QString& text, const QString& first, const QString& second);
QString Fill(const QString& text, const QString& first, const QString& second, const QString& third);

}
