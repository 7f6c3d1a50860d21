#include "common/AutoComplete.h"

#include "platform/Boxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

AutoCompleteResult AutoCompleteKeyPress(const ComboEdit& box, const QStringList& list, int key)
{
    const QString& text = box.text;
    const int s = qBound(0, box.selStart, int(text.size()));
    const int l = box.selLength;
    AutoCompleteResult r;

    if (key >= 32) {
        // The typed character replaces the selection and everything after it; with nothing
        // selected it goes at the end, wherever the caret stands.
        const QString typed = (l != 0 ? text.left(s) : text) + QChar(char16_t(key));
        r.dropDown = true;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].startsWith(typed, Qt::CaseInsensitive)) {
                r.match = i;
                break;
            }
        }
        if (r.match >= 0) {
            const QString& entry = list[r.match];
            r.edit = {entry, int(typed.size()), int(entry.size() - typed.size())};
        } else {
            r.edit = {typed, int(typed.size()), 0};
        }
        r.key = 0;
        return r;
    }

    // A control key: the selection goes (its text stays, the caret at its start).
    r.edit = {text, s, 0};
    if (key == 8) {
        // The selected tail goes; otherwise the last character, wherever the caret stands.
        QString after = text;
        if (l != 0)
            after = text.left(s);
        else if (!after.isEmpty())
            after.chop(1);
        r.edit = {after, int(after.size()), 0};
    } else if (key == 13) {
        r.edit.selStart = int(text.size());
        r.key = 13;  // Enter goes on to the box
    }
    return r;
}

namespace {

void ShowDropDown(QComboBox& box)
{
    if (!box.view()->isVisible()) box.showPopup();
}

}  // namespace

int AutoCompleteKeyPress(QComboBox& box, int key)
{
    QLineEdit* edit = box.lineEdit();
    if (!edit) return key;

    ComboEdit now;
    now.text = edit->text();
    now.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    now.selLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    // Our boxes hand over their texts as they hold them: a key costs no copy of a long list.
    QStringList copied;
    const auto* own = qobject_cast<const ComboBox*>(&box);
    if (!own)
        for (int i = 0; i < box.count(); ++i) copied << box.itemText(i);
    const QStringList& list = own ? own->ItemTexts() : copied;

    const AutoCompleteResult r = AutoCompleteKeyPress(now, list, key);
    if (r.dropDown) ShowDropDown(box);
    if (r.match >= 0) box.setCurrentIndex(r.match);
    if (edit->text() != r.edit.text) edit->setText(r.edit.text);
    if (r.edit.selLength > 0)
        edit->setSelection(r.edit.selStart, r.edit.selLength);
    else
        edit->setCursorPosition(r.edit.selStart);

    // The open list marks the chosen entry, or nothing when none matched, so that Enter in the
    // list takes the completion and never an entry left over from earlier typing.
    if (r.dropDown && box.view()->isVisible()) {
        QAbstractItemView* view = box.view();
        if (r.match >= 0)
            view->setCurrentIndex(box.model()->index(r.match, box.modelColumn()));
        else
            view->setCurrentIndex(QModelIndex());
    }
    return r.key;
}

void installAutoComplete(QComboBox* box)
{
    // Qt's own inline completion and adding typed texts to the list would fight the type-ahead.
    if (box->lineEdit()) box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    addComboKeyFilter(box, [box](int key) { return AutoCompleteKeyPress(*box, key); });
}
