#pragma once
// A stored text as the program's sentences carry it: between U+2068 (first strong isolate)
// and U+2069 (pop directional isolate), so that its direction ends where it ends.
#include <QString>

inline QString iso(const QString& stored) { return QChar(0x2068) + stored + QChar(0x2069); }
