#include "graphs/FrmPrint.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/StoredText.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Graphs.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace {

// The data lines keep this far from the foot of a page; a further page starts them where
// the first page has its title.
constexpr double BottomMargin = 1000;
constexpr double PageTop = 1000;

}  // namespace

FrmPrint::FrmPrint(App& app) : Form(app, "FrmPrint")
{
    setWindowTitle(QStringLiteral("Select Printer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setBackColor(this, Colours::Window);
    setSizeTwips(3390, 3720);
    const QFont sans = designFont("MS Sans Serif", 8.25);
    FrameMain = Layout(*this, this).mainFrame({0, 0, 3480, 4095});
    Layout ui(*this, FrameMain);
    lstPrint =
        ui.add<QListWidget>("lstPrint", {120, 150, 3150, 2910}, {designFont("MS Sans Serif", 9.75), Colours::Box});
    lstPrint->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdPrint = ui.button("cmdPrint", {240, 3240, 1350, 315}, "Print", {sans});
    cmdCancel = ui.button("cmdCancel", {1680, 3240, 1350, 315}, "Cancel", {sans});
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void FrmPrint::Form_Load()
{
    Form_Resize();
    Get_Printer_List();
    // The dialog prints the graph window's graph: it closes with that window rather than
    // linger, hidden behind the main window, to print a graph that is gone.
    if (frmGraph* graph = app().forms().loaded<frmGraph>())
        connect(graph, &Form::unloaded, this, [this] { app().forms().unload(*this); });
}

void FrmPrint::Form_Resize() { PlaceWindow(*this); }

void FrmPrint::Get_Printer_List()
{
    const QStringList names = app().printers().printerNames();
    for (const QString& name : names) lstPrint->addItem(name);
    // With no printer installed the program still prints (to a PDF file in the program
    // folder): offer that printer, or the graph could never be printed at all.
    if (names.isEmpty()) lstPrint->addItem(app().printers().current().deviceName());
}

void FrmPrint::Set_Printer()
{
    // Exact letter case; with no printer of that name the program's printer stays.
    app().printers().choose(ChosenPrinterName);
}

void FrmPrint::cmdCancel_Click() { app().forms().unload(*this); }

void FrmPrint::cmdPrint_Click()
{
    guard([this] {
        printSteps();
        app().forms().unload(*this);
    });
}

void FrmPrint::printSteps()
{
    QListWidgetItem* item = lstPrint->currentItem();
    if (!item || !item->isSelected()) {
        app().dialogs().msgBox(QStringLiteral("Select the printer and then try"), Buttons::Ok, Icon::Critical);
        return;
    }
    const Answer a = app().dialogs().msgBox(QStringLiteral("Do you wish to print your message on ") +
                                                item->text().toUpper() + QStringLiteral(" Printer"),
                                            Buttons::YesNo, Icon::Information);
    // Unloaded while the box waited (with the graph window it prints): the graph is gone,
    // and nothing is printed.
    if (a != Answer::Yes || !app().forms().isCurrent(*this)) return;
    ChosenPrinterName = item->text();
    Set_Printer();
    printPage();
}

void FrmPrint::printPage()
{
    frmGraph& graph = app().forms().get<frmGraph>();
    // Read before anything reaches the printer, so a failure leaves no half-printed page.
    QStringList lines;
    for (const Graphs::Item& item : Graphs::items(app().db()))
        lines << isolated(item.name) + QStringLiteral(" = $") + item.amount;
    const QImage picture = graph.chtTrans->picture();

    Printer& p = app().printers().current();
    p.printDocument([&] {
        // Positions below are twips, whatever scale an earlier print left on this printer.
        p.setScale(Printer::Scale::Twips);
        p.setFont(QStringLiteral("bookos.ttf"), 16, true, false, true);
        p.setCurrentX(2500);
        p.setCurrentY(1000);
        p.print(QStringLiteral("Zentaro Fundlore"));
        p.setFontBold(false);
        p.setFontUnderline(false);
        p.setCurrentX(2500);
        p.setCurrentY(1500);
        p.setFontSize(14);
        p.print(graph.cboGphType->Text());
        p.picture(picture, 1000, 2500, toTwips(picture.width()), toTwips(picture.height()));
        p.setFontUnderline(true);
        p.setCurrentX(2500);
        p.setCurrentY(7000);
        p.print(QStringLiteral("Graph Data"));
        p.setFontUnderline(false);
        p.print(QStringLiteral(" "));
        for (const QString& line : lines) {
            // A line that would run past the foot of the page goes on at the top of the next.
            if (p.currentY() + p.textHeight() > p.scaleHeight() - BottomMargin) {
                p.newPage();
                p.setCurrentY(PageTop);
            }
            p.setCurrentX(2500);
            p.print(line);
        }
        p.endDoc();
    });
}
