#pragma once
#include "platform/Boxes.h"

#include <QClipboard>
#include <QDateEdit>

#include <functional>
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
// Typed dates. The picker keeps the text being typed, and every road that puts text into the
// box adds to it: keys typed in any section, a paste (Ctrl+V, Shift+Insert, the context menu,
// the middle button), a drop, an input method. None sets the date by itself: the box shows
// the date the text reads as so far, while Value() stays the date it held until the text is
// judged. A text begins at the section chosen (a click, an arrow, the start of typing; an
// empty box starts from today at its first section); a separator typed while no text is
// under way begins nothing. Every key that carries text types it, whatever its characters
// (format and control characters, marks, other digits: the reader refuses what is no date),
// unless it is one of the keyboard's named keys or has Ctrl, Alt or Meta. Backspace takes
// back the last character typed; no other edit of the text shown reaches it.
//
// A text is judged once, when the date ends: Enter, Tab, Up or Down (or the wheel), the
// window's advance key, a shortcut about to act, leaving the box. Left, Right, Home, End and
// Select All choose another section; every other key (Delete, Escape, Insert, the function keys, a
// command no shortcut takes) leaves the typed date as it is. A window that moves on at a
// whole date asks for it to be judged as soon as it is whole (setEndsWhenWhole); elsewhere
// digits typed after a whole date belong to the same text.
//
// One reader judges every text. A date is ASCII digits in the format's month-day-year order.
// Blanks around the text are nothing. The digits a separator ("/", "-", ".", a blank) ends are
// one section, whatever their first digit ("31/12/2026" names a month of 31); digits that run
// on to the end of the text fill the sections in turn as the box fills them (a month or day
// takes two digits, or one no second digit could follow; the year the rest, up to four). A
// year has two digits (00-29 this century, 30-99 the last) or four. Typed from a later
// section, a text that needs more sections than are left is read from the month. The
// sections it does not name keep the date the box held. Any other character, a digit that is
// not ASCII, a section of too many digits or digits left over: the text is no date, refused
// whole and named as typed. A month of 0 or above 12, a day the month does not have or the
// year 0 is refused naming the date as read, in the box's format with the separators typed;
// so is a date outside the picker's range, with the range. Refused, the box goes back to the
// date it held, raises Refused with the message and no Change, and keeps the focus: the key,
// shortcut or click that ended the date acts on nothing. Taken, the date raises Change once
// if it moved.
//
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
    // The window's key that moves on to the next field: it ends a typed date and is never
    // part of one.
    void setAdvanceKey(QChar key) { advanceKey_ = key; }
    // A typed date is also judged as soon as it is whole: typed from the month, "MMddyyyy" or
    // a group of digits for each section with the year's four digits or a separator after it.
    // For a window that moves on at a whole date; what is typed after it goes where the
    // focus then is.
    void setEndsWhenWhole(bool on) { endsWhenWhole_ = on; }
    // How a refusal names a text that is no date, as typed: the window's way of setting a
    // text of the user's inside its own words (kept apart in its direction, shortened).
    void setTypedTextNamer(std::function<QString(const QString&)> namer) { namer_ = std::move(namer); }
    // A text is under way by any road (keys, a paste, a drop, an input method), not judged yet.
    bool typing() const { return typing_; }

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int keyCode, int shift);
    // A typed date was refused; the text says why, for a message box.
    void Refused(const QString& message);
    // Text was put into the box (by a key, a paste, a drop, an input method) and a typed date
    // began with it.
    void TypingBegan();

protected:
    // Tab and Shift+Tab leave a box that holds no date: it has no section to walk.
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

private:
    // The sections a text names, as read: a month of 13 or a day of 0 stays what it is, for
    // the refusal to name. Empty where the text names nothing.
    struct Typed {
        std::optional<int> month;
        std::optional<int> day;
        std::optional<int> year;
        // What t names replaces what was named before.
        void take(const Typed& t)
        {
            if (t.month) month = t.month;
            if (t.day) day = t.day;
            if (t.year) year = t.year;
        }
    };
    // What a text typed from one section reads as.
    struct Reading {
        bool date = true;  // false: the text is no date at all
        int from = 0;      // the section it was read from (the month when it ran past the year)
        Typed typed;
        int next = 0;        // the section the next digit goes to; sectionCount() when done
        QString separators;  // read from the month: the one typed after each section but the last
    };
    enum class Verdict { Typing, Taken, Refused };
    // What a key does to a typed date.
    enum class KeyRole {
        Types,         // adds its text
        Erases,        // Backspace: takes back the last character
        Pastes,        // adds what the clipboard holds
        MovesSection,  // chooses another section, where the next piece of text begins
        Ends,          // ends the date, which is judged before the key acts
        Nothing,       // leaves a typed date as it is
    };
    KeyRole keyRole(const QKeyEvent& e) const;
    // While a date is typed, a shortcut that is about to act ends it first.
    void watchShortcuts(bool on);
    QObject* shortcutWatch_ = nullptr;

    QDate noDate() const { return min_.addDays(-1); }
    // Forgets a typed date under way.
    void dropTyping();
    void valueMayHaveChanged();
    // The one reader of typed dates. ended: the text is whole, not a text still being typed,
    // whose last section may still get digits.
    Reading read(const QString& text, int from, bool ended) const;
    // Whether a text typed from a section is a whole date, its other characters aside.
    bool whole(const QString& text, int from) const;
    // How many digits the format's sections hold in full ("MMddyyyy": 8).
    int ownDigits() const;
    // Every road that puts text into the box ends here: the text goes on with the typed date.
    void typeText(const QString& text);
    Verdict typeChar(QChar c);
    // Shows what the piece in hand reads as so far.
    void showTyped();
    // Takes back the last character of the piece in hand.
    void eraseTyped();
    // What the clipboard holds, typed from the section chosen.
    void paste(QClipboard::Mode mode);
    // A paste or a drop at a point of the box starts at the section there.
    void chooseSectionAt(const QPoint& at);
    // Ends the piece of text typed since a section was chosen: what it names joins the date.
    void endPiece();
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
    // Ends a typed date before a key or shortcut acts; false when the key is spent: the date
    // was refused (the user types it again here) or the box went away.
    bool finishBeforeKey(QKeyEvent* k);
    // Shrinks the font the caller set until the widest date of the format fits the box.
    void fitFont();

    QFont designFont_;
    bool fitting_ = false;
    // A typed date is under way: Change waits for its end. It began from typedFrom_. It is
    // one piece of text unless a section was chosen anew while it was typed; typed_ holds what
    // the finished pieces named.
    bool typing_ = false;
    QDate typedFrom_;
    QString typedText_;  // every character of every piece, as typed
    Typed typed_;
    bool typedIsDate_ = true;  // no finished piece was no date
    QString typedSeparators_;  // between the sections, as typed; empty: the format's own
    int pieceFrom_ = -1;       // the section the piece in hand began in; -1 when there is none
    int pieceNext_ = 0;        // the section its next digit goes to
    QString pieceText_;

    bool endsWhenWhole_ = false;
    QChar advanceKey_;
    std::function<QString(const QString&)> namer_;
    bool menuOpen_ = false;  // its own context menu has the focus for a while
    QDate min_;
    QDate last_;
    KeyPressHandler keyPress_;
    QCalendarWidget* calendar_ = nullptr;
};
