#include "signin/frmSplash.h"

#include "app/App.h"
#include "app/Placement.h"
#include "app/Startup.h"
#include "common/Artwork.h"
#include "common/Colours.h"
#include "common/Style.h"
#include "datastore/Users.h"
#include "platform/Twips.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

namespace {

QLabel* styleLabel(QLabel* l, const QRect& r, const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    l->setGeometry(r);
    l->setText(text);
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(r.height() > twips(300));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, bgr(Colours::Window));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

// The program shown at work on the start-up window while a long step of the start runs: the
// busy pointer from the start, and, once shown, the words below the frame with a moving bar;
// all of it gone at end() or when it goes out of scope. The window is drawn again while it
// shows (the user's input waits until the step ends).
class ShownWork {
public:
    ShownWork(QLabel* words, QProgressBar* bar) : words_(words), bar_(bar)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ShownWork() { end(); }
    ShownWork(const ShownWork&) = delete;
    ShownWork& operator=(const ShownWork&) = delete;

    // Shows the words and the bar, and draws the window now and then: at once when the words
    // change, else not more often than every 40 ms.
    void show(const QString& text)
    {
        if (ended_) return;
        const bool changed = text != words_->text() || !words_->isVisible();
        if (!changed && drawn_.isValid() && drawn_.elapsed() < 40) return;
        words_->setText(text);
        words_->show();
        bar_->show();
        // Drawn now: the step goes on as soon as this returns.
        words_->repaint();
        drawn_.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void end()
    {
        if (ended_) return;
        ended_ = true;
        words_->hide();
        bar_->hide();
        QApplication::restoreOverrideCursor();
    }

private:
    QLabel* words_;
    QProgressBar* bar_;
    QElapsedTimer drawn_;
    bool ended_ = false;
};

}  // namespace

frmSplash::frmSplash(App& app) : Form(app, "frmSplash")
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setHasCloseBox(false);
    setFixedSize(twips(9075), twips(6090));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(Colours::Window));
    setPalette(pal);
    setAutoFillBackground(true);

    fraMainFrame = make<QFrame>("fraMainFrame", this);
    fraMainFrame->setGeometry(twipsRect(960, 840, 7095, 4215));
    fraMainFrame->setFrameShape(QFrame::NoFrame);
    fraMainFrame->setAutoFillBackground(true);
    fraMainFrame->setPalette(pal);

    picLogo = make<QLabel>("picLogo", fraMainFrame);
    setLogoPicture(picLogo, twipsRect(240, 360, 2895, 2355));

    Picture1 = make<QLabel>("Picture1", fraMainFrame);
    Picture1->setGeometry(twipsRect(3360, 360, 3615, 1815));
    Picture1->setPixmap(productPicture(Picture1->size()));

    Label2 = styleLabel(make<QLabel>("Label2", fraMainFrame), twipsRect(3840, 2280, 2655, 375),
                        QStringLiteral("Standard Edition"), Qt::AlignHCenter);
    Label2->setFont(designFont("Arial", 15.75, true, true));
    Label1 =
        styleLabel(make<QLabel>("Label1", fraMainFrame), twipsRect(4170, 2655, 1935, 255), QString(), Qt::AlignHCenter);
    Label1->setFont(designFont("Arial", 12, true, true));
    lblCopyright = styleLabel(make<QLabel>("lblCopyright", fraMainFrame), twipsRect(240, 2880, 3015, 255),
                              QStringLiteral("Copyright \u00A9 ZentaroFundlore"), Qt::AlignHCenter);
    lblClick = styleLabel(make<QLabel>("lblClick", fraMainFrame), twipsRect(4080, 3000, 2055, 255),
                          QStringLiteral("Click Anywhere To Continue."), Qt::AlignHCenter);
    {
        QPalette p = lblClick->palette();
        p.setColor(QPalette::WindowText, bgr(Colours::Orange));
        lblClick->setPalette(p);
    }
    lblCompany = styleLabel(make<QLabel>("lblCompany", fraMainFrame), twipsRect(960, 3120, 1455, 255),
                            QStringLiteral("All rights reserved."));
    lblWarning = styleLabel(make<QLabel>("lblWarning", fraMainFrame), twipsRect(120, 3480, 6855, 675),
                            QStringLiteral("This program is free software: you may use, copy and share it. "
                                           "Keep a backup of your data; it comes with no warranty."));
    for (QLabel* l : {Label2, Label1, lblCopyright, lblClick, lblCompany, lblWarning}) {
        l->setFont(l == Label1 || l == Label2 ? l->font() : designFont("MS Sans Serif", 8.25));
        fitLabelText(l);
    }

    // Below the frame, away from the window's own controls; the text needs no click.
    lblOpening = styleLabel(make<QLabel>("lblOpening", this), twipsRect(960, 5160, 7095, 255),
                            QStringLiteral("Opening your data, please wait..."), Qt::AlignHCenter);
    lblOpening->setFont(designFont("MS Sans Serif", 8.25));
    lblOpening->setAutoFillBackground(false);  // on the window's own shading
    prgOpening = make<QProgressBar>("prgOpening", this);
    prgOpening->setGeometry(twipsRect(2760, 5475, 3495, 225));
    prgOpening->setRange(0, 0);  // how long is not known: it moves to show the program at work
    prgOpening->setTextVisible(false);
    lblOpening->hide();
    prgOpening->hide();

    onMouseClick(fraMainFrame, [this] { fraMainFrame_Click(); });
    onMouseClick(Label1, [this] { Label1_Click(); });
    onMouseClick(Label2, [this] { Label2_Click(); });
    onMouseClick(lblClick, [this] { lblClick_Click(); });
    onMouseClick(lblCompany, [this] { lblCompany_Click(); });
    onMouseClick(lblCopyright, [this] { lblCopyright_Click(); });
    onMouseClick(lblWarning, [this] { lblWarning_Click(); });
    onMouseClick(picLogo, [this] { picLogo_Click(); });
    onMouseClick(Picture1, [this] { Picture1_Click(); });
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, splashBackground(size()));
}

