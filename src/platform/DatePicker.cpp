#include "platform/DatePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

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
    // A text dropped on the box is typed into it.
    setAcceptDrops(true);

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
    // A date being typed is no value until it is judged.
    if (typing_) return last_;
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
    if (typing_) watchShortcuts(false);
    typing_ = false;
    typedText_.clear();
    typed_ = {};
    typedIsDate_ = true;
    typedSeparators_.clear();
    pieceFrom_ = -1;
    pieceText_.clear();
}

void DatePicker::valueMayHaveChanged()
{
    if (typing_) return;  // a typed date reports its date once, at its end
    const QDate v = Value();
    if (v == last_) return;
    last_ = v;
    emit Change();
}

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' '; }

// The text without the blanks around it.
QString withoutBlanksAround(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

// A year of two digits: 00 to 29 are this century's, 30 to 99 the last one's.
int typedYear(const QString& digits)
{
    const int n = digits.toInt();
    if (digits.size() != 2) return n;
    return n < 30 ? 2000 + n : 1900 + n;
}

int daysInMonth(int year, int month)
{
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

// A group of digits and the separator that ended it (null for digits that run on to the end).
struct Group {
    QString digits;
    QChar ended;
};

// The groups of digits of a text, separators before the first digit aside; false when the
// text has a character that is neither a digit nor a separator.
bool groupsOf(const QString& text, QList<Group>& groups)
{
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            if (groups.isEmpty() || !groups.back().ended.isNull()) groups.append(Group{});
            groups.back().digits += c;
        } else if (!isSeparator(c)) {
            return false;
        } else if (!groups.isEmpty() && groups.back().ended.isNull()) {
            groups.back().ended = c;  // the first of a run
        }
    }
    return true;
}

// Hands the events it filters to a function.
class EventTap : public QObject {
public:
    EventTap(QObject* parent, std::function<bool(QEvent*)> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

// The click that took the focus from a typed date that was then refused reaches nothing: not
// the cell, the button or the box it landed on, which would act as if the date had been
// taken. Its press is still on its way when the refusal has been answered; its release may
// follow. Once the button is up, or nothing was pressed, the next turn of the loop ends it.
class ClickSwallow : public QObject {
public:
    ClickSwallow()
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!button_ || !(QGuiApplication::mouseButtons() & button_)) done();
        });
    }
    ~ClickSwallow() override
    {
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
    }
    ClickSwallow(const ClickSwallow&) = delete;
    ClickSwallow& operator=(const ClickSwallow&) = delete;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Taken from the control it is for: its window keeps track of the button as it goes.
        if (done_ || !o->isWidgetType()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (button_) {  // another click: the user's own
                done();
                return false;
            }
            button_ = static_cast<QMouseEvent*>(e)->button();
            e->accept();
            return true;
        case QEvent::MouseButtonRelease:
            if (!button_ || static_cast<QMouseEvent*>(e)->button() != button_) return false;
            done();
            e->accept();
            return true;
        case QEvent::MouseMove: return button_ != Qt::NoButton;  // no drag from the swallowed press
        default: return false;
        }
    }

private:
    void done()
    {
        done_ = true;
        deleteLater();
    }
    Qt::MouseButton button_ = Qt::NoButton;
    bool done_ = false;
};

// Puts the rest of a text into whatever has the focus: as an input method commits it where
// the control takes one (a text box takes it whole, as the paste it came with would), as keys
// elsewhere.
void typeInto(QWidget* w, const QString& text)
{
    if (w->testAttribute(Qt::WA_InputMethodEnabled)) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(w, &commit);
        return;
    }
    QPointer<QWidget> to(w);
    for (const QChar c : text) {
        if (!to) return;
        const int code = c.toUpper().unicode();
        const auto key = code >= 0x20 && code < 0x7f ? Qt::Key(code) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(to, &press);
        if (!to) return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(to, &release);
    }
}

}  // namespace

