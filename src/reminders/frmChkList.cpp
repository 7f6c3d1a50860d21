/*
 * A window that lists the current user's stored reminders in a four-column grid and edits them
 * through a date picker, a description box and four recurrence options. Loading styles the grid,
 * fills it from the store and colours every reminder dated today or earlier. Entering a listed row
 * copies it into the editor. Add, Delete and Reset write to the store and then call rebuildGrid.
 * listed_ counts the grid rows that hold stored reminders, userRow_ records whether the user has
 * entered a cell since the last fill, and row data keeps each reminder's stored number. Delete and
 * Reset compare the grid's texts with what the store holds when they act, and change nothing when
 * the two differ.
 */
#include "reminders/frmChkList.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/DateText.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Reminders.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace {

constexpr int GridCols = 4;
// One header text per column, in grid order, written to row 0 by both Form_Load and
// FormatReminderGrid.
const char* const headerTexts[GridCols] = {" Due Date", "   Description", "Recur", "Days"};
// Column widths passed to setColWidth in Form_Load, in the same order as headerTexts.
constexpr int colWidths[GridCols] = {1200, 3000, 600, 590};
constexpr int DesignRows = 18;      // the header and 17 rows
constexpr int RowsBeyondList = 10;  // empty rows below the listed reminders

// The recurrence column holds kYes or kNo. The interval column holds kWeekly, kMonthly,
// kNoInterval or a day count. EnterCell, nextDate and Reset match grid and stored texts against
// these exact strings, so changing one stops existing rows from matching.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kWeekly = QStringLiteral("7");
const QString kMonthly = QStringLiteral("Mthly");
const QString kNoInterval = QStringLiteral(" ");

}  // namespace

