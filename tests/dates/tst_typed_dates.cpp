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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <array>
#include <optional>
#include <vector>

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
    qsizetype i = 0;
    while (i < text.size() && QStringLiteral("/-. ").contains(text[i])) ++i;
    return text.mid(i);
}

// A date's own characters: ASCII digits and the four separators. (Texts are sifted by hand,
// not by a regular expression, which matches nothing in a text with a lone surrogate.)
bool ownCharacter(QChar c) { return (c >= u'0' && c <= u'9') || QStringLiteral("/-. ").contains(c); }
QString ownCharacters(const QString& text)
{
    QString own;
    for (const QChar c : text)
        if (ownCharacter(c)) own += c;
    return own;
}

// A text of the user's named inside the program's words: past forty characters as a reader
// counts them (grapheme clusters), its first forty and an ellipsis; set between U+2068 and
// U+2069, with each isolate it opens closed there and a closing one with none open left out,
// so that its direction ends where it ends.
QString named(const QString& typed)
{
    QString shown = typed;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, typed);
    int count = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
        if (++count == 40) {
            if (at < typed.size()) shown = typed.left(at) + QChar(0x2026);
            break;
        }
    QString out(QChar(0x2068));
    int open = 0;
    for (const QChar c : shown) {
        if (c.unicode() >= 0x2066 && c.unicode() <= 0x2068) {
            ++open;
        } else if (c.unicode() == 0x2069) {
            if (open == 0) continue;
            --open;
        }
        out += c;
    }
    return out + QString(open + 1, QChar(0x2069));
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
    const Verdict noDate{Verdict::Refused, {}, named(text) + again};
    if (ownCharacters(text) != text) return noDate;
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
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    static const QRegularExpression groups(QStringLiteral("^\\d+%1+\\d+%1+(\\d{4}|\\d+%1)$").arg(Sep));
    for (qsizetype n = 1; n <= text.size(); ++n) {
        const QString own = begun(ownCharacters(text.left(n)));
        if (begun(text.left(n)).isEmpty() || own.isEmpty()) continue;
        // Only a text read from the month: typed from there, or run past the year.
        if (from > 0 && readFrom(withoutBlanksAfter(own), from)) continue;
        if (digits.match(own).hasMatch() || groups.match(own).hasMatch()) return n;
    }
    return 0;
}

// Blanks and line ends around a pasted, dropped or input method's text are no part of it: the
// Unicode separators and the control characters that space or break lines.
bool spacesOrBreaks(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return (c >= u'\t' && c <= u'\r') || c == QChar(0x85);
    }
}
QString withoutSpaceAround(const QString& t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && spacesOrBreaks(t[b])) ++b;
    while (e > b && spacesOrBreaks(t[e - 1])) --e;
    return t.mid(b, e - b);
}

// ---------------------------------------------------------------- the keys

// One key pressed and let go: its key, the modifiers held, the text it carries.
struct Stroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// What a key does to a typed date, by the rule: with Ctrl, Alt or Meta it is a command (one no
// shortcut takes does nothing); Enter, Tab, Up, Down and the window's advance key end the date;
// Left, Right, Home, End and Select All choose another section; Backspace takes back a character; a paste
// adds the clipboard's text; the keyboard's named keys do nothing, whatever text they carry;
// every other key that carries text types it, whatever its characters.
enum class Does { Types, Erases, Ends, MovesSection, Pastes, Nothing };
Does whatItDoes(const Stroke& s, QChar advanceKey)
{
    const QKeyEvent e(QEvent::KeyPress, s.key, s.modifiers, s.text);
    if (e.matches(QKeySequence::Paste)) return Does::Pastes;
    if (e.matches(QKeySequence::SelectAll)) return Does::MovesSection;
    if (s.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Does::Nothing;
    switch (s.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down: return Does::Ends;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return Does::MovesSection;
    case Qt::Key_Backspace: return Does::Erases;
    default: break;
    }
    if (s.text.isEmpty()) return Does::Nothing;
    if (!advanceKey.isNull() && s.text == QString(advanceKey)) return Does::Ends;
    const bool named = s.key >= Qt::Key_Escape && s.key != Qt::Key_unknown;
    return named ? Does::Nothing : Does::Types;
}

// The text a run of keys types into a date box, and, for a box that takes a whole date at
// once, how many of the keys reach it before it is whole (all of them otherwise).
struct TypedByKeys {
    QString text;
    qsizetype keys = 0;
    bool whole = false;
};
TypedByKeys typedByKeys(const QList<Stroke>& strokes, QChar advanceKey, bool wholeEndsIt, int from)
{
    static const QRegularExpression separator(QStringLiteral("^") + Sep + QStringLiteral("$"));
    TypedByKeys t;
    for (const Stroke& s : strokes) {
        ++t.keys;
        switch (whatItDoes(s, advanceKey)) {
        case Does::Types:
            for (const QChar c : s.text) {
                // A separator begins nothing.
                if (t.text.isEmpty() && separator.match(QString(c)).hasMatch()) continue;
                t.text += c;
                if (wholeEndsIt && wholeAt(t.text, from) == t.text.size()) {
                    t.whole = true;
                    return t;
                }
            }
            break;
        case Does::Erases:
            // The last character: both halves of one beyond the first 65,536.
            if (t.text.size() >= 2 && t.text.back().isLowSurrogate() && t.text.at(t.text.size() - 2).isHighSurrogate())
                t.text.chop(2);
            else
                t.text.chop(1);
            break;
        default: break;  // nothing; the other kinds are not drawn inside a text
        }
    }
    return t;
}

// The characters of a text: a pair of surrogates is one, a lone half is one.
QStringList characters(const QString& t)
{
    QStringList out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const bool pair = t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate();
        out << t.mid(i, pair ? 2 : 1);
        if (pair) ++i;
    }
    return out;
}

