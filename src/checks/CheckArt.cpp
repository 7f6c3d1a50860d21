#include "checks/CheckArt.h"

#include "checks/CheckFace.h"
#include "platform/Twips.h"

#include <QPainter>
#include <QPainterPath>

QPixmap writeCheckTitle(QSize size)
{
    QPixmap pm(size);
    pm.fill(bgr(CheckFace::TitleColour));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();

    // A small check, tilted a little, with its lines.
    const QRectF check(h * 0.15, h * 0.22, h * 1.5, h * 0.62);
    p.save();
    p.translate(check.center());
    p.rotate(-6);
    p.translate(-check.center());
    p.setPen(QPen(QColor(0, 90, 0), 1.5));
    p.setBrush(bgr(CheckFace::FaceColour));
    p.drawRect(check);
    p.setPen(QPen(QColor(0, 90, 0), 1));
    for (int i = 1; i <= 2; ++i) {
        const qreal y = check.top() + check.height() * (0.3 + 0.3 * i);
        p.drawLine(QPointF(check.left() + 6, y), QPointF(check.right() - 6, y));
    }
    p.restore();

    // The pen, held by a hand coming in from the right.
    const QPointF tip(check.left() + check.width() * 0.62, check.top() + check.height() * 0.55);
    const QPointF end(tip.x() + h * 0.55, tip.y() - h * 0.5);
    p.setPen(QPen(QColor(30, 30, 90), h * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, end);
    QPainterPath hand;
    hand.moveTo(end.x() - h * 0.18, end.y() + h * 0.12);
    hand.cubicTo(end.x() - h * 0.05, end.y() - h * 0.1, end.x() + h * 0.35, end.y() - h * 0.05, end.x() + h * 0.45,
                 end.y() + h * 0.2);
    hand.lineTo(end.x() + h * 0.25, end.y() + h * 0.42);
    hand.cubicTo(end.x() + h * 0.05, end.y() + h * 0.4, end.x() - h * 0.1, end.y() + h * 0.3, end.x() - h * 0.18,
                 end.y() + h * 0.12);
    p.setPen(QPen(QColor(120, 70, 30), 1.2));
    p.setBrush(QColor(240, 195, 150));
    p.drawPath(hand);

    // The words.
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(h * 0.45)));
    p.setFont(f);
    p.setPen(QColor(0, 100, 0));
    const QRectF text(check.right() + h * 0.7, 0, size.width() - check.right() - h * 0.7 - 4, h);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("WRITE CHECK"));
    return pm;
}
