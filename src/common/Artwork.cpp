/*
 * Paints the program's logo, product picture, splash background and title banners into pixmaps of
 * the requested size at run time. The two set helpers first place a label at its design rectangle
 * and then paint a pixmap of that label's size into it.
 */
#include "common/Artwork.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap productLogo(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gold disc is the largest centred circle that leaves 4 pixels on each side of the shorter
    // edge: a 64 x 48 pixmap gives d = 40, placed at (12, 4).
    const int d = std::min(size.width(), size.height()) - 8;
    const QRectF r((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(255, 215, 90));
    g.setColorAt(1, QColor(190, 130, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 60, 0), 3));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(60, 40, 0), 2));
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setPixelSize(int(d * 0.42));
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("ZF"));
    return pm;
}

QPixmap productPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(QColor(0, 128, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A check drawn in outline, with the product name across it.
    const QRectF check(8, 8, size.width() - 16, size.height() - 16);
    p.setBrush(QColor(225, 240, 225));
    p.setPen(QPen(QColor(0, 70, 0), 2));
    p.drawRoundedRect(check, 6, 6);
    p.setPen(QPen(QColor(0, 90, 0), 1));
    const qreal x0 = check.left() + 12, x1 = check.right() - 12;
    for (int i = 1; i <= 3; ++i) {
        // The three ruled lines sit at 58%, 71% and 84% of the check's height, and the first one
        // stops 30% of the width short of the others.
        const qreal y = check.top() + check.height() * (0.45 + i * 0.13);
        p.drawLine(QPointF(x0, y), QPointF(x1 - (i == 1 ? check.width() * 0.3 : 0), y));
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(int(check.height() * 0.22));
    p.setFont(f);
    p.setPen(QColor(0, 80, 0));
    // The name is centred in the check's upper half, starting 6 pixels below its top edge.
    p.drawText(check.adjusted(0, 6, 0, -check.height() * 0.5), Qt::AlignCenter, QStringLiteral("ZentaroFundlore"));
    return pm;
}

QPixmap splashBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0, 150, 0));
    g.setColorAt(1, QColor(0, 90, 0));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap banner(QSize size, const QString& text, bool italic)
{
    QPixmap pm(size);
    pm.fill(QColor(0, 128, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setItalic(italic);
    f.setPixelSize(int(size.height() * 0.7));
    // The font starts at 70% of the height and shrinks one pixel at a time until the text fits
    // with 2 pixels to spare on each side. It never goes below 6 pixels.
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > size.width() - 4)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(QColor(0, 40, 0));
    // A dark copy drawn first, one pixel down and to the right, shows as a shadow under the gold
    // lettering.
    p.drawText(pm.rect().translated(1, 1), Qt::AlignCenter, text);
    p.setPen(QColor(255, 215, 90));
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

void setLogoPicture(QLabel* box, const QRect& place)
{
    box->setGeometry(place);
    // The geometry is set before the pixmap is painted, so size() is already the design size.
    box->setPixmap(productLogo(box->size()));
    box->setAlignment(Qt::AlignCenter);
}

void setBannerPicture(QLabel* box, const QRect& place, const QString& text, bool italic)
{
    box->setGeometry(place);
    box->setPixmap(banner(box->size(), text, italic));
}
