#pragma once
#include <QPixmap>

// The program's own pictures, drawn at run time.
QPixmap productLogo(QSize size);
QPixmap productPicture(QSize size);
QPixmap splashBackground(QSize size);
