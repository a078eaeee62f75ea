#pragma once
#include <QString>
#include <QStringList>

// Splits a text at a separator, keeping empty fields: n separators give n + 1 fields.
// Fields are numbered from 1.
class StringTokenizerArray {
public:
    StringTokenizerArray(const QString& str, const QString& delim);

    int TokenCount() const;
    // Field n, 1 to TokenCount(); an empty text outside that range.
    QString TokenAt(int n) const;
    // Field 1 on a new tokenizer, then the following ones.
    QString GetNext();
    bool HasNext() const;

private:
    QStringList m_Tokens;
    int m_Next = 0;
};

// Answers the fields of a text in order, empty fields included.
class StringTokenizerList {
public:
    StringTokenizerList(const QString& str, const QString& delim);

    bool HasMoreTokens() const;
    QString NextToken();
    QString GetNext() { return NextToken(); }

private:
    QStringList m_Tokens;
    int m_Next = 0;
};