void frmSplash::Form_Load()
{
    app().state().VersionText = QStringLiteral("Version 2.3");
    Label1->setText(app().state().VersionText);
    CheckStartup(app());
    guard([this] {
        PlaceWindow(*this);
        Database& db = app().db();
        const bool wasOpen = db.isOpen();
        if (wasOpen) {
            show();
            db.OpenDB();
        } else {
            openShown();
        }
        // A file another program holds is opened once the user has closed that program.
        while (db.blocked() == Database::Blocked::FileInUse && WaitForFileInUse(app())) openShown();
        // A data folder or database file the program cannot use is left as it is, and so
        // is everything in it. The way back named is the newest good backup, which takes
        // seconds to find among large ones: the window shows the program at work meanwhile.
        if (db.blocked() != Database::Blocked::None) {
            ShownWork work(lblOpening, prgOpening);
            EndBlockedStart(app(), {[&work](const QString& words) { work.show(words); }, [&work] { work.end(); }});
        }
        // Said once, when the file is opened; Change User finds it open.
        if (!wasOpen && db.damaged()) TellDamagedDatabase(app());
        EnsureBackupFolder(app());
        if (!wasOpen) RemoveUnfinishedBackups(app());
    });
}

void frmSplash::openShown()
{
    // Opening a large file takes seconds (SQLite's quick check reads all of it; the first
    // open of a file of before records who entered each row). The window is drawn first and
    // the pointer waits; after a second a moving bar shows the program at work. Clicks wait
    // until the file is open, and are answered then.
    ShownWork work(lblOpening, prgOpening);
    Database& db = app().db();
    struct Done {
        Database& db;
        ~Done() { db.setOpenProgress({}); }
    } done{db};
    show();
    drawNow();
    QElapsedTimer opening;
    opening.start();
    // Called from within SQLite: nothing the events below run uses the database, and the
    // user's input waits.
    db.setOpenProgress([&] {
        if (opening.elapsed() >= 1000) work.show(QStringLiteral("Opening your data, please wait..."));
    });
    db.OpenDB();
}

void frmSplash::drawNow()
{
    // Until a shown window is drawn the screen shows black where it stands.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::ContinueFromSplash()
{
    const qint64 count = Users::count(app().db());
    if (count != 0)
        app().forms().show<frmLogin>();
    else
        app().forms().show<frmNewUser>();
}

void frmSplash::ClickToContinue(bool numberedReport)
{
    guard([this, numberedReport] {
        try {
            ContinueFromSplash();
        } catch (const AppError& e) {
            if (numberedReport) {
                // A window that unloaded itself while loading ends the click without a word.
                if (e.number() == ErrorNumber::ObjectUnloaded) return;
                ReportErrorNumbered(app(), e);
            } else {
                ReportError(app(), e);
            }
            // Without its database the program cannot go on, nor on a damaged one whose
            // users cannot be read, and this window offers no other way out: the program
            // ends as leaving it does, the file untouched.
            if (!app().db().isOpen() || app().db().damaged()) EndProgram(app());
        }
    });
}

void frmSplash::fraMainFrame_Click() { ClickToContinue(true); }
void frmSplash::Label1_Click() { ClickToContinue(false); }
void frmSplash::Label2_Click() { ClickToContinue(false); }
void frmSplash::lblClick_Click() { ClickToContinue(false); }
void frmSplash::lblCompany_Click() { ClickToContinue(false); }
void frmSplash::lblCopyright_Click() { ClickToContinue(false); }
void frmSplash::lblWarning_Click() { ClickToContinue(false); }
void frmSplash::picLogo_Click() { ClickToContinue(false); }
void frmSplash::Picture1_Click() { ClickToContinue(false); }
