#pragma once
#include "platform/Boxes.h"

#include <QDateEdit>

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
// next when it is full or when "/" is typed; an empty picker starts from today at its first
// section. A typed date raises Change once, when its year is complete, on Enter or Tab, or
// when the focus leaves the box. The font shrinks, when it must, so the whole date fits.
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

protected:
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
    QDate noDate() const { return min_.addDays(-1); }
    void valueMayHaveChanged();
    // Handles a typed digit or date separator; false when the key is not one.
    bool typeKey(QKeyEvent* e);
    // The section whose digits are shown selected, counted by the separators before them; -1
    // when nothing is selected.
    int selectedSectionIndex() const;
    void selectSectionText(int index);
    // Ends a typed entry: the date typed so far becomes the value and Change runs if it moved.
    void finishTyping();
    // Shrinks the font the caller set until the widest date of the format fits the box.
    void fitFont();

    QFont designFont_;
    bool fitting_ = false;
    bool typing_ = false;       // a typed entry is under way: Change waits for its end
    int typedSection_ = -1;     // the section the digits below belong to
    QString typed_;             // digits typed into that section so far
    int wantDay_ = 0;           // the day typed in this entry, kept through month and year

    QDate min_;
    QDate last_;
    KeyPressHandler keyPress_;
    QCalendarWidget* calendar_ = nullptr;
};