// A text as a failure names it: what is not printable ASCII as its code point.
QString visible(const QString& t)
{
    QString out;
    for (const QString& c : characters(t)) {
        const char32_t u = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
        out += u >= 0x20 && u < 0x7f ? c : QStringLiteral("<U+%1>").arg(quint32(u), 4, 16, QChar(u'0'));
    }
    return out;
}
QString visible(const QList<Stroke>& strokes)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    QStringList out;
    for (const Stroke& s : strokes) {
        QString name = QString::fromLatin1(keys.valueToKey(s.key));
        if (name.isEmpty()) name = QStringLiteral("0x%1").arg(s.key, 0, 16);
        if (s.modifiers & Qt::ShiftModifier) name.prepend(QStringLiteral("Shift+"));
        if (s.modifiers & Qt::ControlModifier) name.prepend(QStringLiteral("Ctrl+"));
        if (s.modifiers & Qt::AltModifier) name.prepend(QStringLiteral("Alt+"));
        if (s.modifiers & Qt::MetaModifier) name.prepend(QStringLiteral("Meta+"));
        if (s.modifiers & Qt::KeypadModifier) name.prepend(QStringLiteral("Keypad+"));
        out << name + (s.text.isEmpty() ? QString() : QStringLiteral("\"") + visible(s.text) + QStringLiteral("\""));
    }
    return out.join(' ');
}

// Every code point by its Unicode general category.
class Categories {
public:
    static const Categories& all()
    {
        static const Categories c;
        return c;
    }
    static constexpr int Count = QChar::Symbol_Other + 1;
    // A character of the category, as a text (one or two halves; a lone half for a surrogate).
    QString draw(QRandomGenerator& g, int category) const
    {
        const std::vector<char32_t>& in = of_[category];
        const char32_t c = in[g.bounded(quint32(in.size()))];
        if (c < 0x10000) return QString(QChar(char16_t(c)));
        return QString::fromUcs4(&c, 1);
    }

private:
    Categories()
    {
        for (char32_t c = 0; c <= 0x10ffff; ++c) of_[QChar::category(c)].push_back(c);
    }
    std::array<std::vector<char32_t>, Count> of_;
};

// Texts as people type them, and as they mistype them: digits weighted heavily, the four
// separators, and characters of every Unicode category (letters, punctuation, marks, format
// and control characters, private use, separators, digits that are not ASCII, characters
// beyond the first 65,536, unassigned ones, lone surrogates), blanks. The window's advance key
// is no character of a date there.
class Texts {
public:
    Texts(quint32 seed, QChar advanceKey) : g_(seed), advance_(advanceKey) {}
    QString next()
    {
        const int shape = pick(100);
        if (shape < 40) return dateLike();
        if (shape < 60) return mistyped(dateLike());
        if (shape < 75) return digitsAndSeparators();
        return anyCharacters();
    }
    // Which categories the texts drew their other characters from, and how often.
    const std::array<int, Categories::Count>& drawn() const { return drawn_; }
    QString other()
    {
        if (pick(4) == 0) {
            static const QString punctuation = QStringLiteral(",\\_:;'+abcDecJanPayxyz");
            return QString(punctuation[pick(int(punctuation.size()))]);
        }
        for (;;) {
            const int category = pick(Categories::Count);
            QString c = Categories::all().draw(g_, category);
            if (!advance_.isNull() && c == QString(advance_)) continue;
            ++drawn_[category];
            return c;
        }
    }
    int pick(int n) { return int(g_.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }

private:
    QChar separator() { return QChar(u"/-. "[pick(4)]); }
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
            if (at < t.size()) t.replace(at, 1, other());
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
            t += kind < 55   ? QString(QChar(u'0' + pick(10)))
                 : kind < 75 ? QString(separator())
                 : kind < 80 ? QStringLiteral(" ")
                             : other();
        }
        return t;
    }

    QRandomGenerator g_;
    QChar advance_;
    std::array<int, Categories::Count> drawn_{};
};

