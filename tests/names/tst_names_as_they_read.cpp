// A name is what it reads as. Names drawn from every Unicode general category and from ICU's
// confusables beside the names already there, each verdict held against the rule written
// out in NameRule.h; the stored form of a name with direction controls in every window that
// stores one; the new payee's account; a long name in a message.
#include "../categories/CategoriesFixture.h"
#include "TestMain.h"

#include "Isolated.h"
#include "NameRule.h"
#include "base/StoredText.h"
#include "categories/frmAddCat.h"
#include "datastore/Tree.h"
#include "datastore/Users.h"
#include "platform/DatePicker.h"
#include "platform/QtDialogs.h"
#include "platform/ShownText.h"
#include "register/frmAddBank.h"
#include "register/frmBanks.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"
#include "signin/frmUsers.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <map>
#include <unordered_map>

using namespace catfix;

namespace {

const QString kUserTaken = QStringLiteral("There is already a user by that name. Please enter another username.");

void append(QString& s, char32_t c)
{
    if (c <= 0xFFFF)
        s += QChar(char16_t(c));
    else
        s += QString::fromUcs4(&c, 1);
}

// Every character, by its general category (ICU's numbering, 0 to 29), and the classes of
// characters that share one skeleton in ICU's confusables data ("a", "а", "ɑ", "α", …).
struct Alphabet {
    std::vector<std::vector<char32_t>> byCategory = std::vector<std::vector<char32_t>>(U_CHAR_CATEGORY_COUNT);
    std::vector<std::vector<char32_t>> lookAlikes;
    std::unordered_map<char32_t, size_t> classOf;
    std::vector<char32_t> blanksAndNothing;