bool DatePicker::eventFilter(QObject* o, QEvent* e)
{
    // Opened while empty, the calendar shows the current month rather than the placeholder day.
    if (o == calendar_ && e->type() == QEvent::Show && !Value().isValid())
        calendar_->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    if (o == lineEdit()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::MiddleButton) {
                if (e->type() == QEvent::MouseButtonPress) endPiece();
                break;
            }
            // The middle button pastes the text selected elsewhere, through the reader.
            if (e->type() == QEvent::MouseButtonRelease && !isReadOnly() &&
                QGuiApplication::clipboard()->supportsSelection()) {
                setFocus(Qt::MouseFocusReason);
                chooseSectionAt(lineEdit()->mapTo(this, m->position().toPoint()));
                paste(QClipboard::Selection);
            }
            return true;
        }
        default: break;
        }
    }
    return QDateEdit::eventFilter(o, e);
}

DatePicker::Reading DatePicker::read(const QString& text, int from, bool ended) const
{
    Reading r;
    r.from = from;
    r.next = from;
    const int count = sectionCount();
    QList<Group> groups;
    // Blanks after the last digit are nothing: the digits before them run on to the end.
    if (!groupsOf(withoutBlanksAround(text), groups)) {
        r.date = false;  // a date has no other character
        return r;
    }

    // The sections the groups fill: a group a separator ended is one section, whatever its
    // first digit; digits that run on to the end fill the sections in turn.
    struct Part {
        int section;
        QString digits;
        bool ended;     // by a separator
        bool complete;  // no further digit can join it
    };
    QList<Part> parts;
    int section = from;
    bool overflow = false;
    for (const Group& g : groups) {
        if (section >= count) {
            overflow = true;
            break;
        }
        if (!g.ended.isNull()) {
            if (from == 0 && section < count - 1) r.separators += g.ended;
            parts.append({section++, g.digits, true, true});
            continue;
        }
        for (qsizetype at = 0; at < g.digits.size();) {
            if (section >= count) {
                overflow = true;
                break;
            }
            const Section s = sectionAt(section);
            const qsizetype left = g.digits.size() - at;
            qsizetype n = std::min<qsizetype>(4, left);
            bool complete = n == 4;
            if (s != YearSection) {
                // Two digits, or one that no second digit could follow ("3" for a month).
                const bool secondMayFollow = g.digits[at] <= (s == MonthSection ? u'1' : u'3');
                n = secondMayFollow && left >= 2 ? 2 : 1;
                complete = n == 2 || !secondMayFollow;
            }
            parts.append({section, g.digits.mid(at, n), false, complete});
            at += n;
            if (complete) ++section;
        }
    }
    // Typed from a later section, a text that needs more sections than are left is a whole
    // date from the month; from the month, digits left over make no date.
    if (overflow) {
        if (from > 0) return read(text, 0, ended);
        r.date = false;
        return r;
    }

    for (const Part& p : parts) {
        const Section s = sectionAt(p.section);
        const bool last = &p == &parts.back();
        const bool inProgress = last && !ended && !p.ended;  // its digits may still grow
        if (s == YearSection) {
            if (p.digits.size() == 4 || (p.digits.size() == 2 && !inProgress))
                r.typed.year = typedYear(p.digits);
            else if (!inProgress)
                r.date = false;  // a year has two digits or four
        } else if (p.digits.size() > 2) {
            r.date = false;
        } else {
            const int n = p.digits.toInt();
            // A lone "0" being typed names nothing yet; ended, it is a month or day of 0.
            if (n >= 1 || !inProgress || p.complete) (s == MonthSection ? r.typed.month : r.typed.day) = n;
        }
    }
    if (!parts.isEmpty()) r.next = parts.back().complete ? parts.back().section + 1 : parts.back().section;
    return r;
}

bool DatePicker::whole(const QString& text, int from) const
{
    // The date's own characters alone: another character makes no date, but the text is
    // whole as soon as its digits are.
    QString own;
    for (const QChar c : text)
        if (isAsciiDigit(c) || isSeparator(c)) own += c;
    // Whole only when read from the month: typed from there, or run past the year.
    if (read(own, from, false).from != 0) return false;
    QList<Group> groups;
    groupsOf(own, groups);
    const int count = sectionCount();
    // Every section's digits in full without separators ("MMddyyyy")...
    if (groups.size() == 1 && groups.front().ended.isNull()) return groups.front().digits.size() == ownDigits();
    // ... or a group for each section, the year's four digits long or ended by a separator.
    if (groups.size() != count) return false;
    const Group& year = groups.back();
    return !year.ended.isNull() || year.digits.size() == 4;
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
    // A text that is no date is named as it was typed.
    if (!typedIsDate_) {
        const QString typed = withoutBlanksAround(typedText_);
        return notADate.arg(namer_ ? namer_(typed) : typed);
    }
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

void DatePicker::typeText(const QString& text)
{
    if (isReadOnly() || sectionCount() == 0) return;
    QPointer<DatePicker> self(this);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Verdict v = typeChar(text[i]);
        if (!self) return;
        // A date judged whole, in a window that moves on then: the rest goes where the focus
        // went, as typed keys would; the rest of a refused one reaches nothing, as keys typed
        // ahead of the message do.
        if (v == Verdict::Refused) return;
        if (v == Verdict::Taken) {
            const QString rest = text.mid(i + 1);
            // The window's own focus: it may not be active yet again after a menu.
            QWidget* to = window()->focusWidget() ? window()->focusWidget() : QApplication::focusWidget();
            if (rest.isEmpty() || !to) return;
            if (to == this || to == lineEdit())
                typeText(rest);
            else
                typeInto(to, rest);
            return;
        }
    }
}

