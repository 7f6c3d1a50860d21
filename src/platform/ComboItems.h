#pragma once
#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <vector>

// Texts kept as their UTF-8 bytes one after another, each known by where it ends: a list of
// hundreds of thousands of short texts (a bank's check numbers) costs its bytes and four
// more a text, and a text is made only when it is asked for.
class PackedTexts {
public:
    void add(QByteArrayView utf8);
    qsizetype size() const { return qsizetype(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }
    QString at(qsizetype i) const;
    // Gives back the room kept for more texts, once every text is added.
    void squeeze();

private:
    QByteArray bytes_;
    std::vector<quint32> ends_;
};

// The items of a ComboBox: their texts in one list, shared with the list they were added
// from, and whatever else an item was given (ItemData) beside them, only for the boxes that
// use it. A batch of items is one insertion for the box and its drop-down list, however many
// items it holds: a list of tens of thousands costs about what copying the list costs. A
// batch of packed texts stays packed, its texts made as the box and its list read them,
// until the items are changed otherwise or the whole list is asked for (texts()). An item's
// text as it is drawn (Qt::DisplayRole) is its text as ShownText.h draws it; Qt::EditRole
// and texts() give it as it was added.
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
    void append(PackedTexts texts);
    const QStringList& texts() const;

private:
    int count() const { return int(texts_.size() + packed_.size()); }
    // The packed texts become items of the list of texts.
    void unpack() const;

    // The items' texts: those of texts_, then those of packed_.
    mutable QStringList texts_;
    mutable PackedTexts packed_;
    // The other roles of each item; empty until some item gets one.
    QList<QMap<int, QVariant>> roles_;
};
