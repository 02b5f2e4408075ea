/*
 * Shows the warehouses held in the query Q_Ckxx and opens the dialogs that add, change, find and
 * delete them. OpenList turns the text of tkey into a bound statement and opens the query with it.
 * The detailed search opens the same query from its own dialog, so the rows shown come from
 * whichever search ran last. The key box is therefore cleared on activation, by ShowAll and after
 * the detailed search.
 */
#include "TF_Ckgl.h"
#include "MasterDelete.h"
#include "TF_Ckgl_Add.h"
#include "TF_Ckgl_Modi.h"
#include "TF_Ckgl_Search.h"
#include "datalayer/sql/Query.h"
#include "datalayer/masterdata/Warehouses.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QLineEdit>

TF_Ckgl::TF_Ckgl(QWidget* parent) : TListForm(QStringLiteral("Q_Ckxx"), parent)
{
    setObjectName(QStringLiteral("TF_Ckgl"));
    setWindowTitle(QStringLiteral("仓库管理"));
    resize(900, 520);
    // ck_jm is searched although the grid has no column for it, so a row may match on text the
    // user does not see.
    SetSearch({QStringLiteral("请输入仓库的相关信息进行查询："),
               {QStringLiteral("ck_name"), QStringLiteral("ck_jm"), QStringLiteral("ck_fzr"), QStringLiteral("ck_tele"),
                QStringLiteral("ck_address")}});
    grid->SetColumns({
        {.field = QStringLiteral("ck_name"), .caption = QStringLiteral("仓库名称"), .width = 130,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("合计:")},
        {.field = QStringLiteral("ck_fzr"), .caption = QStringLiteral("负责人"), .width = 70},
        {.field = QStringLiteral("ck_aname"), .caption = QStringLiteral("操作员"), .width = 130},
        {.field = QStringLiteral("ck_tele"), .caption = QStringLiteral("联系电话"), .width = 100},
        {.field = QStringLiteral("ck_address"), .caption = QStringLiteral("仓库地址"), .width = 140},
        {.field = QStringLiteral("ck_default"), .caption = QStringLiteral("默认仓库"), .width = 65},
        {.field = QStringLiteral("ck_pos"), .caption = QStringLiteral("默认POS仓库"), .width = 85},
        {.field = QStringLiteral("ck_sn"), .caption = QStringLiteral("仓库编号"), .width = 70},
        {.field = QStringLiteral("ck_note"), .caption = QStringLiteral("备注"), .width = 120},
    });
    // Finding and showing all are Custom commands with their own lambdas, as btn_SearchClick and
    // ShowAll are not overrides the base could call.
    SetCommands({
        {TListAction::Add, QStringLiteral("增加"), QStringLiteral("增加(&T)")},
        {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&V)")},
        {TListAction::Dele, QStringLiteral("删除"), QStringLiteral("删除(&W)")},
        {TListAction::Custom, QStringLiteral("查找"), QStringLiteral("查找(&X)"), [this] { btn_SearchClick(); }, {},
         "btn_Search"},
        {TListAction::Custom, {}, QStringLiteral("全部(&Y)"), [this] { ShowAll(); }},
        {TListAction::Prin, QStringLiteral("打印"), QStringLiteral("打印(&Z)")},
        {TListAction::Exit, QStringLiteral("退出")},
    });
    SetPrintReport(QStringLiteral("ckxxb.fr3"));
}

void TF_Ckgl::OpenList()
{
    const TBoundSql search = WarehouseQuickSearch(tkey->text());
    Query().Open(search.sql, search.params);
}

void TF_Ckgl::FormActivate()
{
    // Cleared before the base activation runs, so anything it does with the key starts from an
    // empty one.
    tkey->clear();
    TListForm::FormActivate();
}

// Every warehouse again, also after a detailed search narrowed the rows read.
void TF_Ckgl::ShowAll()
{
    // Clearing has to come first: OpenList builds its statement from tkey, and leftover text would
    // narrow the rows again.
    tkey->clear();
    OpenList();
    btnSearch2Click();
}

void TF_Ckgl::btn_AddClick() { ShowFormModal(FormInstance(F_Ckgl_Add)); }

void TF_Ckgl::btn_ModiClick()
{
    // The dialog changes the current row, so an empty list opens nothing.
    if (!Query().IsEmpty())
        ShowFormModal(FormInstance(F_Ckgl_Modi));
}

void TF_Ckgl::btn_SearchClick()
{
    ShowFormModal(FormInstance(F_Ckgl_Search));
    // The detailed search does not use tkey; old quick-search text would stand beside rows it did
    // not select.
    tkey->clear();
}

void TF_Ckgl::btn_DeleClick()
{
    // Without a current row there is no ck_sn to delete by. Otherwise the code, the question to
    // ask and the query go to DeleteMasterAsked.
    if (Query().IsEmpty())
        return;
    DeleteMasterAsked(TMasterKind::Warehouse, Query().FieldByName(QStringLiteral("ck_sn")).AsString(),
                      QStringLiteral("您确定要删除该仓库信息吗！"), Query());
}
