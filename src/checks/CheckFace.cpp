#include "checks/CheckFace.h"

#include "checks/CheckArt.h"
#include "common/Style.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>

namespace CheckFace {

QFrame* face(QFrame* f, const QRect& r)
{
    f->setGeometry(r);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    setBackColor(f, FaceColour);
    return f;
}

void title(QFrame* picture2, QLabel* picture3, const QRect& r)
{
    picture2->setGeometry(r);
    picture2->setFrameShape(QFrame::NoFrame);
    setBackColor(picture2, TitleColour);
    picture3->setGeometry(QRect(QPoint(0, 0), r.size()));
    picture3->setPixmap(writeCheckTitle(r.size()));
}

void caption(QLabel* l, const QString& text, const QRect& r, quint32 back, bool transparent)
{
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(r.height() > twips(300));
    l->setFont(designFont("MS Sans Serif", 8.25));
    if (!transparent) setBackColor(l, back);
    fitLabelText(l);
}

void value(QLabel* l, const QRect& r, bool wrap)
{
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    l->setFont(designFont("MS Sans Serif", 8.25));
    setBackColor(l, FaceColour);
}

}  // namespace CheckFace
