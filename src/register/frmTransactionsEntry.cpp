// In-grid entry of the register: the cell state machine, the five editors and
// the details panel. The back colour of a cell tells the handlers what the cell is.
#include "register/frmTransactions.h"

#include "app/App.h"
#include "base/AmountText.h"
#include "base/DateText.h"
#include "common/EntryRules.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/Register.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FlexGrid.h"
#include "platform/ShownText.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

using namespace RegisterGrid;

namespace {
constexpr int AdvanceKey = 96;  // the backtick moves to the next field
constexpr int Blank = 32;
constexpr int Apostrophe = 39;
bool blankOrEmptyText(const QString& t) { return t.isEmpty() || t == QLatin1String(" "); }
}  // namespace

void frmTransactions::wireEntry()
{
    FlexGrid* g = MSHFlexGridTrans;
    connect(g, &FlexGrid::EnterCell, this, [this] { guard([this] { MSHFlexGridTrans_EnterCell(); }); });
    connect(g, &FlexGrid::Click, this, [this] { guard([this] { MSHFlexGridTrans_Click(); }); });
    connect(g, &FlexGrid::LeaveCell, this, [this] { guard([this] { MSHFlexGridTrans_LeaveCell(); }); });
    connect(g, &FlexGrid::Scroll, this, [this] { guard([this] { MSHFlexGridTrans_Scroll(); }); });

    connect(flexDTPicker, &DatePicker::Change, this, [this] { guard([this] { flexDTPicker_Change(); }); });
    connect(flexDTPicker, &DatePicker::Click, this, [this] { guard([this] { flexDTPicker_Click(); }); });
    // Text put into the date begins the entry; a key that types nothing begins nothing.
    connect(flexDTPicker, &DatePicker::TypingBegan, this, [this] { entryUntouched_ = false; });
    flexDTPicker->setKeyPress([this](int k) { return flexDTPicker_KeyPress(k); });
    flexDTPicker->setAdvanceKey(QChar(AdvanceKey));
    connect(cboFlexChkNo, &ComboBox::Change, this, [this] { guard([this] { cboFlexChkNo_Change(); }); });
    connect(cboFlexChkNo, &ComboBox::Click, this, [this] { guard([this] { cboFlexChkNo_Click(); }); });
    cboFlexChkNo->setKeyPress([this](int k) { return cboFlexChkNo_KeyPress(k); });
    connect(cboFlexName, &ComboBox::Change, this, [this] { guard([this] { cboFlexName_Change(); }); });
    connect(cboFlexName, &ComboBox::Click, this, [this] { guard([this] { cboFlexName_Click(); }); });
    cboFlexName->setKeyPress([this](int k) { return cboFlexName_KeyPress(k); });
    connect(txtFlex, &TextBox::Change, this, [this] { guard([this] { txtFlex_Change(); }); });
    connect(txtFlex, &TextBox::LostFocus, this, [this] { guard([this] { txtFlex_LostFocus(); }); });
    txtFlex->setKeyPress([this](int k) { return txtFlex_KeyPress(k); });
    connect(txtFlex2, &TextBox::Change, this, [this] { guard([this] { txtFlex2_Change(); }); });
    connect(txtFlex2, &TextBox::LostFocus, this, [this] { guard([this] { txtFlex2_LostFocus(); }); });
    txtFlex2->setKeyPress([this](int k) { return txtFlex2_KeyPress(k); });
    // Pressed by the user, Clear opens the emptied row for the next entry; run inside other
    // commands it only empties the row.
    onClick(cmdCancel, [this] {
        cmdCancel_Click();
        enterNextEntry();
    });

    // Tab and Shift+Tab stay within the entry; a click on the shown picker enters the date.
    const auto editors = {static_cast<QWidget*>(flexDTPicker), static_cast<QWidget*>(cboFlexChkNo),
                          static_cast<QWidget*>(cboFlexName), static_cast<QWidget*>(txtFlex),
                          static_cast<QWidget*>(txtFlex2)};
    for (QWidget* w : editors) w->installEventFilter(this);
    pickerText_ = flexDTPicker->findChild<QLineEdit*>();
    if (pickerText_) pickerText_->installEventFilter(this);
    cmdTransSave->installEventFilter(this);

    // The editors read as any text box of the program: black on white, not the frame's green.
    for (QWidget* w : editors) {
        setBackColor(w, Colours::White);
        setForeColor(w, Colours::Black);
    }
}

