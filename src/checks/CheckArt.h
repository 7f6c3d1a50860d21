#pragma once
#include <QPixmap>

// The title strip of the check previews: a hand writing a check, beside the words WRITE CHECK,
// on light yellow.
QPixmap writeCheckTitle(QSize size);
