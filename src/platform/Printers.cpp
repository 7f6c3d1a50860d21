#include "platform/Printers.h"

#include "platform/Twips.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

// ------------------------------------------------------------ Printer

void Printer::setFont(const QString& family, double points, bool bold, bool italic, bool underline)
{
    fontName_ = family;
    fontSize_ = points;
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
}

void Printer::print(const QString& text, bool newLine)
{
    const Font f = font();
    drawText(toTwips(x_), toTwips(y_), text, f);
    if (newLine) {
        x_ = 0;
        y_ += fromTwips(lineHeightTwips(f));
    } else {
        x_ += fromTwips(textWidthTwips(text, f));
    }
}

void Printer::line(double x1, double y1, double x2, double y2)
{
    drawLine(toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), drawStyle_);
    x_ = x2;
    y_ = y2;
}

void Printer::picture(const QImage& image, double x, double y, double width, double height)
{
    drawPicture(image, toTwips(x), toTwips(y), toTwips(width), toTwips(height));
}

void Printer::newPage()
{
    startNewPage();
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc()
{
    finishDocument();
    x_ = 0;
    y_ = 0;
}

double Printer::textWidth(const QString& text) const { return fromTwips(textWidthTwips(text, font())); }
double Printer::textHeight() const { return fromTwips(lineHeightTwips(font())); }
double Printer::scaleWidth() const { return fromTwips(pageWidthTwips()); }
double Printer::scaleHeight() const { return fromTwips(pageHeightTwips()); }

namespace {
QFont qfont(const QString& family, double points, bool bold, bool italic, bool underline)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}
}  // namespace

double Printer::textWidthTwips(const QString& text, const Font& f) const
{
    // A point is 20 twips; measure at 72 points to the inch.
    QFont q = qfont(f.family, f.points, f.bold, f.italic, f.underline);
    q.setPixelSize(qMax(1, qRound(f.points * 20)));
    return QFontMetricsF(q).horizontalAdvance(text);
}

double Printer::lineHeightTwips(const Font& f) const
{
    QFont q = qfont(f.family, f.points, f.bold, f.italic, f.underline);
    q.setPixelSize(qMax(1, qRound(f.points * 20)));
    return QFontMetricsF(q).height();
}

// ------------------------------------------------------------ a Qt printer

namespace {

class QtPrinter : public Printer {
public:
    QtPrinter(const QString& name, const QString& pdfFolder) : name_(name), pdfFolder_(pdfFolder) {}
    ~QtPrinter() override
    {
        if (painter_.isActive()) painter_.end();
    }
    QString deviceName() const override { return name_.isEmpty() ? QStringLiteral("PDF file") : name_; }

protected:
    void drawText(double x, double y, const QString& text, const Font& f) override
    {
        QPainter& p = painter();
        QFont q = qfont(f.family, f.points, f.bold, f.italic, f.underline);
        p.setFont(q);
        const QFontMetricsF m(q, printer_.get());
        p.drawText(QPointF(dev(x), dev(y) + m.ascent()), text);
    }
    void drawLine(double x1, double y1, double x2, double y2, DrawStyle style) override
    {
        QPainter& p = painter();
        QPen pen(Qt::black);
        pen.setStyle(style == DrawStyle::Dot ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2)));
    }
    void drawPicture(const QImage& image, double x, double y, double w, double h) override
    {
        painter().drawImage(QRectF(dev(x), dev(y), dev(w), dev(h)), image);
    }
    void startNewPage() override
    {
        painter();
        printer_->newPage();
    }
    void finishDocument() override
    {
        if (painter_.isActive()) painter_.end();
        printer_.reset();
    }
    double pageWidthTwips() const override { return page().width() * 1440.0 / resolution(); }
    double pageHeightTwips() const override { return page().height() * 1440.0 / resolution(); }

private:
    QPrinter& device() const
    {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            if (name_.isEmpty()) {
                printer_->setOutputFormat(QPrinter::PdfFormat);
                const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
                printer_->setOutputFileName(QDir(pdfFolder_).filePath(QStringLiteral("Printout_") + stamp + QStringLiteral(".pdf")));
                // A PDF page has no unprintable edge: positions count from the paper's corner,
                // so a check printed from the file lands where the pre-printed stock expects it.
                printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
                // Check stock is US letter: the 8.5-inch business check fits it exactly.
                printer_->setPageSize(QPageSize(QPageSize::Letter));
            } else {
                printer_->setPrinterName(name_);
            }
            printer_->setFullPage(false);
        }
        return *printer_;
    }
    QPainter& painter()
    {
        if (!painter_.isActive()) painter_.begin(&device());
        return painter_;
    }
    QRectF page() const { return device().pageLayout().paintRectPixels(resolution()); }
    int resolution() const { return device().resolution(); }
    double dev(double twips) const { return twips * resolution() / 1440.0; }

    QString name_, pdfFolder_;
    mutable std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

}  // namespace

QtPrinters::QtPrinters(QString pdfFolder) : pdfFolder_(std::move(pdfFolder)) {}
QtPrinters::~QtPrinters() = default;

QStringList QtPrinters::printerNames() const { return QPrinterInfo::availablePrinterNames(); }

Printer& QtPrinters::current()
{
    if (!printer_) {
        QString name = chosen_;
        if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
        printer_ = std::make_unique<QtPrinter>(name, pdfFolder_);
    }
    return *printer_;
}

bool QtPrinters::choose(const QString& name)
{
    if (!printerNames().contains(name)) return false;
    chosen_ = name;
    printer_.reset();
    return true;
}
