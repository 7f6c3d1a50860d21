#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

class ComboItems;
class PackedTexts;
class QKeyEvent;

// Text boxes, combo boxes, check boxes and option buttons with the events the windows are
// written against:
//
//  - Change: the text changed, by typing or by code; writing the text a box already holds
//    raises nothing. Raised at once, so a change made inside a Change handler raises it again,
//    nested.
//  - Click (combo boxes): an item was picked from the list: by mouse or keyboard in the
//    drop-down list, by the arrow keys on the closed box, or by code setting ListIndex to an
//    item. Typing raises Change only, and so does the type-ahead completing a typed text
//    (the completion becomes a pick when Enter takes it from the open list).
//  - KeyPress: a handler sees every key that types something, as a character code (printable
//    characters, 8 Backspace, 13 Enter, 27 Escape, 1 to 26 Ctrl+A to Ctrl+Z), before the box
//    receives it; it returns the key the box goes on to handle: the same code, another one,
//    or 0 to drop it. Keys that type nothing (arrows, Delete, Tab, function keys) are not
//    passed to it. KeyDown reports every key with its key code (Windows virtual-key numbers
//    for letters, digits and the usual editing keys) and the shift state (1 Shift, 2 Ctrl,
//    4 Alt).
//  - GotFocus / LostFocus: only for real moves of the focus between controls (mouse, Tab,
//    code). A message box, another window or the box's own drop-down list taking the focus
//    for a while raises neither.
//
// Key handlers run inside Qt's event delivery: a window wraps them in its error guard.

// The character code of a key press (the classic KeyAscii), or 0 for a key that types nothing.
int keyAscii(const QKeyEvent& e);
// A key press event that types the given character code (the inverse of keyAscii).
std::unique_ptr<QKeyEvent> newKeyEvent(int keyCode);
// Windows virtual-key number and shift state (1 Shift, 2 Ctrl, 4 Alt) of a key press.
int virtualKey(const QKeyEvent& e);
int shiftState(const QKeyEvent& e);
// Tab or Shift+Tab, the keys that walk a window's controls (not with Ctrl or Alt, which
// belong to other uses); backTab: the walk goes backwards.
bool isTabKey(const QKeyEvent& e);
bool isBackTab(const QKeyEvent& e);
// Shift, Ctrl, Alt, AltGr, Meta or Caps Lock pressed on its own, on the way to another key.
bool isModifierAlone(const QKeyEvent& e);
// Whether a focus change is a real move between controls rather than a window switch, a
// message box or a popup taking the focus for a while.
bool isRealFocusMove(Qt::FocusReason reason);

using KeyPressHandler = std::function<int(int key)>;

// The classic key handling of a box: KeyDown first, then the KeyPress handler sees the
// typed character and returns the key the box goes on with (0 drops it). keyDown raises
// the box's KeyDown; deliver hands a key event to the box's own handling. Stops at once
// when a handler destroyed the box.
void routeKeyPress(QObject* box, QKeyEvent* e, const KeyPressHandler& handler, const std::function<void()>& keyDown,
                   const std::function<void(QKeyEvent*)>& deliver);

// GotFocus / LostFocus bookkeeping shared by the boxes. Each window remembers which box holds
// its focus: that box does not lose it to a window switch or a popup, gets GotFocus when the
// window first gives it the focus, and gets LostFocus when the focus moves anywhere else in
// its window, also when that happened while the window was inactive.
class FocusEvents {
public:
    virtual ~FocusEvents() = default;
    bool holdsFocus() const { return focused_; }

protected:
    void focusArrived(QWidget* self, Qt::FocusReason reason);
    void focusLeft(QWidget* self, Qt::FocusReason reason);
    virtual void raiseGotFocus() = 0;
    virtual void raiseLostFocus() = 0;

private:
    friend struct FocusBook;
    void drop(QWidget* self);
    bool focused_ = false;
};

// Routes every key typed into a combo box, its open drop-down list included, through filter
// (a character code in, the code to go on with out, 0 drops the key). Filters added later run
// after earlier ones and see what those returned. While the list is open, Escape closes it,
// Enter takes the list's current item (or just closes the list when it has none), and the
// arrow keys move in the list; typed keys always go to the box's text.
void addComboKeyFilter(QComboBox* box, std::function<int(int key)> filter);