// Builds every control and wires its events. Grid, option and picker events run inside guard.
// Form_Load fills the grid afterwards.
frmChkList::frmChkList(App& app) : Form(app, "frmChkList")
{
    setWindowTitle(QStringLiteral("Reminder List"));
    // No maximise or minimise button and no place in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeTwips(5940, 5220);
    setBackColor(this, Colours::Window);

    const QFont caption = designFont("Bookman Old Style", 9.75, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);
    const Look onGreen{std::nullopt, Colours::Window};
    const Look box{std::nullopt, PlainRow};

    FrameMain = Layout(*this, this).mainFrame({0, 0, 6060, 5625});
    Layout ui(*this, FrameMain);
    MSHFlexRemind = ui.add<FlexGrid>("MSHFlexRemind", {135, 135, 5655, 2655}, {sans});
    MSHFlexRemind->setCols(GridCols);
    MSHFlexRemind->setRows(DesignRows);
    MSHFlexRemind->setBackColor(PlainRow);
    MSHFlexRemind->setBackColorFixed(Colours::Navy);
    MSHFlexRemind->setForeColorFixed(Colours::DesktopHighlightText);  // the desktop's highlight text

    FrameSet = ui.frame("FrameSet", {120, 2745, 5685, 1935}, "Set Reminders", caption);
    Layout set = ui.in(FrameSet);
    Label1 = set.label("Label1", {240, 360, 615, 375}, "Date:", caption);
    // The date reads as the other boxes do: their colour, and the type of the program's other
    // date boxes, which shows a whole date in this one at its size.
    DTPickerRmd = set.add<DatePicker>("DTPickerRmd", {1590, 360, 1335, 315}, {sans, PlainRow});
    // The window moves on to the description at a whole date, so the date is judged then.
    DTPickerRmd->setEndsWhenWhole(true);
    Label2 = set.label("Label2", {240, 720, 1215, 255}, "Description:", caption);
    txtDesc = set.textBox("txtDesc", {1560, 720, 3855, 315}, box);
    Label8 = set.label("Label8", {240, 1200, 1335, 255}, "Recurrance:", caption);
    OptNever = set.option("OptNever", {1560, 1200, 200, 200}, onGreen);
    Label3 = set.label("Label3", {1920, 1200, 975, 315}, "Never.", caption);
    OptWeek = set.option("OptWeek", {2760, 1200, 200, 200}, onGreen);
    Label4 = set.label("Label4", {3120, 1200, 855, 255}, "Weekly.", caption);
    OptMonth = set.option("OptMonth", {4080, 1200, 200, 200}, onGreen);
    Label7 = set.label("Label7", {4440, 1200, 975, 255}, "Monthly.", caption);
    OptDays = set.option("OptDays", {1560, 1560, 200, 200}, onGreen);
    Label5 = set.label("Label5", {1920, 1560, 735, 255}, "Every", caption);
    txtDays = set.textBox("txtDays", {2670, 1500, 400, 315}, box);
    Label6 = set.label("Label6", {3240, 1545, 615, 255}, "days.", caption);
    fitLabelGroup({Label1, Label2, Label8, Label3, Label4, Label7, Label5, Label6});
    shareBaseline({Label8, Label3, Label4, Label7});
    // Adding the four options to one QButtonGroup makes them mutually exclusive, so only one
    // Value() is true at a time. Never starts selected.
    auto* group = new QButtonGroup(this);
    for (OptionButton* o : {OptNever, OptWeek, OptMonth, OptDays}) group->addButton(o);
    OptNever->setValue(true);

    cmdReset = ui.button("cmdReset", {120, 4800, 1350, 315}, "Reset", {sans});
    cmdDelete = ui.button("cmdDelete", {1560, 4800, 1350, 315}, "Delete Item", {sans});
    cmdAddItem = ui.button("cmdAddItem", {3000, 4800, 1350, 315}, "Add Item", {sans});
    cmdCancel = ui.button("cmdCancel", {4440, 4800, 1350, 315}, "Cancel", {sans});

    onClick(cmdReset, [this] { cmdReset_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdAddItem, [this] { cmdAddItem_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(OptNever, &OptionButton::Click, this, [this] { guard([this] { OptNever_Click(); }); });
    connect(OptWeek, &OptionButton::Click, this, [this] { guard([this] { OptWeek_Click(); }); });
    connect(OptMonth, &OptionButton::Click, this, [this] { guard([this] { OptMonth_Click(); }); });
    connect(OptDays, &OptionButton::Click, this, [this] { guard([this] { OptDays_Click(); }); });
    connect(DTPickerRmd, &DatePicker::Change, this, [this] { guard([this] { DTPickerRmd_Change(); }); });
    connect(MSHFlexRemind, &FlexGrid::EnterCell, this, [this] { guard([this] { MSHFlexRemind_EnterCell(); }); });
    connect(MSHFlexRemind, &FlexGrid::LeaveCell, this, [this] { guard([this] { MSHFlexRemind_LeaveCell(); }); });
    connect(MSHFlexRemind, &FlexGrid::Click, this, [this] { guard([this] { MSHFlexRemind_Click(); }); });
}

// Redraw stays off while every cell is styled. Load and highlight then run in that order, so the
// due colour lands on top of the load colour.
void frmChkList::Form_Load()
{
    guard([this] {
        PlaceWindow(*this);
        FlexGrid& g = *MSHFlexRemind;
        g.setRedraw(false);
        g.setGridColor(Colours::GridLines);
        for (int c = 0; c < GridCols; ++c) {
            g.setTextMatrix(0, c, QString::fromLatin1(headerTexts[c]));
            g.setColWidth(c, colWidths[c]);
            g.setCellFontBold(0, c, true);
        }
        // Every body row that exists at this point, the design rows included, gets bold text and
        // LoadRow before any reminder is loaded.
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < GridCols; ++c) {
                g.setCellFontBold(r, c, true);
                g.setCellBackColor(r, c, LoadRow);
            }
        g.setRedraw(true);
        setDaysBox(false);
        // The picker starts at today, and the days box starts disabled to match the Never option.
        DTPickerRmd->setValue(app().environment().now().date());
        LoadReminderGrid();
        HighlightDueReminders();
    });
}

void frmChkList::Form_Resize() { PlaceWindow(*this); }

// Asks the store for the user's reminder count. HighlightDueReminders uses this count rather than
// the grid's row count.
int frmChkList::countReminders() { return Reminders::count(app().db(), app().state().CurrentUser); }

// Rows 1 to listed_ hold stored reminders. Row 0 is the header and later rows are empty. With
// listed_ = 3, rows 1 to 3 give true and rows 0 and 4 give false.
bool frmChkList::listsReminder(int r) const { return r >= 1 && r <= listed_; }

void frmChkList::setRowColour(int r, quint32 colour)
{
    for (int c = 0; c < GridCols; ++c) MSHFlexRemind->setCellBackColor(r, c, colour);
}

// userRow_ is cleared first, so the cell left current after filling counts as not picked. An empty
// store returns before the grid is resized, with listed_ set to 0.
void frmChkList::LoadReminderGrid()
{
    guard([this] {
        FlexGrid& g = *MSHFlexRemind;
        userRow_ = false;
        const std::vector<Reminders::Reminder> list = Reminders::listFor(app().db(), app().state().CurrentUser);
        RmdCount = int(list.size());
        listed_ = RmdCount;
        if (RmdCount == 0) return;
        // With 5 reminders the grid gets 15 rows: the header, rows 1 to 5 and rows 6 to 14 empty.
        g.setRows(RmdCount + RowsBeyondList);
        g.setRow(1);
        g.setCol(0);
        g.setCellFontBold(1, 0, true);
        for (int r = 1; r <= RmdCount; ++r) {
            const Reminders::Reminder& m = list[size_t(r - 1)];
            g.setTextMatrix(r, 0, shortDateText(m.date));
            g.setTextMatrix(r, 1, m.desc);
            g.setTextMatrix(r, 2, m.recur);
            g.setTextMatrix(r, 3, m.interval);
            // The stored number travels as row data. Delete and Reset use it to name the record,
            // because the visible texts may repeat.
            g.setRowData(r, m.num);
        }
    });
}

// Rewrites the header texts and puts every body row back to PlainRow. rebuildGrid runs this after
// the load and before highlighting, so no due colour is lost.
void frmChkList::FormatReminderGrid()
{
    guard([this] {
        FlexGrid& g = *MSHFlexRemind;
        for (int c = 0; c < GridCols; ++c) {
            g.setTextMatrix(0, c, QString::fromLatin1(headerTexts[c]));
            g.setCellFontBold(0, c, true);
        }
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < GridCols; ++c) {
                g.setCellFontBold(r, c, true);
                g.setCellBackColor(r, c, PlainRow);
            }
    });
}

// Colours each row whose date parses and is today or earlier. With today the 10th, a row dated the
// 10th turns DueRow and one dated the 11th does not. setRow moves the current row as it goes, so
// the current row ends on the last row checked.
void frmChkList::HighlightDueReminders()
{
    guard([this] {
        FlexGrid& g = *MSHFlexRemind;
        RmdCount = countReminders();
        if (RmdCount == 0) return;
        const QDate today = app().environment().now().date();
        // The store count can exceed the rows the grid has, so the loop stops at the last grid
        // row.
        const int last = std::min(RmdCount, g.Rows() - 1);
        for (int r = 1; r <= last; ++r) {
            g.setRow(r);
            RmdDate = parseShortDate(g.TextMatrix(r, 0));
            if (RmdDate.isValid() && RmdDate <= today) setRowColour(r, DueRow);
        }
    });
}

// userRow_ turns true for any cell, header and empty rows included, but only a listed row fills
// the editor.
void frmChkList::MSHFlexRemind_EnterCell()
{
    FlexGrid& g = *MSHFlexRemind;
    const int r = g.Row();
    userRow_ = true;
    if (!listsReminder(r)) return;
    setRowColour(r, EnteredRow);
    // A date stored in another form is shown as none: the picker keeps its own.
    const QDate date = parseShortDate(g.TextMatrix(r, 0));
    if (date.isValid()) DTPickerRmd->setValue(date);
    txtDesc->setText(g.TextMatrix(r, 1));
    // Anything other than kYes counts as non-recurring. For example, a row with Yes and 14 selects
    // OptDays and shows 14 in the days box.
    if (g.TextMatrix(r, 2) != kYes) {
        OptNever->setValue(true);
        OptNever_Click();  // also when it was selected already
    } else if (g.TextMatrix(r, 3) == kWeekly) {
        OptWeek->setValue(true);
        OptWeek_Click();
    } else if (g.TextMatrix(r, 3) == kMonthly) {
        OptMonth->setValue(true);
        OptMonth_Click();
    } else {
        OptDays->setValue(true);
        OptDays_Click();
        txtDays->setText(g.TextMatrix(r, 3));
    }
}

void frmChkList::MSHFlexRemind_Click()
{
    // A click on the cell that filling the grid left current raises no EnterCell, yet the
    // user has picked that reminder all the same.
    if (!userRow_) MSHFlexRemind_EnterCell();
}

// Leaving returns the row to PlainRow. Rehighlighting then gives a due row its due colour back,
// and the days box is emptied so a count from one row does not stay in it.
void frmChkList::MSHFlexRemind_LeaveCell()
{
    FlexGrid& g = *MSHFlexRemind;
    setRowColour(g.Row(), PlainRow);
    txtDays->setText(QString());
    HighlightDueReminders();
}

// The colour is written to Base and Window in all three palette groups, so the box keeps the
// chosen colour while disabled or unfocused.
void frmChkList::setDaysBox(bool enabled)
{
    txtDays->setEnabled(enabled);
    // txtDaysBack_ keeps the colour last chosen: PlainRow when the box is enabled, DisabledBox
    // when it is not.
    txtDaysBack_ = enabled ? PlainRow : DisabledBox;
    QPalette p = txtDays->palette();
    const QColor c = MSHFlexRemind->paintColor(txtDaysBack_);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, c);
        p.setColor(group, QPalette::Window, c);
    }
    txtDays->setPalette(p);
    txtDays->setAutoFillBackground(true);
}

