#include "platform/DatePicker.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <memory>

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent), min_(1753, 1, 1)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
    setSpecialValueText(QStringLiteral(" "));
    setDateRange(noDate(), QDate(9999, 12, 31));
    setDate(QDate::currentDate());
    last_ = Value();

    calendar_ = calendarWidget();
    calendar_->installEventFilter(this);
    // A day picked in the calendar ends whatever was being typed.
    connect(calendar_, &QCalendarWidget::clicked, this, [this] {
        finishTyping();
        emit Click();
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this] {
        finishTyping();
        emit Click();
    });
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::valueMayHaveChanged);
    designFont_ = font();
}

QDate DatePicker::Value() const
{
    const QDate d = date();
    return d == noDate() ? QDate() : d;
}

void DatePicker::setValue(const QDate& d)
{
    typing_ = false;
    wantDay_ = 0;
    typed_.clear();
    typedSection_ = -1;
    // A date before the earliest is held at it, never taken for "no date".
    setDate(!d.isValid() ? noDate() : d < min_ ? min_ : d);
}

QString DatePicker::Text() const
{
    const QDate d = Value();
    return d.isValid() ? d.toString(displayFormat()) : QString();
}

void DatePicker::setCustomFormat(const QString& format)
{
    setDisplayFormat(format);
    fitFont();
}

void DatePicker::setMinDate(const QDate& d)
{
    const QDate v = Value();
    if (v.isValid() && v < d) setDate(d);  // a date before the new limit moves up to it
    min_ = d;
    setMinimumDate(noDate());
    if (!v.isValid()) setDate(noDate());
    valueMayHaveChanged();
}

void DatePicker::valueMayHaveChanged()
{
    if (typing_) return;  // a typed entry reports its date once, at its end
    const QDate v = Value();
    if (v == last_) return;
    last_ = v;
    emit Change();
}

bool DatePicker::eventFilter(QObject* o, QEvent* e)
{
    // Opened while empty, the calendar shows the current month rather than the placeholder day.
    if (o == calendar_ && e->type() == QEvent::Show && !Value().isValid())
        calendar_->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    return QDateEdit::eventFilter(o, e);
}

namespace {

// A year typed with two digits: 00 to 29 are this century's, 30 to 99 the last one's.
int twoDigitYear(int n) { return n < 30 ? 2000 + n : 1900 + n; }

// The date with another year or month; the day wanted (when one was typed) is kept as far
// as the month has it, so 2/29 typed before a leap year stays the 29th.
QDate withYear(const QDate& d, int year, int wantDay)
{
    return QDate(year, d.month(), std::min(std::max(d.day(), wantDay), QDate(year, d.month(), 1).daysInMonth()));
}

QDate withMonth(const QDate& d, int month, int wantDay)
{
    return QDate(d.year(), month, std::min(std::max(d.day(), wantDay), QDate(d.year(), month, 1).daysInMonth()));
}

}  // namespace

bool DatePicker::typeKey(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    if (t.size() != 1) return false;
    const QChar c = t.front();
    const bool separator = c == u'/' || c == u'-' || c == u'.';
    if (!c.isDigit() && !separator) return false;
    const int count = sectionCount();
    if (count == 0 || isReadOnly()) return false;

    QDate d = Value();
    // The section in hand is the one shown selected (by us or by a caller); else ours while
    // digits go in, as the box's own idea of it follows a cursor that a change of the text's
    // length moves.
    int index = selectedSectionIndex();
    if (index < 0) index = typing_ && typedSection_ >= 0 ? typedSection_ : currentSectionIndex();
    if (!d.isValid()) {
        // An empty box starts from today and takes the digits at its first section.
        typing_ = true;
        d = std::clamp(QDate::currentDate(), min_, maximumDate());
        setDate(d);
        index = 0;
        typedSection_ = -1;
        wantDay_ = 0;
    }
    if (index < 0 || index >= count) index = 0;
    if (index != typedSection_) {
        typed_.clear();
        typedSection_ = index;
    }
    typing_ = true;
    const Section section = sectionAt(index);

    auto moveTo = [this](int i) {
        typed_.clear();
        typedSection_ = i;
        selectSectionText(i);
    };
    if (separator) {
        // A slash after a section that filled itself (or before any digit) is taken as read.
        if (typed_.isEmpty()) return true;
        if (section == YearSection && typed_.size() == 2)
            setDate(std::clamp(withYear(d, twoDigitYear(typed_.toInt()), wantDay_), min_, maximumDate()));
        if (index + 1 < count) moveTo(index + 1);
        else finishTyping();
        return true;
    }

    typed_ += c;
    int n = typed_.toInt();
    bool full = false;
    QDate next = d;
    switch (section) {
    case MonthSection:
        if (n > 12) {  // a second digit that makes no month starts the month afresh
            typed_ = c;
            n = typed_.toInt();
        }
        full = typed_.size() >= 2 || n > 1;
        if (n >= 1) next = withMonth(d, n, wantDay_);
        break;
    case DaySection:
        if (n > 31) {
            typed_ = c;
            n = typed_.toInt();
        }
        full = typed_.size() >= 2 || n > 3;
        if (n >= 1) {
            wantDay_ = n;
            next = QDate(d.year(), d.month(), std::min(n, d.daysInMonth()));
        }
        break;
    case YearSection:
        full = typed_.size() >= 4;
        if (full) next = withYear(d, std::max(n, 1), wantDay_);
        break;
    default:
        return false;
    }
    if (next != d) setDate(std::clamp(next, min_, maximumDate()));
    if (!full) {
        selectSectionText(index);
        return true;
    }
    if (index + 1 < count) {
        moveTo(index + 1);
    } else {
        finishTyping();
        selectSectionText(index);
    }
    return true;
}