class TextBox : public QLineEdit, public FocusEvents {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Writing the same text raises no Change.
    void setText(const QString& t) { QLineEdit::setText(t); }

    // Caret position (the start of the selection when there is one); setting it empties
    // the selection. Positions are clamped to the text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    // Replaces the selection (or inserts at the caret).
    void setSelText(const QString& t);

    // A locked box shows its text and takes the focus but refuses edits.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool b) { setReadOnly(b); }
    // 0 means no limit.
    int MaxLength() const;
    void setMaxLength(int n);

    void setKeyPress(KeyPressHandler h) { keyPress_ = std::move(h); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

private:
    void textMayHaveChanged();
    KeyPressHandler keyPress_;
    QString lastText_;
};

class ComboBox : public QComboBox, public FocusEvents {
    Q_OBJECT
public:
    // A box with a typed text and a drop-down list, or a box whose text is always an item of
    // its list.
    enum ComboStyle { DropDownCombo, DropDownList };

    explicit ComboBox(QWidget* parent = nullptr) : ComboBox(DropDownCombo, parent) {}
    explicit ComboBox(ComboStyle style, QWidget* parent = nullptr);

    ComboStyle comboStyle() const { return style_; }

    QString Text() const;
    // Raises Change when the text differs. A text other than the picked item's drops the
    // pick. A list-only box selects the item of that text (letter case ignored), or none
    // when no item has it.
    void setText(const QString& t);

    // The selection in the typed text (always 0 in a list-only box); as TextBox.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& t);

    int ListCount() const
    {
        addWaitingItems();
        return count();
    }
    // The picked item, or -1 when the text is not the item last picked (typed over).
    int ListIndex() const;
    // An item index picks that item (its text becomes the box's text, Click is raised); -1
    // picks none and empties the text. Anything else throws.
    void setListIndex(int index);
    QString List(int index) const;
    // Every item's text, in list order (no copy is made).
    const QStringList& ItemTexts() const;
    // Whether the text is one of the items, exactly as listed (letter case counts).
    bool textIsListed() const { return ItemTexts().contains(Text()); }
    // Adds an item at the end (index -1) or before index; the text and the pick stay as
    // they are.
    void AddItem(const QString& text, int index = -1);
    // Adds items at the end as AddItem does, in one change of the list: the way to
    // fill a list of tens of thousands. Packed texts stay packed (ComboItems).
    void AddItems(const QStringList& texts);
    void AddItems(PackedTexts texts);
    void RemoveItem(int index);
    // Empties the list and the text; items waiting to be added (addItemsWhenNeeded) are
    // not added.
    void Clear();
    // Items the box adds at the end of its list the first time the list is needed: the box
    // takes the focus, its list opens, or a step reads or changes its items (ListCount, List,
    // ListIndex, ItemTexts, a pick, an item added or removed, ItemData). A list of hundreds of
    // thousands costs nothing until the user goes to it.
    void addItemsWhenNeeded(std::function<void()> add);
    void showPopup() override;
    qint64 ItemData(int index) const;
    using QComboBox::setItemData;
    void setItemData(int index, qint64 value);

    void setKeyPress(KeyPressHandler h) { keyPress_ = std::move(h); }

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int keyCode, int shift);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The wheel does not walk a closed box's list: it scrolls what lies under it.
    void wheelEvent(QWheelEvent* e) override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

private:
    friend class ComboKeyRouter;
    void textMayHaveChanged();
    template <class F> void keepingText(F&& f);
    void checkIndex(int index, int limit) const;
    // An item's text as it was added; the list draws it as ShownText.h does.
    QString storedItem(int index) const;
    // Adds the items waiting to be added, once.
    void addWaitingItems() const;

    ComboStyle style_;
    ComboItems* items_;
    mutable std::function<void()> waiting_;
    KeyPressHandler keyPress_;
    QString lastText_;
    bool quiet_ = false;
    bool leaving_ = false;
};

// A check box whose Click is raised whenever its value changes, by the user or by code.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr) : CheckBox(QString(), parent) {}
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    // 0 unchecked, 1 checked, 2 greyed.
    int Value() const;
    void setValue(int v);
signals:
    void Click();
};

// An option button whose Click is raised whenever it becomes selected, by the user or by code.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr) : OptionButton(QString(), parent) {}
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool v) { setChecked(v); }
signals:
    void Click();
};