bool frmTransactions::eventFilter(QObject* watched, QEvent* e)
{
    const bool picker = watched == flexDTPicker || (pickerText_ && watched == pickerText_);
    if (pickerText_ && watched == pickerText_) {
        // A click on the shown picker is a click on the date cell: the month is selected
        // again rather than a caret placed where the mouse landed.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {  // a move too: no selection dragged over the sections
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!((m->button() | m->buttons()) & Qt::LeftButton)) break;
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
                guard([this] { selectMonth(); });
            return true;
        }
        default: break;
        }
    }
    if (watched == flexDTPicker && e->type() == QEvent::FocusIn && entryUntouched_ &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason) {
        // Back by Shift+Tab to the date opened for the next entry: the date box would select
        // its year, yet the whole date is typed from the month, as when it was opened.
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { selectMonth(); }); }, Qt::QueuedConnection);
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool tab = isTabKey(*k);
    const bool back = isBackTab(*k);
    if (watched == cmdTransSave) {
        if (!tab || back) return false;
        guard([this] { tabFromSave(); });
        return true;
    }
    if (tab && entryUntouched_ && !flexDTPicker->typing()) {
        // The date the program opened for the next entry, nothing typed: no entry to check
        // or to walk. Tab and Shift+Tab go on round the window, and the date stays open.
        focusNextPrevChild(!back);
        return true;
    }
    if (!tab) return false;
    QObject* editor = picker ? flexDTPicker : watched;
    if (picker) {
        // Within the date Tab walks its sections, as in any date box.
        const int section = flexDTPicker->currentSectionIndex();
        if (!back && section < flexDTPicker->sectionCount() - 1) return false;
        if (back && section > 0) return false;
        if (back) {
            // The date is the entry's first field: Shift+Tab leaves the entry as it stands,
            // for the control before it, so no check keeps the keyboard in the row.
            focusNextPrevChild(false);
            return true;
        }
    }
    if (back) {
        guard([this] { stepBack(); });
    } else {
        // Tab leaves the field as the advance key does.
        QCoreApplication::sendEvent(editor, newKeyEvent(AdvanceKey).get());
    }
    return true;
}

void frmTransactions::stepBack()
{
    FlexGrid& g = *MSHFlexGridTrans;
    const int col = g.Col();
    if (col == ColPayment) txtFlex_Validate();
    if (col == ColDeposit) txtFlex2_Validate();
    if (cellRefused()) {
        // What was typed stays in the cell as it is; no message, and nothing holds the user.
        QWidget* editor = col == ColCheckNo   ? static_cast<QWidget*>(cboFlexChkNo)
                          : col == ColName    ? static_cast<QWidget*>(cboFlexName)
                          : col == ColPayment ? static_cast<QWidget*>(txtFlex)
                                              : static_cast<QWidget*>(txtFlex2);
        hideEditors({editor});
        ReturnToCell = false;
    } else {
        // As a click on the cell before: the cell is checked as it is left.
        MSHFlexGridTrans_LeaveCell();
    }
    g.setCol(col >= ColPayment ? ColName : std::max(col - 1, int(ColDate)));
    MSHFlexGridTrans_EnterCell();
}

bool frmTransactions::cellRefused() const
{
    const FlexGrid& g = *MSHFlexGridTrans;
    const int col = g.Col();
    const QString text = col <= ColDeposit ? entry_.cells[col] : QString();
    switch (col) {
    case ColCheckNo: {
        if (!EntryRules::isNumberOrKind(text)) return true;
        const QString kind = cboFlexChkNo->Text().trimmed();
        return isCheckNumber(kind) && checkNumberUsed(kind, txtBankNum->Text());
    }
    case ColName: return text.isEmpty() || text.startsWith(QChar(AdvanceKey));
    case ColPayment:
    case ColDeposit: return EntryRules::amountRefusal(text, col == ColPayment).has_value();
    default: return false;
    }
}

bool frmTransactions::noBank() const { return txtBankNum->Text().isEmpty(); }

bool frmTransactions::refuseWithoutBank()
{
    if (!noBank()) return false;
    app().dialogs().msgBox(QStringLiteral("Please choose a bank."), Buttons::Ok, Icon::None);
    return true;
}

int frmTransactions::bankRowCount(const QString& bank) const { return rowCount_.of(app().db(), bank); }

bool frmTransactions::checkNumberUsed(const QString& number, const QString& bank) const
{
    return Register::checkNumberUsed(app().db(), bank, number);
}

QString frmTransactions::currentBankText() const { return txtBankNum->Text().trimmed(); }

QDate frmTransactions::today() const { return app().environment().now().date(); }

void frmTransactions::setPickerValue(const QDate& d)
{
    // The picker itself must follow the value, or a date typed next that equals the one it
    // last reported would not reach the entry row: only the register's handler stays out.
    const QScopedValueRollback<bool> fromCode(settingPicker_, true);
    flexDTPicker->setValue(d);
}

