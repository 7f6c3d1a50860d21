#include "categories/TreeTransactions.h"

#include "app/App.h"
#include "common/BalancePass.h"
#include "register/frmTransactions.h"

void refreshAfterTreeChange(App& app, const QSet<QString>& banks)
{
    for (const QString& bank : banks) balancePass(app.db(), bank);
    if (frmTransactions* main = app.forms().loaded<frmTransactions>()) {
        main->assigndata();
        main->ColorPopRows();
        main->get_StartRow();
    }
}
