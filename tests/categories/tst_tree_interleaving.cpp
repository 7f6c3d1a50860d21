// Another program holds the file's write lock across a press of each command that changes the
// user's tree (Delete, Save and Update at each level, the two moves, the new payee's account),
// changes the rows the command rests on or the name or number it would take while it holds it,
// and lets go within the program's wait for the lock; or, for the deletes, commits while the
// question is open. Whatever it did, the command acts only on the rows as the person picked
// them, takes its number and tests its name under the lock, and says what it did. After each
// case the file is what the rule written here makes of the file as the other program left it,
// no user's numbers repeat under one parent, every balance is the one a full pass stores, and
// the windows show the file.
#include "CategoriesFixture.h"
#include "HeldLock.h"
#include "TestMain.h"
#include "categories/frmAddCat.h"
#include "categories/frmMove.h"
#include "common/RegisterGrid.h"
#include "datastore/BankAccess.h"
#include "platform/FlexGrid.h"
#include "register/RegisterWindow.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace catfix;

namespace {

const QString kAsk = "Deleting a category will delete all records associated with it. Proceed?";
const QString kAskAccount = "This will delete all transactions associated with this account. Proceed?";
const QString kHeadingInUse = "This category name is already in use. Please choose another category name.";
const QString kCategoryInUse = "That category name is already in use. Please choose another.";
const QString kAccountInUse = "This account name is already in use. Please choose another account name.";

QString changed(const char* level, const char* done)
{
    return QString("This %1 was changed or deleted elsewhere since it was picked, so nothing was %2. The window now "
                   "shows the tree as it is.")
        .arg(level, done);
}
QString notMoved(const char* level)
{
    return QString("This %1 was changed or deleted elsewhere since it was picked, so nothing was moved. The lists now "
                   "show the tree as it is.")
        .arg(level);
}
QString notAdded(const char* level)
{
    return QString("This %1 was changed or deleted elsewhere since it was picked, so nothing was saved. Please choose "
                   "from the list again.")
        .arg(level);
}

// The users' trees and the transactions as plain rows, read by the test's own statements.
struct Book {
    struct Heading {
        QString uid;
        int cat;
        QString name, desc;
    };
    struct Category {
        QString uid;
        int cat, sub;
        QString name, desc;
    };
    struct Account {
        QString uid;
        int cat, sub, acct;
        QString name, type, desc, ded;
    };
    struct Row {
        qint64 num;
        QString bank, author;
        int cat, sub, acct;
        QString payee, pay, dep;
    };
    QList<Heading> headings;  // each in rowid order: a look-up by number takes the first
    QList<Category> categories;
    QList<Account> accounts;
    QList<Row> rows;
    QStringList annsBanks;  // the banks ann owns or shares

    QStringList lines() const
    {
        QStringList out;
        for (const Heading& h : headings) out << QString("h %1 %2 %3 %4").arg(h.uid).arg(h.cat).arg(h.name, h.desc);
        for (const Category& c : categories)
            out << QString("c %1 %2/%3 %4 %5").arg(c.uid).arg(c.cat).arg(c.sub).arg(c.name, c.desc);
        for (const Account& a : accounts)
            out << QString("a %1 %2/%3/%4 %5 %6 %7 %8")
                       .arg(a.uid)
                       .arg(a.cat)
                       .arg(a.sub)
                       .arg(a.acct)
                       .arg(a.name, a.type, a.desc, a.ded);
        for (const Row& r : rows)
            out << QString("t %1 bank %2 by %3 %4/%5/%6 %7 %8 %9")
                       .arg(r.num)
                       .arg(r.bank, r.author)
                       .arg(r.cat)
                       .arg(r.sub)
                       .arg(r.acct)
                       .arg(r.payee, r.pay, r.dep);
        out.sort();
        return out;
    }

