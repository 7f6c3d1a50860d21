#include "checks/frmCheckSize.h"

#include "app/App.h"
#include "checks/frmBusCheckWrite.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "platform/Boxes.h"
#include "platform/Printers.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct Step {
    double points, left, top;  // left and top in inches
    QLabel* label;
};

// Prints each label's text as one line at its place, in bold Courier New, and ends the document.
void printSteps(App& app, std::initializer_list<Step> steps)
{
    Printer& p = app.printers().current();
    p.setFont(QStringLiteral("Courier New"), 12, true, false, false);
    p.setScale(Printer::Scale::Inches);
    for (const Step& s : steps) {
        if (p.fontSize() != s.points) p.setFontSize(s.points);
        p.setCurrentX(s.left);
        p.setCurrentY(s.top);
        p.print(s.label->text(), true);
    }
    p.endDoc();
}

}  // namespace

frmCheckSize::frmCheckSize(App& app) : Form(app, "frmCheckSize")
{
    setWindowTitle(QStringLiteral("Choose Check Size"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(4680), twips(1515));
    setBackColor(this, 0x8000);

    // The options are narrow so that their own captions do not show; the labels beside them speak.
    optBig = make<OptionButton>("optBig", this, QStringLiteral("Option1"));
    optBig->setGeometry(twipsRect(240, 240, 200, 315));
    optSmall = make<OptionButton>("optSmall", this, QStringLiteral("Option2"));
    optSmall->setGeometry(twipsRect(240, 600, 200, 315));
    auto label = [&](QLabel*& l, const char* name, const char* text, const QRect& r) {
        l = make<QLabel>(name, this, QString::fromLatin1(text));
        l->setGeometry(r);
        l->setFont(designFont("Bookman Old Style", 9.75, true));
        setBackColor(l, 0x8000);
        fitLabelText(l);
    };
    label(Label1, "Label1", "8.5 x 3.5 Inch  (Full Page Check)", twipsRect(600, 240, 3615, 315));
    label(Label2, "Label2", "8 x 3 Inch (Standard Business Check)", twipsRect(600, 600, 3975, 315));
    for (OptionButton* o : {optBig, optSmall}) setBackColor(o, 0x8000);

    cmdPrint = make<QPushButton>("cmdPrint", this, QStringLiteral("Print"));
    cmdPrint->setGeometry(twipsRect(1560, 1080, 1350, 315));
    cmdPrint->setAutoDefault(false);
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmCheckSize::Form_Load() { PlaceWindow(*this); }

void frmCheckSize::cmdPrint_Click()
{
    guard([this] {
        if (optBig->Value()) PrintFullPageBusinessCheck();
        if (optSmall->Value()) PrintStandardBusinessCheck();
        app().forms().unload<frmCheckSize>();
    });
}

void frmCheckSize::PrintFullPageBusinessCheck()
{
    guard([this] {
        frmBusCheckWrite& w = app().forms().get<frmBusCheckWrite>();
        printSteps(app(), {
                              {12, 6.25, 0.75, w.lblDate},
                              {12, 1.0, 1.0, w.lblName},
                              {14, 7.0, 1.0, w.lblAmt},
                              {12, 1.0, 1.5, w.lblMoney},
                              {12, 1.0, 2.5, w.lblMemo},
                              // The stub: the check number and the check's values again.
                              {14, 7.5, 3.5, w.lblChkNo},
                              {12, 6.25, 4.0, w.lblDate},
                              {12, 1.0, 4.25, w.lblName},
                              {14, 7.0, 4.25, w.lblAmt},
                              {12, 1.0, 5.0, w.lblMoney},
                              {12, 1.0, 5.5, w.lblMemo},
                          });
    });
}

void frmCheckSize::PrintStandardBusinessCheck()
{
    guard([this] {
        frmBusCheckWrite& w = app().forms().get<frmBusCheckWrite>();
        printSteps(app(), {
                              {12, 6.0, 0.625, w.lblDate},
                              {12, 1.0, 1.0, w.lblName},
                              {14, 6.75, 1.125, w.lblAmt},
                              {12, 0.5, 1.325, w.lblMoney},
                              {12, 0.75, 2.325, w.lblMemo},
                          });
    });
}