void frmTransactions::selectMonth()
{
    // Typed digits then replace the date section by section, however the cell was entered.
    flexDTPicker->setSelectedSection(QDateTimeEdit::MonthSection);
}

void frmTransactions::showEditor(ComboBox* box)
{
    box->show();
    box->setFocus();
    // What is typed replaces the cell's value rather than being added to it.
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
}

// The blank that stands in for the advance key goes after the text, never over a
// selected text, so the value just left stays whole.
void frmTransactions::blankAtEnd(ComboBox* box) { box->setSelStart(int(box->Text().size())); }
void frmTransactions::blankAtEnd(TextBox* box) { box->setSelStart(int(box->Text().size())); }

void frmTransactions::saveIsNext()
{
    // The amount was the last field: the keyboard goes on to Save, not to whatever button
    // follows the hidden editor.
    if (!ReturnToCell && cmdTransSave->isEnabled()) cmdTransSave->setFocus();
}

void frmTransactions::showEditor(TextBox* box)
{
    box->show();
    box->setFocus();
    box->selectAll();
}

void frmTransactions::paintRow(int r, quint32 colour)
{
    MSHFlexGridTrans->setRowBackColor(r, colour);
    if (colour == SavedRow || colour == HoldRow)
        markedRows_.erase(r);
    else
        markedRows_.insert(r);
}

void frmTransactions::placeEditor(QWidget* editor, int col)
{
    FlexGrid& g = *MSHFlexGridTrans;
    // The row being typed is in sight before its editor is placed on it.
    g.showRow(g.Row());
    const QRect cell = g.cellRect(g.Row(), col).translated(g.pos());
    // The design nudges the first two editors ten twips right and the payee one pixel.
    const int nudge = col <= 1 ? twips(10) : (col == 2 ? 1 : 0);
    editor->setGeometry(cell.x() + nudge, cell.y(), cell.width(), editor->height());
    editor->raise();
}

// ------------------------------------------------------------ the entry as a value

bool frmTransactions::Entry::locked(int col) const
{
    return (col == ColPayment && lock == Lock::Payment) || (col == ColDeposit && lock == Lock::Deposit);
}

bool frmTransactions::Entry::anyText() const
{
    for (const QString& t : cells)
        if (!t.trimmed().isEmpty()) return true;
    return false;
}

void frmTransactions::setEntryCell(int col, const QString& text)
{
    entry_.cells[col] = text;
    FlexGrid& g = *MSHFlexGridTrans;
    const int r = StartRow;
    // The entry row is the row below the saved rows the grid shows: never a saved row.
    if (r < 1 || r >= g.Rows() || g.RowData(r) != 0) return;
    g.setTextMatrix(r, col, text);
    if (col == ColPayment) g.setCellForeColor(r, col, Red);
    if (col == ColDeposit) g.setCellForeColor(r, col, Blue);
}

void frmTransactions::showEntry()
{
    FlexGrid& g = *MSHFlexGridTrans;
    const int r = StartRow;
    if (r < 1 || r >= g.Rows() || g.RowData(r) != 0) return;
    for (int c = 0; c <= ColDeposit; ++c) g.setTextMatrix(r, c, entry_.cells[c]);
    g.setCellForeColor(r, ColPayment, Red);
    g.setCellForeColor(r, ColDeposit, Blue);
    if (entry_.nameTop) g.setCellAlignment(r, ColName, FlexGrid::AlignLeftTop);
    if (!entry_.open) return;
    for (int c = 0; c < ColumnCount; ++c) g.setCellBackColor(r, c, entry_.locked(c) ? LockedCell : EditingRow);
}

void frmTransactions::emptyEntry(quint32 colour)
{
    entry_ = Entry{};
    showEntry();
    FlexGrid& g = *MSHFlexGridTrans;
    const int r = StartRow;
    if (r < 1 || r >= g.Rows() || g.RowData(r) != 0) return;
    for (int c = 0; c < ColumnCount; ++c) {
        g.setTextMatrix(r, c, QString());
        g.setCellBackColor(r, c, colour);
    }
}

QWidget* frmTransactions::openEditor(int* col) const
{
    const std::pair<QWidget*, int> editors[] = {{flexDTPicker, ColDate},
                                                {cboFlexChkNo, ColCheckNo},
                                                {cboFlexName, ColName},
                                                {txtFlex, ColPayment},
                                                {txtFlex2, ColDeposit}};
    for (const auto& [editor, c] : editors)
        if (!editor->isHidden()) {
            if (col) *col = c;
            return editor;
        }
    return nullptr;
}

