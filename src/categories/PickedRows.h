#pragma once
#include "datastore/Tree.h"

#include <QStringList>

// A row of the tree as the categories window keeps what it picked: its numbers and every
// value the window shows of it, so that a later command can ask whether the file still holds
// the row so.
inline QStringList pickedValues(const Tree::Heading& h) { return {QString::number(h.cat), h.name, h.desc}; }
inline QStringList pickedValues(const Tree::Category& c)
{
    return {QString::number(c.cat), QString::number(c.sub), c.name, c.desc};
}
inline QStringList pickedValues(const Tree::Account& a)
{
    return {QString::number(a.key.cat),
            QString::number(a.key.sub),
            QString::number(a.key.acct),
            a.name,
            a.type,
            a.desc,
            a.ded ? QStringLiteral("1") : QStringLiteral("0")};
}