    // ann's row at the numbers, the first when they repeat; null when there is none.
    Heading* heading(int cat)
    {
        for (Heading& h : headings)
            if (h.uid == "ann" && h.cat == cat) return &h;
        return nullptr;
    }
    Category* category(int cat, int sub)
    {
        for (Category& c : categories)
            if (c.uid == "ann" && c.cat == cat && c.sub == sub) return &c;
        return nullptr;
    }
    Account* account(int cat, int sub, int acct)
    {
        for (Account& a : accounts)
            if (a.uid == "ann" && a.cat == cat && a.sub == sub && a.acct == acct) return &a;
        return nullptr;
    }
    const Heading* heading(int cat) const { return const_cast<Book*>(this)->heading(cat); }
    const Category* category(int cat, int sub) const { return const_cast<Book*>(this)->category(cat, sub); }
    const Account* account(int cat, int sub, int acct) const
    {
        return const_cast<Book*>(this)->account(cat, sub, acct);
    }
    // A name is taken by a row of ann's at its level, in any letter case; blanks around it
    // do not count.
    static bool same(const QString& a, const QString& b)
    {
        return a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded();
    }
    bool headingTaken(const QString& name, int except = 0) const
    {
        return std::any_of(headings.begin(), headings.end(),
                           [&](const Heading& h) { return h.uid == "ann" && h.cat != except && same(h.name, name); });
    }
    bool categoryTaken(const QString& name, const Category* except = nullptr) const
    {
        return std::any_of(categories.begin(), categories.end(), [&](const Category& c) {
            return c.uid == "ann" && !(except && c.cat == except->cat && c.sub == except->sub) && same(c.name, name);
        });
    }
    bool accountTaken(const QString& name, const Account* except = nullptr) const
    {
        return std::any_of(accounts.begin(), accounts.end(), [&](const Account& a) {
            return a.uid == "ann" &&
                   !(except && a.cat == except->cat && a.sub == except->sub && a.acct == except->acct) &&
                   same(a.name, name);
        });
    }
    // The next number of ann's at a level: the highest under the parent plus one.
    int nextHeading() const
    {
        int n = 0;
        for (const Heading& h : headings)
            if (h.uid == "ann") n = std::max(n, h.cat);
        return n + 1;
    }
    int nextCategory(int cat) const
    {
        int n = 0;
        for (const Category& c : categories)
            if (c.uid == "ann" && c.cat == cat) n = std::max(n, c.sub);
        return n + 1;
    }
    int nextAccount(int cat, int sub) const
    {
        int n = 0;
        for (const Account& a : accounts)
            if (a.uid == "ann" && a.cat == cat && a.sub == sub) n = std::max(n, a.acct);
        return n + 1;
    }
    // A transaction ann entered in a bank of hers: the only rows her tree's changes reach.
    bool anns(const Row& r) const { return r.author == "ann" && annsBanks.contains(r.bank); }
};

bool operator==(const Book::Heading& a, const Book::Heading& b)
{
    return a.uid == b.uid && a.cat == b.cat && a.name == b.name && a.desc == b.desc;
}
bool operator==(const Book::Category& a, const Book::Category& b)
{
    return a.uid == b.uid && a.cat == b.cat && a.sub == b.sub && a.name == b.name && a.desc == b.desc;
}
bool operator==(const Book::Account& a, const Book::Account& b)
{
    return a.uid == b.uid && a.cat == b.cat && a.sub == b.sub && a.acct == b.acct && a.name == b.name &&
           a.type == b.type && a.desc == b.desc && a.ded == b.ded;
}

void eachRow(sqlite3* h, const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) qFatal("%s: %s", sql, sqlite3_errmsg(h));
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
}
QString text(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
}
int number(sqlite3_stmt* s, int c) { return sqlite3_column_int(s, c); }

Book readBook(sqlite3* h)
{
    Book b;
    eachRow(h, "select UID, CatNum, CatName, CatDesc from Category order by rowid", [&](sqlite3_stmt* s) {
        b.headings << Book::Heading{text(s, 0), number(s, 1), text(s, 2), text(s, 3)};
    });
    eachRow(h, "select UID, CatNum, SubCatNum, SubCatName, SubCatDesc from SubCategory order by rowid",
            [&](sqlite3_stmt* s) {
                b.categories << Book::Category{text(s, 0), number(s, 1), number(s, 2), text(s, 3), text(s, 4)};
            });
    eachRow(h,
            "select UID, CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed from Account order by rowid",
            [&](sqlite3_stmt* s) {
                b.accounts << Book::Account{text(s, 0), number(s, 1), number(s, 2), number(s, 3),
                                            text(s, 4), text(s, 5),   text(s, 6),   text(s, 7)};
            });
    eachRow(h,
            "select t.TransNum, t.Bank, coalesce(e.UID, '?'), t.CatNum, t.SubCatNum, t.AcctNum, t.Payor_Payee,"
            " t.WithdrawalAmt, t.DepositAmt from Transactions t left join EnteredBy e on e.TransNum = t.TransNum"
            " order by t.TransNum",
            [&](sqlite3_stmt* s) {
                b.rows << Book::Row{sqlite3_column_int64(s, 0),
                                    text(s, 1),
                                    text(s, 2),
                                    number(s, 3),
                                    number(s, 4),
                                    number(s, 5),
                                    text(s, 6),
                                    text(s, 7),
                                    text(s, 8)};
            });
    eachRow(h, "select BankNum from Banks where UID = 'ann' or UID2 = 'ann'",
            [&](sqlite3_stmt* s) { b.annsBanks << text(s, 0); });
    return b;
}