void frmTransactions::hidePanel()
{
    FrameTransDetail->hide();
    picked_.reset();
    pickedAt_ = 0;
}

void frmTransactions::dropPanel()
{
    // Its row, where the grid still lists it, no longer shows as selected.
    FlexGrid& g = *MSHFlexGridTrans;
    if (picked_ && pickedAt_ >= 1 && pickedAt_ < g.Rows() && g.RowData(pickedAt_) == picked_->row.num) {
        const quint32 back = g.CellBackColor(pickedAt_, ColDate);
        if (back == SelectedRow || back == SelectedHold) paintRow(pickedAt_, back == SelectedHold ? HoldRow : SavedRow);
    }
    hidePanel();
    for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
    txtDetailMemo->setText(QString());
    if (!entryInProgress()) cmdCheck->setEnabled(false);
}

void frmTransactions::showEntryAndPicked()
{
    FlexGrid& g = *MSHFlexGridTrans;
    if (noBank()) return;
    // The entry, whatever the reading put in its row.
    showEntry();
    int col = 0;
    if (QWidget* editor = openEditor(&col)) {
        // The editor goes with its row: the key typed next reaches the entry, wherever the
        // entry row now lies.
        if (StartRow >= 1 && StartRow < g.Rows() && g.RowData(StartRow) == 0) {
            g.setRow(StartRow);
            g.setCol(col);
            placeEditor(editor, col);
        } else {
            hideEditors({editor});
        }
    }
    if (!picked_) return;
    if (FrameTransDetail->isHidden() || picked_->bank != currentBankText()) {
        dropPanel();
        return;
    }
    // The row the panel shows, by its number: where the grid lists it now, and still as shown.
    int found = 0;
    if (pickedAt_ >= 1 && pickedAt_ < StartRow && pickedAt_ < g.Rows() && g.RowData(pickedAt_) == picked_->row.num)
        found = pickedAt_;
    for (int r = 1; found == 0 && r < StartRow && r < g.Rows(); ++r)
        if (g.RowData(r) == picked_->row.num) found = r;
    if (found == 0 || !picked_->row.isShownAt(g, found)) {
        dropPanel();
        return;
    }
    pickedAt_ = found;
    paintRow(found, picked_->row.checkNum == QLatin1String("Hold") ? SelectedHold : SelectedRow);
    if (!openEditor()) {
        g.setRow(found);
        g.setCol(ColReconciled);
    }
}

// ------------------------------------------------------------ the cell events

void frmTransactions::MSHFlexGridTrans_Click() { MSHFlexGridTrans_EnterCell(); }

void frmTransactions::MSHFlexGridTrans_EnterCell()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        const QString detailName = lblDetailName->text();
        if (!detailName.isEmpty() && detailName != QLatin1String(" ")) cmdCheck->setEnabled(true);
        if (refuseWithoutBank()) return;
        // The unsaved-data questions on the way ask about the row as it was: the date the
        // program opened, untouched, is no entry. Entered, the row is the user's.
        const struct Entered {
            bool& untouched;
            ~Entered() { untouched = false; }
        } entered{entryUntouched_};
        // What a cell is follows from where it lies, never from its colour: the saved rows above
        // the entry row, the entry row (entered for typing or not yet), the empty rows below.
        if (g.Row() > StartRow || (g.Row() == StartRow && !entry_.open)) GoToEntryRow();
        const int r = g.Row();
        if (r < 1) return;
        if (r < StartRow) {
            // A saved row: selected and shown in the details, never an editor. A click on the
            // balance or the mark of the row the panel shows leaves it as it is.
            const bool shownRow =
                picked_ && !FrameTransDetail->isHidden() && r == pickedAt_ && g.RowData(r) == picked_->row.num;
            if (!shownRow || g.Col() <= ColDeposit) {
                SelectSavedRow();
                return;
            }
        }
        if (r == StartRow && entry_.locked(g.Col())) RejectLockedColumn();
        if (ReturnToCell) {
            g.setRow(StartRow);
            g.setCol(SavedCol);
        } else {
            SavedCol = g.Col();
        }
        if (g.Row() != StartRow) return;
        switch (g.Col()) {
        case ColDate: {
            // Every cell of the row is open for typing but an amount cell the kind locked.
            entry_.open = true;
            showEntry();
            g.setCol(ColDate);
            placeEditor(flexDTPicker, ColDate);
            flexDTPicker->show();
            // The date already chosen for this entry stays; an empty cell opens on today.
            const QDate chosen = parseShortDate(entry_.cells[ColDate]);
            setPickerValue(chosen.isValid() ? chosen : today());
            flexDTPicker->setFocus();
            selectMonth();
            setEntryCell(ColDate, shortDateText(flexDTPicker->Value()));
            break;
        }
        case ColCheckNo:
            // The kind is chosen again: no amount cell stays locked, and no amount stays typed.
            entry_.open = true;
            entry_.lock = Entry::Lock::None;
            entry_.cells[ColPayment].clear();
            entry_.cells[ColDeposit].clear();
            showEntry();
            g.setCol(ColCheckNo);
            placeEditor(cboFlexChkNo, ColCheckNo);
            cboFlexChkNo->setText(entry_.cells[ColCheckNo]);
            showEditor(cboFlexChkNo);
            break;
        case ColName:
            placeEditor(cboFlexName, ColName);
            cboFlexName->setText(entry_.cells[ColName]);
            showEditor(cboFlexName);
            break;
        case ColPayment:
            placeEditor(txtFlex, ColPayment);
            txtFlex->setText(entry_.cells[ColPayment]);
            showEditor(txtFlex);
            break;
        case ColDeposit:
            placeEditor(txtFlex2, ColDeposit);
            txtFlex2->setText(entry_.cells[ColDeposit]);
            showEditor(txtFlex2);
            break;
        default: break;
        }
    });
}

