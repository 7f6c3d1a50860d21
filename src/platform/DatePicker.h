#pragma once
#include "platform/Boxes.h"

#include <QDateEdit>

#include <optional>

class QCalendarWidget;

// A date box with a calendar drop-down. Its text is the short date "M/d/yyyy" unless a
// custom format is set. It can also hold no date (Value() is then a null QDate and the box
// shows nothing); the day before the earliest date stands for that state inside Qt.
//
// Change is raised whenever the value changes, by the user or by code, and not when code
// sets the value it already holds; Click when the user picks a day in the calendar. KeyPress,
// KeyDown, GotFocus and LostFocus work as in the boxes of Boxes.h.
//
// Digits typed into the box fill the current section (month, day, year) and move on to the
// next when it is full; an empty picker starts from today at its first section. The digits a
// separator ("/", "-", ".", a blank) ends are one section whatever their first digit, so
// "31/12/2026" names a month of 31; digits with no separator after them fill the sections one
// after the other. Typed from the day or the year, keys that run past the year are read again
// as a whole date from the month, so a full date goes in whichever section the typing began in.
// A typed date is judged once: when it is whole in the format's own digits (typed from the
// month with a group of its own for each section and a year of four digits or ended by a
// separator, or "MMddyyyy"), or when it ends: Enter, Tab, leaving the box, or any other key
// that neither types nor moves between sections (a window's own advance key, say), which it
// ends before anyone acts on the key. Taken, it raises Change once. A typed date that does not
// exist (a month of 0 or above 12, a day of 0 or past the month's last, the year 0), a text
// whose digits make no one month, day and year, a text with letters, or a date outside the
// picker's range is not taken: the box goes back to the date it held, raises Refused with the
// message to show, naming what was typed, and no Change; keys typed on before the message could
// be seen reach no control. A separator typed while no date is being typed changes nothing.
// The font shrinks, when it must, so the whole date fits.
class DatePicker : public QDateEdit, public FocusEvents {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const;
    // A null date empties the picker.
    void setValue(const QDate& d);
    // The text shown: empty when the picker holds no date.
    QString Text() const;

    // A display format such as "MM/dd/yyyy"; the default is "M/d/yyyy".
    void setCustomFormat(const QString& format);
    QString CustomFormat() const { return displayFormat(); }
    QDate MinDate() const { return min_; }
    void setMinDate(const QDate& d);
    QDate MaxDate() const { return maximumDate(); }
    void setMaxDate(const QDate& d) { setMaximumDate(d); }

    void setKeyPress(KeyPressHandler h) { keyPress_ = std::move(h); }

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int keyCode, int shift);
    // A typed date was refused; the text says why, for a message box.
    void Refused(const QString& message);

protected:
    // Tab and Shift+Tab leave a box that holds no date: it has no section to walk.
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

private:
    // What a typed date has set so far, as typed: a month of 13 or a day of 0 stays what it
    // is, for the refusal to name. Empty where nothing was typed.
    struct Typed {
        std::optional<int> month;
        std::optional<int> day;
        std::optional<int> year;
        // What t typed replaces what was typed before.
        void take(const Typed& t)
        {
            if (t.month) month = t.month;
            if (t.day) day = t.day;
            if (t.year) year = t.year;
        }
    };
    // The keys of the entry in hand read from one section on.
    struct Reading {
        Typed typed;
        int next = 0;           // the section the next key goes to; sectionCount() when done
        QString pending;        // digits typed into that section so far
        bool overflow = false;  // a key came after the last section was done
        // Every section read is one the format holds: no month or day of more than two
        // digits, no year of more than four, nothing left over.
        bool readable = true;
        bool whole = false;  // typed from the month, the date is whole in the format's own digits
        QString separators;  // typed from the month: those after the sections but the last
        // The digits pending count as typed in that section, which is then done.
        void take(Section section);
    };

    QDate noDate() const { return min_.addDays(-1); }
    // Forgets a typed date under way.
    void dropTyping();
    void valueMayHaveChanged();
    // Handles a key typed as part of a date (a digit, a date separator or a letter); false
    // when the key is not one.
    bool typeKey(QKeyEvent* e);
    Reading read(int from) const;
    // How many digits the format's sections hold in full ("MMddyyyy": 8).
    int ownDigits() const;
    // Ends the entry in hand: what it typed joins the typed date.
    void endEntry();
    // The date the box shows for what was typed, within its range.
    QDate shownDate(const Typed& t) const;
    // Why the typed date cannot be taken (empty when it can), and the date it makes.
    QString refusal(const Typed& t, QDate& date) const;
    // In the box's format, separated as the date was typed.
    QString dateText(int year, int month, int day) const;
    // The section whose digits are shown selected, counted by the separators before them; -1
    // when nothing is selected.
    int selectedSectionIndex() const;
    void selectSectionText(int index);
    // Ends a typed date: it becomes the value and Change runs if it moved, or it is refused.
    // False when refused.
    bool finishTyping();
    // Ends a typed date before the key acts on it; false when the key is spent: the date was
    // refused (the user types it again here) or the box went away.
    bool finishBeforeKey(QKeyEvent* k);
    // Shrinks the font the caller set until the widest date of the format fits the box.
    void fitFont();

    QFont designFont_;
    bool fitting_ = false;
    // A typed date is under way: Change waits for its end. It began from typedFrom_, and
    // typed_ holds what its finished entries set. An entry is the keys typed since a section
    // was chosen (by a click, an arrow, code, or the start of typing).
    bool typing_ = false;
    QDate typedFrom_;
    Typed typed_;
    QString typedKeys_;  // every key the typed date took, as typed, letters included
    bool typedReadable_ = true;
    QString typedSeparators_;  // between the sections, as typed; empty: the format's own
    int entryStart_ = -1;      // the section the entry in hand began in; -1 when there is none
    int entryNext_ = 0;        // the section its next key goes to
    QString entryKeys_;

    QDate min_;
    QDate last_;
    KeyPressHandler keyPress_;
    QCalendarWidget* calendar_ = nullptr;
};
