#pragma once
#include <QByteArray>
#include <QVariantList>

// Which of a bank's transactions a listing shows and in what order: made and run by the
// functions of datastore/Summary.h. Every value, texts the user typed among them, is
// bound, never spliced into the statement.
class TransactionListing {
public:
    bool isEmpty() const { return where_.isEmpty(); }
    void clear() { *this = TransactionListing(); }

private:
    friend struct TransactionListingSql;
    QByteArray where_;
    QVariantList values_;  // bound to ?1, ?2, ... in order
    QByteArray order_;
};