DatePicker::Verdict DatePicker::typeChar(QChar c)
{
    const int count = sectionCount();
    if (!typing_) {
        // A separator begins nothing: one typed after a whole date changes nothing.
        if (isSeparator(c)) return Verdict::Typing;
        dropTyping();
        typing_ = true;
        watchShortcuts(true);
        typedFrom_ = Value();
        if (!typedFrom_.isValid()) {
            // An empty box starts from today and takes the digits at its first section.
            typedFrom_ = std::clamp(QDate::currentDate(), min_, maximumDate());
            setDate(typedFrom_);
            selectSectionText(0);
        }
        emit TypingBegan();
    }
    typedText_ += c;
    // The piece in hand goes on while its next section is the one shown selected (or nothing
    // is); a section chosen anew starts another piece there.
    const int selected = selectedSectionIndex();
    if (pieceFrom_ >= 0 && selected >= 0 && selected != std::min(pieceNext_, count - 1)) endPiece();
    if (pieceFrom_ < 0) {
        pieceFrom_ = selected >= 0 ? selected : std::clamp(currentSectionIndex(), 0, count - 1);
        pieceNext_ = pieceFrom_;
        pieceText_.clear();
    }
    pieceText_ += c;
    if (endsWhenWhole_ && whole(pieceText_, pieceFrom_)) {
        const bool taken = finishTyping();
        if (taken) selectSectionText(count - 1);
        return taken ? Verdict::Taken : Verdict::Refused;
    }
    showTyped();
    return Verdict::Typing;
}

void DatePicker::showTyped()
{
    // The box shows what the text reads as so far; a text that is no date shows no more.
    const Reading r = read(pieceText_, pieceFrom_, false);
    if (!r.date) return;
    pieceNext_ = r.next;
    Typed now = typed_;
    now.take(r.typed);
    const QDate shown = shownDate(now);
    if (shown != date()) setDate(shown);
    selectSectionText(std::min(r.next, sectionCount() - 1));
}

void DatePicker::eraseTyped()
{
    if (pieceText_.isEmpty()) return;
    // One character: both halves of a character beyond the first 65,536.
    const qsizetype n = pieceText_.size() >= 2 && pieceText_.back().isLowSurrogate() &&
                                pieceText_.at(pieceText_.size() - 2).isHighSurrogate()
                            ? 2
                            : 1;
    pieceText_.chop(n);
    typedText_.chop(n);
    if (typedText_.isEmpty()) {
        // Nothing is typed any more: the box holds its date again, at the section it began.
        const int section = pieceFrom_;
        dropTyping();
        setDate(last_.isValid() ? last_ : noDate());
        selectSectionText(section);
        return;
    }
    showTyped();
}

void DatePicker::paste(QClipboard::Mode mode)
{
    // Line ends and blanks around a copied date are no part of it.
    typeText(QGuiApplication::clipboard()->text(mode).trimmed());
}

void DatePicker::chooseSectionAt(const QPoint& at)
{
    QLineEdit* edit = lineEdit();
    if (!edit) return;
    const QString text = edit->text();
    const int pos = edit->cursorPositionAt(edit->mapFrom(this, at));
    int section = 0;
    for (int i = 1; i < pos && i < text.size(); ++i)
        if (!text[i].isDigit() && text[i - 1].isDigit()) ++section;
    selectSectionText(std::min(section, sectionCount() - 1));
}

