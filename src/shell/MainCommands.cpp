/*
 * Holds the table that ties the main window's buttons to the window each opens, with its caption,
 * icon, page and rights tests, and answers lookups in it. Build fills the table on the first call
 * of MainCommands, and FindMainCommand searches that same copy by button name. Nothing here checks
 * a right or opens a window; the rows only say what to test and what to open. The page captions
 * and the shortcut lists are kept apart from the table, so a change to its pages or shortcut
 * buttons must be carried over to them by hand.
 */
#include "MainCommands.h"
#include <QLatin1String>
#include <QStringList>

namespace {

// The module name is read as Latin-1, so it must stay plain ASCII; Chinese text belongs in the
// refusal, which is a QString.
TRightTest R(const char* module, QList<int> positions, const QString& refusal)
{
    return {QLatin1String(module), std::move(positions), refusal};
}

// Shared by every stock query row, so the operator reads the same refusal whichever of its tests
// fails.
const QString kStock = QStringLiteral("商品库存查询！");

// The stock query opened from a page: the page's own right, then the query's.
std::vector<TRightTest> StockFrom(const char* module, int position)
{
    // Both tests must pass. StockFrom("cggl", 11) asks for position 11 of cggl and position 3 of
    // kcgl, so an operator holding only the first is still refused. The stock buttons of pages 3
    // and 7 ask for the kcgl position alone.
    return {R(module, {position}, kStock), R("kcgl", {3}, kStock)};
}

// Each row fills TMainCommand by position: button, caption, icon, window class, page, rights. The
// first four are all strings, so swapping two of them, or reordering the struct's fields, still
// compiles and gives wrong buttons. Positions inside one R are alternatives, while several R
// entries are all required. An empty rights list, as for btn_ModiPwd, leaves the command without
// any test.
std::vector<TMainCommand> Build()
{
    using S = QString;
    // Caption and icon of the stock query, which has a button on every page but 6.
    const S stockCaption = QStringLiteral("库存查询");
    const S stockIcon = QStringLiteral("system-search");
    // The page is the number in the fifth field, not the one in the button name: the btn_Menu8_
    // rows belong to page 5. A window class may appear in several rows, such as TF_Kcdb on pages 3
    // and 7, so only the button name identifies a row. When the rights of such a window change,
    // look at each of its rows.
    return {
        // Page 1: in
        {S("btn_Menu1_Btn1"), S("采购入库"), S("document-save"), S("TF_Cgjh"), 1, {R("cggl", {1, 2, 12}, S("采购入库！"))}},
        {S("btn_Menu1_Btn2"), S("采购退货"), S("edit-undo"), S("TF_Cgth"), 1, {R("cggl", {3, 4, 13}, S("采购退货！"))}},
        {S("btn_Menu1_Btn3"), S("入库统计表"), S("x-office-spreadsheet"), S("TF_Rktj"), 1, {R("cggl", {9}, S("入库统计！"))}},
        {S("btn_Menu1_Btn4"), S("次品返工"), S("view-refresh"), S("TF_Sctk"), 1, {R("cggl", {7, 8, 15}, S("次品返工！"))}},
        {S("btn_Menu1_Btn5"), S("生产入库"), S("applications-engineering"), S("TF_Scrk"), 1, {R("cggl", {5, 6, 14}, S("生产入库！"))}},
        {S("btn_Menu1_Btn6"), S("退货统计表"), S("x-office-presentation"), S("TF_Rkthtj"), 1, {R("cggl", {10}, S("退货统计！"))}},
        {S("img_Menu1_Cangku"), stockCaption, stockIcon, S("TF_Kccx"), 1, StockFrom("cggl", 11)},
        // Page 2: out
        {S("btn_Menu2_Btn1"), S("商品销售"), S("emblem-favorite"), S("TF_Spxs"), 2, {R("xsgl", {1, 2, 12}, S("商品销售！"))}},
        {S("btn_Menu2_Btn2"), S("部门退回"), S("go-previous"), S("TF_Bmth"), 2, {R("xsgl", {7, 8, 15}, S("部门退回！"))}},
        {S("btn_Menu2_Btn4"), S("顾客退货"), S("edit-undo"), S("TF_Xsth"), 2, {R("xsgl", {3, 4, 13}, S("顾客退货！"))}},
        {S("btn_Menu2_Btn5"), S("部门领用"), S("go-next"), S("TF_Bmly"), 2, {R("xsgl", {5, 6, 14}, S("部门领用！"))}},
        {S("btn_Menu2_Btn6"), S("出库统计表"), S("x-office-spreadsheet"), S("TF_Cktj"), 2, {R("xsgl", {9}, S("出库统计！"))}},
        {S("btn_Menu2_Btn7"), S("退库统计表"), S("x-office-presentation"), S("TF_Cktktj"), 2, {R("xsgl", {10}, S("退库统计！"))}},
        {S("img_Menu2_Cangku"), stockCaption, stockIcon, S("TF_Kccx"), 2, StockFrom("xsgl", 11)},
        // Page 3: stock
        {S("btn_Menu3_Btn1"), S("库存调拨"), S("media-playlist-shuffle"), S("TF_Kcdb"), 3, {R("kcgl", {5, 6, 9}, S("库存调拨！"))}},
        {S("btn_Menu3_Btn3"), S("报损报溢"), S("dialog-warning"), S("TF_Bsby"), 3, {R("kcgl", {7, 8, 11}, S("报损报溢！"))}},
        {S("btn_Menu3_Btn4"), S("库存盘点"), S("edit-select-all"), S("TF_Kcpd"), 3, {R("kcgl", {1, 2, 10}, S("库存盘点录入！"))}},
        {S("btn_Menu3_Btn6"), S("库存报警"), S("appointment-soon"), S("TF_Kcbj"), 3, {R("kcgl", {4}, S("库存报警！"))}},
        {S("img_Menu3_Cangku"), stockCaption, stockIcon, S("TF_Kccx"), 3, {R("kcgl", {3}, kStock)}},
        // Page 4: reports
        {S("btn_Menu4_Btn1"), S("进销存明细表"), S("x-office-document"), S("TF_Jxcmx"), 4, {R("tjgl", {1}, S("进销存明细表！"))}},
        {S("btn_Menu4_Btn2"), S("进销存汇总表"), S("x-office-spreadsheet"), S("TF_Jxchz"), 4, {R("tjgl", {2}, S("进销存汇总表！"))}},
        {S("btn_Menu4_Btn3"), S("收货对帐单"), S("mail-read"), S("TF_Shdzd"), 4, {R("tjgl", {3}, S("收货对帐单！"))}},
        {S("btn_Menu4_Btn4"), S("发货对帐单"), S("mail-send"), S("TF_Fhdzd"), 4, {R("tjgl", {4}, S("发货对帐单！"))}},
        {S("btn_Menu4_Btn5"), S("发货成本统计"), S("accessories-calculator"), S("TF_Fhcb"), 4, {R("tjgl", {5}, S("发货成本统计！"))}},
        {S("btn_Menu4_Btn6"), S("销售毛利统计"), S("x-office-presentation"), S("TF_Xsmltj"), 4, {R("tjgl", {6}, S("销售毛利统计！"))}},
        {S("btn_Menu4_Btn7"), S("业务员销售统计"), S("system-users"), S("TF_Ywyxstj"), 4, {R("tjgl", {8}, S("业务员销售统计！"))}},
        // The payment log: the sales window's payments, also those of sales closed unsaved.
        {S("btn_Menu4_Btn8"), S("微信支付宝业务查询"), S("pda"), S("TF_Wxcx"), 4, {R("tjgl", {9}, S("微信支付宝查询！"))}},
        {S("img_Menu4_Cangku"), stockCaption, stockIcon, S("TF_Kccx"), 4, StockFrom("tjgl", 7)},
        // Page 5: receivables and payables
        {S("btn_Menu8_Btn1"), S("应收款登记"), S("document-new"), S("TF_Yskdj"), 5, {R("wlzk", {1}, S("应收登记！"))}},
        {S("btn_Menu8_Btn2"), S("收款登记"), S("mail-message-new"), S("TF_Ysksk"), 5, {R("wlzk", {2}, S("收款登记！"))}},
        {S("btn_Menu8_Btn3"), S("应收款管理"), S("x-office-address-book"), S("TF_Yskgl"), 5, {R("wlzk", {3}, S("应收帐表！"))}},
        {S("btn_Menu8_Btn4"), S("应付款登记"), S("document-properties"), S("TF_Yfkdj"), 5, {R("wlzk", {4}, S("应付登记！"))}},
        {S("btn_Menu8_Btn5"), S("付款登记"), S("mail-send-receive"), S("TF_Yfkfk"), 5, {R("wlzk", {5}, S("付款登记！"))}},
        {S("btn_Menu8_Btn6"), S("应付款管理"), S("x-office-calendar"), S("TF_Yfkgl"), 5, {R("wlzk", {6}, S("应付帐表！"))}},
        {S("img_Menu8_Cangku"), stockCaption, stockIcon, S("TF_Kccx"), 5, StockFrom("wlzk", 11)},
        // Page 6: basic data and system
        {S("btn_Menu6_Btn1"), S("商品信息管理"), S("package-x-generic"), S("TF_Spxxgl"), 6, {R("qtcz", {1}, S("商品信息管理！"))}},
        {S("btn_Menu6_Btn2"), S("供货商信息"), S("network-server"), S("TF_Ghsgl"), 6, {R("qtcz", {2}, S("供货商管理！"))}},
        {S("btn_Menu6_Btn3"), S("客户信息"), S("contact-new"), S("TF_Khgl"), 6, {R("qtcz", {3}, S("客户管理！"))}},
        {S("btn_Menu6_Btn8"), S("仓库管理"), S("user-home"), S("TF_Ckgl"), 6, {R("qtcz", {15}, S("仓库设置！"))}},
        {S("btn_Menu6_Btn9"), S("员工信息"), S("avatar-default"), S("TF_User"), 6, {R("qtcz", {16}, S("员工设置！"))}},
        {S("btn_Menu6_Btn6"), S("操作员设置"), S("system-users"), S("TF_Admin"), 6, {R("qtcz", {6}, S("操作员设置！"))}},
        {S("btn_Menu6_Btn7"), S("角色管理"), S("security-medium"), S("TF_Role"), 6, {R("qtcz", {7}, S("角色管理！"))}},
        {S("btn_Menu6_Btn5"), S("系统设置"), S("preferences-system"), S("TF_Xtcs"), 6, {R("qtcz", {5}, S("系统设置！"))}},
        {S("btn_Menu6_Btn4"), S("部门管理"), S("network-workgroup"), S("TF_Dept"), 6, {R("qtcz", {4}, S("部门管理！"))}},
        {S("btn_Menu6_BtnC"), S("报表设计"), S("document-page-setup"), S("TF_Bbsj"), 6, {R("qtcz", {9}, S("报表设计！"))}},
        {S("btn_Menu6_BtnB"), S("数据清理"), S("edit-clear-all"), S("TF_Sjql"), 6, {R("qtcz", {11}, S("数据清理！"))}},
        {S("btn_Menu6_Right4"), S("期初建帐"), S("folder-open"), S("TF_Qcjz"), 6, {R("qtcz", {12}, S("期初建账！"))}},
        // Page 7: production
        {S("btn_Menu7_Btn1"), S("计划制定"), S("x-office-calendar"), S("TF_Plan"), 7, {R("rcgl", {3}, S("生产计划！"))}},
        {S("btn_Menu7_Btn2"), S("生产计划查询"), S("edit-find"), S("TF_PlanCx"), 7, {R("rcgl", {4}, S("计划查询！"))}},
        {S("btn_Menu7_Btn3"), S("库存调拨"), S("media-playlist-shuffle"), S("TF_Kcdb"), 7, {R("kcgl", {5, 6, 9}, S("库存调拨！"))}},
        {S("btn_Menu7_Btn4"), S("生产加工查询"), S("edit-find-replace"), S("TF_Cpjgcx"), 7, {R("rcgl", {2}, S("加工查询！"))}},
        {S("btn_Menu7_Btn5"), S("产品加工"), S("applications-engineering"), S("TF_Cpjg"), 7, {R("rcgl", {1}, S("产品加工！"))}},
        {S("btn_Menu7_Btn6"), stockCaption, stockIcon, S("TF_Kccx"), 7, {R("kcgl", {3}, kStock)}},
        // Shortcut bar
        {S("btn_Menu1_Right1"), S("商品信息"), S("package-x-generic"), S("TF_Spxxgl"), 0, {R("qtcz", {1}, S("商品信息管理！"))}},
        {S("btn_Menu1_Right2"), S("供货商"), S("network-server"), S("TF_Ghsgl"), 0, {R("qtcz", {2}, S("供货商管理！"))}},
        {S("btn_Menu1_Right3"), S("客户信息"), S("contact-new"), S("TF_Khgl"), 0, {R("qtcz", {3}, S("客户管理！"))}},
        {S("btn_Menu1_Right4"), S("仓库管理"), S("user-home"), S("TF_Ckgl"), 0, {R("qtcz", {15}, S("仓库设置！"))}},
        {S("btn_Menu1_Right5"), S("员工信息"), S("avatar-default"), S("TF_User"), 0, {R("qtcz", {16}, S("员工设置！"))}},
        {S("btn_Menu1_Right6"), S("更换皮肤"), S("preferences-desktop-theme"), S("TF_Skin"), 0, {}},
        {S("btn_Menu1_Right7"), S("帐套管理"), S("drive-harddisk"), S("TF_Ztgl"), 0, {R("qtcz", {8}, S("帐套管理！"))}},
        {S("btn_Menu1_Right8"), S("备份/恢复"), S("media-removable"), S("TF_Backup"), 0, {R("qtcz", {10}, S("备份/恢复数据库！"))}},
        {S("btn_Menu1_Right9"), S("部门管理"), S("network-workgroup"), S("TF_Dept"), 0, {R("qtcz", {4}, S("部门管理！"))}},
        {S("btn_Menu1_RightA"), S("数据结算"), S("accessories-calculator"), S("TF_Nzjs"), 0, {R("qtcz", {17}, S("数据结算！"))}},
        // Top bar (the operator switch, help and exit are the window's own)
        {S("btn_Bqjl"), S("便签记录"), S("accessories-text-editor"), S("TF_Bqjl"), -1, {}},
        {S("btn_ModiPwd"), S("修改密码"), S("dialog-password"), S("TF_PwdModi"), -1, {}},
        {S("btn_Djcx"), S("单据查询"), S("edit-find"), S("TF_Djcx"), -1, {R("tjgl", {9}, S("单据查询！"))}},
        {S("btn_Rjbz"), S("软件帮助"), S("help-browser"), S("TF_Rjbz"), -1, {}},
    };
}

} // namespace

