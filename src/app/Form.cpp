#include "app/Form.h"

#include "app/App.h"
#include "app/Placement.h"
#include "platform/ShownText.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

namespace {

// Turns a left-button release inside a widget into a click handler call.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* w, std::function<void()> h) : QObject(w), handler_(std::move(h)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            auto* w = static_cast<QWidget*>(o);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                handler_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void Form::showsTextAsTyped(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) l->setTextFormat(Qt::PlainText);
    // The grids draw their own cells.
    if (qobject_cast<QListView*>(w) || qobject_cast<QTreeView*>(w))
        drawItemsAsShown(static_cast<QAbstractItemView*>(w));
}

Form::Form(App& app, const char* name, Support support) : QWidget(nullptr), app_(app), support_(support)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() = default;

void Form::setSizeTwips(double width, double height)
{
    resize(twips(width), twips(height));
    normalSize_ = size();
}

void Form::guard(const std::function<void()>& fn) { guarded(app_, support_, fn); }

void Form::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (!hasCloseBox_) return;
    guard([this] {
        Forms& forms = app_.forms();
        forms.unload(*this);
        // The program ends when no window remains loaded.
        if (forms.loadedCount() == 0) app_.quit();
    });
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) normalSize_ = size();
    guard([this] { Form_Resize(); });
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Minimising and restoring change no size, yet the window must be placed again.
    if (e->type() == QEvent::WindowStateChange) {
        // A window that opened maximised has no normal size the window manager knows of: it
        // gives the window back as large as the screen, which cuts off a window placed by
        // another window's size. The window comes back at its own normal size.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        const bool restored = (old & Qt::WindowMaximized) && normal;
        if (restored && normalSize_ && size() != *normalSize_) resize(*normalSize_);
        // Nor has it a place of its own there: the window manager puts it in a corner. A window
        // whose load centres it and whose resizes only centre its frame comes back centred.
        if (restored) placeAsLoaded();
        guard([this] { Form_Resize(); });
        if (!(static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized)) return;
        guard([this] { bringToolWindowsBack(); });
    }
}

bool Form::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate: placeAgainIfFramedAnew(); break;
    default: break;
    }
    return done;
}

void Form::placedWith(const QSize& decoration)
{
    placedDecoration_ = decoration;
    if (!isVisible()) return;
    // The window manager answers a placement of a shown window later, and may frame the
    // window anew meanwhile (a window restored from maximised gets its borders back) without
    // an event that says so: the frame is looked at again once it has answered.
    if (!frameCheck_) {
        frameCheck_ = new QTimer(this);
        frameCheck_->setSingleShot(true);
        connect(frameCheck_, &QTimer::timeout, this, &Form::placeAgainIfFramedAnew);
    }
    frameCheck_->start(150);
}

void Form::placeAgainIfFramedAnew()
{
    // The window manager frames a window only after it is shown: a window placed by its inner
    // size, or by the frame it had before, is placed again by its real outer size.
    if (placedDecoration_ && isVisible() && !isMinimized() && OwnDecoration(*this) != *placedDecoration_)
        guard([this] { PlaceWindow(*this); });
}

void Form::placeAsLoaded()
{
    const PlacementRow* row = FindPlacementRow(objectName());
    if (row && (row->onLoad & CentreOnScreen) && !(row->onResize & CentreOnScreen))
        guard([this] { PlaceWindow(*this, PlaceOn::Load); });
}

void Form::bringToolWindowsBack()
{
    if (!keepsToolWindowsReachable_ || isMinimized() || !isVisible()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Form*>(top);
        if (!f || f == this || &f->app() != &app_ || f->windowType() != Qt::Tool || !f->isVisible()) continue;
        if (f->isMinimized()) f->showNormal();
        f->raise();
    }
}

void Form::onClick(QAbstractButton* b, std::function<void()> handler)
{
    connect(b, &QAbstractButton::clicked, this, [this, h = std::move(handler)] { guard(h); });
}

void Form::onMouseClick(QWidget* w, std::function<void()> handler)
{
    w->installEventFilter(new ClickFilter(w, [this, h = std::move(handler)] { guard(h); }));
}
