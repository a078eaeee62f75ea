#pragma once
#include <QString>
#include <functional>

// The localized-text lookup: the text stored under `key` in the user's language, or `defaultText`
// when no translation of the key is held. Vorlane ships no translations, so the standard lookup
// answers `defaultText`.
QString LocalizedText(const QString& key, const QString& defaultText);

// Replaces the lookup (tests record the keys or supply translations). Passing an empty function
// restores the standard lookup.
using LocalizedTextLookup = std::function<QString(const QString& key, const QString& defaultText)>;
void SetLocalizedTextLookup(LocalizedTextLookup lookup);
