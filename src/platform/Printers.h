#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// A printer as the windows draw on it: a current position, a font, a scale unit,
// a line style; texts, lines and pictures at positions; pages and documents.
// Positions and sizes are in the current scale unit (twips or inches), measured
// from the top-left corner of the printable area.
class Printer {
public:
    enum class Scale { Twips, Inches };
    enum class DrawStyle { Solid, Dot };
    // A dotted line's dots and the gaps between them: one point each, so that the dots show
    // on paper whatever the printer's resolution.
    static constexpr double DotTwips = 20;

    struct Font {
        QString family;
        double points;
        bool bold = false, italic = false, underline = false;
    };
    // A one-line text as it is printed to stay within a width.
    struct Fitted {
        QString text;
        double points;
    };

    virtual ~Printer() = default;

    virtual QString deviceName() const = 0;

    void setScale(Scale s) { scale_ = s; }
    Scale scale() const { return scale_; }
    void setDrawStyle(DrawStyle s) { drawStyle_ = s; }
    DrawStyle drawStyle() const { return drawStyle_; }

    void setFont(const QString& family, double points, bool bold = false, bool italic = false, bool underline = false);
    void setFontName(const QString& family) { fontName_ = family; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool b) { bold_ = b; }
    void setFontItalic(bool b) { italic_ = b; }
    void setFontUnderline(bool b) { underline_ = b; }
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return bold_; }
    bool fontItalic() const { return italic_; }
    bool fontUnderline() const { return underline_; }

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double v) { x_ = v; }
    void setCurrentY(double v) { y_ = v; }

    // Prints the text at the current position. With newLine the position moves to
    // the left edge of the next line; otherwise it moves to the end of the text.
    void print(const QString& text, bool newLine = true);
    // A straight line in the current draw style; the position moves to its end.
    void line(double x1, double y1, double x2, double y2);
    void picture(const QImage& image, double x, double y, double width, double height);
    void newPage();
    // Ends the document: what was drawn goes to the printer. A document the device cannot
    // finish throws PrintError, and nothing of it is printed.
    void endDoc();
    // Throws away the document in progress, if any: nothing of it reaches the printer.
    void abortDoc();
    // Runs the steps of one print. When a step fails, the document they began is thrown away
    // and the failure goes on to the caller: no half page lingers into the next print.
    void printDocument(const std::function<void()>& steps);

    // Measures in the current scale unit and font.
    double textWidth(const QString& text) const;
    double textHeight() const;
    // The printable area in the current scale unit.
    double scaleWidth() const;
    double scaleHeight() const;

    // What a one-line text becomes to stay within widthTwips in font f, as it is printed
    // (ShownText.h): its size steps down by half points, no lower than floorPoints, until it
    // fits; at the floor its end is cut off. Blanks at its end take no room. A text that fits
    // keeps its size and every character.
    Fitted fitText(const QString& text, double widthTwips, const Font& f, double floorPoints) const;

    Font font() const { return {fontName_, fontSize_, bold_, italic_, underline_}; }

protected:
    // What a device does; positions and sizes in twips, the font as set. The first drawing of a
    // document starts it; a device that cannot start it throws PrintError.
    virtual void drawText(double xTwips, double yTwips, const QString& text, const Font& f) = 0;
    // A dotted line has dots and gaps of dotTwips each; a solid one ignores it.
    virtual void drawLine(double x1, double y1, double x2, double y2, DrawStyle style, double dotTwips) = 0;
    virtual void drawPicture(const QImage& image, double x, double y, double w, double h) = 0;
    virtual void startNewPage() = 0;
    virtual void finishDocument() = 0;
    virtual void abandonDocument() = 0;  // never throws
    // The printable page in twips.
    virtual double pageWidthTwips() const = 0;
    virtual double pageHeightTwips() const = 0;
    // Text measures in twips; the default uses the screen's font metrics at 1440 per inch.
    virtual double textWidthTwips(const QString& text, const Font& f) const;
    virtual double lineHeightTwips(const Font& f) const;

    double toTwips(double v) const { return scale_ == Scale::Inches ? v * 1440.0 : v; }
    double fromTwips(double t) const { return scale_ == Scale::Inches ? t / 1440.0 : t; }

private:
    Scale scale_ = Scale::Twips;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    double x_ = 0, y_ = 0;
};

// A document that a printer could not start or finish; the error guard reports it.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The printers of the desktop and the program's current printer, which a choice in
// the graph window's printer dialog replaces for the rest of the run.
class Printers {
public:
    virtual ~Printers() = default;
    virtual QStringList printerNames() const = 0;
    virtual Printer& current() = 0;
    // Makes the named printer the program's printer; false when there is none of that name.
    virtual bool choose(const QString& name) = 0;
};

// The desktop's printers through Qt. With no printer installed, documents become PDF
// files in the given folder.
class QtPrinters : public Printers {
public:
    explicit QtPrinters(QString pdfFolder = {});
    ~QtPrinters() override;
    QStringList printerNames() const override;
    Printer& current() override;
    bool choose(const QString& name) override;

private:
    QString pdfFolder_;
    QString chosen_;
    std::unique_ptr<Printer> printer_;
};
