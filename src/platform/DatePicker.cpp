#include "platform/DatePicker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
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
    // A click in the text chooses the section the next digits go to.
    if (QLineEdit* edit = lineEdit()) edit->installEventFilter(this);
    // A day picked in the calendar is the date: whatever was being typed is dropped.
    auto picked = [this] {
        dropTyping();
        valueMayHaveChanged();
        emit Click();
    };
    connect(calendar_, &QCalendarWidget::clicked, this, picked);
    connect(calendar_, &QCalendarWidget::activated, this, picked);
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
    dropTyping();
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

void DatePicker::dropTyping()
{
    typing_ = false;
    typed_ = {};
    typedKeys_.clear();
    typedReadable_ = true;
    typedSeparators_.clear();
    entryStart_ = -1;
    entryKeys_.clear();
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
    if (o == lineEdit() && e->type() == QEvent::MouseButtonPress) endEntry();
    return QDateEdit::eventFilter(o, e);
}

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' '; }

// A year typed with two digits: 00 to 29 are this century's, 30 to 99 the last one's; other
// lengths stand as typed.
int typedYear(const QString& digits)
{
    const int n = digits.toInt();
    if (digits.size() != 2) return n;
    return n < 30 ? 2000 + n : 1900 + n;
}

// While the message of a refusal is up, the keys the user typed on before it could be seen
// reach nothing: not the message box (a blank would press its button) and not the control
// that has the focus after it. They are the keys that follow one another with no pause; the
// first key after a pause is the user's answer to the message.
class KeysTypedAhead : public QObject {
public:
    KeysTypedAhead()
    {
        QCoreApplication::instance()->installEventFilter(this);
        sinceLastKey_.start();
    }
    ~KeysTypedAhead() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysTypedAhead(const KeysTypedAhead&) = delete;
    KeysTypedAhead& operator=(const KeysTypedAhead&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (answered_) return false;
        switch (e->type()) {
        case QEvent::KeyRelease: return true;
        case QEvent::ShortcutOverride:  // taken here, so no shortcut acts on the key either
        case QEvent::KeyPress:
            if (sinceLastKey_.elapsed() >= Pause) {
                answered_ = true;
                return false;
            }
            sinceLastKey_.restart();
            e->accept();
            return true;
        default: return false;
        }
    }

private:
    static constexpr qint64 Pause = 400;  // ms: no one answers a message they have not seen sooner
    QElapsedTimer sinceLastKey_;
    bool answered_ = false;
};

int daysInMonth(int year, int month)
{
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

}  // namespace

void DatePicker::Reading::take(Section section)
{
    const int n = pending.toInt();
    if (section == YearSection) typed.year = typedYear(pending);
    if (section == MonthSection) typed.month = n;
    if (section == DaySection) typed.day = n;
    pending.clear();
    ++next;
}

DatePicker::Reading DatePicker::read(int from) const
{
    Reading r;
    r.next = from;
    const int count = sectionCount();
    int groupStart = from;  // the section the group of digits in hand began in
    Typed beforeGroup;      // what the groups before it typed
    QString group;
    for (const QChar c : entryKeys_) {
        if (isSeparator(c)) {
            // A separator before any digit, or after another, ends nothing.
            if (group.isEmpty()) continue;
            // The digits a separator ends are one section, whatever their first digit:
            // "31/" is a month of 31, never a month of 3 and a day of 1.
            const Section section = sectionAt(groupStart);
            if (group.size() > (section == YearSection ? 4 : 2)) r.readable = false;
            if (from == 0 && groupStart < count - 1) r.separators += c;
            r.typed = beforeGroup;
            r.next = groupStart;
            r.pending = group;
            r.take(section);
            group.clear();
            beforeGroup = r.typed;
            groupStart = r.next;
            continue;
        }
        if (r.next >= count) {
            r.overflow = true;
            r.readable = false;
            break;
        }
        // Digits with no separator after them fill the sections one after the other.
        const Section section = sectionAt(r.next);
        group += c;
        r.pending += c;
        const int n = r.pending.toInt();
        bool full = false;
        if (section == MonthSection || section == DaySection) {
            const bool month = section == MonthSection;
            // Full at two digits, or at one that no second digit could follow. Two digits that
            // make no month or day ("13", "00") are what was typed: the date is refused, never
            // read again from the last digit.
            full = r.pending.size() >= 2 || n > (month ? 1 : 3);
            if (n >= 1 || full) (month ? r.typed.month : r.typed.day) = n;
        } else if (section == YearSection) {
            full = r.pending.size() >= 4;
            if (full) r.typed.year = n;
        }
        if (full) {
            r.pending.clear();
            ++r.next;
        }
    }
    // Typed from the month, a date is whole in the format's own digits: every section's digits
    // in full without separators ("MMddyyyy"), or a group of its own for each section, the
    // year's ended by a separator or four digits long.
    if (from != 0) return r;
    bool runTogether = true;  // no separator between two digits
    bool afterDigit = false, gap = false;
    int digits = 0;
    for (const QChar c : entryKeys_) {
        if (!c.isDigit()) {
            gap = afterDigit;
            continue;
        }
        if (gap) runTogether = false;
        afterDigit = true;
        ++digits;
    }
    if (runTogether)
        r.whole = digits == ownDigits();
    else
        r.whole = !r.overflow && r.next >= count && groupStart == (group.isEmpty() ? count : count - 1);
    return r;
}