    Alphabet()
    {
        std::map<QString, std::vector<char32_t>> bySkeleton;
        for (char32_t c = 0; c < 0x110000; ++c) {
            const int8_t t = u_charType(UChar32(c));
            byCategory[size_t(t)].push_back(c);
            if (namerule::drawnAsBlank(c) || namerule::drawnAsNothing(c) || namerule::directionControl(c))
                blanksAndNothing.push_back(c);
            if (t == U_UNASSIGNED || t == U_SURROGATE || t == U_PRIVATE_USE_CHAR) continue;
            QString one;
            append(one, c);
            bySkeleton[namerule::skeleton(one)].push_back(c);
        }
        for (auto& [skeleton, members] : bySkeleton) {
            if (members.size() < 2) continue;
            for (char32_t c : members) classOf[c] = lookAlikes.size();
            lookAlikes.push_back(std::move(members));
        }
    }
};

const Alphabet& alphabet()
{
    static const Alphabet a;
    return a;
}

char32_t pick(QRandomGenerator& r, const std::vector<char32_t>& from) { return from[r.bounded(quint32(from.size()))]; }

// One character: mostly the letters names are made of, often one of a class of look-alikes,
// a blank, something that draws nothing or a direction control, and as often a character of
// any general category, each category as likely as the next.
char32_t drawCharacter(QRandomGenerator& r)
{
    static const std::u32string common = U"abcdeilmnoprstuxyABCEHIKMOPTXY0123456789 éßαβεοНнаеорсЖ漢字";
    const Alphabet& a = alphabet();
    const quint32 kind = r.bounded(10u);
    if (kind < 4) return common[r.bounded(quint32(common.size()))];
    if (kind < 5) return pick(r, a.lookAlikes[r.bounded(quint32(a.lookAlikes.size()))]);
    if (kind < 6) return pick(r, a.blanksAndNothing);
    for (;;) {
        const auto& category = a.byCategory[r.bounded(quint32(U_CHAR_CATEGORY_COUNT))];
        if (!category.empty()) return pick(r, category);
    }
}

QString drawName(QRandomGenerator& r)
{
    QString s;
    const int length = 1 + int(r.bounded(8u));
    for (int i = 0; i < length; ++i) append(s, drawCharacter(r));
    return s;
}

std::u32string ucs4(const QString& s)
{
    std::u32string u;
    for (const char32_t c : s.toUcs4()) u += c;
    return u;
}

QString fromUcs4(const std::u32string& u) { return QString::fromUcs4(u.data(), qsizetype(u.size())); }

// A new name made from one already there, by one or two of the ways a name comes to read as
// another or nearly so.
QString drawBeside(QRandomGenerator& r, const QString& there)
{
    const Alphabet& a = alphabet();
    std::u32string u = ucs4(there);
    const int steps = 1 + int(r.bounded(2u));
    for (int step = 0; step < steps; ++step) {
        const quint32 way = r.bounded(9u);
        if (way < 3) {
            // a character, or two, for a look-alike of it
            for (int n = 0; n < 1 + int(r.bounded(2u)) && !u.empty(); ++n) {
                const size_t at = r.bounded(quint32(u.size()));
                const auto cls = a.classOf.find(u[at]);
                u[at] = cls != a.classOf.end() ? pick(r, a.lookAlikes[cls->second])
                                               : pick(r, a.lookAlikes[r.bounded(quint32(a.lookAlikes.size()))]);
            }
        } else if (way < 4) {
            // letters in another case
            QString s = fromUcs4(u);
            QString out;
            for (const char32_t c : s.toUcs4()) {
                QString one;
                append(one, c);
                out += r.bounded(2u) ? one.toUpper() : one.toLower();
            }
            u = ucs4(out);
        } else if (way < 6) {
            // any character put in anywhere
            const size_t at = r.bounded(quint32(u.size() + 1));
            u.insert(at, 1, drawCharacter(r));
        } else if (way < 7) {
            // the letters backwards after a direction control, as they would read
            static const std::u32string controls = U"\u202E\u202D\u202B\u202A\u2067\u2066\u2068";
            std::u32string back(u.rbegin(), u.rend());
            u = controls[r.bounded(quint32(controls.size()))] + back;
            if (r.bounded(2u)) u += r.bounded(2u) ? U'\u202C' : U'\u2069';
        } else if (way < 8) {
            // blanks and what draws nothing around it
            u.insert(0, 1, pick(r, a.blanksAndNothing));
            u += pick(r, a.blanksAndNothing);
        } else {
            u = ucs4(drawName(r));
        }
    }
    return fromUcs4(u);
}

// Blanks, what draws nothing and direction controls, one to four of them.
QString nothingButBlanks(QRandomGenerator& r)
{
    QString s;
    const int length = 1 + int(r.bounded(4u));
    for (int i = 0; i < length; ++i) append(s, pick(r, alphabet().blanksAndNothing));
    return s;
}

// A name written out so a failure can be read: its characters, non-ASCII ones as U+XXXX.
QString spelled(const QString& s)
{
    QStringList parts;
    for (const char32_t c : s.toUcs4())
        parts << ((c > 0x20 && c < 0x7F) ? QString(QChar(char16_t(c)))
                                         : QString("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper());
    return parts.join(' ');
}

quint32 seedFromEnvironment(const char* name)
{
    bool ok = false;
    const quint32 v = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? v : QRandomGenerator::global()->generate();
}

// Types a text into the box as a paste does, past any type-ahead.
void paste(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The text as a message shows a stored text: its first forty characters as a reader counts
// them, and an ellipsis when there are more.
QString shownInMessage(const QString& name)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, name);
    QList<qsizetype> ends;
    while (f.toNextBoundary() > 0) ends << f.position();
    if (ends.size() <= 40) return name;
    return name.left(ends[39]) + QChar(0x2026);
}

}  // namespace

class NamesAsTheyReadTest : public QObject {
    Q_OBJECT
private slots:
    // A new user beside the users there, a new account beside the user's accounts: refused as
    // a duplicate when it reads as one of them (the same name, or a look-alike as the rule
    // says), refused as no name when nothing is left of it, else stored as the rule stores
    // it and listed so. ZF_NAME_SEED and ZF_NAME_CASES choose another seed or count.
    void everyNameAsTheRuleSays()
    {
        const quint32 seed = seedFromEnvironment("ZF_NAME_SEED");
        const int cases =
            qEnvironmentVariableIsSet("ZF_NAME_CASES") ? qEnvironmentVariableIntValue("ZF_NAME_CASES") : 1500;
        QRandomGenerator r(seed);
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "a", true);
        t->state().CurrentUser = "Ann";
        t->state().IsAdmin = true;
        catfix::heading(db, 1, "Home", "Ann");
        catfix::category(db, 1, 1, "Food", "Ann");
        frmUsers& w = t->forms().show<frmUsers>();
        int sameNames = 0, lookAlikes = 0, noNames = 0, added = 0;
        for (int n = 0; n < cases; ++n) {
            QString there = drawName(r);
            while (namerule::noName(there)) there = drawName(r);
            const quint32 how = r.bounded(20u);
            const QString typed = how < 1 ? nothingButBlanks(r) : how < 5 ? drawName(r) : drawBeside(r, there);
            const QString where =
                QString("seed %1, case %2: there %3, typed %4").arg(seed).arg(n).arg(spelled(there), spelled(typed));

            Users::create(db, there, "pw");
            QVERIFY(Tree::addAccount(
                db, "Ann", {0, {1, 1, 0}, there, "Standard", " ", false}, [](const auto&) { return true; },
                [](const auto&) { return true; }));
            const QString stored = db.scalarText("select UserName from Users where UserName <> 'Ann'");
            QVERIFY2(stored == namerule::stored(there), qPrintable(where));

            const bool taken = namerule::readAlike(typed, "Ann") || namerule::readAlike(typed, stored);
            const bool noName = namerule::noName(typed);
            t.dialogs.clear();
            w.txtUserName->setText(typed);
            w.txtUserPswd->setText("pw");
            w.txtVerify->setText("pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            const QStringList said = t.dialogs.texts();
            if (taken) {
                QVERIFY2(said == QStringList{kUserTaken}, qPrintable(where));
                QVERIFY2(db.scalarInt("select count(*) from Users") == 2, qPrintable(where));
                ++(namerule::key(typed) == namerule::key(stored) || namerule::key(typed) == "ann" ? sameNames
                                                                                                  : lookAlikes);
            } else if (noName) {
                QVERIFY2(said == QStringList{"Please enter a User Name."}, qPrintable(where));
                QVERIFY2(db.scalarInt("select count(*) from Users") == 2, qPrintable(where));
                ++noNames;
            } else {
                QVERIFY2(said.isEmpty(), qPrintable(where + ": " + said.join(" | ")));
                const QString kept = db.scalarText("select UserName from Users order by rowid desc limit 1");
                QVERIFY2(kept == namerule::stored(typed), qPrintable(where + ", stored " + spelled(kept)));
                QVERIFY2(w.lstUsers->item(w.lstUsers->count() - 1)->text() == kept, qPrintable(where));
                ++added;
            }
            // The same rule for an account of the user's tree, which the tree's windows, the
            // register's save and the new payee's account each ask.
            QVERIFY2(Tree::accountNameTaken(db, "Ann", typed) == namerule::readAlike(typed, stored), qPrintable(where));

            db.exec("delete from Users where UserName <> 'Ann'");
            db.exec("delete from Account");
        }
        // The draw reached every verdict, each many times.
        const QString counts = QString("seed %1: %2 same, %3 look-alikes, %4 no names, %5 added")
                                   .arg(seed)
                                   .arg(sameNames)
                                   .arg(lookAlikes)
                                   .arg(noNames)
                                   .arg(added);
        qInfo("%s", qPrintable(counts));
        QVERIFY2(sameNames > cases / 50 && lookAlikes > cases / 50 && noNames > cases / 200 && added > cases / 5,
                 qPrintable(counts));
    }

