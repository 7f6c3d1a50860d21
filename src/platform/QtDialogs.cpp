#include "platform/QtDialogs.h"

#include "platform/ShownText.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

namespace {

// A modal box hands the keyboard back to the window that raised it, and to the control that
// had the focus there: left alone, the window manager may give it to any other window of
// the program (a tool window's typing would land in the main window).
class FocusReturn {
public:
    FocusReturn()
        : focus_(QApplication::focusWidget()), window_(QApplication::activeWindow() ? QApplication::activeWindow()
                                                       : focus_                     ? focus_->window()
                                                                                    : nullptr)
    {}
    QWidget* owner() const { return window_; }
    ~FocusReturn()
    {
        if (!window_ || !window_->isVisible()) return;
        window_->raise();
        window_->activateWindow();
        if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
};

// A box at least as wide as its title needs in the window manager's title bar: the title in
// a bold title font, and beside it room for the title bar's icon and buttons, each about as
// wide as the bar is high. Left alone, a box with a short text is sized by its text and the
// window manager cuts its title short.
void fitTitle(QMessageBox& box, const QWidget* owner)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(std::max(font.pointSizeF(), QApplication::font().pointSizeF()));
    font.setBold(true);
    const QFontMetrics fm(font);
    int bar = fm.height() + 8;
    if (owner && owner->windowHandle()) bar = std::max(bar, owner->windowHandle()->frameMargins().top());
    const int needed = fm.horizontalAdvance(box.windowTitle()) + 5 * bar;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace

Answer QtDialogs::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    FocusReturn back;
    QMessageBox box(back.owner());
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : shownText(title));
    // The text is drawn as it is: names and stored texts in it that look like markup keep
    // their signs and load nothing, and their control characters are drawn as everywhere else.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownMessage(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    fitTitle(box, back.owner());
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        // Closing the box with Escape or its close button: the cancelling answer.
        if (buttons == Buttons::YesNo) return Answer::No;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString qtFileFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    if (out.isEmpty()) return classicFilter;
    return out.join(";;");
}

std::optional<QString> QtDialogs::saveFileName(const QString& title, const QString& filter, const QString& defaultName)
{
    FocusReturn back;
    QFileDialog dlg(back.owner(), title, QString(), qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question belongs to the caller.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.selectFile(defaultName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial)
{
    FocusReturn back;
    const QColor c = QColorDialog::getColor(initial, back.owner());
    if (!c.isValid()) return std::nullopt;
    return c;
}
