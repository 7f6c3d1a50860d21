/*
 * Keeps a combo box's item texts as a QStringList texts_ followed by at most one PackedTexts batch
 * packed_, so count() is their sum and any row past texts_ reads from packed_ by offset. A change
 * that must index or reorder rows (editing a text, inserting, removing only some rows, appending)
 * first calls unpack, which decodes the packed batch onto the end of texts_ and empties packed_.
 * Only a newly appended batch and the removal of every row leave texts packed. Other roles live in
 * roles_, kept aligned with the rows once created and cleared when the list empties.
 */
#include "platform/ComboItems.h"

#include "platform/ShownText.h"

namespace {
bool isText(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
}  // namespace

void PackedTexts::add(QByteArrayView utf8)
{
    // Each end offset is the running byte total: adding "ab" then "cde" gives bytes "abcde" and
    // ends {2, 5}.
    bytes_.append(utf8);
    ends_.push_back(quint32(bytes_.size()));
}

QString PackedTexts::at(qsizetype i) const
{
    // A text starts where the previous one ends; at(1) above decodes 3 bytes from offset 2, giving
    // "cde".
    const quint32 start = i == 0 ? 0 : ends_[size_t(i) - 1];
    return QString::fromUtf8(bytes_.constData() + start, ends_[size_t(i)] - start);
}

void PackedTexts::squeeze()
{
    bytes_.squeeze();
    ends_.shrink_to_fit();
}

int ComboItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ComboItems::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= count()) return {};
    if (isText(role)) {
        // Rows below texts_.size() are unpacked; later rows are decoded from packed_ on each read,
        // without caching.
        const QString text = row < texts_.size() ? texts_.at(row) : packed_.at(row - texts_.size());
        // The list draws the item as every window draws a stored text; the box takes its text.
        return role == Qt::DisplayRole ? shownText(text) : text;
    }
    return row < roles_.size() ? roles_.at(row).value(role) : QVariant();
}

bool ComboItems::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row >= count()) return false;
    if (isText(role)) {
        // Edits index texts_ directly, so the packed batch must be decoded first.
        unpack();
        const QString text = value.toString();
        // An unchanged text reports success without emitting dataChanged.
        if (texts_.at(row) == text) return true;
        texts_[row] = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    // roles_ is created only on the first non-text role, sized to every current row.
    if (roles_.isEmpty()) roles_.resize(count());
    QMap<int, QVariant>& item = roles_[row];
    // An invalid QVariant clears the role instead of storing an empty value.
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
    if (parent.isValid() || count < 1 || row < 0 || row > this->count()) return false;
    // Positions refer to all rows, so they must all be in texts_ before inserting there.
    unpack();
    beginInsertRows(QModelIndex(), row, row + count - 1);
    texts_.insert(row, count, QString());
    if (!roles_.isEmpty()) roles_.insert(row, count, QMap<int, QVariant>());
    endInsertRows();
    return true;
}

bool ComboItems::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > this->count()) return false;
    // Emptying the list drops the packed texts as they are.
    if (count < this->count()) unpack();
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    if (count == this->count()) {
        texts_.clear();
        packed_ = PackedTexts();
    } else {
        texts_.remove(row, count);
    }
    if (!roles_.isEmpty()) roles_.remove(row, count);
    // Returns roles_ to its empty, not-yet-used state once no rows remain.
    if (this->count() == 0) roles_.clear();
    endRemoveRows();
    return true;
}

void ComboItems::append(const QStringList& texts)
{
    if (texts.isEmpty()) return;
    // Keeps row order: earlier packed texts must sit in texts_ before the new ones follow them.
    unpack();
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    texts_ += texts;
    if (!roles_.isEmpty()) roles_.resize(count());
    endInsertRows();
}

void ComboItems::append(PackedTexts texts)
{
    if (texts.isEmpty()) return;
    // Only one packed batch can exist, so an earlier one moves into texts_ and the new batch
    // becomes packed_ after them.
    unpack();
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    texts.squeeze();
    packed_ = std::move(texts);
    if (!roles_.isEmpty()) roles_.resize(count());
    endInsertRows();
}

const QStringList& ComboItems::texts() const
{
    unpack();
    return texts_;
}

void ComboItems::unpack() const
{
    if (packed_.isEmpty()) return;
    texts_.reserve(texts_.size() + packed_.size());
    for (qsizetype i = 0; i < packed_.size(); ++i) texts_.append(packed_.at(i));
    packed_ = PackedTexts();
}
