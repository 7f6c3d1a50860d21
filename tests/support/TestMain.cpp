#include "TestMain.h"

#include "datastore/Passwords.h"
#include "platform/FileSizeSignal.h"
#include "platform/Twips.h"

#include <sodium.h>

#include <QApplication>
#include <vector>

namespace testreg {
static std::vector<std::pair<const char*, Factory>>& all()
{
    static std::vector<std::pair<const char*, Factory>> v;
    return v;
}
int add(const char* name, Factory f)
{
    all().emplace_back(name, std::move(f));
    return int(all().size());
}
}  // namespace testreg

int main(int argc, char** argv)
{
    // As the program does: a test's file-size limit fails a write as a full disk does.
    ignoreFileSizeSignal();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    // Hashing at the cheapest cost keeps the tests fast; production uses the interactive cost.
    passwordCost() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    int failed = 0;
    // ZF_TEST_CLASS=Name runs that class alone (the others are not built).
    const QByteArray only = qgetenv("ZF_TEST_CLASS");
    for (auto& [name, make] : testreg::all()) {
        if (!only.isEmpty() && only != name) continue;
        auto obj = make();
        failed += QTest::qExec(obj.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
