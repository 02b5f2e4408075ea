/*
 * Provides the list window common to customers and suppliers: columns, search, commands and the
 * actions behind them, all working on the shared query Q_Khxx or Q_Ghsxx. The kind decides field
 * names and texts, while AddDialog, ModiDialog and SearchDialog supply the windows to open. Edits
 * act on the query's current row and reread the list afterwards. The criteria of a detailed search
 * are turned into a query filter by filterData.
 */
#include "PartyListForm.h"
#include "MasterDelete.h"
#include "TF_Ghsgl_Jm.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SearchFilters.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

bool IsCustomer(TPartyKind kind) { return kind == TPartyKind::Customer; }

} // namespace

// The base class needs the query name before the kind member exists, so the initializer tests the
// parameter k; the body can use kind, which Field() depends on.
TPartyListForm::TPartyListForm(TPartyKind k, QWidget* parent)
    : TListForm(IsCustomer(k) ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx"), parent), kind(k)
{
    const bool customer = IsCustomer(kind);
    resize(1000, 600);
    SetSearch({customer ? QStringLiteral("请输入客户的相关信息进行查询：") : QStringLiteral("请输入供货商的相关信息进行查询："),
               {Field("_sn"), Field("_name"), Field("_jm"), Field("_lxr"), Field("_tele"), Field("_address")}});
    auto* note = new QLabel(customer ? QStringLiteral("(被“禁用”的客户，做销售操作时将不再显示)")
                                     : QStringLiteral("(被“禁用”的供货商，做采购操作时将不再显示)"));
    note->setStyleSheet(QStringLiteral("color: blue"));
    // Index 1 puts the note second in the base form's column, after its first item.
    TListForm::Column()->insertWidget(1, note);
    const QString money = QStringLiteral("￥,0.00;-￥,0.00");
    QList<TGridColumn> columns{
        {.field = Field("_sn"), .caption = QStringLiteral("编号"), .width = 70, .footer = TFooterKind::Text,
         .footerText = QStringLiteral("记录数")},
        {.field = Field("_name"), .caption = customer ? QStringLiteral("客户名称") : QStringLiteral("供货商名称"),
         .width = 180, .footer = TFooterKind::Count},
        {.field = Field("_lxr"), .caption = QStringLiteral("联系人"), .width = 70},
        {.field = Field("_tele"), .caption = QStringLiteral("联系电话"), .width = 115},
        {.field = customer ? QStringLiteral("ktname") : QStringLiteral("gt_name"),
         .caption = customer ? QStringLiteral("客户类型") : QStringLiteral("供货商类型"), .width = 80},
        {.field = QStringLiteral("z_name"), .caption = QStringLiteral("所属地区"), .width = 80},
        {.field = Field("_lwje"), .caption = customer ? QStringLiteral("我方应收金额") : QStringLiteral("我方应付金额"),
         .width = 100, .displayFormat = money},
        {.field = Field("_address"), .caption = QStringLiteral("联系地址"), .width = 150},
        {.field = Field("_default"), .caption = customer ? QStringLiteral("默认客户") : QStringLiteral("默认供货商"),
         .width = 70},
        {.field = Field("_forbid"), .caption = QStringLiteral("禁用"), .width = 45},
        {.field = Field("_jm"), .caption = QStringLiteral("简码"), .width = 70},
        {.field = Field("_note"), .caption = QStringLiteral("备注"), .width = 120},
    };
    // Customers get three more columns that are part of the grid but not shown, with the field
    // name standing in as caption.
    if (customer)
        for (const char* hidden : {"kt_sn", "kt_name", "kh_pl"})
            columns.append({.field = QLatin1String(hidden), .caption = QLatin1String(hidden), .visible = false});
    grid->SetColumns(columns);
    SetPrintReport(customer ? QStringLiteral("khxx.fr3") : QStringLiteral("ghsxx.fr3"));
}

QString TPartyListForm::Field(const char* suffix) const
{
    return (IsCustomer(kind) ? QStringLiteral("kh") : QStringLiteral("ghs")) + QLatin1String(suffix);
}

// Puts together the command row: the common commands first, then those the caller passes in extra,
// then import and exit, so exit stays last whatever is added.
void TPartyListForm::SetPartyCommands(const QList<TListCommand>& extra)
{
    QList<TListCommand> commands{
        {TListAction::Add, QStringLiteral("增加"), QStringLiteral("增加(&S)")},
        {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&T)")},
        {TListAction::Dele, QStringLiteral("删除"), QStringLiteral("删除(&U)")},
        {TListAction::Forbid, {}, QStringLiteral("禁用(&V)"), {}, Field("_forbid")},
        {TListAction::Custom, {}, QStringLiteral("修改简码(&W)"), [this] { EditSearchCode(); }},
        {TListAction::Custom, QStringLiteral("查找"), QStringLiteral("查找(&X)"), [this] { btn_SearchClick(); }, {},
         "btn_Search"},
        {TListAction::All, {}, QStringLiteral("全部(&Y)")},
        {TListAction::Prin, QStringLiteral("打印"), QStringLiteral("打印(&Z)")},
        {TListAction::Excel, QStringLiteral("导出")},
    };
    commands.append(extra);
    const QString import = IsCustomer(kind) ? QStringLiteral("TF_Khgl_Import") : QStringLiteral("TF_Ghsgl_Import");
    // The window name is captured by value because the command runs long after this method has
    // returned.
    commands.append({TListAction::Custom, QStringLiteral("导入"), {}, [import] { ShowFormModal(import); }, {}, "btn_Import"});
    commands.append({TListAction::Exit, QStringLiteral("退出")});
    SetCommands(commands);
}

// The customer select joins the type table, so a customer whose kt_sn has no row in jxc_khtype
// does not appear in the list. The alias ktname is what the grid's type column and the modify
// dialog read. Suppliers need no join.
void TPartyListForm::OpenList()
{
    Query().Open(IsCustomer(kind) ? QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b "
                                                   "where a.kt_sn=b.kt_sn order by a.id")
                                  : QStringLiteral("select * from jxc_ghsxx order by id"));
}