// The file as another program's statements leave it: they run on a copy of it.
Book bookAfter(Database& db, const QList<QByteArray>& statements)
{
    sqlite3* copy = nullptr;
    sqlite3_open(":memory:", &copy);
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", db.handle(), "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    for (const QByteArray& sql : statements)
        if (sqlite3_exec(copy, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql.constData(), sqlite3_errmsg(copy));
    Book book = readBook(copy);
    sqlite3_close(copy);
    return book;
}

// ann and bob keep trees whose numbers collide, some names too; ann's bank, the bank she shares
// with bob (his rows there entered under his own numbers) and bob's bank:
//
//   ann: 1 Household / 1 Dining / 1 Bistro            bob: 1 Household / 1 Dining / 1 Bistro
//                      2 Groceries / 1 Grocer, 2 Baker                 2 Groceries / 1 Grocer
//        2 Income / 1 Salary / 1 Employer                  2 Pets / 1 Vet / 1 Clinic, 2 Deli
//        3 Car / 1 Fuel / 1 Garage, 2 Tolls (no row)              2 Snacks
struct Fixture {
    Cats c;
    int own = 0, joint = 0, bobs = 0;
    Fixture()
    {
        Database& db = c.db();
        addUser(db, "ann", "a", true);
        addUser(db, "bob", "b");
        for (const auto& [uid, cat, name] :
             std::initializer_list<std::tuple<const char*, int, const char*>>{{"bob", 1, "Household"},
                                                                              {"bob", 2, "Pets"},
                                                                              {"ann", 1, "Household"},
                                                                              {"ann", 2, "Income"},
                                                                              {"ann", 3, "Car"}})
            heading(db, cat, name, uid);
        for (const auto& [uid, cat, sub, name] :
             std::initializer_list<std::tuple<const char*, int, int, const char*>>{{"bob", 1, 1, "Dining"},
                                                                                   {"bob", 1, 2, "Groceries"},
                                                                                   {"bob", 2, 1, "Vet"},
                                                                                   {"bob", 2, 2, "Snacks"},
                                                                                   {"ann", 1, 1, "Dining"},
                                                                                   {"ann", 1, 2, "Groceries"},
                                                                                   {"ann", 2, 1, "Salary"},
                                                                                   {"ann", 3, 1, "Fuel"}})
            category(db, cat, sub, name, uid);
        for (const auto& [uid, cat, sub, acct, name] :
             std::initializer_list<std::tuple<const char*, int, int, int, const char*>>{{"bob", 1, 1, 1, "Bistro"},
                                                                                        {"bob", 1, 2, 1, "Grocer"},
                                                                                        {"bob", 2, 1, 1, "Clinic"},
                                                                                        {"bob", 2, 1, 2, "Deli"},
                                                                                        {"ann", 1, 1, 1, "Bistro"},
                                                                                        {"ann", 1, 2, 1, "Grocer"},
                                                                                        {"ann", 1, 2, 2, "Baker"},
                                                                                        {"ann", 2, 1, 1, "Employer"},
                                                                                        {"ann", 3, 1, 1, "Garage"},
                                                                                        {"ann", 3, 1, 2, "Tolls"}})
            account(db, cat, sub, acct, name, uid);
        own = addBank(db, "Own", "ann");
        joint = addBank(db, "Joint", "ann", "bob");
        bobs = addBank(db, "Bobs", "bob");
        const auto row = [&](int bank, int day, const char* payee, int cat, int sub, int acct, const char* amount,
                             const char* author) {
            const int n = trans(db, bank, payee, cat, sub, acct, amount, QDate(2026, 3, day));
            BankAccess::recordAuthor(db, n, author);
        };
        row(own, 1, "Employer", 2, 1, 1, "-1000.00", "ann");
        row(own, 2, "Grocer", 1, 2, 1, "10.00", "ann");
        row(own, 3, "Baker", 1, 2, 2, "5.00", "ann");
        row(own, 4, "Bistro", 1, 1, 1, "20.00", "ann");
        row(own, 5, "Garage", 3, 1, 1, "30.00", "ann");
        row(joint, 1, "Employer", 2, 1, 1, "-500.00", "ann");
        row(joint, 2, "Grocer", 1, 2, 1, "7.00", "ann");
        row(joint, 3, "Grocer", 1, 2, 1, "9.00", "bob");
        row(joint, 4, "Clinic", 2, 1, 1, "40.00", "bob");
        row(joint, 5, "Bistro", 1, 1, 1, "8.00", "ann");
        row(joint, 6, "Bistro", 1, 1, 1, "6.00", "bob");
        row(bobs, 1, "Grocer", 1, 2, 1, "11.00", "bob");
        row(bobs, 2, "Clinic", 2, 1, 1, "12.00", "bob");
        for (int bank : {own, joint, bobs}) passBalances(db, QString::number(bank));
    }
    Database& db() { return c.db(); }
};

// A row of ann's tree a command rests on: the row it acts on, or a parent or target.
struct Ref {
    char level;  // 'h', 'c', 'a'
    int cat, sub = 0, acct = 0;
};

// Another row of ann's at the same level, to swap names with.
Ref sibling(const Ref& r)
{
    switch (r.level) {
    case 'h': return {'h', r.cat == 2 ? 1 : 2};
    case 'c': return r.cat == 1 ? Ref{'c', 1, r.sub == 1 ? 2 : 1} : Ref{'c', 3, 1};
    default: return {'a', 1, 2, r.acct == 1 ? 2 : 1};
    }
}

QByteArray where(const Ref& r)
{
    switch (r.level) {
    case 'h': return "CatNum = " + QByteArray::number(r.cat) + " and UID = 'ann'";
    case 'c':
        return "CatNum = " + QByteArray::number(r.cat) + " and SubCatNum = " + QByteArray::number(r.sub) +
               " and UID = 'ann'";
    default:
        return "CatNum = " + QByteArray::number(r.cat) + " and SubCatNum = " + QByteArray::number(r.sub) +
               " and AcctNum = " + QByteArray::number(r.acct) + " and UID = 'ann'";
    }
}
const char* table(const Ref& r) { return r.level == 'h' ? "Category" : r.level == 'c' ? "SubCategory" : "Account"; }
const char* nameColumn(const Ref& r) { return r.level == 'h' ? "CatName" : r.level == 'c' ? "SubCatName" : "AcctName"; }
QByteArray rename(const Ref& r, const QByteArray& to)
{
    return QByteArray("update ") + table(r) + " set " + nameColumn(r) + " = '" + to + "' where " + where(r);
}
QString nameOf(const Book& b, const Ref& r)
{
    switch (r.level) {
    case 'h': return b.heading(r.cat)->name;
    case 'c': return b.category(r.cat, r.sub)->name;
    default: return b.account(r.cat, r.sub, r.acct)->name;
    }
}

// How another program changes a row the command rests on.
QList<QByteArray> renamed(const Book& b, const Ref& r) { return {rename(r, nameOf(b, r).toUtf8() + " Renamed")}; }
// As the issue had it: the row picked gets another name, and another row takes its name.
QList<QByteArray> swapped(const Book& b, const Ref& r)
{
    return {rename(r, nameOf(b, r).toUtf8() + " Old"), rename(sibling(r), nameOf(b, r).toUtf8())};
}
QList<QByteArray> deleted(const Ref& r) { return {QByteArray("delete from ") + table(r) + " where " + where(r)}; }
// To another place, with what lies under it (the transactions stay where they were).
QList<QByteArray> moved(const Ref& r)
{
    switch (r.level) {
    case 'h':
        return {"update Category set CatNum = 9 where " + where(r),
                "update SubCategory set CatNum = 9 where " + where(r),
                "update Account set CatNum = 9 where " + where(r)};
    case 'c':
        return {"update SubCategory set CatNum = 3, SubCatNum = 2 where " + where(r),
                "update Account set CatNum = 3, SubCatNum = 2 where " + where(r)};
    default: return {"update Account set CatNum = 1, SubCatNum = 1, AcctNum = 2 where " + where(r)};
    }
}
// bob's rows of the same numbers, and his names: none of ann's.
const QList<QByteArray> bobsRows{"update Category set CatName = CatName || ' B' where UID = 'bob'",
                                 "update SubCategory set SubCatName = SubCatName || ' B' where UID = 'bob'",
                                 "update Account set AcctName = AcctName || ' B' where UID = 'bob'",
                                 "delete from Category where CatNum = 1 and UID = 'bob'",
                                 "insert into Category values (3, 'Car', ' ', 'bob')",
                                 "insert into SubCategory values (3, 1, 'Salary', ' ', 'bob')"};

// What the person does: a pick before the other program takes the lock, a press after.
struct Command {
    const char* name;
    QList<Ref> rests;          // the row acted on first (deletes, updates, moves), then parents or targets
    QByteArray nextNumber;     // another program's row taking the number the command takes, or the next one
    QByteArray newName;        // another program's row of ann's with the name the command gives
    bool asks = false;         // a question comes before the change
    bool inCategories = true;  // the command is the categories window's
    std::function<void(Fixture&)> pick, press;
    // What the rule makes of the file as the other program left it (after), from the rows as
    // the person picked them (before): the boxes the press shows, and the file.
    std::function<QStringList(const Book& before, Book& after)> rule;
    // Another program's row stored under the row the command acts on, if one is to be.
    QList<QByteArray> stored = {};
    // The row the command acts on is the one its box names at the press, not at the pick.
    bool namedAtPress = false;
};

frmCategories& cats(Fixture& f) { return *f.c.w; }
frmMove& mover(Fixture& f) { return f.c.t->forms().get<frmMove>(); }

// Deletes what the rule deletes with a heading or a category: ann's rows under it and her
// transactions in her banks.
void deleteUnder(Book& b, int cat, int sub)
{
    const auto under = [&](int c, int s) { return c == cat && (sub == 0 || s == sub); };
    b.headings.removeIf([&](const Book::Heading& h) { return sub == 0 && h.uid == "ann" && h.cat == cat; });
    b.categories.removeIf([&](const Book::Category& c) { return c.uid == "ann" && under(c.cat, c.sub); });
    b.accounts.removeIf([&](const Book::Account& a) { return a.uid == "ann" && under(a.cat, a.sub); });
    b.rows.removeIf([&](const Book::Row& r) { return b.anns(r) && under(r.cat, r.sub); });
}

void deleteAccount(Book& b, int cat, int sub, int acct)
{
    b.accounts.removeIf(
        [&](const Book::Account& a) { return a.uid == "ann" && a.cat == cat && a.sub == sub && a.acct == acct; });
    b.rows.removeIf([&](const Book::Row& r) { return b.anns(r) && r.cat == cat && r.sub == sub && r.acct == acct; });
}

const QList<Command>& commands()
{
    static const QList<Command> all{
        {"Delete Heading",
         {{'h', 1}},
         "insert into Category values (4, 'Garden', ' ', 'ann')",
         {},
         true,
         true,
         [](Fixture& f) { f.c.pick(cats(f).cboCatName, "Household"); },
         [](Fixture& f) {
             f.c.t.dialogs.answer(Answer::Yes);
             f.c.press(cats(f).cmdDelCat);
         },
         [](const Book& before, Book& after) {
             auto* now = after.heading(1);
             if (!now || !(*now == *before.heading(1))) return QStringList{kAsk, changed("heading", "deleted")};
             deleteUnder(after, 1, 0);
             return QStringList{kAsk};
         }},
        {"Delete Category",
         {{'c', 1, 2}},
         "insert into SubCategory values (1, 3, 'Pantry', ' ', 'ann')",
         {},
         true,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.pick(cats(f).cboSubCatName, "Groceries");
         },
         [](Fixture& f) {
             f.c.t.dialogs.answer(Answer::Yes);
             f.c.press(cats(f).cmdDelSubCat);
         },
         [](const Book& before, Book& after) {
             auto* now = after.category(1, 2);
             if (!now || !(*now == *before.category(1, 2))) return QStringList{kAsk, changed("category", "deleted")};
             deleteUnder(after, 1, 2);
             return QStringList{kAsk};
         }},
        {"Save Heading",
         {},
         "insert into Category values (4, 'Garden', ' ', 'ann')",
         "insert into Category values (4, 'pets', ' ', 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.type(cats(f).cboCatName, "Pets");
             f.c.type(cats(f).txtCatDesc, "animals");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdSaveCat); },
         [](const Book&, Book& after) {
             if (after.headingTaken("Pets")) return QStringList{kHeadingInUse};
             after.headings << Book::Heading{"ann", after.nextHeading(), "Pets", "animals"};
             return QStringList{"Category Saved."};
         }},
        {"Save Category",
         {{'h', 1}},
         "insert into SubCategory values (1, 3, 'Pantry', ' ', 'ann')",
         "insert into SubCategory values (3, 2, 'snacks', ' ', 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.type(cats(f).cboSubCatName, "Snacks");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdSaveSubCat); },
         [](const Book& before, Book& after) {
             const auto* heading = after.heading(1);
             if (!heading || !(*heading == *before.heading(1))) return QStringList{changed("heading", "saved")};
             if (after.categoryTaken("Snacks")) return QStringList{kCategoryInUse};
             after.categories << Book::Category{"ann", 1, after.nextCategory(1), "Snacks", " "};
             return QStringList{"Category Saved."};
         }},
        {"Save Account",
         {{'h', 1}, {'c', 1, 1}},
         "insert into Account values (1, 1, 2, 'Pastry', 'Standard', ' ', 0, 'ann')",
         "insert into Account values (3, 1, 3, 'deli', 'Standard', ' ', 0, 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.pick(cats(f).cboSubCatName, "Dining");
             f.c.type(cats(f).cboAcctName, "Deli");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdSaveAcct); },
         [](const Book& before, Book& after) {
             const auto* heading = after.heading(1);
             if (!heading || !(*heading == *before.heading(1))) return QStringList{changed("heading", "saved")};
             const auto* category = after.category(1, 1);
             if (!category || !(*category == *before.category(1, 1))) return QStringList{changed("category", "saved")};
             if (after.accountTaken("Deli")) return QStringList{kAccountInUse};
             after.accounts << Book::Account{"ann", 1, 1, after.nextAccount(1, 1), "Deli", "Standard", " ", "0"};
             return QStringList{"Account Saved."};
         }},
        {"Update Heading",
         {{'h', 1}},
         "insert into Category values (4, 'Garden', ' ', 'ann')",
         "insert into Category values (4, 'home', ' ', 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.retype(cats(f).cboCatName, "Home");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdUpdCat); },
         [](const Book& before, Book& after) {
             auto* now = after.heading(1);
             if (!now || !(*now == *before.heading(1))) return QStringList{changed("heading", "updated")};
             if (after.headingTaken("Home", 1)) return QStringList{kHeadingInUse};
             now->name = "Home";
             return QStringList{"Record Updated"};
         }},
        {"Update Category",
         {{'c', 1, 2}},
         "insert into SubCategory values (1, 3, 'Pantry', ' ', 'ann')",
         "insert into SubCategory values (3, 2, 'food', ' ', 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.pick(cats(f).cboSubCatName, "Groceries");
             f.c.retype(cats(f).cboSubCatName, "Food");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdUpdSubCat); },
         [](const Book& before, Book& after) {
             auto* now = after.category(1, 2);
             if (!now || !(*now == *before.category(1, 2))) return QStringList{changed("category", "updated")};
             if (after.categoryTaken("Food", now)) return QStringList{kCategoryInUse};
             now->name = "Food";
             return QStringList{"Category Updated"};
         }},
        {"Update Account",
         {{'a', 1, 2, 1}},
         "insert into Account values (1, 2, 3, 'Butcher', 'Standard', ' ', 0, 'ann')",
         "insert into Account values (3, 1, 3, 'market', 'Standard', ' ', 0, 'ann')",
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.pick(cats(f).cboSubCatName, "Groceries");
             f.c.pick(cats(f).cboAcctName, "Grocer");
             f.c.retype(cats(f).cboAcctName, "Market");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdUpdAcct); },
         [](const Book& before, Book& after) {
             auto* now = after.account(1, 2, 1);
             if (!now || !(*now == *before.account(1, 2, 1))) return QStringList{changed("account", "updated")};
             if (after.accountTaken("Market", now)) return QStringList{kAccountInUse};
             now->name = "Market";
             return QStringList{"Account Updated"};
         }},
        {"Delete Account",
         {{'a', 1, 2, 1}},
         "insert into Account values (1, 2, 3, 'Butcher', 'Standard', ' ', 0, 'ann')",
         {},
         true,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Household");
             f.c.pick(cats(f).cboSubCatName, "Groceries");
             f.c.pick(cats(f).cboAcctName, "Grocer");
         },
         [](Fixture& f) {
             f.c.t.dialogs.answer(Answer::Yes);
             f.c.press(cats(f).cmdDelAcct);
         },
         [](const Book& before, Book& after) {
             auto* now = after.account(1, 2, 1);
             if (!now || !(*now == *before.account(1, 2, 1)))
                 return QStringList{kAskAccount, changed("account", "deleted")};
             deleteAccount(after, 1, 2, 1);
             return QStringList{kAskAccount};
         },
         {},
         true},
        // An account without transactions goes without a question, so none may go with it.
        {"Delete Account without transactions",
         {{'a', 3, 1, 2}},
         "insert into Account values (3, 1, 3, 'Parking', 'Standard', ' ', 0, 'ann')",
         {},
         false,
         true,
         [](Fixture& f) {
             f.c.pick(cats(f).cboCatName, "Car");
             f.c.pick(cats(f).cboSubCatName, "Fuel");
             f.c.pick(cats(f).cboAcctName, "Tolls");
         },
         [](Fixture& f) { f.c.press(cats(f).cmdDelAcct); },
         [](const Book& before, Book& after) {
             auto* now = after.account(3, 1, 2);
             const bool hasRows = std::any_of(after.rows.begin(), after.rows.end(), [&](const Book::Row& r) {
                 return after.anns(r) && r.cat == 3 && r.sub == 1 && r.acct == 2;
             });
             if (!now || !(*now == *before.account(3, 1, 2)) || hasRows)
                 return QStringList{changed("account", "deleted")};
             deleteAccount(after, 3, 1, 2);
             return QStringList{};
         },
         // Balanced as a pass would: ann's own bank ends at 935.00 before it.
         {"insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum, SubCatNum,"
          " AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-03-09', 'Tolls', '1.00', ' ',"
          " '934.00', 3, 1, 2, 'Payment', 'Cash', 0, ' ', '1')",
          "insert into EnteredBy values (last_insert_rowid(), 'ann')"},
         true},
        {"Move Category",
         {{'c', 1, 2}, {'h', 3}},
         "insert into SubCategory values (3, 2, 'Tyres', ' ', 'ann')",
         {},
         false,
         true,
         [](Fixture& f) {
             f.c.press(cats(f).cmdMove);
             mover(f).cboMoveCat->setText("Groceries");
             mover(f).cboNewHead->setText("Car");
         },
         [](Fixture& f) { QTest::mouseClick(mover(f).cmdMoveCat, Qt::LeftButton); },
         [](const Book& before, Book& after) {
             auto* now = after.category(1, 2);
             if (!now || !(*now == *before.category(1, 2))) return QStringList{notMoved("category")};
             const auto* target = after.heading(3);
             if (!target || target->name != "Car") return QStringList{notMoved("heading")};
             const int sub = after.nextCategory(3);
             now->cat = 3;
             now->sub = sub;
             for (Book::Account& a : after.accounts)
                 if (a.uid == "ann" && a.cat == 1 && a.sub == 2) {
                     a.cat = 3;
                     a.sub = sub;
                 }
             for (Book::Row& r : after.rows)
                 if (after.anns(r) && r.cat == 1 && r.sub == 2) {
                     r.cat = 3;
                     r.sub = sub;
                 }
             return QStringList{"Catagory moved."};
         },
         {},
         true},
        {"Move Account",
         {{'a', 1, 2, 1}, {'c', 2, 1}},
         "insert into Account values (2, 1, 2, 'Bonus', 'Standard', ' ', 0, 'ann')",
         {},
         false,
         true,
         [](Fixture& f) {
             f.c.press(cats(f).cmdMove);
             mover(f).cboMoveAcct->setText("Grocer");
             mover(f).cboNewCat->setText("Salary");
         },
         [](Fixture& f) { QTest::mouseClick(mover(f).cmdMoveAcct, Qt::LeftButton); },
         [](const Book& before, Book& after) {
             auto* now = after.account(1, 2, 1);
             if (!now || !(*now == *before.account(1, 2, 1))) return QStringList{notMoved("account")};
             const auto* target = after.category(2, 1);
             if (!target || target->name != "Salary") return QStringList{notMoved("category")};
             const int acct = after.nextAccount(2, 1);
             *now = {now->uid, 2, 1, acct, now->name, now->type, now->desc, now->ded};
             for (Book::Row& r : after.rows)
                 if (after.anns(r) && r.cat == 1 && r.sub == 2 && r.acct == 1) {
                     r.cat = 2;
                     r.sub = 1;
                     r.acct = acct;
                 }
             return QStringList{"Account moved."};
         },
         {},
         true},
        {"new payee's account",
         {{'h', 1}, {'c', 1, 1}},
         "insert into Account values (1, 1, 2, 'Pastry', 'Standard', ' ', 0, 'ann')",
         "insert into Account values (3, 1, 3, 'deli', 'Standard', ' ', 0, 'ann')",
         false,
         false,
         [](Fixture& f) {
             typeEntry(*f.c.main, "Cash", "Deli", "4.00");
             QTest::mouseClick(f.c.main->cmdTransSave, Qt::LeftButton);
             frmAddCat& add = f.c.t->forms().get<frmAddCat>();
             add.cboCat->setText("Household");
             add.cboSubCat->setText("Dining");
         },
         [](Fixture& f) { QTest::mouseClick(f.c.t->forms().get<frmAddCat>().cmdAdd, Qt::LeftButton); },
         [](const Book& before, Book& after) {
             // The window shows names only: the rows are those its names named at the press.
             const auto* heading = after.heading(1);
             if (!heading || heading->name != before.heading(1)->name) return QStringList{notAdded("heading")};
             const auto* category = after.category(1, 1);
             if (!category || category->name != before.category(1, 1)->name) return QStringList{notAdded("category")};
             if (after.accountTaken("Deli")) return QStringList{kAccountInUse};
             const int acct = after.nextAccount(1, 1);
             after.accounts << Book::Account{"ann", 1, 1, acct, "Deli", "Standard", " ", "0"};
             // The register's save stores the entry in ann's own bank, the first.
             after.rows << Book::Row{after.rows.last().num + 1, "1", "ann", 1, 1, acct, "Deli", "4.00", " "};
             return QStringList{"New account created.", "Record Saved"};
         }},
    };
    return all;
}

