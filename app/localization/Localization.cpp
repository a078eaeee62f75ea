/*
 * The shared text list is expanded twice, once in the header as declarations and here as getters.
 * Fill packs its values into a list and makes one left-to-right scan that replaces the
 * placeholders.
 */
#include "Localization.h"

#include "framework/system/LocalizedText.h"

#include <QStringList>

// Each getter keeps the answer of its one lookup for the rest of the run.
#define LOCALIZATION_TEXT(name, english)                                                                               \
    QString Localization::name()                                                                                       \
    {                                                                                                                  \
        static const QString text = LocalizedText(QStringLiteral("Localization." #name), QStringLiteral(english));     \
        return text;                                                                                                   \
    }
#include "LocalizationTexts.inc"
#undef LOCALIZATION_TEXT

namespace {
QString FillPlaceholders(const QString& text, const QStringList& values)
{
    QString filled;
    // The done flags mark values already used, so only the first "#n" of each value is replaced:
    // "#1 and #1" filled with "x" gives "x and #1".
    std::vector<bool> done(values.size(), false);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "#" at the very end has no digit after it and is copied as it is.
        if (text[i] == u'#' && i + 1 < text.size()) {
            // digitValue gives -1 for a non-digit, so the index is -2 and the text is copied; "#0"
            // gives -1 and also stays. Only one digit is read, so "#12" is "#1" followed by "2".
            const int index = text[i + 1].digitValue() - 1;
            if (index >= 0 && index < values.size() && !done[index]) {
                filled += values[index];
                done[index] = true;
                // Skips the digit. The inserted value is never scanned, so a "#2" inside the first
                // value stays in the result.
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}
}

QString Localization::Fill(const QString& text, const QString& first) { return FillPlaceholders(text, {first}); }

QString Localization::Fill(const QString& text, const QString& first, const QString& second)
{
    return FillPlaceholders(text, {first, second});
}

QString Localization::Fill(const QString& text, const QString& first, const QString& second, const QString& third)
{
    return FillPlaceholders(text, {first, second, third});
}
