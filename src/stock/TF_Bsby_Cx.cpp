/*
 * Asks for the warehouse, handler and stock-count filters of the loss and surplus query.
 * AskFilters shows the shared dialog modally, FormActivate words it for the current type and
 * refills its lists, and Confirm reports acceptance through Comm::HandOverValue. The choices are
 * read from the widgets after the dialog has closed.
 */
#include "TF_Bsby_Cx.h"
#include "TF_Bsby.h"
#include "TF_Kcdb_Cx.h"
#include "datalayer/sql/Comm.h"
#include "documents/DocumentQueries.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/KeyedCombo.h"
#include "kit/WindowRegistry.h"
#include <QFormLayout>
#include <QVBoxLayout>

TF_Bsby_Cx* F_Bsby_Cx = nullptr;

TF_Bsby_Cx::TF_Bsby_Cx(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Bsby_Cx"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ckname = new QLabel;
    ckname->setObjectName(QStringLiteral("ckname"));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    chkPd = new QCheckBox;
    chkPd->setObjectName(QStringLiteral("chkPd"));
    form->addRow(ckname, comCk);
    form->addRow(QStringLiteral("经 办 人："), comUser);
    form->addRow(QString(), chkPd);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    resize(360, 180);
}

// Captions and lists are set here and not in the constructor, because one instance serves both
// types and the query tab may have switched since the last call. Refilling also drops the previous
// choices. A warehouse-bound operator is offered just the warehouses whose ck_asn contains the
// operator's number.
void TF_Bsby_Cx::FormActivate()
{
    // "报损" or "报溢", by the type the query tab shows.
    const QString word = FormInstance(F_Bsby).queryTab->Kind().typeName.mid(2);
    setWindowTitle(QStringLiteral("库存") + word + QStringLiteral("查询"));
    ckname->setText(word + QStringLiteral("仓库："));
    chkPd->setText(QStringLiteral("只查询盘点") + word + QStringLiteral("商品"));
    if (WarehouseBound())
        FillKeyedComboWhereAllLast(comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                                   QStringLiteral("where ck_asn like ?"), QStringLiteral("id"), QStringLiteral("ck_sn"),
                                   {QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral("%"))});
    else
        FillKeyedCombo(comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                       QStringLiteral("id"), QStringLiteral("ck_sn"));
    // Selects the first entry, or none when the list came back empty.
    comCk->setCurrentIndex(comCk->count() ? 0 : -1);
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_jy=0 and u_kc<>0 and u_name<>'' and u_name is not null"),
                        QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() ? 0 : -1);
}

bool TF_Bsby_Cx::AskFilters(TAdvancedFilters& filters)
{
    // Cleared first, so that a value left by another dialog is not taken for a confirmation.
    Comm::HandOverValue.clear();
    TF_Bsby_Cx& dialog = FormInstance(F_Bsby_Cx);
    ShowFormModal(dialog);
    // Still empty means Confirm did not run; filters is then left untouched.
    if (Comm::HandOverValue.isEmpty())
        return false;
    // Used up here, so that the mark does not reach the next reader of this shared value.
    Comm::HandOverValue.clear();
    // FilterKey turns the key -1 into an empty string, so the columns carry either a real key or
    // nothing.
    filters.columns = {{QStringLiteral("ck_sn"), TF_Kcdb_Cx::FilterKey(*dialog.comCk)},
                       {QStringLiteral("u_sn"), TF_Kcdb_Cx::FilterKey(*dialog.comUser)}};
    filters.notedOnly = dialog.chkPd->isChecked();
    return true;
}

void TF_Bsby_Cx::Confirm() { Comm::HandOverValue = QStringLiteral("1"); }