enum class Moment { HeldAcrossThePress, CommittedWhileAsked, CommittedBeforeThePress };

struct Case {
    int command;
    QString interference;
    QList<QByteArray> statements;
    Moment moment;
};

const QList<Case>& cases()
{
    static QList<Case> out;
    if (!out.isEmpty()) return out;
    Fixture f;  // the names of the rows, for the statements that rename them
    const Book book = readBook(f.db().handle());
    for (int i = 0; i < commands().size(); ++i) {
        const Command& c = commands()[i];
        QList<std::pair<QString, QList<QByteArray>>> kinds{{"nothing", {}}};
        for (const Ref& r : c.rests) {
            const QString name = nameOf(book, r);
            kinds.append({{"rename " + name, renamed(book, r)},
                          {"swap " + name + " with " + nameOf(book, sibling(r)), swapped(book, r)},
                          {"delete " + name, deleted(r)},
                          {"move " + name, moved(r)}});
        }
        kinds << std::pair{QString("a row takes the next number"), QList<QByteArray>{c.nextNumber}};
        if (!c.stored.isEmpty()) kinds << std::pair{QString("a row of it stored"), c.stored};
        if (!c.newName.isEmpty()) kinds << std::pair{QString("a row takes the new name"), QList<QByteArray>{c.newName}};
        kinds << std::pair{QString("bob's rows of the same numbers and names"), bobsRows};
        for (const auto& [name, sql] : kinds) {
            out.append({i, name, sql, Moment::HeldAcrossThePress});
            if (c.asks) out.append({i, name, sql, Moment::CommittedWhileAsked});
            // What the person picked stays what they picked until the press.
            if (c.inCategories && !c.namedAtPress) out.append({i, name, sql, Moment::CommittedBeforeThePress});
        }
    }
    return out;
}

