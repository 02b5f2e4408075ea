/*
 * Fills the goods picker shared by production receipts and returns. The window to serve is found
 * from Comm::DocContext, and ForReturn then decides which goods are listed, which stock and cost
 * columns are read and how they are sorted. Both lists deliver the same column names, so the grid
 * need not know which of them it shows. Picked goods are staged with the values from StagedValues.
 */
#include "TF_Scrk_Add.h"
#include "ScBook.h"
#include "ScKinds.h"
#include "TF_Scrk.h"
#include "TF_Sctk.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_Scrk_Add* F_Scrk_Add = nullptr;

namespace {

// What the lists show and search (50,000 goods read at every opening).
const QString kListed = QStringLiteral("a.g_sn,a.g_name,a.g_jm,a.g_sptm,a.dw_name,a.gg_name,a.color_name");

} // namespace

TStockDocumentWindow& ScWindowOfContext()
{
    // A prefix test, so a longer context word beginning with "sctk" also leads to the return
    // window; any other word leads to the receipt window.
    if (Comm::DocContext.startsWith(QLatin1String("sctk")))
        return FormInstance(F_Sctk);
    return FormInstance(F_Scrk);
}

TF_Scrk_Add::TF_Scrk_Add(QWidget* parent) : TStockPicker(ProductionReceiptWindowKind(), &ScWindowOfContext, parent)
{
    setObjectName(QStringLiteral("TF_Scrk_Add"));
}

// The sign of the document's amounts tells the two kinds apart: negative for a return.
bool TF_Scrk_Add::ForReturn() const { return Kind().book->amountSign < 0; }

TColumnValues TF_Scrk_Add::StagedValues(const QString& goodsSn, double qty)
{
    // Goods are staged with quantity 1 whatever quantity is passed in; the line dialog can change
    // it later.
    Q_UNUSED(qty);
    const TScCost cost = ScCostOf(goodsSn);
    return {{QStringLiteral("ts_dj"), cost.price}, {QStringLiteral("ts_sl"), 1}, {QStringLiteral("ts_zje"), cost.amount},
            {QStringLiteral("ts_dzl"), 1},         {QStringLiteral("t_ph"), QString()}};
}

void TF_Scrk_Add::ShowPriceColumns()
{
    // The base goes first, so that its own column settings cannot override the one made here.
    TStockPicker::ShowPriceColumns();
    cxGrid1View->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
}

void TF_Scrk_Add::OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order)
{
    QString sql;
    QVariantList params;
    if (ForReturn()) {
        // What approved receipts brought into the warehouse, once each.
        sql = QStringLiteral("select %1,d.kc_sl,d.kc_cbj from jxc_goods a join jxc_kcsp d on d.g_sn=a.g_sn and d.ck_sn=? "
                             "where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn in (select b.g_sn from jxc_scrksp b "
                             "join jxc_scrkd c on c.gl_djh=b.gl_djh where c.sc_status=1 and c.sc_flag=1 and c.ck_sn=?) ")
                  .arg(kListed);
        // Placeholders are filled by position: the warehouse once for its stock row and once for
        // the receipts, then the class key if there is one. A return listed by class "05" binds
        // warehouse, warehouse, "05".
        params << PickerWarehouseKey << PickerWarehouseKey;
    } else {
        sql = QStringLiteral("select %1,a.g_kc as kc_sl,a.g_pjjj as kc_cbj from jxc_goods a "
                             "where a.g_jy=0 and a.g_sn<>'00000000' ")
                  .arg(kListed);
    }
    if (byClass) {
        sql += QStringLiteral("and a.gc_sn=? ");
        params << classKey;
    }
    // A given order is appended as it stands, so it must contain its own "order by". Without one,
    // returns sort by goods number and receipts by g_cgpl, highest first.
    sql += !order.isEmpty() ? order : ForReturn() ? QStringLiteral("order by a.g_sn") : QStringLiteral("order by a.g_cgpl desc");
    OpenQuery(list, sql, params);
}

QString TF_Scrk_Add::SortExpression(const QString& field) const
{
    // kc_sl and kc_cbj are aliases with a different source in each list, so sorting has to name
    // the real column. Other fields are taken from jxc_goods under its alias a, which OpenList
    // must keep.
    if (field == QLatin1String("kc_sl"))
        return ForReturn() ? QStringLiteral("d.kc_sl") : QStringLiteral("a.g_kc");
    if (field == QLatin1String("kc_cbj"))
        return ForReturn() ? QStringLiteral("d.kc_cbj") : QStringLiteral("a.g_pjjj");
    return QStringLiteral("a.") + field;
}
