#pragma once
#include <QSet>
#include <QString>

// Used as a set of strings: each key is added with no item.
class ObjectDictionary {
public:
    void Add(const QString& key) { m_Keys.insert(key); }
    bool Exists(const QString& key) const { return m_Keys.contains(key); }
    int Count() const { return static_cast<int>(m_Keys.size()); }
    const QSet<QString>& Keys() const { return m_Keys; }

private:
    QSet<QString> m_Keys;
};
