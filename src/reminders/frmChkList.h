#pragma once
#include "app/Form.h"
#include "common/Colours.h"

#include <QDate>
#include <QString>
#include <optional>

class DatePicker;
class FlexGrid;
class OptionButton;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

// The signed-in user's dated reminders: listed by due date with the due ones marked,
// shown in an editor when entered, added, deleted, and moved on by one interval.
class frmChkList : public Form {
    Q_OBJECT
public:
    explicit frmChkList(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // Row back colours (&HBBGGRR).
    static constexpr quint32 LoadRow = Colours::LoadRow;                  // rows as the load formats them
    static constexpr quint32 PlainRow = Colours::Box;                     // a plain row
    static constexpr quint32 DueRow = Colours::DueRow;                    // due today or earlier
    static constexpr quint32 EnteredRow = 0xC0C000;                       // the reminder shown in the editor
    static constexpr quint32 DisabledBox = Colours::DesktopActiveBorder;  // the desktop's active border
    // The longest interval Every ... days accepts.
    static constexpr int MaxDays = 9999;

    void LoadReminderGrid();
    void FormatReminderGrid();
    void HighlightDueReminders();

    void MSHFlexRemind_EnterCell();
    void MSHFlexRemind_LeaveCell();
    void MSHFlexRemind_Click();
    void DTPickerRmd_Change();
    void OptNever_Click();
    void OptWeek_Click();
    void OptMonth_Click();
    void OptDays_Click();
    void cmdAddItem_Click();
    void cmdDelete_Click();
    void cmdReset_Click();
    void cmdCancel_Click();

    // The date one interval after date, for a recurrence interval as stored: "Mthly" is one
    // month (the day kept, or the month's last day where it is shorter), anything else the
    // whole number of days it begins with. Nothing when the interval does not move the date
    // forward (no number, zero or less) or the result is out of range.
    static std::optional<QDate> nextDate(const QDate& date, const QString& interval);
    // The number of days an Every ... days text asks for: a whole number from 1 to MaxDays,
    // blanks around allowed; nothing otherwise.
    static std::optional<int> dayCount(const QString& text);

    // The back colour of txtDays as last set (&HBBGGRR, or a desktop colour).
    quint32 txtDaysBackColor() const { return txtDaysBack_; }

    // Form-level values shared by the procedures.
    int RmdCount = 0;
    qint64 RmdNum = 0;
    QDate RmdDate;
    QDate RmdNewDate;
    QString RmdDesc;
    QString RmdRecur;
    QString RmdRecurInt;

    QFrame* FrameMain;
    FlexGrid* MSHFlexRemind;
    QGroupBox* FrameSet;
    QLabel *Label1, *Label2, *Label8, *Label3, *Label4, *Label7, *Label5, *Label6;
    DatePicker* DTPickerRmd;
    TextBox *txtDesc, *txtDays;
    OptionButton *OptNever, *OptWeek, *OptMonth, *OptDays;
    QPushButton *cmdReset, *cmdDelete, *cmdAddItem, *cmdCancel;

private:
    void setDaysBox(bool enabled);
    void resetEditor();
    void rebuildGrid();
    int countReminders();
    void setRowColour(int r, quint32 colour);

    quint32 txtDaysBack_ = PlainRow;
    // Whether the grid's current row is one the user moved to since the grid was last
    // filled; only such a row is the highlighted reminder that Delete Item acts on.
    bool userRow_ = false;
    // The rows the grid lists reminders in, 1 to listed_, whatever their date cells show (a
    // date stored in another form shows none).
    int listed_ = 0;
    bool listsReminder(int r) const;
    // Whether row r shows the reminder with these values: its date, text and recurrence.
    bool showsReminder(int r, const QDate& date, const QString& desc, const QString& recur,
                       const QString& interval) const;
    // Where Reset moves a reminder of these values on the day: nowhere unless it is due and
    // recurs by an interval that moves it.
    static std::optional<QDate> resetTo(const QDate& date, const QString& recur, const QString& interval,
                                        const QDate& today);
};