void frmTransactions::MSHFlexGridTrans_LeaveCell()
{
    guard([this] {
        if (noBank()) return;
        FlexGrid& g = *MSHFlexGridTrans;
        Dialogs& dlg = app().dialogs();
        auto say = [&](const QString& text) { dlg.msgBox(text, Buttons::Ok, Icon::None); };

        if (g.Row() != StartRow) {
            // A saved row (or an empty one below the entry) is left: only its selected look goes.
            // Nothing of it is checked: only the entry is.
            if (g.Row() >= 1 && g.Row() < StartRow) {
                const quint32 back = g.CellBackColor(g.Row(), ColReconciled);
                if (back == SelectedRow || back == SelectedHold) {
                    paintRow(g.Row(), back == SelectedHold ? HoldRow : SavedRow);
                    g.setCol(ColReconciled);
                }
            }
            if (g.Col() == ColDate && !g.Text().isEmpty()) {
                cmdCheck->setEnabled(true);
                ReturnToCell = false;
            }
            return;
        }
        const QString text = g.Col() <= ColDeposit ? entry_.cells[g.Col()] : QString();
        switch (g.Col()) {
        case ColDate:
            if (!text.isEmpty() || EntryCleared == 1) {
                cmdCheck->setEnabled(true);
                ReturnToCell = false;
                flexDTPicker->hide();
            } else {
                say(EntryRules::dateRequiredMessage());
                ReturnToCell = true;
            }
            break;
        case ColCheckNo: {
            // An empty cell, and a check number that is not a whole positive number of digits
            // alone ("1,001", "+7", "12.5", "1e2"), are refused alike, with the column's message.
            if (!EntryRules::isNumberOrKind(text)) {
                say(EntryRules::kindMessage());
                cboFlexChkNo->setText(QString());
                ReturnToCell = true;
                cboFlexChkNo->setFocus();
                return;
            }
            // The editor may hold the blank the advance key left behind it.
            const QString kind = cboFlexChkNo->Text().trimmed();
            if (isCheckNumber(kind)) {
                entry_.lock = Entry::Lock::Deposit;
                showEntry();
                // In the bank shown, where the save stores the entry.
                if (checkNumberUsed(kind, txtBankNum->Text())) {
                    say(EntryRules::checkNumberUsedMessage());
                    cboFlexChkNo->setText(QString());
                    cboFlexChkNo->setFocus();
                    for (QWidget* w : std::initializer_list<QWidget*>{cboFlexName, flexDTPicker, txtFlex, txtFlex2})
                        w->hide();
                    ReturnToCell = true;
                    return;
                }
            }
            if (kind == QLatin1String("Deposit"))
                entry_.lock = Entry::Lock::Payment;
            else if (kind == QLatin1String("Debit") || kind == QLatin1String("Online") || kind == QLatin1String("Hold"))
                entry_.lock = Entry::Lock::Deposit;
            showEntry();
            cboFlexChkNo->hide();
            ReturnToCell = false;
            break;
        }
        case ColName:
            if (text.startsWith(QChar(AdvanceKey))) setEntryCell(ColName, QString());
            if (entry_.cells[ColName].isEmpty()) {
                say(EntryRules::payeeMessage());
                ReturnToCell = true;
            } else {
                ReturnToCell = false;
                cboFlexName->hide();
                entry_.nameTop = true;
                showEntry();
            }
            break;
        case ColPayment:
        case ColDeposit: {
            const bool payment = g.Col() == ColPayment;
            if (const auto refusal = EntryRules::amountRefusal(text, payment)) {
                say(*refusal);
                ReturnToCell = true;
            } else {
                (payment ? txtFlex : txtFlex2)->hide();
                ReturnToCell = false;
            }
            break;
        }
        default: break;
        }
    });
}