void DatePicker::selectSectionText(int index)
{
    // Selected by the text shown now: the box's own section places lag behind a change of
    // the text's length.
    QLineEdit* edit = lineEdit();
    if (!edit) return;
    const QString text = edit->text();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        while (start < text.size() && text[start].isDigit()) ++start;
        while (start < text.size() && !text[start].isDigit()) ++start;
    }
    int end = start;
    while (end < text.size() && text[end].isDigit()) ++end;
    edit->setSelection(start, end - start);
}

int DatePicker::selectedSectionIndex() const
{
    const QLineEdit* edit = lineEdit();
    if (!edit || !edit->hasSelectedText()) return -1;
    const QString text = edit->text();
    int separators = 0;
    for (int i = 0; i < edit->selectionStart() && i < text.size(); ++i)
        if (!text[i].isDigit()) ++separators;
    return separators < sectionCount() ? separators : -1;
}

void DatePicker::finishTyping()
{
    if (!typing_) return;
    if (typedSection_ >= 0 && typedSection_ < sectionCount() &&
        sectionAt(typedSection_) == YearSection && typed_.size() == 2) {
        const QDate d = Value();
        if (d.isValid())
            setDate(std::clamp(withYear(d, twoDigitYear(typed_.toInt()), wantDay_), min_, maximumDate()));
    }
    typing_ = false;
    wantDay_ = 0;
    typed_.clear();
    typedSection_ = -1;
    valueMayHaveChanged();
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    // Enter and Tab end a typed date before anyone acts on the key.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: finishTyping(); break;
    default: break;
    }
    routeKeyPress(
        this, e, keyPress_, [this, e] { emit KeyDown(virtualKey(*e), shiftState(*e)); },
        [this](QKeyEvent* k) {
            if (typeKey(k)) {
                k->accept();
                return;
            }
            // Any other key (an arrow, Home, a step up or down) leaves the section in hand.
            typed_.clear();
            typedSection_ = -1;
            QDateEdit::keyPressEvent(k);
        });
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    // A click picks the section to type into.
    typed_.clear();
    typedSection_ = -1;
    QDateEdit::mousePressEvent(e);
}

void DatePicker::changeEvent(QEvent* e)
{
    QDateEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange && !fitting_) {
        designFont_ = font();
        fitFont();
    }
}

void DatePicker::resizeEvent(QResizeEvent* e)
{
    QDateEdit::resizeEvent(e);
    fitFont();
}

void DatePicker::fitFont()
{
    if (fitting_) return;
    QLineEdit* edit = lineEdit();
    if (!edit || edit->width() <= 0) return;
    // The widest date the format can show: a two-digit month and day, every digit the widest.
    QString sample = QDate(2026, 12, 28).toString(displayFormat());
    QFont f = designFont_;
    int px = QFontInfo(f).pixelSize();
    // What the edit field leaves for its text: its inner margins and the cursor.
    const QMargins m = edit->textMargins();
    const int room = edit->contentsRect().width() - m.left() - m.right() - 5;
    const int tall = edit->contentsRect().height() - m.top() - m.bottom();
    for (; px > 6; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        QChar widest = u'0';
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            if (fm.horizontalAdvance(QChar(digit)) > fm.horizontalAdvance(widest)) widest = QChar(digit);
        QString text = sample;
        for (QChar& ch : text)
            if (ch.isDigit()) ch = widest;
        if (fm.horizontalAdvance(text) <= room && fm.height() <= tall) break;
    }
    if (px >= QFontInfo(designFont_).pixelSize()) f = designFont_;
    if (f == font()) return;
    fitting_ = true;
    setFont(f);
    fitting_ = false;
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    focusArrived(this, e->reason());
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    QDateEdit::focusOutEvent(e);
    if (calendar_->isVisible()) return;  // its own calendar took the focus for a while
    finishTyping();
    focusLeft(this, e->reason());
}
