/*
 * Both tokenizers split the whole text once, in the constructor, and then hand out the stored
 * fields in order.
 */
#include "StringTokenizer.h"

namespace {
QStringList Split(const QString& str, const QString& delim)
{
    // An empty separator gives the whole text as one field, instead of letting split cut between
    // every character.
    if (delim.isEmpty())
        return {str};
    return str.split(delim, Qt::KeepEmptyParts);
}
}

StringTokenizerArray::StringTokenizerArray(const QString& str, const QString& delim) : m_Tokens(Split(str, delim)) {}

int StringTokenizerArray::TokenCount() const { return static_cast<int>(m_Tokens.size()); }

QString StringTokenizerArray::TokenAt(int n) const
{
    // Field 1 is the first stored field. "a,,b" split at "," gives "a", "", "b", so TokenAt(2) is
    // empty. An empty text gives one empty field.
    return n >= 1 && n <= m_Tokens.size() ? m_Tokens.at(n - 1) : QString();
}

QString StringTokenizerArray::GetNext() { return HasNext() ? m_Tokens.at(m_Next++) : QString(); }

bool StringTokenizerArray::HasNext() const { return m_Next < m_Tokens.size(); }

StringTokenizerList::StringTokenizerList(const QString& str, const QString& delim) : m_Tokens(Split(str, delim)) {}

bool StringTokenizerList::HasMoreTokens() const { return m_Next < m_Tokens.size(); }

QString StringTokenizerList::NextToken() { return HasMoreTokens() ? m_Tokens.at(m_Next++) : QString(); }