void frmTransactions::MSHFlexGridTrans_Scroll()
{
    hideEditors({flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2, txtMemo});
}

void frmTransactions::hideEditors(std::initializer_list<QWidget*> editors)
{
    // The window's focus, whether or not the window is active: a focus left on a hidden
    // editor comes back to it when the window is activated.
    QWidget* focus = focusWidget();
    for (QWidget* w : editors)
        if (focus && (w == focus || w->isAncestorOf(focus))) MSHFlexGridTrans->setFocus();
    for (QWidget* w : editors) w->hide();
}

void frmTransactions::GoToEntryRow()
{
    guard([this] {
        // Rows another program added or took away since the register was read would put
        // the entry row among the rows shown: with no entry begun, the register shows the file
        // as it is first. The entry row is the grid's own, below the rows it shows.
        if (!IsDirty) showFileAsItIs();
        if (shown_) StartRow = shownCount_ + 1;
        cmdCancel->setEnabled(true);
        if (entryInProgress())
            app().dialogs().msgBox(QStringLiteral("You have unsaved data. Please save this transaction?"), Buttons::Ok,
                                   Icon::None);
        else
            hidePanel();
        MSHFlexGridTrans->setRow(StartRow);
        MSHFlexGridTrans->setCol(ColDate);
    });
}

void frmTransactions::RejectLockedColumn()
{
    app().dialogs().msgBox(QStringLiteral("Invalid column for this transaction type."), Buttons::Ok, Icon::None);
    MSHFlexGridTrans->setRow(StartRow);
    MSHFlexGridTrans->setCol(ColDate);
}

void frmTransactions::SelectSavedRow()
{
    guard([this] {
        cmdCancel->setEnabled(false);
        if (entryInProgress()) {
            app().dialogs().msgBox(QStringLiteral("You have unsaved date. Please save this transaction."), Buttons::Ok,
                                   Icon::None);
            MSHFlexGridTrans->setRow(StartRow);
            MSHFlexGridTrans->setCol(ColDate);
            return;
        }
        ResetEntryRow();
        IsDirty = false;
        // No entry was under way: a refusal of the empty entry row no longer calls the user back.
        ReturnToCell = false;
        FrameTransDetail->show();
        FrameTransDetail->raise();
        pop_details();
    });
}

void frmTransactions::ResetEntryRow()
{
    FlexGrid& g = *MSHFlexGridTrans;
    const int remembered = g.Row();
    g.setRow(StartRow);
    emptyEntry(LoadRow);
    // Emptying the editors runs their change handlers, which write into the entry alone.
    setPickerValue(today());
    for (ComboBox* b : {cboFlexChkNo, cboFlexName}) b->setText(QString());
    for (TextBox* b : {txtFlex, txtFlex2}) b->setText(QString());
    g.setRow(remembered);
    for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
    txtDetailMemo->setText(QString());
}

void frmTransactions::enterNextEntry()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        if (noBank() || !g.isEnabled() || StartRow < 1 || StartRow >= g.Rows()) return;
        const bool fresh = !entryInProgress();
        // A row left selected goes back to a saved row's look, as leaving it does.
        if (g.Row() >= 1 && g.Row() < StartRow) {
            const quint32 colour = g.CellBackColor();
            if (colour == SelectedRow) paintRow(g.Row(), SavedRow);
            if (colour == SelectedHold) paintRow(g.Row(), HoldRow);
        }
        g.setRow(StartRow);
        g.setCol(ColDate);
        MSHFlexGridTrans_EnterCell();
        entryUntouched_ = fresh && flexDTPicker->isVisible();
    });
}

void frmTransactions::tabFromSave()
{
    for (QWidget* e : std::initializer_list<QWidget*>{flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2})
        if (e->isVisible()) {
            e->setFocus(Qt::TabFocusReason);
            return;
        }
    enterNextEntry();
}

