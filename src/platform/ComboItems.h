#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

// The items of a ComboBox: their texts in one list, shared with the list they were added
// from, and whatever else an item was given (ItemData) beside them, only for the boxes that
// use it. A batch of items is one insertion for the box and its drop-down list, however many
// items it holds: a list of tens of thousands costs about what copying the list costs.
class ComboItems : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Adds the texts at the end, as one insertion.
    void append(const QStringList& texts);
    const QStringList& texts() const { return texts_; }

private:
    QStringList texts_;
    // The other roles of each item; empty until some item gets one.
    QList<QMap<int, QVariant>> roles_;
};
