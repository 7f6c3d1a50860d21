#include "categories/TreeTransactions.h"

#include "app/App.h"
#include "datastore/BalancePass.h"
#include "register/RegisterWindow.h"

void refreshAfterTreeChange(App& app, const QSet<QString>& banks)
{
    for (const QString& bank : banks) balancePass(app.db(), bank);
    RegisterWindow::refresh(app);
}
