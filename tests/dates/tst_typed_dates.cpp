#include "Fixtures.h"
#include "TestApp.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "summary/frmSummary.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <optional>

// Typed dates as a rule: many generated texts, typed or put into the three date boxes of the
// program by every road, each outcome held against the rule written out here, apart from the
// picker's own reader.

namespace {

// ---------------------------------------------------------------- the rule

// What a date box does with a text.
struct Verdict {
    enum Kind { Nothing, Taken, Refused } kind = Nothing;
    QDate date;       // taken
    QString message;  // refused
    QString describe() const
    {
        switch (kind) {
        case Nothing: return QStringLiteral("nothing");
        case Taken: return QStringLiteral("taken as ") + date.toString(Qt::ISODate);
        case Refused: return QStringLiteral("refused: ") + message;
        }
        return {};
    }
};

// A date box as a window sets it up.
struct Use {
    QString format;  // "M/d/yyyy" or "MM/dd/yyyy"
    QDate min;
    QDate max{9999, 12, 31};
    bool wholeEndsIt = false;  // the window takes a whole date at once
};

const QString Sep = QStringLiteral("[-/. ]");

// One form of text read from section `from` (0 month, 1 day, 2 year): `own` sections with a
// group of digits each, ended by separators, then the digits that run on fill the rest of the
// `count` sections as the box fills them. loose: any number of digits in a group, up to four
// for a year that digits run into: how many sections a text needs, not whether it is a date.
QRegularExpression form(int from, int count, int own)
{
    static const char* run[] = {"(?>([01]\\d|\\d))", "(?>([0-3]\\d|\\d))", "(\\d{1,4})"};
    QString re = QStringLiteral("^");
    for (int i = 0; i < own; ++i) re += QStringLiteral("(\\d+)(") + Sep + QStringLiteral("+)");
    for (int s = from + own; s < from + count; ++s) re += QString::fromLatin1(run[s]);
    return QRegularExpression(re + QStringLiteral("$"));
}

struct Reading {
    std::array<QString, 3> digits;  // by section; empty where the text names none
    QString separators;             // read from the month: the first after each of the first two sections
};

// How the text reads from the section, if it fits in the sections from there on.
std::optional<Reading> readFrom(const QString& text, int from)
{
    for (int count = 1; from + count <= 3; ++count)
        for (int own = 0; own <= count; ++own) {
            const QRegularExpressionMatch m = form(from, count, own).match(text);
            if (!m.hasMatch()) continue;
            Reading r;
            int cap = 1;
            for (int i = 0; i < count; ++i) {
                const int s = from + i;
                r.digits[s] = m.captured(cap++);
                if (i < own) {
                    if (from == 0 && s < 2) r.separators += m.captured(cap).front();
                    ++cap;
                }
            }
            return r;
        }
    return std::nullopt;
}

QString withoutBlanksAfter(QString t)
{
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

// The text once typing has begun: a separator begins nothing.
QString begun(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^") + Sep + QStringLiteral("+"));
    return QString(text).remove(leading);
}

QString dateText(const Use& use, int year, int month, int day, const QString& separators)
{
    const bool two = use.format.startsWith(QLatin1String("MM"));
    const auto part = [two](int n) {
        return two ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
    };
    const QChar first = separators.size() > 0 ? separators[0] : QChar(u'/');
    const QChar second = separators.size() > 1 ? separators[1] : QChar(u'/');
    return part(month) + first + part(day) + second + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// The rule: what a whole text typed from a section gives, in a box holding `held`.
Verdict judge(const Use& use, const QDate& held, const QString& typed, int from)
{
    const QString text = withoutBlanksAfter(begun(typed));
    if (text.isEmpty()) return {};
    const QString again = QStringLiteral(" is not a date. Please type the date again.");
    const Verdict noDate{Verdict::Refused, {}, text + again};
    static const QRegularExpression dateCharacters(QStringLiteral("^[0-9/. -]*$"));
    if (!dateCharacters.match(text).hasMatch()) return noDate;
    std::optional<Reading> r = readFrom(text, from);
    if (!r && from > 0) r = readFrom(text, 0);  // ran past the year: a whole date from the month
    if (!r) return noDate;
    for (int s = 0; s < 3; ++s) {
        const qsizetype n = r->digits[s].size();
        if (s < 2 && n > 2) return noDate;
        if (s == 2 && n != 0 && n != 2 && n != 4) return noDate;
    }
    const QString& y = r->digits[2];
    const int year = y.isEmpty() ? held.year() : y.size() == 2 ? (y.toInt() < 30 ? 2000 : 1900) + y.toInt() : y.toInt();
    const int month = r->digits[0].isEmpty() ? held.month() : r->digits[0].toInt();
    const QDate first(year, month, 1);
    const int days = first.isValid() ? first.daysInMonth() : 0;
    const bool dayTyped = !r->digits[1].isEmpty();
    const int day = dayTyped ? r->digits[1].toInt() : days > 0 ? std::min(held.day(), days) : held.day();
    const QString named = dateText(use, year, month, day, r->separators);
    if (month < 1 || month > 12 || year == 0 || (dayTyped && (day < 1 || day > days)))
        return {Verdict::Refused, {}, named + again};
    const QDate date(year, month, day);
    if (date < use.min || date > use.max)
        return {Verdict::Refused,
                {},
                named + QStringLiteral(" is not a date between %1 and %2. Please type the date again.")
                            .arg(use.min.toString(use.format), use.max.toString(use.format))};
    return {Verdict::Taken, date, {}};
}

// Where a box that takes a whole date at once judges the text: the length of its first part
// that is a whole date typed from the month, its other characters aside; 0 when none is.
qsizetype wholeAt(const QString& text, int from)
{
    static const QRegularExpression other(QStringLiteral("[^0-9/. -]"));
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    static const QRegularExpression groups(QStringLiteral("^\\d+%1+\\d+%1+(\\d{4}|\\d+%1)$").arg(Sep));
    for (qsizetype n = 1; n <= text.size(); ++n) {
        const QString own = begun(QString(text.left(n)).remove(other));
        if (begun(text.left(n)).isEmpty() || own.isEmpty()) continue;
        // Only a text read from the month: typed from there, or run past the year.
        if (from > 0 && readFrom(withoutBlanksAfter(own), from)) continue;
        if (digits.match(own).hasMatch() || groups.match(own).hasMatch()) return n;
    }
    return 0;
}

// ---------------------------------------------------------------- the texts

// Texts as people type them, and as they mistype them: digits weighted heavily, the four
// separators, other punctuation, letters, digits that are not ASCII, blanks.
class Texts {
public:
    explicit Texts(quint32 seed) : g_(seed) {}
    QString next()
    {
        const int shape = pick(100);
        if (shape < 40) return dateLike();
        if (shape < 60) return mistyped(dateLike());
        if (shape < 75) return digitsAndSeparators();
        return anyCharacters();
    }

private:
    int pick(int n) { return int(g_.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    QChar separator() { return QChar(u"/-. "[pick(4)]); }
    QChar other()
    {
        static const QString punctuation = QStringLiteral(",\\_:;'+");
        static const QString letters = QStringLiteral("abcDecJanPayxyz");
        switch (pick(4)) {
        case 0: return punctuation[pick(int(punctuation.size()))];
        case 1: return letters[pick(int(letters.size()))];
        case 2: return QChar(0xff10 + pick(10));   // full-width
        default: return QChar(0x0660 + pick(10));  // Arabic-Indic
        }
    }
    QString number(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }
    QString dateLike()
    {
        const int month = chance(85) ? 1 + pick(12) : pick(40);
        const int day = chance(85) ? 1 + pick(31) : pick(40);
        QString year;
        switch (pick(8)) {
        case 0: year = number(pick(100), 2); break;
        case 1: year = number(pick(10000), 4); break;
        case 2: year = QString::number(pick(10)); break;
        case 3: year = number(pick(1000), 3); break;
        case 4: year = number(pick(100000), 5); break;
        default: year = QString::number(1990 + pick(50)); break;
        }
        const QString m = chance(50) ? number(month, 2) : QString::number(month);
        const QString d = chance(50) ? number(day, 2) : QString::number(day);
        const QChar s1 = separator();
        const QChar s2 = chance(80) ? s1 : separator();
        switch (pick(7)) {
        case 0: return m + d + year;             // digits alone
        case 1: return m + s1 + d + year;        // the day and year run together
        case 2: return m;                        // a month alone
        case 3: return m + s1 + d;               // month and day
        case 4: return d + s1 + m + s2 + year;   // day first
        default: return m + s1 + d + s2 + year;  // month first
        }
    }
    QString mistyped(QString t)
    {
        const int at = pick(int(t.size()) + 1);
        switch (pick(7)) {
        case 0: t.insert(at, other()); break;
        case 1:
            if (at < t.size()) t[at] = other();
            break;
        case 2: t += QString::number(pick(10)); break;  // a digit after a whole date
        case 3: t = QString(pick(3), u' ') + t + QString(pick(3), u' '); break;
        case 4: t += separator(); break;
        case 5: t.insert(at, separator()); break;
        default: t += QStringLiteral(" Pay rent"); break;
        }
        return t;
    }
    QString digitsAndSeparators()
    {
        QString t;
        const int n = 1 + pick(11);
        for (int i = 0; i < n; ++i) t += chance(80) ? QChar(u'0' + pick(10)) : separator();
        return t;
    }
    QString anyCharacters()
    {
        QString t;
        const int n = 1 + pick(12);
        for (int i = 0; i < n; ++i) {
            const int kind = pick(100);
            t += kind < 55 ? QChar(u'0' + pick(10)) : kind < 75 ? separator() : kind < 80 ? QChar(u' ') : other();
        }
        return t;
    }

    QRandomGenerator g_;
};

// The keys that end a typed date, as each window has them.
enum class Ending { AdvanceKey, Tab, Enter, Up, Down, Leaving };
QString endingName(Ending e)
{
    static const char* names[] = {"the advance key", "Tab", "Enter", "Up", "Down", "leaving the box"};
    return QString::fromLatin1(names[int(e)]);
}

// One date box in its window: how a text is put before it, and what the window shows after.
class Box {
public:
    virtual ~Box() = default;
    virtual QString name() const = 0;
    virtual Use use() const = 0;
    virtual DatePicker* picker() = 0;
    virtual QList<Ending> endings() const
    {
        return {Ending::Tab, Ending::Enter, Ending::Up, Ending::Down, Ending::Leaving};
    }
    // A fresh box holding the date (none: empty), its section chosen; the date the typing
    // starts from.
    virtual QDate prepare(const QDate& held, int section) = 0;
    virtual void leave() = 0;
    virtual QStringList messages() const = 0;
    virtual void clearMessages() = 0;
    // What the window shows of the outcome; empty when it is as the verdict says.
    virtual QString windowAgrees(const Verdict&, const QDate& /*held*/) { return {}; }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().last(); }
};

class RegisterBox : public Box {
public:
    RegisterBox()
    {
        bank_ = addBank(t_.db(), "First", "ann");
        w_ = &showRegister(t_, "ann");
        chooseBank(t_, bank_);
        w_->activateWindow();
        if (!QTest::qWaitForWindowActive(w_)) qWarning("the window did not become active");
    }
    QString name() const override { return QStringLiteral("register"); }
    Use use() const override { return {QStringLiteral("M/d/yyyy"), QDate(1753, 1, 1)}; }
    DatePicker* picker() override { return w_->flexDTPicker; }
    QList<Ending> endings() const override
    {
        return {Ending::AdvanceKey, Ending::Tab, Ending::Enter, Ending::Up, Ending::Down, Ending::Leaving};
    }
    QDate prepare(const QDate& held, int section) override
    {
        // Clear empties the entry row; a click on its date cell opens the date as the user's
        // own entry, its month chosen, and Tab walks the sections (from a date the program
        // opened with nothing typed, Tab would leave the box).
        w_->cmdCancel->click();
        clickCell(*w_->MSHFlexGridTrans, w_->StartRow, RegisterGrid::ColDate);
        w_->flexDTPicker->setValue(held);
        for (int i = 0; i < section; ++i) QTest::keyClick(w_->flexDTPicker, Qt::Key_Tab);
        return held;
    }
    void leave() override { w_->cmdTransSave->setFocus(); }
    QStringList messages() const override { return t_.dialogs.texts(); }
    void clearMessages() override { t_.dialogs.clear(); }
    QString windowAgrees(const Verdict& v, const QDate& held) override
    {
        // The entry row's date cell shows the date the save would store.
        const QDate shown = v.kind == Verdict::Taken ? w_->flexDTPicker->Value() : held;
        const QString cell = w_->MSHFlexGridTrans->TextMatrix(w_->StartRow, RegisterGrid::ColDate);
        if (cell != shortDateText(shown)) return QStringLiteral("the date cell shows ") + cell;
        return {};
    }

private:
    TestApp t_;
    int bank_ = 0;
    frmTransactions* w_ = nullptr;
};

class SummaryBox : public Box {
public:
    SummaryBox()
    {
        t_->state().CurrentUser = "ann";
        const int bank = addBank(t_.db(), "First", "ann");
        showRegister(t_, "ann");
        chooseBank(t_, bank);
        w_ = &t_->forms().show<frmSummary>();
        w_->activateWindow();
        if (!QTest::qWaitForWindowActive(w_)) qWarning("the window did not become active");
    }
    QString name() const override { return QStringLiteral("summary"); }
    Use use() const override { return {QStringLiteral("MM/dd/yyyy"), QDate(2001, 1, 1)}; }
    DatePicker* picker() override { return w_->SrchDTPicker; }
    QDate prepare(const QDate& held, int section) override
    {
        DatePicker* p = w_->SrchDTPicker;
        p->setValue(held);
        p->setFocus();
        clickDateSection(p, section);
        // An empty box starts from today.
        return held.isValid() ? held : std::clamp(QDate::currentDate(), use().min, use().max);
    }
    void leave() override { w_->cmdSearch->setFocus(); }
    QStringList messages() const override { return t_.dialogs.texts(); }
    void clearMessages() override { t_.dialogs.clear(); }
    QString windowAgrees(const Verdict& v, const QDate& held) override
    {
        // A date greys the other criteria; no date leaves them as they were.
        const bool date = v.kind == Verdict::Taken || held.isValid();
        if (w_->cboSrchName->isEnabled() == date) return QStringLiteral("the criteria do not follow the date");
        return {};
    }

private:
    TestApp t_;
    frmSummary* w_ = nullptr;
};

class ReminderBox : public Box {
public:
    ReminderBox()
    {
        t_.db();
        t_->state().CurrentUser = "ann";
        w_ = &t_->forms().show<frmChkList>();
        w_->activateWindow();
        if (!QTest::qWaitForWindowActive(w_)) qWarning("the window did not become active");
    }
    QString name() const override { return QStringLiteral("reminder list"); }
    Use use() const override { return {QStringLiteral("M/d/yyyy"), QDate(1753, 1, 1), QDate(9999, 12, 31), true}; }
    DatePicker* picker() override { return w_->DTPickerRmd; }
    QDate prepare(const QDate& held, int section) override
    {
        w_->txtDesc->setText(QString());
        w_->DTPickerRmd->setValue(held);
        w_->DTPickerRmd->setFocus();
        clickDateSection(w_->DTPickerRmd, section);
        return held;
    }
    void leave() override { w_->txtDesc->setFocus(); }
    QStringList messages() const override { return t_.dialogs.texts(); }
    void clearMessages() override { t_.dialogs.clear(); }
    TextBox* description() { return w_->txtDesc; }

private:
    TestApp t_;
    frmChkList* w_ = nullptr;
};

// The date a box holds before a text: its dates anywhere in its range, or none where it can
// be empty. The reminder list's lie in a century no whole typed date of the texts is likely
// to name, so a whole date always moves the focus on.
QDate heldDate(QRandomGenerator& g, const Box& box)
{
    const Use use = box.use();
    if (use.format.startsWith(QLatin1String("MM")) && g.bounded(2) == 0) return {};
    if (use.wholeEndsIt) return QDate(1753 + int(g.bounded(40)), 1 + int(g.bounded(12)), 1 + int(g.bounded(28)));
    if (g.bounded(3) == 0) return QDate::currentDate();
    const qint64 first = use.min.toJulianDay(), last = use.max.toJulianDay();
    return QDate::fromJulianDay(first + qint64(g.bounded(quint64(last - first + 1))));
}

// The offscreen platform says at every menu that it cannot raise it or grab the keyboard;
// thousands of menus would drown the test's own messages.
QtMessageHandler testsHandler = nullptr;
void withoutMenuWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()") ||
        message == QLatin1String("This plugin does not support grabbing the keyboard"))
        return;
    testsHandler(type, context, message);
}

}  // namespace

class TypedDatesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsHandler = qInstallMessageHandler(withoutMenuWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(testsHandler); }

