#pragma once
#include "platform/Printers.h"

#include <vector>

// A printer that records every drawing call, for comparing in tests. Positions are
// recorded in twips, rounded to whole twips. The page is 8.5 x 11 inches less
// quarter-inch margins; text is measured with the screen's font metrics.
class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(QString name = QStringLiteral("Test Printer")) : name_(std::move(name)) {}
    QString deviceName() const override { return name_; }

    // "text X,Y Family Size[ b][ i][ u] <text>", "line X1,Y1 X2,Y2 solid|dot <dot length>",
    // "picture X,Y WxH", "newpage", "enddoc", and "abortdoc" for a document thrown away.
    std::vector<QString> calls;
    QStringList texts() const;  // just the printed texts, in order
    int documents() const;

    // A failing device: it cannot start a document (the first drawing of each one fails), or it
    // cannot finish one (the document is thrown away).
    bool failStart = false;
    bool failEnd = false;

    // The width of a text in twips, as this printer measures it.
    double widthTwips(const QString& text, const Font& f) const { return textWidthTwips(text, f); }

protected:
    void drawText(double x, double y, const QString& text, const Font& f) override;
    void drawLine(double x1, double y1, double x2, double y2, DrawStyle style, double dotTwips) override;
    void drawPicture(const QImage& image, double x, double y, double w, double h) override;
    void startNewPage() override;
    void finishDocument() override;
    void abandonDocument() override;
    double pageWidthTwips() const override { return 8.0 * 1440; }
    double pageHeightTwips() const override { return 10.5 * 1440; }

private:
    void start();
    QString name_;
    QStringList printed_;
    bool open_ = false;
};