    // Every window that stores a name stores it as it reads: without the direction controls
    // that turn its letters round on the screen, without what draws as a blank or as nothing
    // around it; what stands inside it stays as typed.
    void namesAreStoredAsTheyRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("override, letters reversed") << "\u202Eecila"
                                                    << "ecila";
        QTest::newRow("override inside") << "Evil\u202EBank"
                                         << "EvilBank";
        QTest::newRow("isolate and embedding") << "\u2067Bank\u2069 \u202BOne\u202C"
                                               << "Bank One";
        QTest::newRow("controls, blanks and nothing around")
            << QString(QChar(0x1F)) + "\u2800 Grocer\u00A0\uFFFB" + QChar(0x85) << "Grocer";
        QTest::newRow("a joiner inside stays") << "Ali\u200Dce"
                                               << "Ali\u200Dce";
    }
    void namesAreStoredAsTheyRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(namerule::stored(typed), stored);
        {
            TestApp t;
            t->forms().show<frmSplash>();
            frmNewUser& w = t->forms().show<frmNewUser>();
            w.txtUserName->setText(typed);
            w.txtUserPswd->setText("pw");
            w.txtVerify->setText("pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            QCOMPARE(t.db().scalarText("select UserName from Users"), stored);
        }
        {
            TestApp t;
            Database& db = t.db();
            addUser(db, "Ann", "a", true);
            t->state().CurrentUser = "Ann";
            t.dialogs.answer(Answer::Ok);
            frmAddBank& b = t->forms().show<frmAddBank>();
            b.cboBankName->setText(typed);
            b.cmdSave_Click();
            QCOMPARE(db.scalarText("select BankName from Banks"), stored);
            const int bank = addBank(db, "Other", "Ann");
            t->forms().unload<frmAddBank>();
            frmAddBank& e = t->forms().show<frmAddBank>();
            e.EditBank(bank);
            e.cboBankName->setText(typed);
            e.cmdUpdate_Click();
            QCOMPARE(db.scalarText("select BankName from Banks where BankNum = ?1", bank), stored);
        }
        {
            Cats c;
            heading(c.db(), 1, "Home", "ann");
            frmCategories& w = c.open();
            c.focus(w.cboCatName);
            paste(w.cboCatName, typed);
            c.leave();
            c.press(w.cmdSaveCat);
            QCOMPARE(c.shown(), QStringList{"Category Saved."});
            QCOMPARE(c.db().scalarText("select CatName from Category where CatNum = 2"), stored);
        }
        {
            Cats c;
            heading(c.db(), 1, "Home", "ann");
            frmCategories& w = c.open();
            c.pick(w.cboCatName, "Home");
            w.cboCatName->setText(QString());
            c.focus(w.cboCatName);
            paste(w.cboCatName, typed);
            c.leave();
            c.press(w.cmdUpdCat);
            QCOMPARE(c.shown(), QStringList{"Record Updated"});
            QCOMPARE(c.db().scalarText("select CatName from Category where CatNum = 1"), stored);
        }
    }