// The keys a text is typed with: a key for each character (a character's own key, or one the
// platform cannot name, with a modifier now and then), and, once a text is under way, keys
// that type nothing among them,
// drawn from the whole keyboard: every named key of Qt's list (Escape and Delete with the
// control character they carry, others now and then with a text of any category), the
// modifiers alone, and character keys held with Ctrl, Alt or Meta that no shortcut of the
// window takes; now and then a character typed and taken back with Backspace, or a Backspace
// that takes back one typed before. The keys that end a date, move between its sections or
// paste are not drawn inside a text.
class Keyboard {
public:
    Keyboard(Texts& texts, QChar advanceKey) : texts_(texts), advance_(advanceKey)
    {
        const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
        for (int i = 0; i < keys.keyCount(); ++i) {
            const int k = keys.value(i);
            if (k < Qt::Key_Escape || k == Qt::Key_unknown) continue;
            const Does d = whatItDoes({k, {}, {}}, advanceKey);
            if (d == Does::Nothing && !named_.contains(k)) named_ << k;
        }
    }
    qsizetype namedKeys() const { return named_.size(); }
    QList<Stroke> strokes(const QString& text, const QList<QKeySequence>& shortcuts)
    {
        QList<Stroke> out;
        const QStringList chars = characters(text);
        for (qsizetype i = 0; i < chars.size(); ++i) {
            // Among the characters of a text under way: with none, the box's own keys act as
            // in any date box (Page Up steps its date).
            if (!typedByKeys(out, advance_, false, 0).text.isEmpty()) {
                if (texts_.chance(15)) out << nothing(shortcuts);
                if (texts_.chance(4)) {
                    out << typing(texts_.other());
                    out << Stroke{Qt::Key_Backspace, {}, QStringLiteral("\b")};
                }
                if (texts_.chance(3)) out << Stroke{Qt::Key_Backspace, {}, QStringLiteral("\b")};
            }
            out << typing(chars[i]);
        }
        return out;
    }

private:
    Stroke typing(const QString& c)
    {
        const char32_t u = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
        Stroke s{Qt::Key_unknown, {}, c};
        if (u > 0x20 && u < 0x7f) {
            s.key = int(QChar(char16_t(u)).toUpper().unicode());
            if (QChar(char16_t(u)).isDigit() && texts_.chance(20)) s.modifiers = Qt::KeypadModifier;
            if (QChar(char16_t(u)).isUpper()) s.modifiers = Qt::ShiftModifier;
        } else if (u == 0x20) {
            s.key = Qt::Key_Space;
        } else if (u >= 0x80 && texts_.chance(50)) {
            s.key = int(QChar::toUpper(u));  // a layout's key for the character
            if (s.key >= Qt::Key_Escape) s.key = Qt::Key_unknown;
        }
        if (texts_.chance(10)) s.modifiers |= Qt::ShiftModifier;
        return s;
    }
    Stroke nothing(const QList<QKeySequence>& shortcuts)
    {
        for (;;) {
            Stroke s;
            if (texts_.chance(60)) {
                s.key = named_[texts_.pick(int(named_.size()))];
                if (s.key == Qt::Key_Escape)
                    s.text = QStringLiteral("\x1b");
                else if (s.key == Qt::Key_Delete)
                    s.text = QStringLiteral("\x7f");
                else if (texts_.chance(20))
                    s.text = texts_.chance(50) ? QString(QChar(u'0' + texts_.pick(10))) : texts_.other();
                if (texts_.chance(20)) s.modifiers = texts_.chance(50) ? Qt::ShiftModifier : Qt::KeypadModifier;
            } else {
                static const QString characters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789/.-,;");
                const QChar c = characters[texts_.pick(int(characters.size()))];
                s.key = int(c.toUpper().unicode());
                static const Qt::KeyboardModifiers commands[] = {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier,
                                                                 Qt::ControlModifier | Qt::ShiftModifier,
                                                                 Qt::ControlModifier | Qt::AltModifier};
                s.modifiers = commands[texts_.pick(5)];
                // As X11 gives them: Ctrl with a letter carries its control character.
                s.text = (s.modifiers & Qt::ControlModifier) && c.isLetter()
                             ? QString(QChar(char16_t(c.unicode() & 0x1f)))
                             : QString(c);
            }
            const QKeySequence pressed(s.key | int(s.modifiers));
            if (whatItDoes(s, advance_) == Does::Nothing && !shortcuts.contains(pressed) &&
                !shortcuts.contains(QKeySequence(s.key)))
                return s;
        }
    }

