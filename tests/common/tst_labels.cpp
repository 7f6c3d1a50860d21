#include "AllWindows.h"
#include "Ink.h"
#include "TestApp.h"
#include "TestMain.h"
#include "app/Form.h"
#include "common/Colours.h"
#include "common/Style.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <functional>
#include <memory>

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

// A window built as the program builds it, not loaded.
std::unique_ptr<QWidget> window(App& app, const QString& name)
{
    const WindowKind* kind = windowKind(name);
    return kind ? std::unique_ptr<QWidget>(kind->build(app)) : nullptr;
}

// The contrast of two colours as people read text on a ground: 1 for the same colour, 21 for
// black on white.
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a box draws its text on its own ground: the highest contrast between a pixel its text
// changes and the pixel the box draws there without a text. 0 when it draws no text.
double textContrast(QWidget* box, const std::function<void(bool)>& showText)
{
    QImage without(box->size(), QImage::Format_RGB32), with(box->size(), QImage::Format_RGB32);
    showText(false);
    box->render(&without);
    showText(true);
    box->render(&with);
    double best = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, contrast(with.pixel(x, y), without.pixel(x, y)));
    return best;
}

// Shows a text in a box of any kind, or none: a text box's, a combo box's (typed, or an item of
// a list-only box) or a date box's.
std::function<void(bool)> textShower(QWidget* box)
{
    if (auto* picker = qobject_cast<DatePicker*>(box))
        return [picker](bool on) { picker->setValue(on ? QDate(2026, 12, 28) : QDate()); };
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (!combo->isEditable() && combo->count() == 0) combo->addItem(QStringLiteral("Grocer 42"));
        return [combo](bool on) {
            if (combo->isEditable())
                combo->setEditText(on ? QStringLiteral("Grocer 42") : QString());
            else
                combo->setCurrentIndex(on ? 0 : -1);
        };
    }
    auto* edit = qobject_cast<QLineEdit*>(box);
    return [edit](bool on) { edit->setText(on ? QStringLiteral("Grocer 42") : QString()); };
}

// The boxes of a window: text, combo and date boxes, not the text boxes inside the others.
QList<QWidget*> boxesOf(QWidget& window)
{
    QList<QWidget*> boxes;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool inner =
            qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (qobject_cast<DatePicker*>(w) || qobject_cast<QComboBox*>(w) || (qobject_cast<QLineEdit*>(w) && !inner))
            boxes << w;
    }
    return boxes;
}

// What is wrong with an option's ring or a check box as drawn in img where the style puts it
// (mark), on a ground of that grey: empty when it lies whole in the button, light on the
// ground, with a dark dot or tick inside when chosen and none when not.
QString markFault(const QImage& img, const QRect& mark, int ground, bool chosen)
{
    if (!img.rect().contains(mark))
        return QString("drawn %1x%2 at %3,%4 in a button of %5x%6")
            .arg(mark.width())
            .arg(mark.height())
            .arg(mark.x())
            .arg(mark.y())
            .arg(img.width())
            .arg(img.height());
    // The ring or box is white: a quarter of its square at least, a dot or tick inside it.
    int light = 0;
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x)
            if (qGray(img.pixel(x, y)) - ground >= 100) ++light;
    if (4 * light < mark.width() * mark.height())
        return QString("%1 of %2 pixels light on the ground").arg(light).arg(mark.width() * mark.height());
    const QRect inner = mark.adjusted(3, 3, -3, -3);
    int darkest = 255;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    if (chosen && darkest >= 64) return QString("no dot or tick: the darkest is %1").arg(darkest);
    if (!chosen && darkest < 64) return QString("a dot or tick, though not chosen: %1").arg(darkest);
    return {};
}

int bookman(double points) { return designFont(QStringLiteral("Bookman Old Style"), points, true).pixelSize(); }

}  // namespace

