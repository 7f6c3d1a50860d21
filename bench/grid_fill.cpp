// Fills a FlexGrid offscreen the way the register does, at a size no register reaches:
// 100,000 rows x 7 columns of texts with back and fore colours and the "WingDings"
// mark, between setRedraw(false) and setRedraw(true). Prints the fill time, the time
// of the first paint afterwards, and the peak resident memory of the process.
//
//   grid_fill [rows]        (default 100000)
//
// It also times building the same texts into a plain vector, to tell the grid's own
// cost from the cost of making the texts.

#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <vector>

namespace {

// A line of /proc/self/status in MB ("VmHWM" is the peak resident set size).
double statusMB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral(":\\s*(\\d+)\\s*kB"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}

const QStringList& names()
{
    static const QStringList n = {QStringLiteral("Corner Grocery"), QStringLiteral("City Water"),
                                  QStringLiteral("Payroll"), QStringLiteral("Hardware Store"),
                                  QStringLiteral("Hold for Insurance")};
    return n;
}

// The seven texts of row r, as the register's fill writes them; balance runs on.
void rowTexts(int r, qint64& balanceCents, QString out[7])
{
    static const QDate start(2020, 1, 1);
    const bool deposit = r % 5 == 0;
    const qint64 cents = 1000 + (r * 37) % 50000;
    balanceCents += deposit ? cents * 4 : -cents;
    const QString amount = QString::number(cents / 100) + QLatin1Char('.') +
                           QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
    out[0] = start.addDays(r / 40).toString(QStringLiteral("M/d/yyyy"));
    out[1] = deposit ? QStringLiteral("Deposit") : QString::number(1000 + r);
    out[2] = names()[r % names().size()];
    out[3] = deposit ? QStringLiteral(" ") : amount;
    out[4] = deposit ? amount : QStringLiteral(" ");
    out[5] = QString::number(double(balanceCents) / 100.0, 'f', 2);
    out[6] = QString(QChar(r % 3 == 0 ? 252 : 114));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;

    FlexGrid grid;
    grid.setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    grid.resize(twips(10440), twips(3840));
    grid.setCols(7);
    const int widths[] = {1300, 1200, 3620, 1250, 1250, 1250, 350};
    for (int c = 0; c < 7; ++c) grid.setColWidth(c, widths[c]);
    grid.show();
    app.processEvents();
    const double rssBefore = statusMB("VmRSS");

    QElapsedTimer timer;
    timer.start();
    grid.setRedraw(false);
    grid.setRows(n + 17);
    const QString header[] = {QStringLiteral("     Date     "),
                              QStringLiteral("  Check No.   "),
                              QStringLiteral("     Name") + QString(38, QLatin1Char(' ')),
                              QStringLiteral("    Payment Amt.     "),
                              QStringLiteral("     Deposit Amt.     "),
                              QStringLiteral("     Balance          "),
                              QStringLiteral(" R ")};
    for (int c = 0; c < 7; ++c) grid.setTextMatrix(0, c, header[c]);
    qint64 balanceCents = 0;
    QString texts[7];
    for (int r = 1; r <= n; ++r) {
        rowTexts(r, balanceCents, texts);
        for (int c = 0; c < 6; ++c) grid.setTextMatrix(r, c, texts[c]);
        const bool reconciled = texts[6][0].unicode() == 252;
        grid.setCellFontName(r, 6, QStringLiteral("WingDings"));
        grid.setCellFontSize(r, 6, reconciled ? 12 : 10);
        grid.setTextMatrix(r, 6, texts[6]);
        grid.setRowBackColor(r, 0xC0C0FF);
        grid.setCellAlignment(r, 2, FlexGrid::AlignLeftTop);
        grid.setCellForeColor(r, 3, 0xFF);
        grid.setCellForeColor(r, 4, 0xFF0000);
        grid.setCellForeColor(r, 5, balanceCents < 0 ? 0xFF : 0xFF0000);
        grid.setRowData(r, r);
    }
    for (int r = n + 1; r < grid.Rows(); ++r) grid.setRowBackColor(r, 0xC0E0FF);
    grid.setTopRow(n);
    grid.setRedraw(true);
    const qint64 fillMs = timer.elapsed();

    timer.restart();
    grid.repaint();
    const qint64 paintMs = timer.elapsed();
    const double rssAfter = statusMB("VmRSS");
    const double peak = statusMB("VmHWM");

    // The same texts built into a plain vector: what the fill costs without the grid
    // (after the memory figures, which it would otherwise inflate).
    timer.restart();
    {
        std::vector<QString> plain(size_t(n) * 7);
        qint64 cents = 0;
        for (int r = 1; r <= n; ++r) rowTexts(r, cents, &plain[size_t(r - 1) * 7]);
    }
    const qint64 plainMs = timer.elapsed();

    std::printf("rows %d x 7 columns\n", n);
    std::printf("fill between setRedraw(false/true): %lld ms\n", static_cast<long long>(fillMs));
    std::printf("the same texts into a plain vector: %lld ms\n", static_cast<long long>(plainMs));
    std::printf("first repaint after the fill: %lld ms\n", static_cast<long long>(paintMs));
    std::printf("resident before the fill: %.1f MB, after: %.1f MB\n", rssBefore, rssAfter);
    std::printf("peak resident (VmHWM) after the fill and paint: %.1f MB\n", peak);
    std::printf("check: TopRow %d, text(%d,5) %s\n", grid.TopRow(), n, qPrintable(grid.TextMatrix(n, 5)));
    return 0;
}
