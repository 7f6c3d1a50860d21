#pragma once
#include "TestApp.h"

#include <QList>
#include <QPoint>

#include <functional>

// Small database fixtures shared by the tests.

// A file's bytes, empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes the bytes as the whole file; false when the file cannot take them.
bool writeFile(const QString& path, const QByteArray& bytes);

// The rows a statement gives, one line a row, its columns joined by "|".
QStringList rowsOf(Database& db, const char* sql);

void addUser(Database& db, const QString& name, const QString& password, bool admin = false);
namespace Users {
struct Listed;
}
// The user of that name as the users window lists them, as a delete takes them.
Users::Listed listedUser(Database& db, const QString& name);

// A bank owned by uid (uid2 " " when not shared); returns its BankNum.
int addBank(Database& db, const QString& name, const QString& uid, const QString& uid2 = " ");

struct TransRow {
    QDate date;
    QString checkNum;
    QString payee;
    QString payment = " ";
    QString deposit = " ";
    QString balance = " ";
    bool reconciled = false;
    QString memo = " ";
};
// Stores a register row of the bank; returns its TransNum. Its author is recorded as a
// file of before gets it when opened (recordAuthorByRule): the bank's owner in a bank
// of one user.
int addTransaction(Database& db, int bank, const TransRow& row);
// Rows of the bank whose TransDate another program stored in forms that do not read as a
// date: "05/12/2026", "20260512", "2026/05/12", " 2021-03-01", "2026-13-45", an empty text
// and a blob. They sort among, before and after the dates of 2021 to 2026. Returns their
// TransNums.
QList<int> addForeignDates(Database& db, int bank);
// Records who entered the row, by the rule a row without a record gets when the file is
// opened.
void recordAuthorByRule(Database& db, qint64 row);
// The same for every row that has no record.
void recordAuthorsByRule(Database& db);
// Runs the statements on a connection of their own to the open database file, as another
// program would, and checks that they succeed.
void asAnotherProgram(Database& db, const QByteArray& sql);
// The pass of the bank's balances from `from` on (every row for an invalid date) in a
// transaction of its own, as a change stores it; returns the bank's last balance, and
// written, when given, gets how many balances were written.
QString passBalances(Database& db, const QString& bank, const QDate& from = QDate(), qint64* written = nullptr);

class frmTransactions;
// Signs the user in as the sign-in does and shows the main window.
frmTransactions& showRegister(TestApp& t, const QString& user, bool admin = true);
// Chooses the bank as the bank window's OK does and loads the register.
void chooseBank(TestApp& t, int bank);

class FlexGrid;
// A user's click in the middle of a grid cell.
void clickCell(FlexGrid& g, int r, int c);
class DatePicker;
// A user's click in the middle of a date picker's section (0 the first, the month).
void clickDateSection(DatePicker* p, int section);
// The middle of the section in the picker's text field; null when the picker shows no date.
QPoint dateSectionPoint(DatePicker* p, int section);
// The roads a text takes into a date picker.
enum class TextRoad { Keys, CtrlV, ShiftInsert, ContextMenu, InputMethod, Drop };
QString roadName(TextRoad road);
// Puts the text into the date picker that holds the focus, by the road, as a user does: keys
// go where the focus is, one a character, until stop() says so after one; a paste or an input
// method's text goes where the selection is; a drop lands on the section given.
void putText(DatePicker* p, const QString& text, TextRoad road, int section, const std::function<bool()>& stop = {});
// Every cell as the windows read it back, one line a cell: text, colours, font,
// alignment and the row's hidden number.
QStringList gridCells(const FlexGrid& g);
// An account of the user under heading 1, category 1; returns its AcctNum.
int addAccount(Database& db, const QString& name, const QString& uid, int acctNum);
// Types an entry into the register's entry row as a user does: the date cell, the
// kind, the payee and the amount (the deposit cell when deposit), each field left
// with the backtick key. The date is the picker's own unless one is given.
void typeEntry(frmTransactions& w, const QString& kind, const QString& payee, const QString& amount,
               bool deposit = false, const QDate& date = {});