class LabelFitTest : public QObject {
    Q_OBJECT
private slots:
    // A one-line caption is measured by its letters where the label draws them: a substitute
    // font's line box, taller than its letters, shrinks no caption its box holds, and the
    // design's 255-twip captions read at their type size. Captions of one box take one size
    // whatever their letters; one too wide still shrinks.
    void captionsMeasuredByTheirLetters()
    {
        QWidget w;
        QLabel* plain = caption(w, QStringLiteral("Bank Number:"), 1575, 255);
        QLabel* deep = caption(w, QStringLiteral("Account Type:"), 1575, 255);
        QLabel* both = caption(w, QStringLiteral("Bank Number: Account Type:"), 5000, 255);
        QCOMPARE(plain->font().pixelSize(), designFont(QStringLiteral("Bookman Old Style"), 9.75, true).pixelSize());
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

    // The windows' captions as built. A label that fits its box keeps its type size, wrapped
    // or not; one too wide for its box is shrunk until it fits. A frame keeps its caption at its
    // type size, the caption's letters inside the frame and above the first control in it (the
    // graph window's frames are tried with that window).
    void windowCaptions_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("typeSize");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("bank caption") << "frmTransactions" << "Label3" << bookman(9.75) << false;
        QTest::newRow("widest bank caption") << "frmTransactions" << "Label4" << bookman(9.75) << false;
        QTest::newRow("picker caption") << "frmGraph" << "Label1" << bookman(9.75) << false;
        QTest::newRow("wrapped, one line") << "frmExit" << "Label2" << designFont("Bookman Old Style", 9.75).pixelSize() << false;
        QTest::newRow("wrapped, descenders") << "frmNewUser" << "LblUserName" << bookman(9) << false;
        QTest::newRow("wrapped, as wide as its box") << "frmNewUser" << "Label1(0)" << bookman(9.75) << false;
        QTest::newRow("too wide") << "frmTransactions" << "Label2" << bookman(9.75) << true;
        QTest::newRow("too wide, small type") << "frmAbout" << "lblClick" << designFont("MS Sans Serif", 8.25).pixelSize() << true;
        const std::tuple<const char*, const char*, double> frames[] = {
            {"frmAddBank", "frameBankInfo", 9.75},
            {"frmAddBank", "FrameUID2", 9.75},
            {"frmCategories", "FrameCat", 9.75},
            {"frmCategories", "FrameSubCat", 9.75},
            {"frmCategories", "FrameAccount", 9.75},
            {"frmChkList", "FrameSet", 9.75},
            {"frmMove", "FrameMoveCat", 9.75},
            {"frmMove", "Frame1", 9.75},
            {"frmReconcile", "frameBanks", 9},
            {"frmSummary", "FrameTransDetail", 9.75},
            {"frmSummary", "Frame1", 9.75},
            {"frmSummary", "FrameSearch", 9.75},
            {"frmSummary", "FrameMonthlySumm", 9.75},
            {"frmTransactions", "frameBanks", 9},
            {"frmTransactions", "FrameTransDetail", 9.75},
        };
        for (const auto& [window, frame, points] : frames)
            QTest::addRow("frame %s %s", window, frame) << window << frame << bookman(points) << false;
        // clang-format on
    }
    void windowCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, typeSize);
        QFETCH(bool, shrinks);
        TestApp t;
        const auto w = ::window(*t, window);
        if (auto* g = w->findChild<QGroupBox*>(control)) {
            QCOMPARE(QFontInfo(g->font()).pixelSize(), typeSize);
            const auto [first, last] = captionRows(g);
            QVERIFY2(first >= 0 && last < firstControlTop(g),
                     qPrintable(QString("rows %1..%2, control at %3").arg(first).arg(last).arg(firstControlTop(g))));
            return;
        }
        auto* l = w->findChild<QLabel*>(control);
        QVERIFY(l);
        if (shrinks)
            QVERIFY(l->font().pixelSize() < typeSize);
        else
            QCOMPARE(l->font().pixelSize(), typeSize);
        QVERIFY(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width());
        const auto [first, last] = inkRows(*l, l->font());
        QVERIFY2(first >= 0 && last < l->height(), qPrintable(QString("rows %1..%2").arg(first).arg(last)));
    }

    // Every window as built: a one-line caption's last letter stays a few pixels clear of the
    // box beside it (a box laid into the end of the caption's own), and captions of one row,
    // their tops alike and in one type, share their baseline as captions drawn from their tops
    // do, whatever the heights of their boxes.
    void captionsClearOfTheirBoxesOnOneBaseline_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowKind& k : allWindows()) QTest::newRow(qPrintable(k.name)) << k.name;
    }
    void captionsClearOfTheirBoxesOnOneBaseline()
    {
        QFETCH(QString, window);
        TestApp t;
        const auto w = ::window(*t, window);
        QVERIFY(w);
        QList<QLabel*> captions;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (!l->text().isEmpty() && !l->isHidden() && !l->wordWrap() && l->pixmap().isNull()) captions << l;
        for (QLabel* l : captions) {
            const QRect box = l->geometry();
            const int inkRight = box.left() + inkRect(l).right();
            for (QWidget* c : l->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect g = c->geometry();
                if (c->isHidden() || qobject_cast<QLabel*>(c) || g.left() <= box.left() || g.left() > box.right() ||
                    g.top() > box.center().y() || g.bottom() < box.center().y())
                    continue;
                QVERIFY2(g.left() - inkRight - 1 >= 4, qPrintable(QString("%1 \"%2\" ends %3 px before %4")
                                                                      .arg(l->objectName(), l->text())
                                                                      .arg(g.left() - inkRight - 1)
                                                                      .arg(c->objectName())));
            }
            for (QLabel* m : captions)
                if (m->parentWidget() == l->parentWidget() && m->y() == l->y() && m->x() > l->x() &&
                    QFontInfo(m->font()).pixelSize() == QFontInfo(l->font()).pixelSize())
                    QVERIFY2(baselineOf(m) == baselineOf(l), qPrintable(QString("\"%1\" at %2, \"%3\" at %4")
                                                                            .arg(l->text())
                                                                            .arg(l->y() + baselineOf(l))
                                                                            .arg(m->text())
                                                                            .arg(m->y() + baselineOf(m))));
        }
    }

    // Every option button and check box of every window draws its ring or box whole inside the
    // button, light on its ground, with a dark dot or tick inside when chosen and none when not.
    // Only the pixels of the button are read, and the ground alone, with nothing drawn on it,
    // does not pass for a ring.
    void optionsReadOnTheGreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowKind& k : allWindows()) QTest::newRow(qPrintable(k.name)) << k.name;
    }
    void optionsReadOnTheGreen()
    {
        QFETCH(QString, window);
        TestApp t;
        const auto w = ::window(*t, window);
        QStringList faults;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const bool option = qobject_cast<QRadioButton*>(b);
            if (b->isHidden() || !(option || qobject_cast<QCheckBox*>(b))) continue;
            QStyleOptionButton look;
            look.initFrom(b);
            const QRect mark = b->style()->subElementRect(
                option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &look, b);
            const QColor groundColour = b->palette().color(QPalette::Window);
            const int ground = qGray(groundColour.rgb());
            QImage bare(b->size(), QImage::Format_RGB32);
            bare.fill(groundColour);
            if (markFault(bare, mark, ground, false).isEmpty()) faults << b->objectName() + ": the bare ground passes";
            // Each drawn chosen and not, whatever its group holds.
            b->setAutoExclusive(false);
            if (b->group()) b->group()->setExclusive(false);
            for (bool chosen : {false, true}) {
                b->setChecked(chosen);
                QImage img(b->size(), QImage::Format_RGB32);
                b->render(&img);
                if (const QString fault = markFault(img, mark, ground, chosen); !fault.isEmpty())
                    faults << QString("%1 %2: %3").arg(b->objectName(), chosen ? "chosen" : "not chosen", fault);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every box of every window draws its text legibly on its own colour when it is disabled,
    // as much as when it is not: a disabled box shows a value the user reads (the user's name
    // in Change Passwords, a bank's, a graph's type) or a criterion greyed for a while.
    void disabledBoxesRead_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowKind& k : allWindows()) QTest::newRow(qPrintable(k.name)) << k.name;
    }
    void disabledBoxesRead()
    {
        QFETCH(QString, window);
        TestApp t;
        const auto w = ::window(*t, window);
        QStringList faint;
        for (QWidget* box : boxesOf(*w)) {
            if (box->isHidden()) continue;  // hidden by design, never drawn
            const auto show = textShower(box);
            for (bool enabled : {true, false}) {
                box->setEnabled(enabled);
                const double c = textContrast(box, show);
                if (c < 4.5)
                    faint << QString("%1 %2: %3")
                                 .arg(box->objectName(), enabled ? "enabled" : "disabled")
                                 .arg(c, 0, 'f', 1);
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }

    // A frame's caption keeps its type size where its letters can stand above the first control
    // inside, drawn higher than the style draws it where only that clears the control; a
    // caption too wide for its frame, or with no room above the control, is shrunk. Its letters
    // always end inside the frame, across and down, and above the control.
    void frameCaptionsFitTheirFrames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("controlTop");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("room to spare") << "Search" << 300 << 24 << false;
        QTest::newRow("control close below") << "Graph" << 300 << 16 << false;
        QTest::newRow("long caption, narrow frame") << "Move Category to New Heading" << 120 << 24 << true;
        QTest::newRow("control too close") << "Graph" << 300 << 10 << true;
    }
    void frameCaptionsFitTheirFrames()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(int, controlTop);
        QFETCH(bool, shrinks);
        QWidget w;
        auto* frame = new QGroupBox(title, &w);
        frame->setFont(designFont(QStringLiteral("Bookman Old Style"), 9.75, true));
        frame->setGeometry(0, 0, width, 100);
        auto* control = new QWidget(frame);
        control->setGeometry(8, controlTop, width - 16, 40);
        fitGroupCaptions({frame});
        const int px = QFontInfo(frame->font()).pixelSize();
        if (shrinks)
            QVERIFY(px < bookman(9.75));
        else
            QCOMPARE(px, bookman(9.75));
        QCOMPARE(QFontInfo(control->font()).pixelSize(), bookman(9.75));  // the control keeps its own
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(title) <= width);
        const auto [first, last] = captionRows(frame);
        QVERIFY2(first >= 0 && last < controlTop,
                 qPrintable(QString("rows %1..%2 at %3 px").arg(first).arg(last).arg(px)));
    }
};

ZF_TEST(LabelFitTest)
#include "tst_labels.moc"
