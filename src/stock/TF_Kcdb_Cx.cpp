/*
 * Asks for the sending warehouse, receiving warehouse and handler to filter transfers by.
 * AskFilters runs the shared dialog modally and learns from Comm::HandOverValue whether it was
 * confirmed. FormActivate fills the lists anew at each activation, and FilterKey converts a
 * selection into the key handed to the query.
 */
#include "TF_Kcdb_Cx.h"
#include "datalayer/sql/Comm.h"
#include "documents/DocumentQueries.h"
#include "kit/KeyedCombo.h"
#include "kit/WindowRegistry.h"
#include <QFormLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Kcdb_Cx* F_Kcdb_Cx = nullptr;

TF_Kcdb_Cx::TF_Kcdb_Cx(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Cx"));
    setWindowTitle(QStringLiteral("库存调拨高级查询"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk2 = new QComboBox;
    comCk2->setObjectName(QStringLiteral("comCk2"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    form->addRow(QStringLiteral("调出仓库："), comCk);
    form->addRow(QStringLiteral("调入仓库："), comCk2);
    form->addRow(QStringLiteral("经 办 人："), comUser);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    resize(360, 180);
}

void TF_Kcdb_Cx::FormActivate()
{
    // Both warehouse lists get the same entries, so an operator bound to warehouses can choose
    // just those on either side of the transfer. The binding is a text match of the operator's
    // number within ck_asn.
    for (QComboBox* c : {comCk, comCk2}) {
        if (WarehouseBound())
            FillKeyedComboWhereAllLast(c, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                                       QStringLiteral("where ck_asn like ?"), QStringLiteral("id"),
                                       QStringLiteral("ck_sn"),
                                       {QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral("%"))});
        else
            FillKeyedCombo(c, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                           QStringLiteral("id"), QStringLiteral("ck_sn"));
        // An empty list gets index -1, meaning no selection, instead of pointing at an entry that
        // does not exist.
        c->setCurrentIndex(c->count() ? 0 : -1);
    }
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_jy=0 and u_kc<>0 and u_name<>'' and u_name is not null"),
                        QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() ? 0 : -1);
}

// Reads the key behind the selected entry and turns -1 into an empty string. Static and shared, so
// the loss and surplus query dialog converts its selections by the same rule.
QString TF_Kcdb_Cx::FilterKey(const QComboBox& combo)
{
    const QString key = GetCxComboKey(&combo, combo.currentIndex());
    return key == QLatin1String("-1") ? QString() : key;
}

bool TF_Kcdb_Cx::AskFilters(TAdvancedFilters& filters)
{
    // The shared value must be empty before the dialog opens, otherwise an old one would make a
    // cancelled dialog look confirmed.
    Comm::HandOverValue.clear();
    TF_Kcdb_Cx& dialog = FormInstance(F_Kcdb_Cx);
    ShowFormModal(dialog);
    // On cancel the caller's filters keep their former content.
    if (Comm::HandOverValue.isEmpty())
        return false;
    Comm::HandOverValue.clear();
    // Replaces the whole column list, so filters from an earlier query do not linger. The dialog
    // object outlives its modal run, which is why the combos can still be read here.
    filters.columns = {{QStringLiteral("ck_out"), FilterKey(*dialog.comCk)},
               {QStringLiteral("ck_in"), FilterKey(*dialog.comCk2)},
               {QStringLiteral("u_sn"), FilterKey(*dialog.comUser)}};
    return true;
}

// The value itself does not matter to AskFilters, as long as it is not empty.
void TF_Kcdb_Cx::Confirm() { Comm::HandOverValue = QStringLiteral("1"); }
