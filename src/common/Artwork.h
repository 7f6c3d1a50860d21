#pragma once
#include <QPixmap>

// The program's own pictures, drawn at run time.
QPixmap productLogo(QSize size);
QPixmap productPicture(QSize size);
QPixmap splashBackground(QSize size);
// A line of lettering on the program's green, for title strips.
QPixmap banner(QSize size, const QString& text, bool italic);

class QLabel;
// A picture box of the design at its place, showing the logo or a banner.
void setLogoPicture(QLabel* box, const QRect& place);
void setBannerPicture(QLabel* box, const QRect& place, const QString& text, bool italic);
