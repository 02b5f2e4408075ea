/*
 * Fills the sales picker with one query put together from the stock setting, the customer and
 * warehouse check boxes and the class page. The sales window is passed as a lambda, so it is
 * looked up when needed and not while the picker is built.
 */
#include "TF_Spxs_Add.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QTabWidget>

TF_Spxs_Add* F_Spxs_Add = nullptr;

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent)
    : TDocumentPicker(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); }, {}, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品销售)"));
}

// Values are bound by position, so each one is appended in the order its question mark appears in
// the final text. Without negative stock, with the customer box checked and on the class page,
// that is customer, warehouse, warehouse, class.
void TF_Spxs_Add::LoadList()
{
    const bool negativeStock = IsTrueText(Comm::Param_cs_kc);
    const bool customer = chkGhs->isChecked();
    QVariantList params;
    QString goods = QStringLiteral("select m.* from jxc_goods m");
    if (customer) {
        // The distinct keeps a goods bought several times from appearing once per purchase.
        goods += QStringLiteral(" inner join (select distinct x.g_sn from jxc_lsxssp x,jxc_lsxsd y where "
                                "x.gl_djh=y.gl_djh and y.ls_status=1 and y.kh_sn=?%1) n on m.g_sn=n.g_sn")
                     .arg(negativeStock ? QString() : QStringLiteral(" and y.ck_sn=?"));
        params << PickerSupplierKey;
        if (!negativeStock)
            params << PickerWarehouseKey;
    }
    // The outer join keeps goods without a stock row, which then show 0; the inner join drops
    // them.
    const QString join = !negativeStock || chkCk->isChecked() ? QStringLiteral("inner join")
                                                              : QStringLiteral("left outer join");
    QString sql = QStringLiteral("select a.*,coalesce(b.kc_sl,0) as kc_sl from (%1) a %2 (select g_sn,kc_sl from "
                                 "jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn where a.g_jy=0 and a.g_sn<>'00000000' ")
                      .arg(goods, join);
    params << PickerWarehouseKey;
    if (!negativeStock)
        sql += QStringLiteral("and b.kc_sl>0 ");
    if (cxPage->currentIndex() == 1) {
        // The class's own goods, not those of its subclasses.
        sql += QStringLiteral("and a.gc_sn=? ");
        params << ClassKey();
    }
    OpenQuery(Goods(), sql + QStringLiteral("order by a.g_xspl desc"), params);
    Search();
}
