#pragma once
#include <QString>
#include <QStringList>

// The printers of the desktop. Drawing on a printer joins with check printing;
// for now the program only needs to know which printers exist.
class Printers {
public:
    virtual ~Printers() = default;
    virtual QStringList printerNames() const = 0;
};

class QtPrinters : public Printers {
public:
    QStringList printerNames() const override;
};
