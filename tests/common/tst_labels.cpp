#include "TestMain.h"
#include "common/Style.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

// The rows of the box the letters of a label's text take when drawn as the label draws
// them, unclipped: {first, last}, counted from the box's top (negative above it).
std::pair<int, int> inkRows(const QLabel& l, const QFont& f)
{
    constexpr int margin = 20;
    QImage img(l.width(), l.height() + 2 * margin, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, margin, l.width(), l.height()), int(l.alignment()), l.text());
    p.end();
    int first = INT_MAX, last = INT_MIN;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 250) {
                first = std::min(first, y - margin);
                last = std::max(last, y - margin);
            }
    return {first, last};
}

QLabel* caption(QWidget& parent, const QString& text, double widthTwips, double heightTwips)
{
    return designLabel(new QLabel(&parent), twipsRect(0, 0, widthTwips, heightTwips), text,
                       designFont(QStringLiteral("Bookman Old Style"), 9.75, true));
}

}  // namespace

class LabelFitTest : public QObject {
    Q_OBJECT
private slots:
    // A one-line caption is measured by its letters where the label draws them: a substitute
    // font's line box, taller than its letters, shrinks no caption its box holds. Captions
    // of one box take one size whatever their letters; one too wide still shrinks.
    void captionsMeasuredByTheirLetters()
    {
        QWidget w;
        QLabel* plain = caption(w, QStringLiteral("Bank Number:"), 1575, 255);
        QLabel* deep = caption(w, QStringLiteral("Account Type:"), 1455, 255);
        QLabel* both = caption(w, QStringLiteral("Bank Number: Account Type:"), 5000, 255);
        QCOMPARE(plain->font().pixelSize(), deep->font().pixelSize());
        QCOMPARE(both->font().pixelSize(), deep->font().pixelSize());
        for (QLabel* l : {plain, deep, both}) {
            const auto [first, last] = inkRows(*l, l->font());
            QVERIFY2(first >= 0 && last < l->height(), qPrintable(l->text()));
        }
        // the letters' own room: more than the font's line box would leave them
        QVERIFY(QFontMetrics(plain->font()).height() > plain->height());

        QLabel* wide = caption(w, QStringLiteral("Please choose category for this account."), 3000, 255);
        QVERIFY(wide->font().pixelSize() < plain->font().pixelSize());
        QVERIFY(QFontMetrics(wide->font()).horizontalAdvance(wide->text()) <= wide->width());
    }
};

ZF_TEST(LabelFitTest)
#include "tst_labels.moc"