void DatePicker::endPiece()
{
    if (pieceFrom_ < 0) return;
    const Reading r = read(pieceText_, pieceFrom_, true);
    pieceFrom_ = -1;
    pieceText_.clear();
    if (!r.date) {
        typedIsDate_ = false;
        return;
    }
    typed_.take(r.typed);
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
    endPiece();
    QDate d;
    const QString why = refusal(typed_, d);
    dropTyping();
    if (!why.isEmpty()) {
        // Nothing typed is taken: the box shows the date it held, from the month again.
        setDate(last_.isValid() ? last_ : noDate());
        selectSectionText(0);
        emit Refused(why);
        return false;
    }
    if (d != date()) setDate(d);
    valueMayHaveChanged();
    return true;
}

void DatePicker::watchShortcuts(bool on)
{
    // A shortcut (a button's Alt+letter, say) acts on the date as typed: the typed date ends
    // before it acts, and a refused one spends the shortcut.
    if (!shortcutWatch_) {
        shortcutWatch_ = new EventTap(this, [this](QEvent* e) {
            if (e->type() != QEvent::Shortcut || !typing_) return false;
            QPointer<DatePicker> self(this);
            const bool taken = finishTyping();
            return !self || !taken;
        });
    }
    if (on)
        QCoreApplication::instance()->installEventFilter(shortcutWatch_);
    else
        QCoreApplication::instance()->removeEventFilter(shortcutWatch_);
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

bool withCommand(const QKeyEvent& e)
{
    return e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// A key the text field would edit its text with.
bool editsText(const QKeyEvent& e)
{
    if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete) return true;
    for (const auto edit :
         {QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (e.matches(edit)) return true;
    return false;
}

// A key whose text is more than control characters.
bool carriesCharacters(const QKeyEvent& e)
{
    const QString t = e.text();
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.category() != QChar::Other_Control; });
}

}  // namespace

DatePicker::KeyRole DatePicker::keyRole(const QKeyEvent& e) const
{
    if (e.matches(QKeySequence::Paste)) return KeyRole::Pastes;
    // The whole date selected, the next text is typed from its month.
    if (e.matches(QKeySequence::SelectAll)) return KeyRole::MovesSection;
    // With Ctrl, Alt or Meta a key is a command. One that a shortcut takes ends the date
    // before the shortcut acts (watchShortcuts); one that nothing takes types nothing.
    if (withCommand(e) || isModifierAlone(e)) return KeyRole::Nothing;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down: return KeyRole::Ends;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return KeyRole::MovesSection;
    case Qt::Key_Backspace: return KeyRole::Erases;
    default: break;
    }
    const QString text = e.text();
    if (text.isEmpty()) return KeyRole::Nothing;
    if (!advanceKey_.isNull() && text == QString(advanceKey_)) return KeyRole::Ends;
    // A character's key, or one the platform could not name, types its text whatever its
    // characters are: format and control characters, marks, other digits (the reader refuses
    // what is no date). The keyboard's named keys (Escape, Delete, Insert, the function keys)
    // type nothing, whatever text the platform gives them.
    return e.key() < Qt::Key_Escape || e.key() == Qt::Key_unknown ? KeyRole::Types : KeyRole::Nothing;
}