// What the register shows of the file: each saved row's texts and number, and the entry row.
QStringList shownRows(const frmTransactions& w)
{
    const FlexGrid& g = *w.MSHFlexGridTrans;
    QStringList out{QString("entry row %1").arg(w.StartRow)};
    for (int r = 1; r < w.StartRow && r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < RegisterGrid::ColumnCount; ++c) cells << g.TextMatrix(r, c);
        out << cells.join('|') + QString(" #%1").arg(g.RowData(r));
    }
    return out;
}

}  // namespace

class TreeInterleavingTest : public QObject {
    Q_OBJECT
private slots:
    void eachCommandActsOnlyAsPicked_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i) {
            const Case& k = all[i];
            QTest::newRow(qPrintable(QString("%1, %2%3")
                                         .arg(commands()[k.command].name, k.interference,
                                              k.moment == Moment::CommittedWhileAsked       ? ", while asked"
                                              : k.moment == Moment::CommittedBeforeThePress ? ", before the press"
                                                                                            : "")))
                << i;
        }
    }
    void eachCommandActsOnlyAsPicked()
    {
        QFETCH(int, index);
        const Case& k = cases()[index];
        const Command& command = commands()[k.command];
        Fixture f;
        if (command.inCategories) {
            f.c.open();
        } else {
            f.c.main = &showRegister(f.c.t, "ann");
        }
        chooseBank(f.c.t, f.own);
        command.pick(f);
        const Book before = readBook(f.db().handle());
        Book expected = bookAfter(f.db(), k.statements);
        const QStringList said = command.rule(before, expected);
        f.c.t.dialogs.clear();

        bool released = true;
        if (k.moment == Moment::HeldAcrossThePress) {
            HeldLock held(f.db(), k.statements);
            command.press(f);
            released = held.released();
        } else {
            const auto other = [&] {
                for (const QByteArray& sql : k.statements) asAnotherProgram(f.db(), sql);
            };
            if (k.moment == Moment::CommittedWhileAsked)
                f.c.t.dialogs.whileNextBoxOpen(other);
            else
                other();
            command.press(f);
        }
        // The command took the write lock within its press: the other program let go inside
        // its wait.
        QVERIFY(released);

        QCOMPARE(f.c.shown(), said);
        const Book now = readBook(f.db().handle());
        QCOMPARE(now.lines(), expected.lines());
        // No number of a user's repeats under one parent.
        QCOMPARE(f.c.rows("select 'h', UID, CatNum from Category group by UID, CatNum having count(*) > 1"
                          " union all select 'c', UID, CatNum || '/' || SubCatNum from SubCategory"
                          " group by UID, CatNum, SubCatNum having count(*) > 1"
                          " union all select 'a', UID, CatNum || '/' || SubCatNum || '/' || AcctNum from Account"
                          " group by UID, CatNum, SubCatNum, AcctNum having count(*) > 1"),
                 QStringList());
        // Every stored balance is the one a full pass stores.
        const QStringList balances = f.c.rows("select TransNum, Balance from Transactions order by TransNum");
        for (int bank : {f.own, f.joint, f.bobs}) passBalances(f.db(), QString::number(bank));
        QCOMPARE(f.c.rows("select TransNum, Balance from Transactions order by TransNum"), balances);
        // The windows show the file.
        if (frmCategories* w = f.c.t->forms().loaded<frmCategories>()) {
            const QStringList shown = tree(w->TreeView1);
            w->LoadTreeData();
            QCOMPARE(shown, tree(w->TreeView1));
        }
        // The register shows the file once the person goes back to it: another program's row
        // stored meanwhile is read there.
        RegisterWindow::show(*f.c.t);
        const QStringList shown = shownRows(*f.c.main);
        processDeferredDeletes();
        f.c.main->load_TransFlex();
        QCOMPARE(shownRows(*f.c.main), shown);
        QCOMPARE(f.c.t.logText(), QString());
    }

    // A statement that was to store, rename or delete the row and changed none (a trigger of the
    // file's ignores it): the change is not made, not said to be made, and the report says so.
    void aChangeTheFileDidNotTakeIsNotSaidMade_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("ignored");
        const QMap<QString, QByteArray> ignored{
            {"Delete Heading", "delete on Category"},     {"Delete Category", "delete on SubCategory"},
            {"Save Heading", "insert on Category"},       {"Save Category", "insert on SubCategory"},
            {"Save Account", "insert on Account"},        {"Update Heading", "update on Category"},
            {"Update Category", "update on SubCategory"}, {"Update Account", "update on Account"},
            {"Move Category", "delete on SubCategory"},   {"Move Account", "delete on Account"},
            {"Delete Account", "delete on Account"},      {"Delete Account without transactions", "delete on Account"},
            {"new payee's account", "insert on Account"},
        };
        for (int i = 0; i < commands().size(); ++i)
            QTest::newRow(commands()[i].name) << i << ignored.value(commands()[i].name);
        for (int i = 0; i < commands().size(); ++i) {
            const QString name = commands()[i].name;
            if (name == "Move Category")
                QTest::newRow("Move Category, its new row") << i << QByteArray("insert on SubCategory");
            if (name == "Move Account")
                QTest::newRow("Move Account, its new row") << i << QByteArray("insert on Account");
        }
    }
    void aChangeTheFileDidNotTakeIsNotSaidMade()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, ignored);
        const Command& c = commands()[command];
        Fixture f;
        if (c.inCategories)
            f.c.open();
        else
            f.c.main = &showRegister(f.c.t, "ann");
        chooseBank(f.c.t, f.own);
        c.pick(f);
        f.db().exec(
            QByteArray("create trigger Ignored before " + ignored + " begin select raise(ignore); end").constData());
        const QStringList before = readBook(f.db().handle()).lines();
        f.c.t.dialogs.clear();
        if (c.asks) f.c.t.dialogs.answer(Answer::Yes);
        c.press(f);
        const QStringList said = f.c.shown();
        QCOMPARE(said.size(), c.asks ? 2 : 1);
        QVERIFY2(said.last().contains(", so nothing was changed."), qPrintable(said.join(" / ")));
        QCOMPARE(readBook(f.db().handle()).lines(), before);
    }
};

ZF_TEST(TreeInterleavingTest)
#include "tst_tree_interleaving.moc"