// Only the every-n-days option enables the day count box. The other three disable it.
void frmChkList::OptNever_Click() { setDaysBox(false); }
void frmChkList::OptWeek_Click() { setDaysBox(false); }
void frmChkList::OptMonth_Click() { setDaysBox(false); }
void frmChkList::OptDays_Click() { setDaysBox(true); }

void frmChkList::DTPickerRmd_Change() { txtDesc->setFocus(); }

// Closing goes through the app's form list rather than closing the widget directly.
void frmChkList::cmdCancel_Click() { app().forms().unload(*this); }

// Clears description and days and selects Never. The picker keeps its date, so several reminders
// can be added for one day.
void frmChkList::resetEditor()
{
    txtDesc->setText(QString());
    OptNever->setValue(true);
    OptNever_Click();
    txtDays->setText(QString());
}

// The order matters. Load sets listed_ and the texts, format resets the colours, and highlight
// colours due rows last.
void frmChkList::rebuildGrid()
{
    MSHFlexRemind->Clear();
    LoadReminderGrid();
    FormatReminderGrid();
    HighlightDueReminders();
}

// Only one to four ASCII digits pass, from 1 to MaxDays, after trimming. For example, " 030 "
// gives 30, while "0", "+5" and "12345" give none. The digit check keeps out signs and other forms
// that toInt would accept.
std::optional<int> frmChkList::dayCount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > MaxDays) return std::nullopt;
    return n;
}