    Texts& texts_;
    QChar advance_;
    QList<int> named_;
};

// The shortcuts a window has now: the access keys of its shown, enabled controls and menus, and
// the keys of its shortcuts and actions.
QList<QKeySequence> shortcutsOf(QWidget* window)
{
    QList<QKeySequence> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) text = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        if (!text.isEmpty()) out << QKeySequence::mnemonic(text);
        for (QAction* a : w->actions()) {
            out << a->shortcuts();
            if (qobject_cast<QMenuBar*>(w)) out << QKeySequence::mnemonic(a->text());
        }
        // Alt on its own takes the keyboard to a menu bar that the style lets it reach.
        if (qobject_cast<QMenuBar*>(w) && w->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, w))
            out << QKeySequence(Qt::Key_Alt) << QKeySequence(Qt::Key_Meta);
    }
    for (QShortcut* s : window->findChildren<QShortcut*>())
        if (s->isEnabled()) out << s->key();
    return out;
}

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
    // The window's key that moves on to the next field, which ends a date there.
    virtual QChar advanceKey() const { return {}; }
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
    QChar advanceKey() const override { return QChar(u'`'); }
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

    // Every generated text, typed from a random section with keys that type nothing among its
    // characters, and put in again by another road, then ended by a random ending key: taken
    // as exactly the rule's date, or refused with the rule's message naming the text as typed
    // (or the date as read), the box back at its date and no Change.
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
        const QChar advance = b->advanceKey();
        QStringList changes;
        connect(p, &DatePicker::Change, p, [&] { changes << p->Value().toString(Qt::ISODate); });

        Texts texts(seed, advance);
        Keyboard keyboard(texts, advance);
        QRandomGenerator g(seed ^ 0x5eedu);
        static const TextRoad others[] = {TextRoad::CtrlV, TextRoad::ShiftInsert, TextRoad::ContextMenu,
                                          TextRoad::InputMethod, TextRoad::Drop};
        int runs = 0, keys = 0, nothingKeys = 0, backspaces = 0;
        QMap<QString, int> seen;  // how many of each outcome the texts gave
        for (int i = 0; i < count; ++i) {
            const QString text = texts.next();
            const QList<Stroke> strokes = keyboard.strokes(text, shortcutsOf(p->window()));
            for (const TextRoad road : {TextRoad::Keys, others[g.bounded(5)]}) {
                const QDate held = heldDate(g, *b);
                const int section = int(g.bounded(3));
                const QList<Ending> endings = b->endings();
                const Ending ending = endings[g.bounded(int(endings.size()))];
                const QDate from = b->prepare(held, section);
                b->clearMessages();
                changes.clear();
                ++runs;
                const int start = held.isValid() ? section : 0;  // an empty box starts at the month
                // By keys, the text the keys type; by another road the text itself, without the
                // blanks and line ends around it.
                QString judged;
                bool whole = false;
                qsizetype wholeLength = 0;
                qsizetype sent = 0;
                if (road == TextRoad::Keys) {
                    const TypedByKeys t = typedByKeys(strokes, advance, use.wholeEndsIt, start);
                    judged = t.text;
                    whole = t.whole;
                    sent = t.keys;
                } else {
                    const QString put = withoutSpaceAround(text);
                    wholeLength = use.wholeEndsIt ? wholeAt(put, start) : 0;
                    whole = wholeLength > 0;
                    judged = whole ? put.left(wholeLength) : put;
                }
                const QString where =
                    QStringLiteral("seed %1, text %2 \"%3\" %4 in the %5 from section %6 over %7, ended by %8")
                        .arg(seed)
                        .arg(i)
                        .arg(visible(road == TextRoad::Keys ? text : withoutSpaceAround(text)), roadName(road),
                             b->name())
                        .arg(section)
                        .arg(held.isValid() ? held.toString(use.format) : QStringLiteral("no date"),
                             endingName(ending)) +
                    (road == TextRoad::Keys ? QStringLiteral(", keys ") + visible(strokes.mid(0, sent)) : QString());
                const Verdict v = judge(use, from, judged, start);
                ++seen[v.kind == Verdict::Taken                         ? QStringLiteral("taken")
                       : v.kind == Verdict::Nothing                     ? QStringLiteral("nothing")
                       : v.message.contains(QLatin1String(" between ")) ? QStringLiteral("out of range")
                       : v.message.startsWith(named(withoutBlanksAfter(begun(judged))) + QLatin1Char(' '))
                           ? QStringLiteral("no date, named as typed")
                           : QStringLiteral("no such date, named as read")];
                if (whole) ++seen[QStringLiteral("judged whole before its end")];
                const auto judgedYet = [&] { return !changes.isEmpty() || !b->messages().isEmpty(); };
                if (road == TextRoad::Keys) {
                    for (qsizetype k = 0; k < sent && !judgedYet(); ++k) {
                        const Stroke& s = strokes[k];
                        QWidget* to = QApplication::focusWidget();
                        if (!to) break;
                        ++keys;
                        const Does d = whatItDoes(s, advance);
                        if (d == Does::Nothing) ++nothingKeys;
                        if (d == Does::Erases) ++backspaces;
                        QTest::sendKeyEvent(QTest::Click, to, Qt::Key(s.key), s.text, s.modifiers);
                    }
                } else {
                    putText(p, withoutSpaceAround(text), road, section, judgedYet);
                }
                if (!whole) {
                    // Nothing is judged before the date ends, and a key that types nothing
                    // ended nothing: the text goes on while the keys typed it.
                    QVERIFY2(changes.isEmpty() && b->messages().isEmpty(),
                             qPrintable(where + ": judged before it ended, " + changes.join(',') + b->lastMessage()));
                    QVERIFY2(p->Value() == held, qPrintable(where + ": a value before the date ended"));
                    QVERIFY2(p->hasFocus(), qPrintable(where + ": the box lost the focus before the date ended"));
                    QVERIFY2(p->typing() == !begun(judged).isEmpty(),
                             qPrintable(where + (p->typing() ? ": a text under way" : ": no text under way")));
                    switch (ending) {
                    case Ending::AdvanceKey: QTest::keyClick(QApplication::focusWidget(), '`'); break;
                    case Ending::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
                    case Ending::Enter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
                    case Ending::Up: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); break;
                    case Ending::Down: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); break;
                    case Ending::Leaving: b->leave(); break;
                    }
                }
                const bool steps = !whole && (ending == Ending::Up || ending == Ending::Down);
                const QString got = changes.isEmpty() ? b->lastMessage() : changes.join(',');
                const QString told = where + ": expected " + visible(v.describe()) + ", got " +
                                     (got.isEmpty() ? QStringLiteral("nothing") : visible(got));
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
                if (auto* reminders = dynamic_cast<ReminderBox*>(b.get()); reminders && whole) {
                    // Taken whole, the reminder list moves on to the description, and what
                    // was put in after the date goes on there.
                    if (v.kind == Verdict::Taken) {
                        QVERIFY2(QApplication::focusWidget() == reminders->description(), qPrintable(told));
                        const QString rest =
                            road == TextRoad::Keys ? QString() : withoutSpaceAround(text).mid(wholeLength);
                        QVERIFY2(reminders->description()->Text() == rest,
                                 qPrintable(told + ", the description holds " + reminders->description()->Text()));
                    }
                }
            }
        }
        QStringList outcomes;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            outcomes << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        QStringList categories;
        // In QChar::Category's order.
        static const char* const names[] = {"Mn", "Mc", "Me", "Nd", "Nl", "No", "Zs", "Zl", "Zp", "Cc",
                                            "Cf", "Cs", "Co", "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Pc",
                                            "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So"};
        static_assert(std::size(names) == Categories::Count);
        for (int c = 0; c < Categories::Count; ++c)
            categories << QStringLiteral("%1 %2").arg(texts.drawn()[c]).arg(QString::fromLatin1(names[c]));
        qInfo("%d generated texts, %d runs in the %s (seed %u): %s", count, runs, qPrintable(b->name()), seed,
              qPrintable(outcomes.join(", ")));
        qInfo("%d keys typed, %d of them typing nothing (from %lld named keys, the modifiers alone and commands no "
              "shortcut takes), %d Backspace; characters drawn by category: %s",
              keys, nothingKeys, qlonglong(keyboard.namedKeys()), backspaces, qPrintable(categories.join(", ")));
    }
};

ZF_TEST(TypedDatesTest)
#include "tst_typed_dates.moc"
