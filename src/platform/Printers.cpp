/*
 * Prints text, lines and pictures at a current position (x_, y_) in a chosen font, and converts
 * every coordinate to twips before handing it to virtual drawing hooks. QtPrinter implements those
 * hooks on a QPrinter that it creates on first use. With a printer name it sends output to that
 * printer; with an empty name it writes a fresh letter-size PDF file, with no margins, in a
 * folder. Any failure to start, advance or finish a document removes the partial output and throws
 * PrintError. QtPrinters builds the printer for the chosen name, or for the system default, on
 * demand, and drops it when another printer is chosen.
 */
#include "platform/Printers.h"

#include "platform/ShownText.h"
#include "platform/Twips.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

// ------------------------------------------------------------ Printer

void Printer::setFont(const QString& family, double points, bool bold, bool italic, bool underline)
{
    // Only stores the spec; text is measured and drawn with it through font() when print or
    // textWidth runs.
    fontName_ = family;
    fontSize_ = points;
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
}

// The position advances by the width of the shown text, not the raw one, so consecutive prints
// without newLine abut exactly as drawn.
void Printer::print(const QString& text, bool newLine)
{
    const Font f = font();
    // A text is printed as every window draws it (ShownText.h); the device gets it so.
    const QString shown = shownText(text);
    drawText(toTwips(x_), toTwips(y_), shown, f);
    if (newLine) {
        x_ = 0;
        y_ += fromTwips(lineHeightTwips(f));
    } else {
        x_ += fromTwips(textWidthTwips(shown, f));
    }
}

// As with the classic printer object, the end point becomes the current position, so a following
// print starts where the line stopped.
void Printer::line(double x1, double y1, double x2, double y2)
{
    drawLine(toTwips(x1), toTwips(y1), toTwips(x2), toTwips(y2), drawStyle_, DotTwips);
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

void Printer::abortDoc()
{
    abandonDocument();
    x_ = 0;
    y_ = 0;
}

// Any exception from the steps abandons the document before it propagates, so a failed print
// leaves no half-written file or open printer job.
void Printer::printDocument(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (...) {
        abortDoc();
        throw;
    }
}

// Shrinks the font in half-point steps until the text fits, and truncates it only at the floor.
// For example, 10 points with a floor of 8 tries 10, 9.5, 9 and 8.5, then 8.
Printer::Fitted Printer::fitText(const QString& text, double widthTwips, const Font& f, double floorPoints) const
{
    const QString shown = shownText(text);
    // Trailing spaces are ignored when measuring but kept in the returned text when it fits
    // without cutting.
    QString inked = shown;
    while (!inked.isEmpty() && inked.back().isSpace()) inked.chop(1);
    Font g = f;
    auto fits = [&](const QString& t) { return textWidthTwips(t, g) <= widthTwips; };
    const double lowest = std::min(floorPoints, f.points);
    // The loop stops above the floor, and the floor is then set exactly, so repeated 0.5
    // subtraction cannot drift below it. A floor above f.points is clamped to f.points.
    for (; g.points > lowest; g.points -= 0.5)
        if (fits(inked)) return {shown, g.points};
    g.points = lowest;
    if (fits(inked)) return {shown, lowest};
    // The longest beginning that fits at the floor.
    qsizetype lo = 0, hi = inked.size();
    // Invariant: a prefix of length lo fits, and no prefix longer than hi does. Because mid rounds
    // up, the loop ends. If 6 characters of 10 fit, the midpoints run 5, 8, 6, 7, giving lo = 6.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(inked.left(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    // Keeps a surrogate pair whole rather than ending the cut on its first half.
    if (lo > 0 && inked.at(lo - 1).isHighSurrogate()) --lo;
    QString cut = inked.left(lo);
    while (!cut.isEmpty() && cut.back().isSpace()) cut.chop(1);
    return {cut, lowest};
}

double Printer::textWidth(const QString& text) const { return fromTwips(textWidthTwips(shownText(text), font())); }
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
    // Setting the pixel size to points × 20 makes the measured pixels twips. For example, 10
    // points gives 200, which is 10/72 inch. qMax keeps tiny sizes at one pixel.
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
    // Destroying a printer mid-document discards that document rather than sending it.
    ~QtPrinter() override { abandonDocument(); }
    QString deviceName() const override { return name_.isEmpty() ? QStringLiteral("PDF file") : name_; }

protected:
    void drawText(double x, double y, const QString& text, const Font& f) override
    {
        QPainter& p = painter();
        QFont q = qfont(f.family, f.points, f.bold, f.italic, f.underline);
        p.setFont(q);
        // The metrics are taken on the printer device so the ascent is in device pixels. The
        // ascent turns the top-left y into the baseline that drawText expects.
        const QFontMetricsF m(q, printer_.get());
        p.drawText(QPointF(dev(x), dev(y) + m.ascent()), text);
    }
    void drawLine(double x1, double y1, double x2, double y2, DrawStyle style, double dotTwips) override
    {
        QPainter& p = painter();
        // One printer dot wide; the dots of a dotted line are measured on paper, not in
        // printer dots, or a fine printer would draw them too small to see.
        QPen pen(Qt::black, 1.0);
        if (style == DrawStyle::Dot) {
            // The dot length is converted from paper twips to device dots, at least one.
            const qreal dots = qMax<qreal>(1.0, dev(dotTwips));
            pen.setDashPattern({dots, dots});
            pen.setCapStyle(Qt::FlatCap);
        }
        p.setPen(pen);
        p.drawLine(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2)));
    }
    void drawPicture(const QImage& image, double x, double y, double w, double h) override
    {
        painter().drawImage(QRectF(dev(x), dev(y), dev(w), dev(h)), image);
    }
    void startNewPage() override
    {
        // Starts the document first if nothing has been drawn, since newPage needs an active
        // painter.
        painter();
        if (!printer_->newPage()) giveUp(cannotFinish());
    }
    void finishDocument() override
    {
        if (!painter_.isActive()) {
            // Nothing was drawn: there is no document to send.
            printer_.reset();
            file_.clear();
            return;
        }
        const bool ended = painter_.end();
        // The document counts as failed if the painter cannot end, the printer reports an error,
        // or the PDF lacks its end mark.
        if (!ended || printer_->printerState() == QPrinter::Error || !fileComplete()) giveUp(cannotFinish());
        printer_.reset();
        file_.clear();
    }
    void abandonDocument() override
    {
        if (painter_.isActive()) {
            printer_->abort();
            painter_.end();
        }
        // A half-written printout is no printout.
        if (printer_ && !file_.isEmpty()) QFile::remove(file_);
        printer_.reset();
        file_.clear();
    }
    // Paint-rect pixels × 1440 / dpi. For example, a margin-free letter page at 1200 dpi is 10200
    // pixels, which is 12240 twips.
    double pageWidthTwips() const override { return page().width() * 1440.0 / resolution(); }
    double pageHeightTwips() const override { return page().height() * 1440.0 / resolution(); }

