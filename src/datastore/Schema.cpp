#include "datastore/Database.h"

#include <sqlite3.h>

namespace {

// The database a user starts with: every table in its column order, and the one
// CurrentBank row holding 0. Texts compare without regard to letter case; yes/no
// columns are 0/1 and never read back empty.
const char* const kSchema = R"SQL(
create table Users (
  UserNum integer,
  UserName text collate nocase,
  UserPswd text,
  Admin integer not null default 0
);
create table Banks (
  BankNum integer primary key autoincrement,
  BankName text collate nocase,
  BankAddr1 text collate nocase,
  BankAddr2 text collate nocase,
  BankCity text collate nocase,
  BankState text collate nocase,
  BankZip text collate nocase,
  BankPhone text collate nocase,
  BankFax text collate nocase,
  AcctType text collate nocase,
  "Desc" text collate nocase,
  Contact text collate nocase,
  UID text collate nocase,
  UID2 text collate nocase
);
create table CurrentBank (
  BankNum integer
);
insert into CurrentBank (BankNum) values (0);
create table Transactions (
  TransNum integer primary key autoincrement,
  TransDate text,
  Payor_Payee text collate nocase,
  WithdrawalAmt text collate nocase,
  DepositAmt text collate nocase,
  Balance text collate nocase,
  CatNum integer,
  SubCatNum integer,
  AcctNum integer,
  TransType text collate nocase,
  CheckNum text collate nocase,
  Reconcile integer not null default 0,
  Memo text collate nocase,
  Bank text collate nocase
);
create index TransactionsByBank on Transactions (Bank, TransDate, TransNum);
create index TransactionsByAccount on Transactions (Bank, CatNum, SubCatNum, AcctNum);
create table Category (
  CatNum integer,
  CatName text collate nocase,
  CatDesc text collate nocase,
  UID text collate nocase
);
create table SubCategory (
  CatNum integer,
  SubCatNum integer,
  SubCatName text collate nocase,
  SubCatDesc text collate nocase,
  UID text collate nocase
);
create table Account (
  CatNum integer,
  SubCatNum integer,
  AcctNum integer,
  AcctName text collate nocase,
  AcctType text collate nocase,
  AcctDesc text collate nocase,
  AcctDed integer not null default 0,
  UID text collate nocase
);
create index AccountByName on Account (UID, AcctName);
create table Remind (
  RemindNo integer primary key autoincrement,
  RemindDate text,
  RemindDesc text collate nocase,
  Recur text collate nocase,
  RecurInt text collate nocase,
  UID text collate nocase
);
create table GraphData (
  ItemName text collate nocase,
  ItemAmt text collate nocase,
  DepositTot text collate nocase,
  WithdrawalTot text collate nocase
);
create table "Work" (
  "Year" integer
);
)SQL";

}  // namespace

void Database::createSchema()
{
    Transaction t(*this);
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) raise(rc);
    t.commit();
}