void frmTransactions::cmdCancel_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        if (StartRow < 1 || StartRow >= g.Rows()) return;
        g.setRow(StartRow);
        emptyEntry(LoadRow);
        hidePanel();
        // A date still being typed goes with the row, before the hidden picker could end it
        // into the emptied cell.
        setPickerValue(today());
        hideEditors({flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2});
        for (ComboBox* b : {cboFlexChkNo, cboFlexName}) b->setText(QString());
        for (TextBox* b : {txtFlex, txtFlex2}) b->setText(QString());
        for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
        txtDetailMemo->setText(QString());
        cmdCheck->setEnabled(false);
        g.setCol(ColDate);
        // The emptied row holds no refused cell any more: the next entry starts at the date.
        ReturnToCell = false;
        entryUntouched_ = false;
        EntryCleared = 1;
        IsDirty = false;
    });
}

// ------------------------------------------------------------ the editors

void frmTransactions::flexDTPicker_Change()
{
    if (settingPicker_) return;
    setEntryCell(ColDate, shortDateText(flexDTPicker->Value()));
    IsDirty = true;
    entryUntouched_ = false;  // a date stepped or picked is the user's
}

void frmTransactions::flexDTPicker_Click() { flexDTPicker_Change(); }

int frmTransactions::flexDTPicker_KeyPress(int key)
{
    if (key == AdvanceKey) {
        guard([this] {
            // The date is checked as it is left, as every field is: a date present is
            // accepted and so releases the cell an earlier refusal held the user in, which
            // would otherwise bring the key straight back to the date.
            MSHFlexGridTrans_LeaveCell();
            if (ReturnToCell) return;
            MSHFlexGridTrans->setCol(ColCheckNo);
            flexDTPicker->hide();
            MSHFlexGridTrans_EnterCell();
        });
    }
    return key;
}

void frmTransactions::cboFlexChkNo_Change()
{
    if (cboFlexChkNo->Text() == QString(QChar(AdvanceKey))) {
        cboFlexChkNo->setText(QString());
        cboFlexChkNo->setFocus();
    }
    setEntryCell(ColCheckNo, cboFlexChkNo->Text().trimmed());
    if (cboFlexChkNo->Text() == QLatin1String(" ")) cboFlexChkNo->setText(QString());
    IsDirty = true;
}

void frmTransactions::cboFlexChkNo_Click()
{
    setEntryCell(ColCheckNo, cboFlexChkNo->Text());
    IsDirty = true;
}

int frmTransactions::cboFlexChkNo_KeyPress(int key)
{
    if (key != AdvanceKey) return key;
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        if (!entry_.cells[ColCheckNo].isEmpty()) {
            MSHFlexGridTrans_LeaveCell();
            g.setCol(ColName);
            cboFlexChkNo->hide();
            MSHFlexGridTrans_EnterCell();
        } else {
            MSHFlexGridTrans_LeaveCell();
        }
    });
    blankAtEnd(cboFlexChkNo);
    return Blank;
}

void frmTransactions::cboFlexName_Change()
{
    if (cboFlexName->Text().startsWith(QChar(AdvanceKey))) cboFlexName->setText(QString());
    setEntryCell(ColName, cboFlexName->Text().trimmed());
    if (cboFlexName->Text() == QLatin1String(" ")) cboFlexName->setText(QString());
    IsDirty = true;
}

void frmTransactions::cboFlexName_Click()
{
    setEntryCell(ColName, cboFlexName->Text());
    IsDirty = true;
}

int frmTransactions::cboFlexName_KeyPress(int key)
{
    FlexGrid& g = *MSHFlexGridTrans;
    if (key == AdvanceKey) {
        guard([this, &g] {
            MSHFlexGridTrans_LeaveCell();
            g.setCol(entry_.lock == Entry::Lock::Payment ? ColDeposit : ColPayment);
            MSHFlexGridTrans_EnterCell();
            setEntryCell(ColName, cboFlexName->Text());
            IsDirty = true;
        });
        blankAtEnd(cboFlexName);
        return Blank;
    }
    // Payee names never hold an apostrophe.
    if (key == Apostrophe) key = 0;
    g.setCol(ColName);
    setEntryCell(ColName, cboFlexName->Text());
    IsDirty = true;
    return key;
}

void frmTransactions::txtFlex_Change()
{
    MSHFlexGridTrans->setCol(ColPayment);
    setEntryCell(ColPayment, txtFlex->Text().trimmed());
    // The first amount typed decides: a payment locks the deposit, while the payment cell is
    // open for typing.
    if (entry_.open && entry_.lock == Entry::Lock::None) {
        entry_.lock = Entry::Lock::Deposit;
        showEntry();
    }
    IsDirty = true;
}

void frmTransactions::amountValidate(TextBox* box)
{
    // Both columns alike: trimmed, two decimals, and an amount in its plain form.
    box->setText(box->Text().trimmed());
    box->setText(TwoDecimalText(box->Text()));
    box->setText(plainAmountText(box->Text()));
}

