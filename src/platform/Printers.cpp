#include "platform/Printers.h"

#include <QPrinterInfo>

QStringList QtPrinters::printerNames() const { return QPrinterInfo::availablePrinterNames(); }