    // Every generated text, typed from a random section and put in again by another road,
    // then ended by a random ending key: taken as exactly the rule's date, or refused with
    // the rule's message naming the text as typed (or the date as read), the box back at its
    // date and no Change.
    void everyTextAsTheRuleSays_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("register") << 0;
        QTest::newRow("summary") << 1;
        QTest::newRow("reminder list") << 2;
    }
    void everyTextAsTheRuleSays()
    {
        QFETCH(int, box);
        const quint32 seed = qEnvironmentVariableIsSet("ZF_DATE_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("ZF_DATE_SEED"))
                                 : 20261213u + quint32(box);
        const int count =
            qEnvironmentVariableIsSet("ZF_DATE_TEXTS") ? qEnvironmentVariableIntValue("ZF_DATE_TEXTS") : 4000;
        std::unique_ptr<Box> b;
        if (box == 0) b = std::make_unique<RegisterBox>();
        if (box == 1) b = std::make_unique<SummaryBox>();
        if (box == 2) b = std::make_unique<ReminderBox>();
        DatePicker* p = b->picker();
        const Use use = b->use();
        QStringList changes;
        connect(p, &DatePicker::Change, p, [&] { changes << p->Value().toString(Qt::ISODate); });

        Texts texts(seed);
        QRandomGenerator g(seed ^ 0x5eedu);
        static const TextRoad others[] = {TextRoad::CtrlV, TextRoad::ShiftInsert, TextRoad::ContextMenu,
                                          TextRoad::InputMethod, TextRoad::Drop};
        int runs = 0;
        QMap<QString, int> seen;  // how many of each outcome the texts gave
        for (int i = 0; i < count; ++i) {
            const QString text = texts.next();
            for (const TextRoad road : {TextRoad::Keys, others[g.bounded(5)]}) {
                const QDate held = heldDate(g, *b);
                const int section = int(g.bounded(3));
                const QList<Ending> endings = b->endings();
                const Ending ending = endings[g.bounded(int(endings.size()))];
                const QString where =
                    QStringLiteral("seed %1, text %2 \"%3\" %4 in the %5 from section %6 over %7, ended by %8")
                        .arg(seed)
                        .arg(i)
                        .arg(text, roadName(road), b->name())
                        .arg(section)
                        .arg(held.isValid() ? held.toString(use.format) : QStringLiteral("no date"),
                             endingName(ending));
                const QDate from = b->prepare(held, section);
                b->clearMessages();
                changes.clear();
                ++runs;
                // A paste, a drop or an input method's text comes without the blanks around it.
                const QString put = road == TextRoad::Keys ? text : text.trimmed();
                const int start = held.isValid() ? section : 0;  // an empty box starts at the month
                const qsizetype whole = use.wholeEndsIt ? wholeAt(put, start) : 0;
                const QString judged = whole > 0 ? put.left(whole) : put;
                const Verdict v = judge(use, from, judged, start);
                ++seen[v.kind == Verdict::Taken                         ? QStringLiteral("taken")
                       : v.kind == Verdict::Nothing                     ? QStringLiteral("nothing")
                       : v.message.contains(QLatin1String(" between ")) ? QStringLiteral("out of range")
                       : v.message.startsWith(withoutBlanksAfter(begun(judged)) + QLatin1Char(' '))
                           ? QStringLiteral("no date, named as typed")
                           : QStringLiteral("no such date, named as read")];
                if (whole > 0) ++seen[QStringLiteral("judged whole before its end")];
                putText(p, put, road, section, [&] { return !changes.isEmpty() || !b->messages().isEmpty(); });
                if (whole == 0) {
                    // Nothing is judged before the date ends.
                    QVERIFY2(changes.isEmpty() && b->messages().isEmpty(),
                             qPrintable(where + ": judged before it ended, " + changes.join(',') + b->lastMessage()));
                    QVERIFY2(p->Value() == held, qPrintable(where + ": a value before the date ended"));
                    switch (ending) {
                    case Ending::AdvanceKey: QTest::keyClick(QApplication::focusWidget(), '`'); break;
                    case Ending::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
                    case Ending::Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
                    case Ending::Up: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); break;
                    case Ending::Down: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); break;
                    case Ending::Leaving: b->leave(); break;
                    }
                }
                const bool steps = whole == 0 && (ending == Ending::Up || ending == Ending::Down);
                const QString got = changes.isEmpty() ? b->lastMessage() : changes.join(',');
                const QString told =
                    where + ": expected " + v.describe() + ", got " + (got.isEmpty() ? "nothing" : got);
                switch (v.kind) {
                case Verdict::Nothing:
                    QVERIFY2(b->messages().isEmpty(), qPrintable(told));
                    if (!steps) QVERIFY2(changes.isEmpty() && p->Value() == held, qPrintable(told));
                    break;
                case Verdict::Refused:
                    QVERIFY2(b->messages() == QStringList{v.message}, qPrintable(told));
                    QVERIFY2(changes.isEmpty(), qPrintable(told));
                    QVERIFY2(p->Value() == held, qPrintable(told + ", the box holds " + p->Text()));
                    QVERIFY2(p->findChild<QLineEdit*>()->text().trimmed() == p->Text(),
                             qPrintable(told + ", the box shows " + p->findChild<QLineEdit*>()->text()));
                    QVERIFY2(p->hasFocus(), qPrintable(told + ", the box lost the focus"));
                    break;
                case Verdict::Taken:
                    QVERIFY2(b->messages().isEmpty(), qPrintable(told));
                    // Change once, when the date moved; a step up or down acts after it.
                    if (v.date != held) QVERIFY2(changes.value(0) == v.date.toString(Qt::ISODate), qPrintable(told));
                    if (!steps) {
                        QVERIFY2(p->Value() == v.date, qPrintable(told + ", the box holds " + p->Text()));
                        QVERIFY2(changes.size() == (v.date != held ? 1 : 0), qPrintable(told));
                    }
                    break;
                }
                if (!steps) {
                    const QString disagrees = b->windowAgrees(v, held);
                    QVERIFY2(disagrees.isEmpty(), qPrintable(told + ", but " + disagrees));
                }
                if (auto* reminders = dynamic_cast<ReminderBox*>(b.get()); reminders && whole > 0) {
                    // Taken whole, the reminder list moves on to the description, and what
                    // was put in after the date goes on there.
                    if (v.kind == Verdict::Taken) {
                        QVERIFY2(QApplication::focusWidget() == reminders->description(), qPrintable(told));
                        const QString rest = road == TextRoad::Keys ? QString() : put.mid(whole);
                        QVERIFY2(reminders->description()->Text() == rest,
                                 qPrintable(told + ", the description holds " + reminders->description()->Text()));
                    }
                }
            }
        }
        QStringList outcomes;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            outcomes << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        qInfo("%d generated texts, %d runs in the %s (seed %u): %s", count, runs, qPrintable(b->name()), seed,
              qPrintable(outcomes.join(", ")));
    }
};

ZF_TEST(TypedDatesTest)
#include "tst_typed_dates.moc"
