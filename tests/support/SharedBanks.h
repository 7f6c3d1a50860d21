#pragma once
// Two users and the banks they keep: ann's private bank, the bank ann shares with bob,
// and bob's own bank. Heading, category and account numbers are counted per user, so
// the two trees collide, and both have an account "Grocer" with the numbers 1/1/1:
//
//   ann: 1 Home / 1 Food / 1 Grocer, 2 Baker       bob: 1 Car / 1 Running / 1 Grocer, 2 Garage
//        2 Travel / 1 Trips / 1 Hotel                   2 Fun / 1 Shows / 1 Cinema
//        3 Health / 1 Care / 1 Doctor
//
// Every row of ann's private bank is ann's; in the joint bank ann and bob each entered
// rows under their own numbers. ann's rows are listed in annRows (by TransNum).
#include "Fixtures.h"
#include "datastore/BankAccess.h"

#include <QList>
#include <QStringList>

struct SharedBanks {
    TestApp t;
    int annsBank = 0, joint = 0, bobsBank = 0;
    QList<qint64> annRows;  // every row ann entered, in both of her banks
    // Rows named after the fixture's story.
    qint64 annPrivateHotel = 0, annJointGrocer = 0, annJointBaker = 0, annJointHold = 0, annJointHotel = 0,
           annJointDoctor = 0;
    qint64 bobJointGrocer = 0, bobJointGarage = 0, bobJointCinema = 0, bobOwnGrocer = 0, bobOwnCinema = 0;

    SharedBanks()
    {
        Database& d = t.db();
        addUser(d, "ann", "a", true);
        addUser(d, "bob", "b");
        tree(d, "ann",
             {{1, "Home", 1, "Food", 1, "Grocer"},
              {1, "Home", 1, "Food", 2, "Baker"},
              {2, "Travel", 1, "Trips", 1, "Hotel"},
              {3, "Health", 1, "Care", 1, "Doctor"}});
        tree(d, "bob",
             {{1, "Car", 1, "Running", 1, "Grocer"},
              {1, "Car", 1, "Running", 2, "Garage"},
              {2, "Fun", 1, "Shows", 1, "Cinema"}});
        annsBank = addBank(d, "Ann Private", "ann");
        joint = addBank(d, "Joint", "ann", "bob");
        bobsBank = addBank(d, "Bob Own", "bob");

        annRows << row(annsBank, 1, "Grocer", 1, 1, 1, "10.00") << row(annsBank, 2, "Baker", 1, 1, 2, "5.00");
        annPrivateHotel = row(annsBank, 3, "Hotel", 2, 1, 1, "100.00", "private trip");
        annRows << annPrivateHotel;
        annJointGrocer = row(joint, 1, "Grocer", 1, 1, 1, "7.00", "ann's groceries");
        annJointBaker = row(joint, 2, "Baker", 1, 1, 2, "3.00");
        annJointHold = row(joint, 2, "Hold for Baker", 1, 1, 2, "2.00");
        annJointHotel = row(joint, 3, "Hotel", 2, 1, 1, "50.00");
        annJointDoctor = row(joint, 3, "Doctor", 3, 1, 1, "20.00");
        annRows << annJointGrocer << annJointBaker << annJointHold << annJointHotel << annJointDoctor;
        bobJointGrocer = row(joint, 1, "Grocer", 1, 1, 1, "8.00", " ", "bob");
        bobJointGarage = row(joint, 2, "Garage", 1, 1, 2, "40.00", " ", "bob");
        bobJointCinema = row(joint, 3, "Cinema", 2, 1, 1, "12.00", " ", "bob");
        bobOwnGrocer = row(bobsBank, 1, "Grocer", 1, 1, 1, "9.00");
        bobOwnCinema = row(bobsBank, 2, "Cinema", 2, 1, 1, "6.00");
    }

    Database& db() { return t.db(); }

    // ann's rows, every column but the running balance (the bank's balance pass
    // recomputes it when the other user's rows change).
    QStringList annsRows() { return rows(annRows); }
    QStringList rows(const QList<qint64>& nums)
    {
        QStringList out;
        for (qint64 n : nums) {
            Query q(db(), "select TransNum, Bank, TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, CatNum,"
                          " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo from Transactions"
                          " where TransNum = ?1");
            q.bindAll(n);
            if (!q.next()) {
                out << QString("%1 gone").arg(n);
                continue;
            }
            QStringList cols;
            for (int c = 0; c < q.columnCount(); ++c) cols << q.text(c);
            out << cols.join('|');
        }
        return out;
    }
    // "payee|cat|sub|acct" of every row of a bank, in entry order.
    QStringList bankRows(int bank)
    {
        QStringList out;
        Query q(db(), "select Payor_Payee, CatNum, SubCatNum, AcctNum from Transactions where Bank = ?1"
                      " order by TransNum");
        q.bindAll(QString::number(bank));
        while (q.next())
            out << QString("%1|%2|%3|%4").arg(q.text(0)).arg(q.integer(1)).arg(q.integer(2)).arg(q.integer(3));
        return out;
    }

private:
    struct Leaf {
        int cat;
        const char* heading;
        int sub;
        const char* category;
        int acct;
        const char* account;
    };
    static void tree(Database& d, const QString& uid, std::initializer_list<Leaf> leaves)
    {
        for (const Leaf& l : leaves) {
            if (d.scalarInt("select count(*) from Category where CatNum = ?1 and UID = ?2", l.cat, uid) == 0)
                d.exec("insert into Category values (?1, ?2, ' ', ?3)", l.cat, l.heading, uid);
            if (d.scalarInt("select count(*) from SubCategory where CatNum = ?1 and SubCatNum = ?2 and UID = ?3", l.cat,
                            l.sub, uid) == 0)
                d.exec("insert into SubCategory values (?1, ?2, ?3, ' ', ?4)", l.cat, l.sub, l.category, uid);
            d.exec("insert into Account values (?1, ?2, ?3, ?4, 'Standard', ' ', 0, ?5)", l.cat, l.sub, l.acct,
                   l.account, uid);
        }
    }

public:
    // A payment of the bank in the given month of 2026, booked to the numbers given and
    // entered by author (the bank's owner when empty).
    qint64 row(int bank, int month, const QString& payee, int cat, int sub, int acct, const QString& amount,
               const QString& memo = " ", const QString& author = {})
    {
        const int n = addTransaction(
            db(), bank,
            {QDate(2026, month, 10), payee.startsWith("Hold") ? "Hold" : "101", payee, amount, " ", " ", false, memo});
        db().exec("update Transactions set CatNum = ?1, SubCatNum = ?2, AcctNum = ?3 where TransNum = ?4", cat, sub,
                  acct, n);
        if (!author.isEmpty()) BankAccess::recordAuthor(db(), n, author);
        return n;
    }
};