// A monthly interval adds one calendar month, and Qt moves a day past the month's end to its last
// day, so 31 January goes to 28 or 29 February. Any other text is read as a leading day count: "7"
// adds seven days, " 14.5" adds 14 and kNoInterval gives none.
std::optional<QDate> frmChkList::nextDate(const QDate& date, const QString& interval)
{
    if (!date.isValid()) return std::nullopt;
    if (interval == kMonthly) {
        const QDate d = date.addMonths(1);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // The whole number the text begins with: blanks skipped, an optional sign, then digits;
    // a fraction after them is dropped.
    int i = 0;
    while (i < interval.size() && interval[i].isSpace()) ++i;
    bool negative = false;
    if (i < interval.size() && (interval[i] == QLatin1Char('-') || interval[i] == QLatin1Char('+'))) {
        negative = interval[i] == QLatin1Char('-');
        ++i;
    }
    qint64 days = 0;
    bool any = false;
    for (; i < interval.size() && interval[i] >= QLatin1Char('0') && interval[i] <= QLatin1Char('9'); ++i) {
        any = true;
        days = days * 10 + (interval[i].unicode() - '0');
        // Stopping early also keeps days * 10 far from qint64 overflow.
        if (days > 3'000'000) return std::nullopt;  // far beyond any calendar
    }
    // No number, zero or a negative count would leave a due reminder where it is or move it
    // back: nothing moves.
    if (!any || negative || days == 0) return std::nullopt;
    const QDate d = date.addDays(days);
    // A date past year 9999 is refused even when QDate could hold it.
    if (!d.isValid() || d.year() > 9999) return std::nullopt;
    return d;
}

// Validates the editor, stores one reminder for the current user, then clears the editor and
// rebuilds the grid.
void frmChkList::cmdAddItem_Click()
{
    guard([this] {
        Dialogs& dlg = app().dialogs();
        const QString desc = txtDesc->Text();
        // Only an empty text or a single blank is refused here.
        if (desc == QLatin1String(" ") || desc.isEmpty()) {
            dlg.msgBox(QStringLiteral("Please enter a description for this reminder."), Buttons::Ok, Icon::None);
            return;
        }
        // An interval that is not a positive number of days would never move the reminder
        // on, or would move it back in time.
        QString interval;
        if (OptWeek->Value()) {
            interval = kWeekly;
        } else if (OptDays->Value()) {
            const std::optional<int> n = dayCount(txtDays->Text());
            if (!n) {
                dlg.msgBox(QStringLiteral("Please enter the number of days, from 1 to %1.").arg(MaxDays), Buttons::Ok,
                           Icon::None);
                return;
            }
            // The count is stored in its normalised form, so " 030" is stored as "30".
            interval = QString::number(*n);
        } else if (OptMonth->Value()) {
            interval = kMonthly;
        } else {
            interval = kNoInterval;
        }
        RmdDate = DTPickerRmd->Value();
        // A picker with no valid date stores today instead.
        if (!RmdDate.isValid()) RmdDate = app().environment().now().date();
        RmdDesc = desc;
        // Recurrence is kNo only for Never, which also stores kNoInterval as its interval.
        RmdRecur = OptNever->Value() ? kNo : kYes;
        RmdRecurInt = interval;
        Reminders::add(app().db(), app().state().CurrentUser, RmdDate, RmdDesc, RmdRecur, RmdRecurInt);
        resetEditor();
        rebuildGrid();
    });
}

// Deletes the one listed reminder the user entered, after confirmation, checked against the
// store's current copy.
void frmChkList::cmdDelete_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexRemind;
        g.setCol(0);
        // Only the reminder the user has picked: right after the list is filled the current
        // row is merely the last one, which nobody chose.
        const int r = g.Row();
        // The date stays as the grid shows it, so the store's date can be compared with it as
        // short text rather than reparsed.
        const QString dateText = g.TextMatrix(r, 0);
        if (!userRow_ || !listsReminder(r)) {
            app().dialogs().msgBox(QStringLiteral("Please click the reminder to delete first."), Buttons::Ok,
                                   Icon::None);
            return;
        }
        RmdDate = parseShortDate(dateText);
        RmdDesc = g.TextMatrix(r, 1);
        RmdRecur = g.TextMatrix(r, 2);
        RmdRecurInt = g.TextMatrix(r, 3);
        // The row's stored number names the record. The texts copied above make up the check the
        // removal is given.
        RmdNum = g.RowData(r);
        if (app().dialogs().msgBox(QStringLiteral("Delete highlighted reminder?"), Buttons::YesNo, Icon::None) !=
            Answer::Yes)
            return;
        // That one row of the user's, even when another holds the same texts, and only while
        // the file holds it as the row shows it.
        const bool deleted =
            Reminders::remove(app().db(), app().state().CurrentUser, RmdNum, [&](const Reminders::Reminder& m) {
                return shortDateText(m.date) == dateText && m.desc == RmdDesc && m.recur == RmdRecur &&
                       m.interval == RmdRecurInt;
            });
        // Rebuilding before the message means the user sees the store as it is now when reading
        // it.
        if (!deleted) {
            rebuildGrid();
            app().dialogs().msgBox(QStringLiteral("This reminder was changed or deleted elsewhere since it was "
                                                  "listed, so nothing was deleted. The list now shows the "
                                                  "reminders as they are."),
                                   Buttons::Ok, Icon::Exclamation);
            return;
        }
        resetEditor();
        rebuildGrid();
    });
}

