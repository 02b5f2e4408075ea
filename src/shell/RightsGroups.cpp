/*
 * Keeps the fixed catalogue of rights and turns the rights of one group into a text of "0" and "1"
 * characters and back into a yes or no. Position is the only link between the two: the character
 * at index i of a group's text belongs to the right at index i of its list. No names are stored in
 * the text, so the order of the lists below is part of the data format.
 */
#include "RightsGroups.h"

const std::vector<TRightsGroup>& RightsGroups()
{
    // Built on the first call and shared by reference from then on. A right inserted, removed or
    // moved within a list shifts the meaning of texts already stored; one appended at the end
    // reads as not granted in older, shorter texts. 商品库存查询 stands in five groups, each time with a
    // character of its own: 11th in cggl but 3rd in kcgl.
    static const std::vector<TRightsGroup> groups = {
        {QStringLiteral("cggl"), QStringLiteral("入库管理"),
         {QStringLiteral("采购入库录入"), QStringLiteral("采购入库审核"), QStringLiteral("采购退货录入"),
          QStringLiteral("采购退货审核"), QStringLiteral("生产入库录入"), QStringLiteral("生产入库审核"),
          QStringLiteral("次品返工录入"), QStringLiteral("次品返工审核"), QStringLiteral("入库统计"),
          QStringLiteral("退货统计"), QStringLiteral("商品库存查询"), QStringLiteral("采购入库取消审核"),
          QStringLiteral("采购退货取消审核"), QStringLiteral("生产入库取消审核"), QStringLiteral("次品返工取消审核"),
          QStringLiteral("允许在采购进货待审核界面添加商品"), QStringLiteral("允许删除采购进货待审核单据"),
          QStringLiteral("采购进货允许增加新商品")}},
        {QStringLiteral("xsgl"), QStringLiteral("出库管理"),
         {QStringLiteral("商品销售录入"), QStringLiteral("商品销售审核"), QStringLiteral("顾客退货录入"),
          QStringLiteral("顾客退货审核"), QStringLiteral("部门领用录入"), QStringLiteral("部门领用审核"),
          QStringLiteral("部门退回录入"), QStringLiteral("部门退回审核"), QStringLiteral("出库统计"),
          QStringLiteral("退库统计"), QStringLiteral("商品库存查询"), QStringLiteral("商品销售取消审核"),
          QStringLiteral("顾客退货取消审核"), QStringLiteral("部门领用取消审核"), QStringLiteral("部门退回取消审核"),
          QStringLiteral("允许修改销售成本价"), QStringLiteral("允许在商品销售待审核界面添加商品"),
          QStringLiteral("允许删除商品销售待审核单据")}},
        {QStringLiteral("kcgl"), QStringLiteral("库存管理"),
         {QStringLiteral("库存盘点录入"), QStringLiteral("库存盘点审核"), QStringLiteral("商品库存查询"),
          QStringLiteral("库存报警"), QStringLiteral("库存调拨"), QStringLiteral("库存调拨审核"),
          QStringLiteral("库存报损报溢"), QStringLiteral("报损报溢审核"), QStringLiteral("库存调拨取消审核"),
          QStringLiteral("库存盘点取消审核"), QStringLiteral("报损报溢取消审核"), QStringLiteral("库存核对"),
          QStringLiteral("修改商品均价")}},
        {QStringLiteral("tjgl"), QStringLiteral("统计报表"),
         {QStringLiteral("进销存明细表"), QStringLiteral("进销存汇总表"), QStringLiteral("收货对帐单"),
          QStringLiteral("发货对帐单"), QStringLiteral("发货成本统计"), QStringLiteral("销售毛利统计"),
          QStringLiteral("商品库存查询"), QStringLiteral("业务员销售统计"), QStringLiteral("单据查询")}},
        {QStringLiteral("wlzk"), QStringLiteral("往来帐款"),
         {QStringLiteral("应收登记"), QStringLiteral("收款登记"), QStringLiteral("应收帐表"), QStringLiteral("应付登记"),
          QStringLiteral("付款登记"), QStringLiteral("应付帐表"), QStringLiteral("应收登记审核"),
          QStringLiteral("收款登记审核"), QStringLiteral("应付登记审核"), QStringLiteral("付款登记审核"),
          QStringLiteral("商品库存查询")}},
        {QStringLiteral("rcgl"), QStringLiteral("生产加工"),
         {QStringLiteral("产品加工"), QStringLiteral("产品查询"), QStringLiteral("生产计划"), QStringLiteral("计划查询")}},
        {QStringLiteral("qtcz"), QStringLiteral("其它操作"),
         {QStringLiteral("商品管理"), QStringLiteral("供货商设置"), QStringLiteral("客户设置"), QStringLiteral("部门管理"),
          QStringLiteral("系统设置"), QStringLiteral("操作员设置"), QStringLiteral("角色管理"), QStringLiteral("帐套管理"),
          QStringLiteral("报表设计"), QStringLiteral("备份/恢复数据库"), QStringLiteral("数据清理"),
          QStringLiteral("期初建账"), QStringLiteral("显示商品成本价"), QStringLiteral("显示商品销售价"),
          QStringLiteral("仓库设置"), QStringLiteral("员工设置"), QStringLiteral("数据结算")}},
    };
    return groups;
}

// Ticks must come in the order of the group's rights: true, false, true gives "101", and no ticks
// give an empty text.
QString RightsText(const std::vector<bool>& ticked)
{
    QString text;
    text.reserve(int(ticked.size()));
    for (bool t : ticked)
        text += t ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Counts rights from 1, not 0: in "101" number 3 is granted and 2 is not. Number 0, or 4 and
// beyond, is refused before the text is indexed, so an empty or short text grants nothing it
// lacks.
bool RightsTextGrants(const QString& text, int n) { return n >= 1 && n <= text.size() && text[n - 1] == QLatin1Char('1'); }