private:
    // Created lazily and held in mutable members so that const geometry queries can build it.
    QPrinter& device() const
    {
        if (!printer_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            if (name_.isEmpty()) {
                printer_->setOutputFormat(QPrinter::PdfFormat);
                file_ = freshFileName();
                printer_->setOutputFileName(file_);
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
    // Two printouts within one millisecond must not share a file.
    QString freshFileName() const
    {
        const QDir dir(pdfFolder_);
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
        QString path = dir.filePath(QStringLiteral("Printout_") + stamp + QStringLiteral(".pdf"));
        // Collisions get numbered names starting at _2.
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = dir.filePath(QStringLiteral("Printout_%1_%2.pdf").arg(stamp).arg(n));
        return path;
    }
    QPainter& painter()
    {
        // Painting begins on first use. The error names the file when a PDF is being written, and
        // the printer otherwise.
        if (!painter_.isActive() && !painter_.begin(&device()))
            giveUp(file_.isEmpty()
                       ? QStringLiteral("Printer error: the printer %1 cannot start the document").arg(name_)
                       : QStringLiteral("Printer error: the printout file %1 cannot be written").arg(file_));
        return painter_;
    }
    // The document is thrown away (its file removed) and the print stops with why.
    [[noreturn]] void giveUp(const QString& why)
    {
        abandonDocument();
        throw PrintError(why.toStdString());
    }
    QString cannotFinish() const
    {
        return file_.isEmpty()
                   ? QStringLiteral("Printer error: the printer %1 could not finish the document").arg(name_)
                   : QStringLiteral("Printer error: the printout file %1 could not be finished").arg(file_);
    }
    // A PDF file is whole when it ends with its end-of-file mark.
    bool fileComplete() const
    {
        // A named printer has no file to check.
        if (file_.isEmpty()) return true;
        QFile f(file_);
        if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
        // Only the last 1024 bytes are read, where the end-of-file mark sits.
        f.seek(qMax<qint64>(0, f.size() - 1024));
        return f.readAll().contains("%%EOF");
    }
    QRectF page() const { return device().pageLayout().paintRectPixels(resolution()); }
    int resolution() const { return device().resolution(); }
    // Device units per twip. For example, 1440 twips at 600 dpi is 600 dots.
    double dev(double twips) const { return twips * resolution() / 1440.0; }

    QString name_, pdfFolder_;
    mutable std::unique_ptr<QPrinter> printer_;
    mutable QString file_;  // the PDF file of the document in progress
    QPainter painter_;
};

}  // namespace

QtPrinters::QtPrinters(QString pdfFolder) : pdfFolder_(std::move(pdfFolder)) {}
QtPrinters::~QtPrinters() = default;

QStringList QtPrinters::printerNames() const { return QPrinterInfo::availablePrinterNames(); }

// The printer name is fixed when the object is built, so the system default is read once per
// QtPrinter.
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
    // An unknown name leaves the previous choice in place. Resetting destroys the old printer,
    // abandoning any document it had in progress, and the next current() builds one for the new
    // name.
    if (!printerNames().contains(name)) return false;
    chosen_ = name;
    printer_.reset();
    return true;
}
