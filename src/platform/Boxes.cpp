#include "platform/Boxes.h"

#include "platform/ComboItems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>
#include <vector>

// ---------------------------------------------------------------- keys and focus

int keyAscii(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    switch (e.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    // Alt combinations are menu and label shortcuts; they type nothing.
    if (mods & Qt::AltModifier) return 0;
    if (mods & Qt::ControlModifier) {
        if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key() - Qt::Key_A + 1;
        return 0;
    }
    const QString t = e.text();
    if (t.size() != 1) return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0;
    return c;
}

std::unique_ptr<QKeyEvent> newKeyEvent(int code)
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    switch (code) {
    case 8: key = Qt::Key_Backspace; break;
    case 13: key = Qt::Key_Return; break;
    case 27: key = Qt::Key_Escape; break;
    default:
        if (code >= 1 && code <= 26) {
            key = Qt::Key(Qt::Key_A + code - 1);
            mods = Qt::ControlModifier;
        } else if (code >= 'a' && code <= 'z') {
            key = Qt::Key(code - 'a' + 'A');
        } else if (code >= 32 && code < 127) {
            key = Qt::Key(code);
        }
        break;
    }
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, mods, QString(QChar(char16_t(code))));
}

int virtualKey(const QKeyEvent& e)
{
    const int k = e.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

bool isTabKey(const QKeyEvent& e)
{
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isBackTab(const QKeyEvent& e)
{
    return isTabKey(e) && (e.key() == Qt::Key_Backtab || (e.modifiers() & Qt::ShiftModifier));
}

bool isModifierAlone(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

int shiftState(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers m = e.modifiers();
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

bool isRealFocusMove(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: return true;
    }
}

namespace {

int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int selStartOf(const QLineEdit* e) { return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(); }

int selLengthOf(const QLineEdit* e) { return e->hasSelectedText() ? int(e->selectedText().size()) : 0; }

void setSelStartOf(QLineEdit* e, int start) { e->setCursorPosition(clampTo(start, 0, int(e->text().size()))); }

void setSelLengthOf(QLineEdit* e, int length)
{
    const int start = selStartOf(e);
    const int n = clampTo(length, 0, int(e->text().size()) - start);
    if (n == 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, n);
}

}  // namespace

// ---------------------------------------------------------------- focus

// Which box holds the focus of each window.
struct FocusBook {
    static QHash<QWidget*, QPointer<QWidget>>& holders()
    {
        static QHash<QWidget*, QPointer<QWidget>> h;
        return h;
    }

    // A box that kept its focus through a window switch loses it when another widget of its
    // window turns out to have it (focus set by code while the window was inactive).
    static void watch()
    {
        static bool watching = false;
        if (watching || !qApp) return;
        watching = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (!now || now->window()->windowType() == Qt::Popup) return;
            const auto it = holders().constFind(now->window());
            if (it == holders().constEnd() || !*it) return;
            QWidget* holder = it->data();
            if (holder == now || holder->isAncestorOf(now)) return;
            if (auto* f = dynamic_cast<FocusEvents*>(holder); f && f->focused_) f->drop(holder);
        });
    }
};

void FocusEvents::focusArrived(QWidget* self, Qt::FocusReason reason)
{
    // Back from the box's own popup or the menu bar: it never lost the focus.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || focused_) return;
    FocusBook::watch();
    QPointer<QWidget>& slot = FocusBook::holders()[self->window()];
    if (slot && slot != self) {
        if (auto* f = dynamic_cast<FocusEvents*>(slot.data()); f && f->focused_) f->drop(slot);
    }
    FocusBook::holders()[self->window()] = self;
    focused_ = true;
    raiseGotFocus();
}

void FocusEvents::focusLeft(QWidget* self, Qt::FocusReason reason)
{
    if (focused_ && isRealFocusMove(reason)) drop(self);
}

void FocusEvents::drop(QWidget* self)
{
    focused_ = false;
    auto& h = FocusBook::holders();
    const auto it = h.find(self->window());
    if (it != h.end() && *it == self) h.erase(it);
    raiseLostFocus();
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::textMayHaveChanged);
}

