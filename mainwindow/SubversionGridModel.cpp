/*
 * Keeps the grid's rows in a vector and tells the view about them separately. m_Announced counts
 * the rows the view knows of, and rowCount and data answer only for those. AppendRow announces at
 * once unless the model is held, SetHeld(false) announces everything appended meanwhile, and
 * RemoveAllRows resets the rows and the count together.
 */
#include "mainwindow/SubversionGridModel.h"

#include <utility>

SubversionGridModel::SubversionGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void SubversionGridModel::AppendRow(GridRow row)
{
    m_Rows.push_back(std::move(row));
    if (!m_Held)
        Announce();
}

void SubversionGridModel::RemoveAllRows()
{
    beginResetModel();
    m_Rows.clear();
    // With the rows cleared, nothing is announced, so the next Announce starts again from row 0.
    m_Announced = 0;
    endResetModel();
}

void SubversionGridModel::SetHeld(bool held)
{
    m_Held = held;
    if (!m_Held)
        Announce();
}

void SubversionGridModel::Announce()
{
    // There is nothing new to announce, and beginInsertRows must not get a last row before its
    // first.
    if (m_Announced == Rows())
        return;
    // The whole unannounced tail goes in at once: with 5 rows announced and 3 appended while held,
    // rows 5 to 7 are inserted together.
    beginInsertRows(QModelIndex(), m_Announced, Rows() - 1);
    m_Announced = Rows();
    endInsertRows();
}

void SubversionGridModel::SetHeaderText(int column, const QString& text)
{
    if (column < 0 || column >= kColumnCount)
        return;
    m_Headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int SubversionGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Announced; }

int SubversionGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant SubversionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_Announced || role != Qt::DisplayRole)
        return {};
    const GridRow& row = Row(index.row());
    switch (index.column()) {
    case 0:
        return row.Name;
    case 1:
        return row.StatusText;
    default:
        return {};
    }
}

QVariant SubversionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount)
        return {};
    return m_Headers[section];
}

Qt::ItemFlags SubversionGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
