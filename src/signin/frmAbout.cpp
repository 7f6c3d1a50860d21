#include "signin/frmAbout.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Artwork.h"
#include "common/Colours.h"
#include "common/Style.h"
#include "datastore/Settings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

QLabel* styleLabel(QLabel* l, const QRect& r, const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    l->setGeometry(r);
    l->setText(text);
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(r.height() > twips(300));
    setBackColor(l, Colours::Window);
    setForeColor(l, Colours::Black);
    return l;
}

}  // namespace

frmAbout::frmAbout(App& app) : Form(app, "frmAbout")
{
    setWindowTitle(QStringLiteral("About Zentaro Fundlore"));
    // A title bar without a control box: the window closes only by being hidden.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(9420), twips(6165));

    fraMainFrame = make<QFrame>("fraMainFrame", this);
    fraMainFrame->setGeometry(twipsRect(1080, 840, 7095, 4455));
    fraMainFrame->setFrameShape(QFrame::NoFrame);
    setBackColor(fraMainFrame, Colours::Window);

    picLogo = make<QLabel>("picLogo", fraMainFrame);
    setLogoPicture(picLogo, twipsRect(240, 360, 2895, 2355));

    Picture1 = make<QLabel>("Picture1", fraMainFrame);
    Picture1->setGeometry(twipsRect(3360, 360, 3615, 1815));
    setBackColor(Picture1, Colours::Window);
    Picture1->setPixmap(productPicture(Picture1->size()));

    Label2 = styleLabel(make<QLabel>("Label2", fraMainFrame), twipsRect(3840, 2280, 2655, 375),
                        QStringLiteral("Standard Edition"), Qt::AlignHCenter);
    Label2->setFont(designFont("Arial", 15.75, true, true));
    Label1 = styleLabel(make<QLabel>("Label1", fraMainFrame), twipsRect(4200, 2640, 1935, 255),
                        QStringLiteral("Version 2.3"), Qt::AlignHCenter);
    Label1->setFont(designFont("Arial", 12, true, true));
    lblCopyright = styleLabel(make<QLabel>("lblCopyright", fraMainFrame), twipsRect(240, 2880, 3015, 255),
                              QStringLiteral("Copyright \u00A9 ZentaroFundlore"));
    lblClick = styleLabel(make<QLabel>("lblClick", fraMainFrame), twipsRect(4080, 3000, 2055, 255),
                          QStringLiteral("Click Anywhere To Continue."), Qt::AlignHCenter);
    setForeColor(lblClick, Colours::Orange);
    lblCompany = styleLabel(make<QLabel>("lblCompany", fraMainFrame), twipsRect(960, 3120, 1455, 255),
                            QStringLiteral("All rights reserved."));
    Label3 = styleLabel(make<QLabel>("Label3", fraMainFrame), twipsRect(1560, 3360, 3855, 255),
                        QStringLiteral("Visit us at ") + Settings::ProductWebPage, Qt::AlignHCenter);
    Label3->setFont(designFont("MS Sans Serif", 9.75));
    setForeColor(Label3, Colours::Navy);
    Label3->setCursor(Qt::PointingHandCursor);
    lblWarning = styleLabel(make<QLabel>("lblWarning", fraMainFrame), twipsRect(120, 3720, 6855, 675),
                            QStringLiteral("This program is free software: you may use, copy and share it. "
                                           "Keep a backup of your data; it comes with no warranty."));
    for (QLabel* l : {lblCopyright, lblClick, lblCompany, lblWarning}) l->setFont(designFont("MS Sans Serif", 8.25));
    for (QLabel* l : {Label2, Label1, lblCopyright, lblClick, lblCompany, Label3, lblWarning}) fitLabelText(l);

    onMouseClick(fraMainFrame, [this] { fraMainFrame_Click(); });
    onMouseClick(picLogo, [this] { picLogo_Click(); });
    onMouseClick(Picture1, [this] { Picture1_Click(); });
    onMouseClick(Label1, [this] { Label1_Click(); });
    onMouseClick(Label2, [this] { Label2_Click(); });
    onMouseClick(lblClick, [this] { lblClick_Click(); });
    onMouseClick(lblCompany, [this] { lblCompany_Click(); });
    onMouseClick(lblCopyright, [this] { lblCopyright_Click(); });
    onMouseClick(lblWarning, [this] { lblWarning_Click(); });
    onMouseClick(Label3, [this] { Label3_Click(); });
}

void frmAbout::paintEvent(QPaintEvent*)
{
    // The background picture fills the window from the top left at its own size.
    QPainter p(this);
    p.fillRect(rect(), bgr(Colours::Window));
    p.drawPixmap(0, 0, splashBackground(QSize(640, 480)));
}

void frmAbout::Form_Load()
{
    Label1->setText(app().state().VersionText);
    PlaceWindow(*this);
}

void frmAbout::Form_Resize() { PlaceWindow(*this); }

// A window manager may give the box a close button all the same: it hides the box, as a
// click in it does.
void frmAbout::closeEvent(QCloseEvent* e)
{
    e->ignore();
    guard([this] { HideAbout(); });
}

// Hiding keeps the window loaded: the next showing shows it as it was.
void frmAbout::HideAbout() { app().forms().hide<frmAbout>(); }

void frmAbout::fraMainFrame_Click() { HideAbout(); }
void frmAbout::picLogo_Click() { HideAbout(); }
void frmAbout::Picture1_Click() { HideAbout(); }
void frmAbout::Label1_Click() { HideAbout(); }
void frmAbout::Label2_Click() { HideAbout(); }
void frmAbout::lblClick_Click() { HideAbout(); }
void frmAbout::lblCompany_Click() { HideAbout(); }
void frmAbout::lblCopyright_Click() { HideAbout(); }
void frmAbout::lblWarning_Click() { HideAbout(); }

void frmAbout::Label3_Click()
{
    if (!app().desktop().openWebPage(Settings::ProductWebPage))
        app().dialogs().msgBox(QStringLiteral("The web browser could not be started. The product "
                                              "web page is ") +
                                   Settings::ProductWebPage,
                               Buttons::Ok, Icon::Exclamation);
}
