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
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

private:
    QDate noDate() const { return min_.addDays(-1); }
    void valueMayHaveChanged();

    QDate min_;
    QDate last_;
    KeyPressHandler keyPress_;
    QCalendarWidget* calendar_ = nullptr;
};