    // A payee that reads as one of the user's accounts makes no account beside it, also when
    // that account was made while the new payee's window stood open (through New Category):
    // Add refuses it with the tree's words, nothing stored, the entry kept.
    void aNewPayeeThatReadsAsAnAccountMadeMeanwhile()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        heading(db, 1, "Home", "ann");
        category(db, 1, 1, "Food", "ann");
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        clickCell(*w.MSHFlexGridTrans, w.StartRow, 0);
        QTest::keyClick(w.flexDTPicker, '`');
        QTest::keyClicks(w.cboFlexChkNo, "101");
        QTest::keyClick(w.cboFlexChkNo, '`');
        paste(w.cboFlexName, "gr\u043Ecer");  // a Cyrillic o
        QTest::keyClick(w.cboFlexName, '`');
        QTest::keyClicks(w.txtFlex, "4.00");
        QTest::keyClick(w.txtFlex, '`');
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        frmAddCat* add = t->forms().loaded<frmAddCat>();
        QVERIFY(add);
        account(db, 1, 1, 1, "Grocer", "ann");
        add->cboCat->setText("Home");
        add->cboSubCat->setText("Food");
        add->cmdAdd_Click();
        QCOMPARE(t.dialogs.texts(), QStringList{frmAddCat::AccountInUse});
        QCOMPARE(db.scalarInt("select count(*) from Account"), qint64(1));
        QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
        QVERIFY(t->forms().isLoaded<frmAddCat>());
    }

    // A stored name in a message is cut past forty characters (a letter with its accents is
    // one, and so is a character beyond the first 65,536) and ends with an ellipsis; the box
    // then lays every line of its text out within its width.
    void aLongNameInAMessageFitsItsBox_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::newRow("a word of 16,000 letters") << QString("LongBank").repeated(2000);
        QTest::newRow("forty letters, whole") << QString("A").repeated(40);
        QTest::newRow("forty-one letters") << QString("A").repeated(41);
        QTest::newRow("wide letters") << QString("\u6F22").repeated(100);
        QTest::newRow("letters with their accents") << QString("e\u0301").repeated(50);
        QTest::newRow("beyond the first plane at the cut")
            << QString("a").repeated(39) + QString::fromUcs4(U"\U0001D400").repeated(5);
        QTest::newRow("words, then a long one") << "Long Bank " + QString("W").repeated(300);
        QTest::newRow("an override left open") << "\u202E" + QString("knaB").repeated(30);
    }
    void aLongNameInAMessageFitsItsBox()
    {
        QFETCH(QString, bank);
        TestApp t;
        Database& db = t.db();
        addUser(db, "alice", "a", true);
        addUser(db, "bob", "b");
        addBank(db, bank, "alice", "bob");
        showRegister(t, "bob", false);
        frmBanks& b = t->forms().show<frmBanks>();
        clickCell(*b.MSHFlexGridBanks, 1, 1);
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        b.cmdDelete_Click();
        QCOMPARE(t.dialogs.texts(),
                 QStringList{"Only " + iso("alice") + ", who owns the bank " + iso(shownInMessage(bank)) +
                             ", can delete it with its transactions. Nothing was deleted."});

        QString overflow;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            auto* label = box ? box->findChild<QLabel*>("qt_msgbox_label") : nullptr;
            if (!label) {
                overflow = "no box";
            } else {
                const int width = label->contentsRect().width();
                QTextLayout layout(label->text(), label->font());
                QTextOption o;
                o.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
                layout.setTextOption(o);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    if (line.naturalTextWidth() > width + 0.5)
                        overflow +=
                            QString("a line %1 wide in a label %2 wide; ").arg(line.naturalTextWidth()).arg(width);
                }
                layout.endLayout();
                box->accept();
            }
        });
        QtDialogs dialogs;
        dialogs.msgBox(t.dialogs.texts().first(), Buttons::Ok, Icon::None, QString());
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
};

ZF_TEST(NamesAsTheyReadTest)
#include "tst_names_as_they_read.moc"
