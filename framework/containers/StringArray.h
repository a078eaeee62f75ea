#pragma once
#include <QString>
#include <QStringList>

// A growable list of strings, indexed from 0, with a forward cursor (MoveFirst/HasNext/GetNext).
class StringArray {
public:
    StringArray() = default;
    explicit StringArray(int growRate);

    void Append(const QString& item);
    // Inserts before index `where`; `where` equal to Count() appends.
    void Insert(int where, const QString& item);
    // Removes the item at `where`; later items move down one place.
    void Remove(int where);
    QString Item(int n) const;
    int Count() const;

    void MoveFirst();
    bool HasNext() const;
    QString GetNext();

    const QStringList& Items() const { return m_Items; }

private:
    QStringList m_Items;
    int m_Cursor = 0;
};
