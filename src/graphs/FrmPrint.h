#pragma once
#include "app/Form.h"

class QFrame;
class QListWidget;
class QPushButton;

// The graph's printer choice: lists the desktop's printers; Print makes the chosen one
// the program's printer for the rest of the run and prints the graph window's graph
// type, chart and GraphData rows on one page.
class FrmPrint : public Form {
    Q_OBJECT
public:
    explicit FrmPrint(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void Get_Printer_List();
    void Set_Printer();
    void cmdPrint_Click();
    void cmdCancel_Click();

    QFrame* FrameMain;
    QListWidget* lstPrint;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

    QString ChosenPrinterName;

private:
    void printSteps();
    void printPage();
};
