#pragma once
#include "mainwindow/GridRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The rows of the file grid. While held (drawing locked), appended rows are kept but not yet
// announced to the view; releasing the hold announces them in one insertion, so a listing of any
// length costs one update of the view.
class SubversionGridModel : public QAbstractTableModel {
public:
    static constexpr int kColumnCount = 3;

    explicit SubversionGridModel(QObject* parent = nullptr);

    // Every row, announced or not.
    int Rows() const { return static_cast<int>(m_Rows.size()); }
    // The row at a 0-based index.
    const GridRow& Row(int index) const { return m_Rows[static_cast<size_t>(index)]; }
    void AppendRow(GridRow row);
    void RemoveAllRows();
    void SetHeld(bool held);
    bool Held() const { return m_Held; }
    // Header text of a 0-based column.
    void SetHeaderText(int column, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Announce();

    std::vector<GridRow> m_Rows;
    int m_Announced = 0; // rows the view knows of
    bool m_Held = false;
    QStringList m_Headers{QString(), QString(), QString()};
};
