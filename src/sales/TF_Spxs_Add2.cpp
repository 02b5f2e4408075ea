/*
 * Offers gift goods for the sale and stages them at price 0. LoadList fills the list, MayPick
 * screens a pick that goes through the gift line dialog, and StageRow writes a quick pick straight
 * to jxc_tempspxf. The stock setting is consulted both when listing and when picking.
 */
#include "TF_Spxs_Add2.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "TF_Spxs_Sele2.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>

TF_Spxs_Add2* F_Spxs_Add2 = nullptr;

TF_Spxs_Add2::TF_Spxs_Add2(QWidget* parent)
    : TDocumentPicker(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); },
        {.defaultQuantity = false, .several = false}, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Add2"));
    setWindowTitle(QStringLiteral("增加商品(商品赠送)"));
    // The base's menu entries are dropped so that only picking and adding goods remain.
    goodsMenu->clear();
    goodsMenu->addAction(QStringLiteral("选中此商品(&V)"), this, [this] { Pick(); })->setObjectName(QStringLiteral("btnRSele"));
    goodsMenu->addAction(QStringLiteral("添加新商品(&W)"), this, [this] { NewGoods(); })->setObjectName(QStringLiteral("btnRAdd"));
}

void TF_Spxs_Add2::FormActivate()
{
    TDocumentPicker::FormActivate();
    // No list choices: gifts are those of the warehouse.
    chkCk->hide();
    chkGhs->hide();
}

void TF_Spxs_Add2::LoadList()
{
    QString sql = QStringLiteral("select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_jy=0 and "
                                 "a.g_iszp<>0 and b.ck_sn=? ");
    // The warehouse comes first because its question mark does; the class key may follow it.
    QVariantList params{PickerWarehouseKey};
    if (cxPage->currentIndex() == 1) {
        sql += QStringLiteral("and a.gc_sn=? ");
        params << ClassKey();
    }
    if (!IsNotFalseText(Comm::Param_cs_kc))
        sql += QStringLiteral(" and b.kc_sl>0 ");
    OpenQuery(Goods(), sql + QStringLiteral(" order by a.g_xspl desc"), params);
    Search();
}

QDialog& TF_Spxs_Add2::ItemDialog() { return FormInstance(F_Spxs_Sele2); }

// The staged rows are searched for this operator's own entry of the goods first. The stock test
// then reads the current row of Goods(), not goodsSn, so the cursor must stand on the goods being
// picked.
bool TF_Spxs_Add2::MayPick(const QString& goodsSn)
{
    if (!GetSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where g_sn=? and ") + OwnRow(),
                     {goodsSn, Comm::OperatorName})
             .isEmpty()) {
        ShowMsg(QStringLiteral("该商品已加入，不能重复加入！"));
        return false;
    }
    if (Goods().FieldByName(QStringLiteral("kc_sl")).AsFloat() <= 0 && !IsNotFalseText(Comm::Param_cs_kc)) {
        ShowMsg(QStringLiteral("库存为零不能销售！"));
        return false;
    }
    return true;
}

QString TF_Spxs_Add2::ShortageRefusal() const { return QStringLiteral("库存数量小于出库数量，不能出库！"); }

bool TF_Spxs_Add2::StagesAgain(const QString&) { return true; }

// Price and amount are 0 while the cost is kept, so a gift still carries its cost: 2 pieces at a
// cost of 3.5 store 7 in ts_zcb. The text in t_zp is what makes TF_Spxs::LineDialogFor open the
// gift dialog for a line.
void TF_Spxs_Add2::StageRow(const QString& goodsSn, double qty)
{
    const double cost = StagedCost(goodsSn);
    ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,a_seat,t_ph,t_zp,ts_cbj,"
                               "ts_zcb) values (?,0,?,0,1,?,seat(),'',?,?,?)"),
                {goodsSn, qty, Comm::OperatorName, QStringLiteral("(赠品)"), cost, qty * cost});
}