void TPartyListForm::btn_AddClick() { ShowFormModal(AddDialog()); }

void TPartyListForm::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    ShowFormModal(ModiDialog());
    // Reread after the dialog whether or not it saved, so the grid shows the stored values.
    Query().Requery();
}

void TPartyListForm::btn_DeleClick()
{
    if (Query().IsEmpty())
        return;
    // The result can be ignored, since DeleteMasterAsked itself shows a refusal and rereads the
    // list after a delete.
    DeleteMasterAsked(IsCustomer(kind) ? TMasterKind::Customer : TMasterKind::Supplier,
                      Query().FieldByName(Field("_sn")).AsString(),
                      IsCustomer(kind) ? QStringLiteral("您确定要删除当前客户吗！") : QStringLiteral("您确定要删除当前供货商吗！"),
                      Query());
}

void TPartyListForm::btn_SearchClick() { ShowFormModal(SearchDialog()); }

// Edits the search code of the current party in a dialog used for both kinds. The dialog reports
// through the shared Comm::DialogValue: when that is empty afterwards, nothing is written.
void TPartyListForm::EditSearchCode()
{
    if (Query().IsEmpty())
        return;
    // A named local, so the guard lasts until the method returns, past the test of
    // Comm::DialogValue below; an unnamed temporary would end on this line.
    const TSlotGuard slot(Comm::DialogValue, QString());
    TF_Ghsgl_Jm& dialog = FormInstance(F_Ghsgl_Jm);
    dialog.lName->setText(Query().FieldByName(Field("_name")).AsString());
    dialog.tjm->setText(Query().FieldByName(Field("_jm")).AsString());
    ShowFormModal(dialog);
    if (Comm::DialogValue.isEmpty())
        return;
    // The id is read after the dialog has closed, so the query must still stand on the row whose
    // name and code were shown.
    SetPartySearchCode(kind, Query().FieldByName(QStringLiteral("id")).AsInteger(), dialog.tjm->text());
    Query().Requery();
}

// Applies the detailed search. The terms are combined with TTermMatch::All, so filling in a
// contact and a region asks for parties that meet both.
void TPartyListForm::filterData()
{
    const TCriteria c = criteria;
    // Joining the criteria tests them all at once: one filled field makes the joined text
    // non-empty. With nothing filled in, the search acts like the button for the full list.
    if (QStringList{c.name, c.contact, c.tele, c.address, c.type, c.zone}.join(QString()).isEmpty()) {
        btnAllClick();
        return;
    }
    // The lambda holds its own copy of the criteria, so it does not depend on the local variable
    // or on later changes to the member.
    FilterList([this, c] {
        Query().SetFilter(TermsFilter(Query(),
                                      {{Field("_name"), c.name},
                                       {Field("_lxr"), c.contact},
                                       {Field("_tele"), c.tele},
                                       {Field("_address"), c.address},
                                       {IsCustomer(kind) ? QStringLiteral("kt_name") : QStringLiteral("gt_name"), c.type},
                                       {QStringLiteral("z_name"), c.zone}},
                                      TTermMatch::All));
    });
}
