#include "platform/ComboItems.h"

namespace {
bool isText(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
}  // namespace

int ComboItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(texts_.size()); }

QVariant ComboItems::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= texts_.size()) return {};
    if (isText(role)) return texts_.at(row);
    return row < roles_.size() ? roles_.at(row).value(role) : QVariant();
}

bool ComboItems::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row >= texts_.size()) return false;
    if (isText(role)) {
        const QString text = value.toString();
        if (texts_.at(row) == text) return true;
        texts_[row] = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    if (roles_.isEmpty()) roles_.resize(texts_.size());
    QMap<int, QVariant>& item = roles_[row];
    if (value.isValid())
        item.insert(role, value);
    else
        item.remove(role);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ComboItems::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool ComboItems::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row > texts_.size()) return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    texts_.insert(row, count, QString());
    if (!roles_.isEmpty()) roles_.insert(row, count, QMap<int, QVariant>());
    endInsertRows();
    return true;
}

bool ComboItems::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > texts_.size()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    texts_.remove(row, count);
    if (!roles_.isEmpty()) roles_.remove(row, count);
    if (texts_.isEmpty()) roles_.clear();
    endRemoveRows();
    return true;
}

void ComboItems::append(const QStringList& texts)
{
    if (texts.isEmpty()) return;
    const int first = int(texts_.size());
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    texts_ += texts;
    if (!roles_.isEmpty()) roles_.resize(texts_.size());
    endInsertRows();
}
