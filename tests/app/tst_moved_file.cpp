#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmTransactions.h"
#include "signin/BackupRestore.h"
#include "signin/frmExit.h"
#include "signin/frmRestore.h"
#include "summary/frmSummary.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <sqlite3.h>
#include <unistd.h>

// The database file's path names another file, or none, while the program has the file open:
// another program renamed a file of its own over it (as a tool that saves by writing a new
// file and renaming it does), moved it away, deleted it, or renamed its folder.

namespace {

enum class Move { RenamedOver, MovedAway, Deleted, FolderRenamed };

QString moveName(Move m)
{
    switch (m) {
    case Move::RenamedOver: return "a file renamed over it";
    case Move::MovedAway: return "moved away";
    case Move::Deleted: return "deleted";
    case Move::FolderRenamed: return "its folder renamed";
    }
    return {};
}

// The database file of the program, moved as another program would; returns the path at which
// the file the program holds can still be read (a hard link made first where the move leaves it
// nowhere), and makes `there` the file now at the database file's path, if any.
QString moveFile(Database& db, Move how, QString* there)
{
    const QString file = db.databaseFile();
    const QString held = QDir::cleanPath(db.workingFolder() + "/../held.jzd");
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(held).constData()) != 0)
        qFatal("cannot link %s", qPrintable(file));
    switch (how) {
    case Move::RenamedOver: {
        // Another program's copy with a row of its own, written beside and renamed over.
        const QString made = file + ".new";
        QFile::copy(file, made);
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(made).constData(), &h);
        sqlite3_exec(h,
                     "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, Bank) values"
                     " ('2026-01-09', 'Theirs', '1.00', '1')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
        if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(file).constData()) != 0)
            qFatal("cannot rename over");
        *there = file;
        break;
    }
    case Move::MovedAway: QFile::rename(file, file + ".moved"); break;
    case Move::Deleted: QFile::remove(file); break;
    case Move::FolderRenamed: QDir().rename(db.workingFolder(), db.workingFolder() + ".old"); break;
    }
    return held;
}

QString movedText(const QString& file, bool registerShown)
{
    return "Another program moved or replaced the database file " + file +
           " after ZentaroFundlore opened it, so nothing was read from it or stored in it. " +
           (registerShown ? "To keep the data ZentaroFundlore had open, choose File > Backup Database. " : "") +
           "Leave ZentaroFundlore and start it again to open the file that is there now.";
}

}  // namespace

Q_DECLARE_METATYPE(Move)

class MovedFileTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever the user presses then, whether it would read or write, the program says so in
    // plain words naming the file, once a press, with a line in the error log, and neither
    // the file now at that path nor the one the program holds is written; the grid keeps what
    // it showed. The backup still copies the data the program had open, and Exit ends the
    // program without a further word.
    void namedAtEveryPress_data()
    {
        QTest::addColumn<Move>("how");
        QTest::addColumn<QString>("press");
        for (const Move how : {Move::RenamedOver, Move::MovedAway, Move::Deleted, Move::FolderRenamed})
            for (const char* press :
                 {"Refresh", "Save", "Update Memo", "Delete", "the bank chosen", "Summary", "Restore"})
                QTest::newRow(qPrintable(moveName(how) + ", " + press)) << how << QString(press);
    }
    void namedAtEveryPress()
    {
        QFETCH(Move, how);
        QFETCH(QString, press);
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        addTransaction(db, bank, {QDate(2026, 1, 1), "101", "Grocer", "5.00", " ", "-5.00"});
        addTransaction(db, bank, {QDate(2026, 1, 2), "Cash", "Grocer", "2.00", " ", "-7.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        frmBanks* banks = nullptr;
        if (press == "Update Memo" || press == "Delete") {
            clickCell(g, 1, RegisterGrid::ColName);
            w.txtDetailMemo->setText("paid in coins");
        }
        if (press == "Save") typeEntry(w, "Cash", "Grocer", "3");
        if (press == "the bank chosen") {
            banks = &t->forms().show<frmBanks>();
            clickCell(*banks->MSHFlexGridBanks, 1, 1);
        }
        frmRestore* restore = nullptr;
        if (press == "Restore") {
            QVERIFY(QDir(t.folder()).mkdir("Backup"));
            BackupDatabase(*t);
            RestoreDatabase(*t);
            restore = &t->forms().get<frmRestore>();
            restore->fileRestore->setCurrentItem(restore->fileRestore->item(0));
        }
        const QStringList shown = gridCells(g);
        QString there;
        const QString held = moveFile(db, how, &there);
        const QByteArray heldBytes = readFile(held), thereBytes = there.isEmpty() ? QByteArray() : readFile(there);
        t.dialogs.clear();

        if (press == "Refresh") QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
        if (press == "Save") QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        if (press == "Update Memo") QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        if (press == "Delete") QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
        if (press == "the bank chosen") QTest::mouseClick(banks->cmdOK, Qt::LeftButton);
        if (press == "Summary") QTest::mouseClick(w.cmdSummary, Qt::LeftButton);
        if (press == "Restore") QTest::mouseClick(restore->cmdOK, Qt::LeftButton);

        const QString text = movedText(db.databaseFile(), true);
        QCOMPARE(t.dialogs.texts().count(text), 1);
        QCOMPARE(t.dialogs.texts().last(), text);
        QCOMPARE(t.dialogs.shown().back().icon, Icon::Exclamation);
        QCOMPARE(t.logText().count("was moved or replaced by another program"), 1);
        QCOMPARE(readFile(held), heldBytes);
        if (!there.isEmpty()) QCOMPARE(readFile(there), thereBytes);
        QVERIFY(!QFileInfo::exists(db.databaseFile() + "-journal"));
        // Nothing is made in the place of a data folder another program renamed.
        if (how == Move::FolderRenamed) QVERIFY(!QFileInfo::exists(db.workingFolder()));
        QCOMPARE(gridCells(g).mid(0, 3 * RegisterGrid::ColumnCount), shown.mid(0, 3 * RegisterGrid::ColumnCount));

        // The next press says it again: the file did not come back.
        t->forms().unloadByName("frmSummary");
        t->forms().unloadByName("frmBanks");
        t.dialogs.clear();
        QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{text});

        // The backup copies the rows the program had open, wherever the file went.
        {
            QDir(t.folder()).mkdir("Backup");
            t.dialogs.clear();
            BackupDatabase(*t);
            QCOMPARE(t.dialogs.texts(), QStringList{"Database backup complete."});
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(t.path("Backup/VORNAXL_03142026.jzd")).constData(), &h,
                            SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "select group_concat(Payor_Payee) from Transactions", -1, &st, nullptr);
            QCOMPARE(sqlite3_step(st), SQLITE_ROW);
            QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                     QString("Grocer,Grocer"));
            sqlite3_finalize(st);
            sqlite3_close_v2(h);
        }

        // Exit, whose Refresh says it once more, leaves, writing nothing.
        t.dialogs.clear();
        QTest::mouseClick(w.cmdTransExit, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{text});
        QTest::mouseClick(t->forms().get<frmExit>().cmdExit, Qt::LeftButton);
        QVERIFY(t->quitRequested());
        QCOMPARE(t.dialogs.texts(), QStringList{text});
        QCOMPARE(readFile(held), heldBytes);
        if (!there.isEmpty()) QCOMPARE(readFile(QDir(db.atRestFolder()).filePath(Database::FileName)), thereBytes);
    }

    // The move can fall between a change's first write and its commit: the change is not
    // committed into the file the program holds, which nobody would find, and leaves no
    // journal beside the file now at the path, which its next opener would play into it.
    void movedWhileAChangeIsUnderWay()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 1, 1), "101", "Grocer", "5.00", " ", "-5.00"});
        QString there;
        QByteArray heldBytes;
        QString held;
        {
            Transaction tx(db);
            db.exec("update Transactions set Memo = 'changed'");
            held = moveFile(db, Move::RenamedOver, &there);
            heldBytes = readFile(held);
            try {
                tx.commit();
                QFAIL("the change was committed into a file moved away");
            } catch (const AppError& e) {
                QVERIFY(Database::movedByAnotherProgram(e));
            }
        }
        QCOMPARE(readFile(held), heldBytes);
        QVERIFY(!QFileInfo::exists(there + "-journal"));
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(held).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "select Memo from Transactions", -1, &st, nullptr);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), QString(" "));
        sqlite3_finalize(st);
        sqlite3_close_v2(h);
        // A write that SQLite itself refuses for the move is named the same way.
        QVERIFY(db.fileMoved());
        try {
            sqlite3_exec(db.handle(), "update Transactions set Memo = 'again'", nullptr, nullptr, nullptr);
            db.raise(sqlite3_errcode(db.handle()));
        } catch (const AppError& e) {
            QVERIFY(Database::movedByAnotherProgram(e));
            QVERIFY(e.description().contains(db.databaseFile()));
        }
    }
};
ZF_TEST(MovedFileTest)
#include "tst_moved_file.moc"