void TextBox::textMayHaveChanged()
{
    const QString t = text();
    if (t == lastText_) return;
    lastText_ = t;
    emit Change();
}

int TextBox::SelStart() const { return selStartOf(this); }
void TextBox::setSelStart(int start) { setSelStartOf(this, start); }
int TextBox::SelLength() const { return selLengthOf(this); }
void TextBox::setSelLength(int length) { setSelLengthOf(this, length); }
void TextBox::setSelText(const QString& t) { insert(t); }

int TextBox::MaxLength() const { return maxLength() >= 32767 ? 0 : maxLength(); }
void TextBox::setMaxLength(int n) { QLineEdit::setMaxLength(n <= 0 ? 32767 : n); }

void routeKeyPress(QObject* box, QKeyEvent* e, const KeyPressHandler& handler, const std::function<void()>& keyDown,
                   const std::function<void(QKeyEvent*)>& deliver)
{
    QPointer<QObject> self(box);
    keyDown();
    if (!self) return;
    const int k = keyAscii(*e);
    if (k == 0 || !handler) {
        deliver(e);
        return;
    }
    const int r = handler(k);
    if (!self) return;
    if (r == 0) {
        e->accept();
    } else if (r == k) {
        deliver(e);
    } else {
        const std::unique_ptr<QKeyEvent> replaced = newKeyEvent(r);
        deliver(replaced.get());
        e->setAccepted(replaced->isAccepted());
    }
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    routeKeyPress(
        this, e, keyPress_, [this, e] { emit KeyDown(virtualKey(*e), shiftState(*e)); },
        [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    focusArrived(this, e->reason());
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    focusLeft(this, e->reason());
}

// ---------------------------------------------------------------- combo key routing

// One per combo box: filters the keys of the box and of its drop-down list's view, runs the
// box's key filters and delivers what they return where a typed key belongs.
class ComboKeyRouter : public QObject {
public:
    explicit ComboKeyRouter(QComboBox* box) : QObject(box), box_(box)
    {
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }

    static ComboKeyRouter* of(QComboBox* box)
    {
        for (QObject* c : box->children())
            if (auto* r = dynamic_cast<ComboKeyRouter*>(c)) return r;
        return new ComboKeyRouter(box);
    }

    std::vector<std::function<int(int)>> filters;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress || delivering_) return false;
        auto* e = static_cast<QKeyEvent*>(ev);
        QAbstractItemView* view = box_->view();
        const bool listOpen = view->isVisible();
        if (listOpen && isTabKey(*e)) {
            // Tab and Shift+Tab close the list and go on round the window, as from the closed
            // box; the text stays as typed, no item taken from the list.
            box_->hidePopup();
            QKeyEvent tab(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
            QCoreApplication::sendEvent(box_, &tab);
            return true;
        }
        // A key sent straight to the box while its list is open goes where the user's key
        // would: to the list.
        if (o == box_ && listOpen) {
            QCoreApplication::sendEvent(view, e);
            return true;
        }
        QPointer<QComboBox> box(box_);
        if (auto* cb = qobject_cast<ComboBox*>(box_)) {
            emit cb->KeyDown(virtualKey(*e), shiftState(*e));
            if (!box) return true;
        }
        const int k = keyAscii(*e);
        if (k == 0) return false;  // arrows, Tab, Delete...: the box's or list's own handling

        int r = k;
        const auto chain = filters;  // a filter may add filters
        for (std::size_t i = 0; i < chain.size() && r != 0; ++i) {
            r = chain[i](r);
            if (!box) return true;
        }
        if (listOpen && k == 27) {  // Escape closes the list whatever the handlers made of it
            box->hidePopup();
            return true;
        }
        if (r == 0) return true;
        if (r == 13) {
            if (listOpen) {
                // The list takes its current item (a pick: Click); with none, it just closes
                // and the typed text stays.
                if (view->currentIndex().isValid() && k == 13) return false;
                if (view->currentIndex().isValid()) {
                    const std::unique_ptr<QKeyEvent> enter = newKeyEvent(13);
                    deliver(view, enter.get());
                } else {
                    box->hidePopup();
                }
                return true;
            }
            // On the closed box Enter goes to the window (its default button), never into
            // the list: a typed text that happens to equal an item is not a pick.
            e->ignore();
            return true;
        }
        const bool editable = box->lineEdit() != nullptr;
        if (r == k && !(listOpen && editable)) return false;
        // Typed keys go to the text even while the list is open; replaced keys are delivered
        // as the key they were replaced by.
        QObject* target = (listOpen && !editable) ? static_cast<QObject*>(view) : box.data();
        const std::unique_ptr<QKeyEvent> out =
            r == k ? std::make_unique<QKeyEvent>(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat())
                   : newKeyEvent(r);
        deliver(target, out.get());
        e->setAccepted(out->isAccepted());
        return true;
    }

private:
    void deliver(QObject* target, QKeyEvent* e)
    {
        QPointer<ComboKeyRouter> self(this);
        delivering_ = true;
        QCoreApplication::sendEvent(target, e);
        if (self) delivering_ = false;
    }

    QComboBox* box_;
    bool delivering_ = false;
};

void addComboKeyFilter(QComboBox* box, std::function<int(int)> filter)
{
    ComboKeyRouter::of(box)->filters.push_back(std::move(filter));
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(ComboStyle style, QWidget* parent) : QComboBox(parent), style_(style), items_(new ComboItems(this))
{
    // Lists run to tens of thousands of items (a bank's check numbers): the items are texts
    // in one list, and the drop-down list gives every row the same height, one line of the
    // box's font, instead of measuring each item.
    setModel(items_);
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    setEditable(style == DropDownCombo);
    if (lineEdit()) {
        // No completion of our own: the windows that want one install the type-ahead.
        setCompleter(nullptr);
    }
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // With a placeholder, adding the first item does not pick it.
    setPlaceholderText(QStringLiteral(" "));
    setCurrentIndex(-1);

    connect(this, &QComboBox::editTextChanged, this, &ComboBox::textMayHaveChanged);
    connect(this, &QComboBox::currentTextChanged, this, &ComboBox::textMayHaveChanged);
    connect(this, &QComboBox::activated, this, [this] {
        if (!leaving_) emit Click();
    });
    addComboKeyFilter(this, [this](int k) { return keyPress_ ? keyPress_(k) : k; });
}

QString ComboBox::Text() const
{
    if (lineEdit()) return lineEdit()->text();
    return currentIndex() >= 0 ? storedItem(currentIndex()) : QString();
}

QString ComboBox::storedItem(int index) const { return QComboBox::itemData(index, Qt::EditRole).toString(); }

void ComboBox::textMayHaveChanged()
{
    if (quiet_) return;
    const QString t = Text();
    if (t == lastText_) return;
    lastText_ = t;
    emit Change();
}

void ComboBox::setText(const QString& t)
{
    if (QLineEdit* e = lineEdit()) {
        // A text that is not the picked item's drops the pick, so that the arrow keys walk
        // the list from its top again (a box emptied by a reset starts at the first item).
        if (currentIndex() >= 0 && storedItem(currentIndex()) != t) {
            quiet_ = true;
            setCurrentIndex(-1);
            quiet_ = false;
        }
        e->setText(t);
        // Dropping the pick may already have emptied the box quietly.
        textMayHaveChanged();
        return;
    }
    addWaitingItems();
    setCurrentIndex(t.isEmpty() ? -1 : findData(t, Qt::EditRole, Qt::MatchFixedString));
}

int ComboBox::SelStart() const { return lineEdit() ? selStartOf(lineEdit()) : 0; }
void ComboBox::setSelStart(int start)
{
    if (lineEdit()) setSelStartOf(lineEdit(), start);
}
int ComboBox::SelLength() const { return lineEdit() ? selLengthOf(lineEdit()) : 0; }
void ComboBox::setSelLength(int length)
{
    if (lineEdit()) setSelLengthOf(lineEdit(), length);
}
QString ComboBox::SelText() const { return lineEdit() ? lineEdit()->selectedText() : QString(); }
void ComboBox::setSelText(const QString& t)
{
    if (lineEdit()) lineEdit()->insert(t);
}

void ComboBox::addItemsWhenNeeded(std::function<void()> add) { waiting_ = std::move(add); }

void ComboBox::addWaitingItems() const
{
    if (!waiting_) return;
    const std::function<void()> add = std::move(waiting_);
    waiting_ = nullptr;
    add();
}

int ComboBox::ListIndex() const
{
    addWaitingItems();
    const int i = currentIndex();
    return (i >= 0 && storedItem(i) == Text()) ? i : -1;
}

void ComboBox::checkIndex(int index, int limit) const
{
    if (index < 0 || index >= limit) throw std::out_of_range("Invalid property value");
}

void ComboBox::setListIndex(int index)
{
    addWaitingItems();
    if (index != -1) checkIndex(index, count());
    setCurrentIndex(index);
    if (QLineEdit* e = lineEdit()) e->setText(index < 0 ? QString() : storedItem(index));
    if (index >= 0) emit Click();
}

const QStringList& ComboBox::ItemTexts() const
{
    addWaitingItems();
    return items_->texts();
}

QString ComboBox::List(int index) const
{
    addWaitingItems();
    checkIndex(index, count());
    return storedItem(index);
}

// Runs a change of the list without letting Qt touch the text or the pick on the way.
template <class F> void ComboBox::keepingText(F&& f)
{
    const QString text = Text();
    const QString picked = currentIndex() >= 0 ? storedItem(currentIndex()) : QString();
    quiet_ = true;
    f();
    // Qt may have moved the pick to a neighbour of a removed item: a pick survives only on
    // its own item.
    if (currentIndex() >= 0 && storedItem(currentIndex()) != picked) setCurrentIndex(-1);
    if (QLineEdit* e = lineEdit(); e && e->text() != text) e->setText(text);
    quiet_ = false;
    textMayHaveChanged();
}

void ComboBox::AddItem(const QString& text, int index)
{
    addWaitingItems();
    if (index != -1) checkIndex(index, count() + 1);
    keepingText([&] { insertItem(index < 0 ? count() : index, text); });
}

void ComboBox::AddItems(const QStringList& texts)
{
    addWaitingItems();
    keepingText([&] { items_->append(texts); });
}

void ComboBox::AddItems(PackedTexts texts)
{
    addWaitingItems();
    keepingText([&] { items_->append(std::move(texts)); });
}

void ComboBox::RemoveItem(int index)
{
    addWaitingItems();
    checkIndex(index, count());
    keepingText([&] { removeItem(index); });
}

void ComboBox::Clear()
{
    waiting_ = nullptr;
    clear();
    if (QLineEdit* e = lineEdit()) e->clear();
    textMayHaveChanged();
}

qint64 ComboBox::ItemData(int index) const
{
    addWaitingItems();
    checkIndex(index, count());
    return itemData(index, Qt::UserRole).toLongLong();
}

void ComboBox::setItemData(int index, qint64 value)
{
    addWaitingItems();
    checkIndex(index, count());
    QComboBox::setItemData(index, value, Qt::UserRole);
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    // Keys typed here may walk the list or be taken for one of its items.
    addWaitingItems();
    QComboBox::focusInEvent(e);
    focusArrived(this, e->reason());
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    // Leaving the box ends the edit, and Qt then takes an item of the typed text as the
    // current one, with an "activated" of its own: that is no pick from the list.
    leaving_ = true;
    QComboBox::focusOutEvent(e);
    leaving_ = false;
    // Opening the list moves the focus into it; the box has not been left.
    if (view()->isVisible()) return;
    focusLeft(this, e->reason());
}

void ComboBox::showPopup()
{
    addWaitingItems();
    QComboBox::showPopup();
}

void ComboBox::wheelEvent(QWheelEvent* e) { e->ignore(); }

// ---------------------------------------------------------------- CheckBox, OptionButton

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v)
{
    if (v == 2) setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}
