#include "checks/CheckHolder.h"

#include "app/App.h"
#include "app/ErrorReport.h"
#include "platform/Environment.h"
#include "platform/Printers.h"

namespace CheckHolder {

namespace {
constexpr double Slit = 0.5;      // each slit's ends lie this far from its corner
constexpr double TextTop = 3.25;  // where the text block starts
}  // namespace

void PrintHolderTemplate(App& app, double W, double H)
{
    guarded(app, Support::First, [&] {
        Printer& p = app.printers().current();
        p.printDocument([&] {
            p.setDrawStyle(Printer::DrawStyle::Solid);
            p.setScale(Printer::Scale::Inches);
            p.setCurrentX(0);
            p.setCurrentY(0);
            p.line(0, 0, W, 0);
            p.line(W, 0, W, H);
            p.setCurrentX(0);
            p.setCurrentY(0);
            p.line(0, 0, 0, H);
            p.line(0, H, W, H);

            p.setCurrentX(0);
            p.setCurrentY(0);
            p.setDrawStyle(Printer::DrawStyle::Dot);
            p.line(Slit, 0, 0, Slit);
            p.line(W - Slit, 0, W, Slit);
            p.line(0, H - Slit, Slit, H);
            p.line(W, H - Slit, W - Slit, H);

            PrintHolderInstructions(app);

            p.setCurrentX(0);
            p.setCurrentY(0);
            p.endDoc();
        });
    });
}

void PrintHolderInstructions(App& app)
{
    guarded(app, Support::First, [&] {
        Printer& p = app.printers().current();
        auto line = [&p](const QString& text) { p.print(text, true); };
        auto blank = [&p] { p.print(QString(), true); };

        p.setCurrentX(0);
        p.setCurrentY(TextTop);
        p.setFont(QStringLiteral("Arial"), 16, true, false, true);
        line(QStringLiteral("Check Holder"));
        blank();
        p.setFont(QStringLiteral("Arial"), 12);
        line(QStringLiteral("Use with printer: ") + p.deviceName() + QStringLiteral(" ONLY!!!!"));
        blank();
        p.setFont(QStringLiteral("Courier New"), 8, true, false, true);
        line(QStringLiteral("Instructions - Check Holder"));
        p.setFont(QStringLiteral("Courier New"), 8);
        line(QStringLiteral(
            "1. Cut the dotted lines.  Do not start before the solid line.  Start ** ON ** the solid line."));
        line(QStringLiteral("    Do not cut past the solid line.  Stop ** ON ** the solid line."));
        blank();
        line(QStringLiteral("2. Place the four corners of the check into the slits in the check holder.  Place the"));
        line(QStringLiteral(
            "    check holder into your printer.  If your printer has as straight pass through or optional"));
        line(QStringLiteral("    paper tray (use that).  Limit the amount of bending that may occur during printing!"));
        blank();
        line(QStringLiteral("    The check should not bubble or move while being held by the check holder!!!"));
        line(QStringLiteral("    If it does... please check that the slits are cut from line to line."));
        blank();
        p.setFont(QStringLiteral("Arial"), 8, true, false, true);
        line(QStringLiteral("Standard Software Disclaimer"));
        blank();
        p.setFont(QStringLiteral("Arial"), 8);
        line(QStringLiteral("While Kestrova makes every effort to deliver high quality products, we do not guarantee"));
        line(QStringLiteral("that our products are free from defects.  Our software is provided 'as is,' and you use"));
        line(QStringLiteral(
            "the software at your own risk. We make no warranties as to performance, merchantability, "));
        line(QStringLiteral(
            "fitness for a particular purpose, or any other warranties whether expressed or implied.  "));
        line(QStringLiteral(
            "No oral or written communication from or information provided by Kestrova shall create a "));
        line(QStringLiteral(
            "warranty. Under no circumstances shall Kestrova be liable for direct, indirect, special, "));
        line(QStringLiteral(
            "incidental, or consequential damages resulting from the use, misuse, or inability to use "));
        line(QStringLiteral("this software, even if Kestrova has been advised of the possibility of such damages."));
        blank();
        blank();
        blank();
        line(QStringLiteral("Copyright \u00A9 %1 Kestrova.  All rights reserved.")
                 .arg(app.environment().now().date().year()));
        line(QStringLiteral("Zentaro Fundlore: Version %1.%2.%3")
                 .arg(VersionMajor)
                 .arg(VersionMinor)
                 .arg(VersionRevision));
        blank();
        line(QStringLiteral("Thank you for using the Zentaro Fundlore software!"));

        p.setCurrentX(0);
        p.setCurrentY(0);
        p.setFontName(QStringLiteral("Courier New"));
    });
}

}  // namespace CheckHolder