bool DatePicker::event(QEvent* e)
{
    // A box with a date walks its sections before Tab leaves it; one without a date would
    // keep the key, and the keyboard could reach nothing else of the window.
    if (e->type() == QEvent::KeyPress && !typing_ && !Value().isValid()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (isTabKey(*k)) {
            QWidget::focusNextPrevChild(!isBackTab(*k));
            e->accept();
            return true;
        }
    }
    // The spin box hands an input method's text straight to its text field, around the reader.
    if (e->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(e));
        return true;
    }
    return QDateEdit::event(e);
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    // A key that types adds its text to the typed date; so does a paste, and Backspace takes
    // back the last character typed. The keys that end a date (the window's advance key,
    // Enter, Tab, a step up or down) end it before anyone acts on them, and a refused one
    // spends the key, so the user types the date again here. Every other key leaves a typed
    // date as it is.
    if (typing_ && keyRole(*e) == KeyRole::Ends && !finishBeforeKey(e)) return;
    routeKeyPress(
        this, e, keyPress_, [this, e] { emit KeyDown(virtualKey(*e), shiftState(*e)); },
        [this](QKeyEvent* k) {
            const KeyRole role = keyRole(*k);
            if (!isReadOnly() && sectionCount() > 0) {
                // Backspace takes back a character; no other edit reaches the text shown: a
                // digit deleted there would make another date at once.
                const bool handled =
                    role == KeyRole::Pastes || role == KeyRole::Types || role == KeyRole::Erases || editsText(*k);
                if (role == KeyRole::Pastes) paste(QClipboard::Clipboard);
                if (role == KeyRole::Types) typeText(k->text());
                if (role == KeyRole::Erases) eraseTyped();
                if (handled) {
                    k->accept();
                    return;
                }
            }
            // A key that types nothing leaves a typed date as it is: the box does not step,
            // select or clear anything with it meanwhile; a copy changes nothing. With no text
            // under way the box's own keys act (a page up steps the date), but none puts its
            // text into the box around the reader (Ctrl+Alt with a digit, a named key with a
            // character).
            if (role == KeyRole::Nothing && (typing_ ? !k->matches(QKeySequence::Copy) : carriesCharacters(*k))) {
                k->accept();
                return;
            }
            if (role == KeyRole::MovesSection) endPiece();
            QDateEdit::keyPressEvent(k);
        });
}

void DatePicker::inputMethodEvent(QInputMethodEvent* e)
{
    // What an input method commits is typed; what it is still composing is not shown.
    if (!e->commitString().isEmpty()) typeText(e->commitString());
    e->accept();
}

void DatePicker::contextMenuEvent(QContextMenuEvent* e)
{
    // The box's own menu: what it pastes goes through the reader like typed keys, and nothing
    // else of it edits the text.
    QLineEdit* edit = lineEdit();
    QMenu menu;
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setEnabled(edit && edit->hasSelectedText());
    QAction* pasteText = menu.addAction(QStringLiteral("&Paste"));
    pasteText->setEnabled(!isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Select &All"));
    menu.addSeparator();
    QAction* up = menu.addAction(QStringLiteral("&Step up"));
    up->setEnabled(stepEnabled() & StepUpEnabled);
    QAction* down = menu.addAction(QStringLiteral("Step &down"));
    down->setEnabled(stepEnabled() & StepDownEnabled);
    const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(rect().center());
    QPointer<DatePicker> self(this);
    QAction* chosen = nullptr;
    {
        // The menu takes the focus for a while: the typed date goes on.
        const QScopedValueRollback<bool> open(menuOpen_, true);
        chosen = menu.exec(at);
        if (!self) return;
    }
    e->accept();
    if (chosen == copy && edit) {
        edit->copy();
    } else if (chosen == pasteText) {
        paste(QClipboard::Clipboard);
    } else if (chosen == all) {
        selectAll();
    } else if (chosen == up || chosen == down) {
        if (finishTyping() && self) stepBy(chosen == up ? 1 : -1);
    }
}

void DatePicker::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void DatePicker::dragMoveEvent(QDragMoveEvent* e)
{
    if (!isReadOnly() && e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void DatePicker::dropEvent(QDropEvent* e)
{
    if (isReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Dropped on a section, the text is typed from there, and judged when the date ends.
    setFocus(Qt::MouseFocusReason);
    chooseSectionAt(e->position().toPoint());
    typeText(e->mimeData()->text().trimmed());
}

void DatePicker::wheelEvent(QWheelEvent* e)
{
    // The wheel steps the date as Up and Down do: a typed date ends first, and a refused one
    // spends the turn.
    QPointer<DatePicker> self(this);
    if (typing_ && !finishTyping()) {
        e->accept();
        return;
    }
    if (self) QDateEdit::wheelEvent(e);
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    // A click picks the section to type into.
    endPiece();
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
    if (calendar_->isVisible() || menuOpen_) return;  // its own calendar or menu took the focus for a while
    QPointer<DatePicker> self(this);
    const bool taken = finishTyping();
    if (!self) return;
    focusLeft(this, e->reason());
    // A refused date is typed again here, when the box is still there to type into; the click
    // that ended it acts on nothing.
    if (!taken && isVisible() && isEnabled()) {
        if (e->reason() == Qt::MouseFocusReason) new ClickSwallow;
        setFocus(Qt::OtherFocusReason);
        selectSectionText(0);
    }
}
