/*
 * Holds the four constant descriptions that let one list window and one dialog serve receivables,
 * payables, collections and payments, and turns their two flags into words, field names and SQL.
 * The initialisers are positional, so their values must follow the member order of TPartyDocView.
 * suppliers picks the party table and its columns; collects picks the amount field. The list and
 * the print take their statements from here, so both join the same tables and offer the same
 * column names.
 */
#include "PartyDocView.h"

// clang-format off
const TPartyDocView kReceivableView{
    QStringLiteral("YS"), QStringLiteral("应收款登记"), QStringLiteral("增加应收款"), QStringLiteral("修改应收款"), 7,
    false, false, QStringLiteral("应收金额"), {}, QStringLiteral("应收款不能为0！"),
    QStringLiteral("您确定要审核该应收款信息吗！"), QStringLiteral("您确定要取消审核该应收款信息吗！"),
    QStringLiteral("您确定要删除该应收款信息吗！"),
    QStringLiteral("yskdjb.fr3"), QStringLiteral("yskdj"), QStringLiteral("ysyfysk.fr3"), "tKhName1", "tkey"};
// Compared with the receivable above, suppliers is true, so the party comes from jxc_ghsxx. The
// name "tkey" belongs to the party edit here and to the key word edit on the customer side.
const TPartyDocView kPayableView{
    QStringLiteral("YF"), QStringLiteral("应付款登记"), QStringLiteral("增加应付款"), QStringLiteral("修改应付款"), 9,
    true, false, QStringLiteral("应付金额"), {}, QStringLiteral("应付款不能为0！"),
    QStringLiteral("您确定要审核该应付款信息吗！"), QStringLiteral("您确定要取消审核该应付款信息吗！"),
    QStringLiteral("您确定要删除该应付款信息吗！"),
    QStringLiteral("yfkdjb.fr3"), QStringLiteral("yfkdj"), QStringLiteral("ysyfyfk.fr3"), "tkey", "tkey2"};
// collects is true, so the amount moves to k_sfje and the settlement caption is filled in.
const TPartyDocView kCollectionView{
    QStringLiteral("SK"), QStringLiteral("收款登记"), QStringLiteral("增加收款"), QStringLiteral("修改收款"), 8,
    false, true, QStringLiteral("收款金额"), QStringLiteral("收款方式"), QStringLiteral("收款不能为0！"),
    QStringLiteral("您确定要审核该收款信息吗！"), QStringLiteral("您确定要取消审核该收款信息吗！"),
    QStringLiteral("您确定要删除该应收款信息吗！"),
    QStringLiteral("ysksk.fr3"), QStringLiteral("ysksk"), QStringLiteral("ysyfskd.fr3"), "tKhName1", "tkey"};
const TPartyDocView kPaymentView{
    QStringLiteral("FK"), QStringLiteral("付款登记"), QStringLiteral("增加付款"), QStringLiteral("修改付款"), 10,
    true, true, QStringLiteral("付款金额"), QStringLiteral("付款方式"), QStringLiteral("付款不能为0！"),
    QStringLiteral("您确定要审核该付款信息吗！"), QStringLiteral("您确定要取消审核该付款信息吗！"),
    QStringLiteral("您确定要删除该付款信息吗！"),
    QStringLiteral("fkdjb.fr3"), QStringLiteral("yfkfk"), QStringLiteral("ysyffkd.fr3"), "tkey", "tkey2"};
// clang-format on

QString TPartyDocView::PartyWord() const { return suppliers ? QStringLiteral("供货商") : QStringLiteral("客户"); }

QString TPartyDocView::NoParty() const { return QStringLiteral("请选择") + PartyWord() + QStringLiteral("！"); }

QString TPartyDocView::PartyNameField() const { return suppliers ? QStringLiteral("ghs_name") : QStringLiteral("kh_name"); }

QString TPartyDocView::PartyKind() const { return suppliers ? QStringLiteral("ghs") : QStringLiteral("kh"); }

// The choice depends on collects alone: YS and YF keep their amount in k_yfje, SK and FK in
// k_sfje.
QString TPartyDocView::AmountField() const { return collects ? QStringLiteral("k_sfje") : QStringLiteral("k_yfje"); }

// The statement has one placeholder, for the document prefix, and ends inside its where clause
// with a blank, so further " and ..." conditions can be appended directly. The joins are inner
// ones: a document whose handler or party has no row is not listed.
QString TPartyDocView::ListSql() const
{
    return suppliers ? QStringLiteral("select a.*,b.u_name,c.ghs_name from jxc_ysyfk_dj a,jxc_user b,jxc_ghsxx c "
                                      "where a.u_sn=b.u_sn and a.k_ghskh=c.ghs_sn and a.k_djlx=? ")
                     : QStringLiteral("select a.*,b.u_name,c.kh_name from jxc_ysyfk_dj a,jxc_user b,jxc_khxx c "
                                      "where a.u_sn=b.u_sn and a.k_ghskh=c.kh_sn and a.k_djlx=? ");
}

// The single placeholder takes the document number instead of the prefix; columns and joins equal
// those of ListSql.
QString TPartyDocView::DocumentSql() const
{
    return suppliers ? QStringLiteral("select a.*,b.u_name,c.ghs_name from jxc_ysyfk_dj a,jxc_user b,jxc_ghsxx c "
                                      "where a.u_sn=b.u_sn and a.k_ghskh=c.ghs_sn and a.gl_djh=? ")
                     : QStringLiteral("select a.*,b.u_name,c.kh_name from jxc_ysyfk_dj a,jxc_user b,jxc_khxx c "
                                      "where a.u_sn=b.u_sn and a.k_ghskh=c.kh_sn and a.gl_djh=? ");
}