int DatePicker::ownDigits() const
{
    int n = 0;
    for (int i = 0; i < sectionCount(); ++i) n += sectionAt(i) == YearSection ? 4 : 2;
    return n;
}

QDate DatePicker::shownDate(const Typed& t) const
{
    // While typing, the box shows what was typed as far as it can hold it.
    int year = t.year.value_or(typedFrom_.year());
    if (year < min_.year() || year > maximumDate().year()) year = typedFrom_.year();
    const int month = t.month && *t.month >= 1 && *t.month <= 12 ? *t.month : typedFrom_.month();
    const int day = std::min(t.day && *t.day >= 1 ? *t.day : typedFrom_.day(), daysInMonth(year, month));
    return std::clamp(QDate(year, month, day), min_, maximumDate());
}

QString DatePicker::dateText(int year, int month, int day) const
{
    // In the box's own format, also for a day the month does not have.
    QString text = displayFormat();
    text.replace(QLatin1String("yyyy"), QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
    text.replace(QLatin1String("MM"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    text.replace(QLatin1String("dd"), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    text.replace(QLatin1Char('M'), QString::number(month));
    text.replace(QLatin1Char('d'), QString::number(day));
    // Separated as the user separated the sections ("31.12.2026").
    int separator = 0;
    for (QChar& c : text)
        if (!c.isDigit() && separator < typedSeparators_.size()) c = typedSeparators_.at(separator++);
    return text;
}

QString DatePicker::refusal(const Typed& t, QDate& date) const
{
    const QString notADate = QStringLiteral("%1 is not a date. Please type the date again.");
    // A text with letters is no date, whatever digits it has, and neither is one whose digits
    // do not make one month, one day and one year: the text is named as it was typed.
    if (!typedReadable_ || std::any_of(typedKeys_.begin(), typedKeys_.end(), [](QChar c) { return c.isLetter(); }))
        return notADate.arg(typedKeys_.trimmed());
    const int year = t.year.value_or(typedFrom_.year());
    const int month = t.month.value_or(typedFrom_.month());
    const int days = daysInMonth(year, month);  // 0 for a month that does not exist, or the year 0
    // A day the user did not type follows the month; a typed one must exist in it.
    const int day = t.day ? *t.day : days > 0 ? std::min(typedFrom_.day(), days) : typedFrom_.day();
    if (month < 1 || month > 12 || year == 0 || (t.day && (day < 1 || day > days)))
        return notADate.arg(dateText(year, month, day));
    date = QDate(year, month, day);
    if (date.isValid() && date >= min_ && date <= maximumDate()) return {};
    return QStringLiteral("%1 is not a date between %2 and %3. Please type the date again.")
        .arg(dateText(year, month, day), min_.toString(displayFormat()), maximumDate().toString(displayFormat()));
}

bool DatePicker::typeKey(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    if (t.size() != 1) return false;
    const QChar c = t.front();
    if (!c.isDigit() && !isSeparator(c) && !c.isLetter()) return false;
    const int count = sectionCount();
    if (count == 0 || isReadOnly()) return false;
    // A separator begins nothing: one typed after a whole date changes nothing.
    if (!typing_ && isSeparator(c)) return true;

    if (!typing_) {
        dropTyping();
        typing_ = true;
        typedFrom_ = Value();
        if (!typedFrom_.isValid()) {
            // An empty box starts from today and takes the digits at its first section.
            typedFrom_ = std::clamp(QDate::currentDate(), min_, maximumDate());
            setDate(typedFrom_);
            selectSectionText(0);
        }
    }
    typedKeys_ += c;
    // A date has no letters: the text typed is refused when the typed date ends.
    if (c.isLetter()) return true;
    // The entry in hand goes on while its next section is the one shown selected (or nothing
    // is); a section chosen anew starts another entry there.
    const int selected = selectedSectionIndex();
    if (entryStart_ >= 0 && selected >= 0 && selected != std::min(entryNext_, count - 1)) endEntry();
    if (entryStart_ < 0) {
        entryStart_ = selected >= 0 ? selected : std::clamp(currentSectionIndex(), 0, count - 1);
        entryKeys_.clear();
    }

    entryKeys_ += c;
    Reading r = read(entryStart_);
    if (r.overflow && entryStart_ > 0) {
        // More keys than the sections from there on take: they are a whole date, from the month.
        entryStart_ = 0;
        r = read(0);
    }
    entryNext_ = r.next;
    // The date is judged once it is whole in the format's own digits; otherwise when it ends
    // (Enter, Tab, another key, leaving the box), never from part of it while keys still come.
    if (r.whole) {
        if (finishTyping()) selectSectionText(count - 1);
        return true;
    }
    if (!r.overflow) {
        Typed now = typed_;
        now.take(r.typed);
        const QDate shown = shownDate(now);
        if (shown != date()) setDate(shown);
    }
    selectSectionText(std::min(r.next, count - 1));
    return true;
}

void DatePicker::endEntry()
{
    if (entryStart_ < 0) return;
    Reading r = read(entryStart_);
    // A section left part-typed counts as typed: a lone "0" is a month or day of 0.
    if (r.next < sectionCount() && !r.pending.isEmpty()) r.take(sectionAt(r.next));
    entryStart_ = -1;
    entryKeys_.clear();
    typed_.take(r.typed);
    if (!r.readable) typedReadable_ = false;
    if (!r.separators.isEmpty()) typedSeparators_ = r.separators;
    const QDate shown = shownDate(typed_);
    if (shown != date()) setDate(shown);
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

bool DatePicker::finishTyping()
{
    if (!typing_) return true;
    endEntry();
    QDate d;
    const QString why = refusal(typed_, d);
    dropTyping();
    if (!why.isEmpty()) {
        // Nothing typed is taken: the box shows the date it held, from the month again.
        setDate(last_.isValid() ? last_ : noDate());
        selectSectionText(0);
        const KeysTypedAhead dropped;
        emit Refused(why);
        return false;
    }
    if (d != date()) setDate(d);
    valueMayHaveChanged();
    return true;
}

bool DatePicker::finishBeforeKey(QKeyEvent* k)
{
    QPointer<DatePicker> self(this);
    const bool taken = finishTyping();
    if (!self) return false;
    if (!taken) k->accept();
    return taken;
}

namespace {

// A move to another section, which starts a new entry there.
bool movesSection(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// A key typed as part of a date, maybe a wrong one: it goes on with the typed date.
bool typesADate(const QKeyEvent& e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e.text();
    return t.size() == 1 && (t.front().isDigit() || isSeparator(t.front()) || t.front().isLetter());
}

// Shift and the like, pressed on their own on the way to a key that types.
bool modifierAlone(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

}  // namespace

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    // Any other key (Enter, Tab, a step up or down, an edit, the window's own advance key)
    // acts on the date as typed: the typed date ends before anyone acts on the key, and a
    // refused one spends it, so the user types the date again here.
    if (typing_ && !typesADate(*e) && !movesSection(*e) && !modifierAlone(*e))
        if (!finishBeforeKey(e)) return;
    routeKeyPress(
        this, e, keyPress_, [this, e] { emit KeyDown(virtualKey(*e), shiftState(*e)); },
        [this](QKeyEvent* k) {
            if (typeKey(k)) {
                k->accept();
                return;
            }
            if (movesSection(*k)) endEntry();
            QDateEdit::keyPressEvent(k);
        });
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    // A click picks the section to type into.
    endEntry();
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

bool DatePicker::event(QEvent* e)
{
    // A box with a date walks its sections before Tab leaves it; one without a date would
    // keep the key, and the keyboard could reach nothing else of the window.
    if (e->type() == QEvent::KeyPress && !typing_ && !Value().isValid()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget::focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            e->accept();
            return true;
        }
    }
    return QDateEdit::event(e);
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
    QPointer<DatePicker> self(this);
    const bool taken = finishTyping();
    if (!self) return;
    focusLeft(this, e->reason());
    // A refused date is typed again here, when the box is still there to type into.
    if (!taken && isVisible() && isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        selectSectionText(0);
    }
}
