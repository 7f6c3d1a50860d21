#include "platform/DatePicker.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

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
    connect(calendar_, &QCalendarWidget::clicked, this, [this] { emit Click(); });
    connect(calendar_, &QCalendarWidget::activated, this, [this] { emit Click(); });
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::valueMayHaveChanged);
}

QDate DatePicker::Value() const
{
    const QDate d = date();
    return d == noDate() ? QDate() : d;
}

void DatePicker::setValue(const QDate& d)
{
    // A date before the earliest is held at it, never taken for "no date".
    setDate(!d.isValid() ? noDate() : d < min_ ? min_ : d);
}

QString DatePicker::Text() const
{
    const QDate d = Value();
    return d.isValid() ? d.toString(displayFormat()) : QString();
}

void DatePicker::setCustomFormat(const QString& format) { setDisplayFormat(format); }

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

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    routeKeyPress(
        this, e, keyPress_, [this, e] { emit KeyDown(virtualKey(*e), shiftState(*e)); },
        [this](QKeyEvent* k) { QDateEdit::keyPressEvent(k); });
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
    focusLeft(this, e->reason());
}