// True when r is a listed row whose four texts equal the record's, with the date compared as short
// date text.
bool frmChkList::showsReminder(int r, const QDate& date, const QString& desc, const QString& recur,
                               const QString& interval) const
{
    const FlexGrid& g = *MSHFlexRemind;
    return listsReminder(r) && g.TextMatrix(r, 0) == shortDateText(date) && g.TextMatrix(r, 1) == desc &&
           g.TextMatrix(r, 2) == recur && g.TextMatrix(r, 3) == interval;
}

// Only a valid date on or before today with a recurrence other than kNo moves on. For example,
// with today 10 March, a Yes reminder of 3 March every "7" days moves to 10 March and one of 10
// March moves to 17 March.
std::optional<QDate> frmChkList::resetTo(const QDate& date, const QString& recur, const QString& interval,
                                         const QDate& today)
{
    if (!date.isValid() || date > today || recur == kNo) return std::nullopt;
    return nextDate(date, interval);
}

// Moves every due recurring reminder to its next date in one step, but only when the grid and the
// store agree on every due reminder.
void frmChkList::cmdReset_Click()
{
    guard([this] {
        const QString& user = app().state().CurrentUser;
        const QDate today = app().environment().now().date();
        const FlexGrid& g = *MSHFlexRemind;
        // The reminders the list shows, by number: Reset moves the due ones the person sees,
        // and only while the file still holds each of them as listed.
        std::map<qint64, int> listedRow;
        // Maps stored number to grid row for rows 1 to listed_. If a number appeared twice, the
        // later row would win.
        for (int r = 1; r <= listed_; ++r) listedRow[g.RowData(r)] = r;
        // moveOn calls this plan with the reminders the store holds now. A returned list of
        // (number, new date) pairs is applied, and nullopt cancels every move.
        const auto plan = [&](const std::vector<Reminders::Reminder>& now) -> Reminders::Moves {
            RmdCount = int(now.size());
            std::map<qint64, const Reminders::Reminder*> held;
            std::vector<std::pair<qint64, QDate>> moves;
            for (const Reminders::Reminder& m : now) {
                held[m.num] = &m;
                RmdNum = m.num;
                RmdDate = m.date;
                RmdRecur = m.recur;
                RmdRecurInt = m.interval;
                const std::optional<QDate> next = resetTo(RmdDate, RmdRecur, RmdRecurInt, today);
                if (!next) continue;
                // A due reminder the list does not show so: stored or changed elsewhere.
                const auto row = listedRow.find(m.num);
                if (row == listedRow.end() || !showsReminder(row->second, m.date, m.desc, m.recur, m.interval))
                    return std::nullopt;
                RmdNewDate = *next;
                moves.emplace_back(RmdNum, RmdNewDate);
            }
            // A reminder the list shows due that the file no longer holds so: changed or deleted
            // elsewhere.
            for (const auto& [num, r] : listedRow) {
                if (!resetTo(parseShortDate(g.TextMatrix(r, 0)), g.TextMatrix(r, 2), g.TextMatrix(r, 3), today))
                    continue;
                const auto m = held.find(num);
                if (m == held.end() ||
                    !showsReminder(r, m->second->date, m->second->desc, m->second->recur, m->second->interval))
                    return std::nullopt;
            }
            return moves;
        };
        // Every due reminder moves on, or none does.
        if (!Reminders::moveOn(app().db(), user, plan)) {
            rebuildGrid();
            app().dialogs().msgBox(QStringLiteral("A due reminder was changed elsewhere since it was listed, so no "
                                                  "reminder was moved. The list now shows the reminders as they "
                                                  "are."),
                                   Buttons::Ok, Icon::Exclamation);
            return;
        }
        // RmdCount is set inside the plan, so an empty store skips the rebuild.
        if (RmdCount == 0) return;
        rebuildGrid();
    });
}
