/*
 * Routes lookups to a replaceable function kept in a function-local static; while it is empty, the
 * default text comes back unchanged.
 */
#include "LocalizedText.h"

namespace {
LocalizedTextLookup& Lookup()
{
    static LocalizedTextLookup lookup;
    return lookup;
}
}

QString LocalizedText(const QString& key, const QString& defaultText)
{
    if (Lookup())
        return Lookup()(key, defaultText);
    return defaultText;
}

void SetLocalizedTextLookup(LocalizedTextLookup lookup) { Lookup() = std::move(lookup); }