const std::vector<TMainCommand>& MainCommands()
{
    // Built once, on the first call, and kept until the program ends. References to it and
    // pointers to its rows therefore stay valid for as long as the windows need them.
    static const std::vector<TMainCommand> commands = Build();
    return commands;
}

// Gives a pointer into the shared table, which the caller must not delete, or null for a name that
// no row has. The match is exact, including case.
const TMainCommand* FindMainCommand(const QString& button)
{
    for (const TMainCommand& c : MainCommands())
        if (c.button == button)
            return &c;
    return nullptr;
}

const QStringList& MainPageCaptions()
{
    // The index is the page number less one: page 5 has its caption at index 4. The order must
    // follow the page numbers used in the table.
    static const QStringList captions = {
        QStringLiteral("入库管理"), QStringLiteral("出库管理"), QStringLiteral("库存管理"), QStringLiteral("统计报表"),
        QStringLiteral("往来帐款"), QStringLiteral("基础资料"), QStringLiteral("生产加工"),
    };
    return captions;
}

// The names must be spelled exactly as in the table's page 0 rows. btn_Menu1_Right6 is in every
// list, while the others depend on the page.
QStringList ShortcutsOfPage(int page)
{
    switch (page) {
    // The outgoing page offers the customers (Right3) where the default list offers the suppliers
    // (Right2).
    case 2:
        return {QStringLiteral("btn_Menu1_Right1"), QStringLiteral("btn_Menu1_Right3"), QStringLiteral("btn_Menu1_Right4"),
                QStringLiteral("btn_Menu1_Right5"), QStringLiteral("btn_Menu1_Right6")};
    // The goods, warehouse and staff windows have buttons of their own on this page, so their
    // shortcuts are not in this list.
    case 6:
        return {QStringLiteral("btn_Menu1_Right6"), QStringLiteral("btn_Menu1_Right7"), QStringLiteral("btn_Menu1_Right8"),
                QStringLiteral("btn_Menu1_RightA")};
    // Serves pages 1, 3, 4, 5 and 7, and also any number outside 1 to 7, so the result is never
    // empty.
    default: {
        QStringList shown = {QStringLiteral("btn_Menu1_Right1"), QStringLiteral("btn_Menu1_Right2"),
                             QStringLiteral("btn_Menu1_Right4"), QStringLiteral("btn_Menu1_Right5"),
                             QStringLiteral("btn_Menu1_Right6")};
        // Production adds the departments as a sixth shortcut.
        if (page == 7)
            shown << QStringLiteral("btn_Menu1_Right9");
        return shown;
    }
    }
}
