#include "signin/frmNewUser.h"

#include "app/App.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "signin/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLabel* designLabel(QLabel* l, const QRect& r, const QString& text, double points, quint32 fore)
{
    l->setGeometry(r);
    l->setText(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(designFont("Bookman Old Style", points, true));
    setBackColor(l, Colours::Window);
    setForeColor(l, fore);
    fitLabelText(l);
    return l;
}
}  // namespace

frmNewUser::frmNewUser(App& app) : Form(app, "frmNewUser")
{
    // No caption and no control box: a sizable border without a title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
    setHasCloseBox(false);
    setSizeTwips(5400, 4035);
    setBackColor(this, Colours::Window);
    setForeColor(this, Colours::Blue);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, 0, 5520, 4035));
    setBackColor(FrameMain, Colours::Window);

    Label3 = designLabel(make<QLabel>("Label3", FrameMain), twipsRect(120, 120, 5175, 375),
                         QStringLiteral("Welcome to Zentaro Fundlore!"), 14.25, Colours::SelectedRow);
    Label1[1] = designLabel(
        make<QLabel>("Label1(1)", FrameMain), twipsRect(360, 480, 4695, 975),
        QStringLiteral("This is your first time to use 'Zentaro Fundlore' so you must create a "
                       "user name and password. Choose a name and password that is easy for you "
                       "to remember but unique."),
        9.75, Colours::SavedRow);
    Label4 = designLabel(make<QLabel>("Label4", FrameMain), twipsRect(360, 1560, 4695, 735),
                         QStringLiteral("This User will be the administrator of this software and "
                                        "will be the only user able to add other users."),
                         9.75, Colours::SavedRow);
    LblUserName = designLabel(make<QLabel>("LblUserName", FrameMain), twipsRect(240, 2400, 1815, 255),
                              QStringLiteral("Type User Name:"), 9, Colours::Blue);
    Label1[0] = designLabel(make<QLabel>("Label1(0)", FrameMain), twipsRect(240, 2760, 1575, 255),
                            QStringLiteral("Type Password:"), 9.75, Colours::Blue);
    Label2 = designLabel(make<QLabel>("Label2", FrameMain), twipsRect(240, 3120, 2055, 255),
                         QStringLiteral("Re-Type Password:"), 9.75, Colours::Blue);

    txtUserName = make<QLineEdit>("txtUserName", FrameMain);
    txtUserName->setGeometry(twipsRect(2280, 2400, 2775, 285));
    txtUserPswd = make<QLineEdit>("txtUserPswd", FrameMain);
    txtUserPswd->setGeometry(twipsRect(2280, 2760, 2775, 285));
    txtVerify = make<QLineEdit>("txtVerify", FrameMain);
    txtVerify->setGeometry(twipsRect(2280, 3120, 2775, 285));
    for (QLineEdit* e : {txtUserName, txtUserPswd, txtVerify}) {
        setBackColor(e, Colours::Box);
        setForeColor(e, Colours::Black);
    }
    txtUserPswd->setEchoMode(QLineEdit::Password);
    txtVerify->setEchoMode(QLineEdit::Password);

    cmdAddUser = make<QPushButton>("cmdAddUser", FrameMain, QStringLiteral("OK"));
    cmdAddUser->setGeometry(twipsRect(1200, 3540, 1350, 315));
    cmdCancel = make<QPushButton>("cmdCancel", FrameMain, QStringLiteral("Cancel"));
    cmdCancel->setGeometry(twipsRect(2760, 3540, 1350, 315));
    for (QPushButton* b : {cmdAddUser, cmdCancel}) {
        b->setAutoDefault(false);
        setForeColor(b, Colours::Black);
    }

    onClick(cmdAddUser, [this] { cmdAddUser_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmNewUser::Form_Load() { PlaceWindow(*this); }

void frmNewUser::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    if (isVisible()) PlaceWindow(*this);
}

void frmNewUser::cmdAddUser_Click()
{
    Dialogs& dlg = app().dialogs();
    const QString name = txtUserName->text();
    const QString password = txtUserPswd->text();
    if (name == QLatin1String(" ") || name.isEmpty()) {
        dlg.msgBox(QStringLiteral("Please enter a User Name."), Buttons::Ok, Icon::None);
        txtUserName->setFocus();
        return;
    }
    if (password == QLatin1String(" ") || password.isEmpty()) {
        dlg.msgBox(QStringLiteral("Please enter a Password."), Buttons::Ok, Icon::None);
        txtUserPswd->setFocus();
        return;
    }
    if (txtVerify->text() != password) {
        dlg.msgBox(QStringLiteral("Your password is not verified. Please try again"), Buttons::Ok,
                   Icon::None);
        txtUserPswd->clear();
        txtVerify->clear();
        txtUserPswd->setFocus();
        return;
    }
    Users::createAdministrator(app().db(), name, password);
    app().forms().unload<frmNewUser>();
}

void frmNewUser::cmdCancel_Click()
{
    app().dialogs().msgBox(QStringLiteral("Quit Zentaro Fundlore."), Buttons::Ok, Icon::None);
    app().forms().unload<frmNewUser>();
    app().forms().unload<frmSplash>();
    app().db().CloseDB();
    app().quit();
}