void frmTransactions::txtFlex_Validate() { amountValidate(txtFlex); }

void frmTransactions::txtFlex_LostFocus() { txtFlex_Validate(); }

int frmTransactions::txtFlex_KeyPress(int key)
{
    if (key != AdvanceKey) return key;
    FlexGrid& g = *MSHFlexGridTrans;
    if (txtFlex->Text().trimmed().isEmpty() && entry_.lock != Entry::Lock::Deposit) {
        // An entry open on both sides (Cash) with no payment typed is a deposit: the key goes
        // on to the deposit cell, the payment left empty rather than refused.
        guard([this, &g] {
            {
                const QSignalBlocker quiet(txtFlex);  // nothing typed: no amount to write back
                hideEditors({txtFlex});
            }
            ReturnToCell = false;
            g.setCol(ColDeposit);
            MSHFlexGridTrans_EnterCell();
        });
        return 0;
    }
    guard([this] {
        txtFlex_Validate();
        MSHFlexGridTrans_LeaveCell();
        MSHFlexGridTrans->setCol(ColBalance);
        txtFlex->hide();
        MSHFlexGridTrans_EnterCell();
        saveIsNext();
    });
    return advanceKeyLeft(txtFlex);
}

void frmTransactions::txtFlex2_Change()
{
    setEntryCell(ColDeposit, txtFlex2->Text().trimmed());
    // A deposit typed first locks the payment, while the row is open for typing and the cell
    // being typed is not the locked one.
    FlexGrid& g = *MSHFlexGridTrans;
    const bool inOpenCell = g.Row() == StartRow && !entry_.locked(g.Col());
    if (entry_.open && entry_.lock == Entry::Lock::None && inOpenCell) {
        entry_.lock = Entry::Lock::Payment;
        showEntry();
        g.setCol(ColDeposit);
    }
    IsDirty = true;
}

void frmTransactions::txtFlex2_Validate() { amountValidate(txtFlex2); }

void frmTransactions::txtFlex2_LostFocus() { txtFlex2_Validate(); }

int frmTransactions::txtFlex2_KeyPress(int key)
{
    if (key != AdvanceKey) return key;
    guard([this] {
        txtFlex2_Validate();
        MSHFlexGridTrans_LeaveCell();
        MSHFlexGridTrans->setCol(ColBalance);
        txtFlex2->hide();
        MSHFlexGridTrans_EnterCell();
        saveIsNext();
    });
    return advanceKeyLeft(txtFlex2);
}

int frmTransactions::advanceKeyLeft(TextBox* box)
{
    // Refused, the amount is shown again whole and selected: what is typed next replaces
    // it rather than joining it.
    if (ReturnToCell && box->isVisible()) {
        box->selectAll();
        return 0;
    }
    blankAtEnd(box);
    return Blank;
}

// ------------------------------------------------------------ the details panel

void frmTransactions::pop_details()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        const int r = g.Row();
        paintRow(r, g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold") ? SelectedHold : SelectedRow);
        // The row as the grid shows it now is the row picked, kept as a value: what the panel's
        // commands act on, whatever the grid shows by then.
        Picked picked{currentBankText(), RegisterGrid::shownRow(g, r)};
        lblDetailDate->setText(shownText(picked.row.date));
        DetailChkNo = picked.row.checkNum;
        lblDetailChkNo->setText(shownText(DetailChkNo));
        DetailName = picked.row.payee;
        lblDetailName->setText(shownText(DetailName));
        const QString& pay = picked.row.payment;
        const QString& dep = picked.row.deposit;
        // A row without an amount shows none, not the amount of the row shown before.
        if (blankOrEmptyText(pay) && blankOrEmptyText(dep)) lblDetailAmt->setText(QString());
        if (!blankOrEmptyText(pay)) {
            DetailAmt = pay;
            DetailKind = QStringLiteral("Payment");
            lblDetailAmt->setText(shownText(pay));
        }
        if (!blankOrEmptyText(dep)) {
            DetailAmt = dep;
            DetailKind = QStringLiteral("Deposit");
            lblDetailAmt->setText(shownText(dep));
        }
        g.setCol(ColReconciled);
        flexCheckBx->hide();
        // The memo of this very row: its number, within the bank shown, which the user may see.
        picked.row.memo = Register::memo(app().db(), app().state().CurrentUser, picked.bank, picked.row.num);
        if (picked.row.memo) txtDetailMemo->setText(*picked.row.memo);
        picked_ = std::move(picked);
        pickedAt_ = r;
    });
}
