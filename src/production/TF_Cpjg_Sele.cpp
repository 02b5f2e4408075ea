/*
 * Edits the quantity, piece rate and order number of one product and writes them to the place that
 * Comm::EditMode names. Comm::DialogValue holds the product number and must be set, like the mode,
 * before the form is activated. FormActivate() settles the warehouse and the document date, then
 * fills the fields, then lists the materials; a change of quantity lists them anew. Entry()
 * gathers the fields and the date into one value, which ShowMaterials() uses for pricing and
 * Confirm() for writing.
 */
#include "TF_Cpjg_Sele.h"
#include "CpjgPendingTab.h"
#include "TF_Cpjg.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "documentwindow/BasketPicker.h"
#include "documents/BilledDocumentBook.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QColor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSignalBlocker>
#include <utility>
#include <QVBoxLayout>

TF_Cpjg_Sele* F_Cpjg_Sele = nullptr;

namespace {

// Compares the whole word, so "cpjg" does not match "cpjg_modi" or "cpjg_modi2" and the tests on
// the mode can stand in any order.
bool Mode(const char* word) { return Comm::EditMode == QLatin1String(word); }
// The context is tested as well as the mode, so a product added with "cpjg_add" while DocContext
// is "cpjg_wsh" also takes its warehouse and date from the pending document.
bool PendingDocument() { return Mode("cpjg_modi2") || Comm::DocContext == QLatin1String("cpjg_wsh"); }

QLabel* ValueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TF_Cpjg_Sele::TF_Cpjg_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjg_Sele"));
    setWindowTitle(QStringLiteral("添加产品"));
    resize(760, 560);
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    gsn = ValueLabel("gsn");
    gname = ValueLabel("gname");
    ggname = ValueLabel("ggname");
    dwname = ValueLabel("dwname");
    gsccs = ValueLabel("gsccs");
    colorname = ValueLabel("colorname");
    gbz = ValueLabel("gbz");
    gkc = ValueLabel("gkc");
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    trgf = new TCurrencyEdit;
    trgf->setObjectName(QStringLiteral("trgf"));
    trgf->SetMaxLength(9);
    tzzdh = new QLineEdit;
    tzzdh->setObjectName(QStringLiteral("tzzdh"));
    tzzdh->setMaxLength(32);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", gsn},   {"商品名称：", gname},     {"规格型号：", ggname}, {"单位：", dwname},
        {"生产厂商：", gsccs}, {"颜色：", colorname},     {"备注：", gbz},        {"当前库存：", gkc},
        {"生产数量：", tsl},   {"计件单价：", trgf},      {"订单号：", tzzdh}};
    // The captions are plain char literals holding UTF-8 text, hence fromUtf8; reading them as
    // Latin-1 would garble the Chinese.
    for (const auto& [caption, field] : rows)
        form->addRow(QString::fromUtf8(caption), field);
    col->addLayout(form);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGridView = new TDataGrid(Materials());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 90, QStringLiteral("数量：")),
                            Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 120),
                            SumColumn(QStringLiteral("g_jj"), QStringLiteral("成本"), 70),
                            Column(QStringLiteral("pl_sl"), QStringLiteral("配料数量"), 70),
                            Column(QStringLiteral("sl"), QStringLiteral("需求量"), 70),
                            SumColumn(QStringLiteral("zje"), QStringLiteral("需求成本"), 80),
                            Column(QStringLiteral("kc_sl"), QStringLiteral("库存量"), 70),
                            Column(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80),
                            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80)});
    cxGridView->SetAutoWidth(true);
    // What the quantity needs beyond the material's stock in its own warehouse.
    cxGridView->SetRowTextColor([](int row) {
        // A need of 12 against a stock of 10 turns red, while 10 against 10 keeps the default
        // colour. The stock cell is empty when the left join in ShowMaterials() finds no stock
        // row, and that counts as short; an empty need is marked too.
        TQuery& q = Materials();
        const QString stock = q.CellText(row, q.FieldIndex(QStringLiteral("kc_sl")));
        const QString need = q.CellText(row, q.FieldIndex(QStringLiteral("sl")));
        return need.isEmpty() || stock.isEmpty() || need.toDouble() > stock.toDouble() ? QColor(Qt::red) : QColor();
    });
    cxPage->addTab(cxGridView, QStringLiteral("该产品包含的配料信息"));
    col->addWidget(cxPage, 1);
    QHBoxLayout* buttons = AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    btn_Export2 = new QPushButton(QStringLiteral("导出配料"));
    btn_Export2->setObjectName(QStringLiteral("btn_Export2"));
    buttons->insertWidget(0, btn_Export2);
    connect(btn_Export2, &QPushButton::clicked, this, [this] { ExportGridWithDialog(*cxGridView, this); });
    connect(tsl, &TCurrencyEdit::ValueChanged, this, [this] { ShowMaterials(); });
}

TQuery& TF_Cpjg_Sele::Materials() { return F_DataModule->Q(QStringLiteral("Q_CpplKc")); }

void TF_Cpjg_Sele::FormActivate()
{
    if (PendingDocument()) {
        // A pending document is not the one open in the assembly window, so its warehouse and date
        // are read from the stored header. Should the number occur more than once, the row with
        // the highest id is taken.
        TQuery& header = OpenSelect(QStringLiteral("select ck_sn,jg_scrq from jxc_scjgd where gl_djh=? order by id desc "
                                                   "limit 1"),
                                    {TCpjgPendingTab::SelectedNumber()});
        DisplayWarehouse = header.Fields(0).AsString();
        DocumentDate = header.Fields(1).AsString();
        header.Close();
    } else {
        // F_Cpjg may be null; the warehouse and the date are then left empty.
        DisplayWarehouse = F_Cpjg ? F_Cpjg->WarehouseKey() : QString();
        DocumentDate = F_Cpjg ? F_Cpjg->DocDate() : QString();
    }
    // Hides the tab but not the work behind it: ShowMaterials() still runs on each change, and
    // with it the check of the quantity.
    cxPage->setVisible(HasRight(QStringLiteral("qtcz"), 13));
    // 导出配料 writes the columns shown: the costs only for whoever may see them.
    for (const char* cost : {"g_jj", "zje"})
        cxGridView->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
    TQuery& goods = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {Comm::DialogValue});
    const auto text = [&goods](const char* field) { return goods.FieldByName(QLatin1String(field)).AsString(); };
    const std::pair<QLabel*, const char*> labels[] = {{gsn, "g_sn"},     {gname, "g_name"},         {ggname, "gg_name"},
                                                      {dwname, "dw_name"}, {gsccs, "g_sccs"},       {colorname, "color_name"},
                                                      {gbz, "g_bz"}};
    for (const auto& [label, field] : labels)
        label->setText(text(field));
    // Kept in a local because the goods query is closed before trgf is filled.
    const double rate = goods.FieldByName(QStringLiteral("g_tsjf")).AsFloat();
    goods.Close();
    // Needs DisplayWarehouse, so it has to follow the choice of document above.
    gkc->setText(GetStockQty(DisplayWarehouse, Comm::DialogValue));
    SetQtyEditFormat(*tsl);
    SetMoneyEditFormat(*trgf);
    {
        // Setting tsl would fire ValueChanged and run ShowMaterials() before the order number and
        // the rate are in place. The blocker lasts to the end of this block, after which the list
        // is opened once. The product's own rate goes in first, so that StartingValues() can
        // replace it with the rate of an existing line.
        const QSignalBlocker quiet(tsl);
        trgf->SetValue(rate);
        StartingValues();
    }
    ShowMaterials();
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("g_jj"));
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("zje"));
    for (const char* qty : {"pl_sl", "sl", "kc_sl"})
        SetQtyColumnFormat(*cxGridView, QLatin1String(qty));
    tsl->setFocus();
}

void TF_Cpjg_Sele::StartingValues()
{
    // Pairs the row to edit with its field names, since the basket and the document lines name the
    // same three values differently.
    struct TStart {
        TQuery* query;
        const char *qty, *orderNo, *rate;
    };
    TStart start{nullptr, nullptr, nullptr, nullptr};
    if (Mode("cpjg_modi"))
        start = {&TBasketPicker::Basket(), "ts_sl", "t_ddh", "ts_je"};
    else if (Mode("cpjg"))
        start = {&TF_Cpjg::EntryQuery(), "jg_sl", "jg_ddh", "jg_rgf"};
    else if (Mode("cpjg_modi2"))
        start = {&TCpjgPendingTab::Lines(), "jg_sl", "jg_ddh", "jg_rgf"};
    // Without a row to edit, as in "cpjg_add", the quantity starts at 1 and the order number is
    // empty, while trgf keeps the rate that FormActivate() took from the goods record.
    if (!start.query) {
        tsl->SetValue(1);
        tzzdh->clear();
        return;
    }
    tsl->SetValue(start.query->FieldByName(QLatin1String(start.qty)).AsFloat());
    tzzdh->setText(start.query->FieldByName(QLatin1String(start.orderNo)).AsString());
    trgf->SetValue(start.query->FieldByName(QLatin1String(start.rate)).AsFloat());
}

bool TF_Cpjg_Sele::QuantityValid()
{
    if (tsl->Value() > 0)
        return true;
    ShowMsg(QStringLiteral("数量必须大于0，重新输入！"));
    return false;
}

void TF_Cpjg_Sele::ShowMaterials()
{
    // A quantity of zero or less brings up the message and leaves the list as it was for the last
    // valid quantity.
    if (!QuantityValid())
        return;
    // The costs approval will book for what the quantity needs.
    QVariantList params;
    // Fills params as well as returning the text, so it runs in a statement of its own. Inside the
    // argument list of OpenQuery() the order of evaluation would be open, and params might be read
    // while still empty.
    const QString bill = PricedBillSql(TF_Cpjg::Kind(), Comm::DialogValue, Entry(), params);
    // zje is the need times the price: 2.5 at 1.2 gives 3. The left joins keep a material that has
    // no stock row or no warehouse record, whereas the plain join drops one without a goods
    // record.
    OpenQuery(Materials(),
              QStringLiteral("select a.*,a.price as g_jj,round(a.sl*a.price,6) as zje,b.g_name,b.dw_name,"
                             "b.gg_name,b.color_name,n.kc_sl,c.ck_name from ")
                  + bill
                  + QStringLiteral(" a join jxc_goods b on a.pl_gsn=b.g_sn left join jxc_kcsp n on n.g_sn=a.pl_gsn and "
                                   "n.ck_sn=a.ck_sn left join jxc_ckxx c on c.ck_sn=a.ck_sn order by a.id"),
              params);
}

bool TF_Cpjg_Sele::Validate()
{
    // The quantity comes first because BillShortMaterial() works with it. A material reported as
    // without stock refuses the product whatever the quantity, but one that is merely short leads
    // to a question, and the user may go on. The question is skipped when no material is short.
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    if (const QString missing = BillMaterialWithoutStock(Comm::DialogValue); !missing.isEmpty())
        return Refuse(tsl, QStringLiteral("此产品配料 ") + missing + QStringLiteral(" 没有库存，不能添加生产！"));
    const QString shortMaterial = BillShortMaterial(Comm::DialogValue, tsl->Value());
    return shortMaterial.isEmpty()
        || AskYesNo(QStringLiteral("此产品配料 ") + shortMaterial + QStringLiteral(" 库存不足或没有库存，继续生产吗?"));
}

// DocumentDate is set in FormActivate(); an entry taken before that would carry an empty date.
TBilledEntry TF_Cpjg_Sele::Entry() const { return {tsl->Value(), trgf->Value(), tzzdh->text(), DocumentDate}; }

void TF_Cpjg_Sele::Confirm()
{
    const TBilledEntry entry = Entry();
    QString refusal;
    // Each mode finds its target by other keys: adding goes by product number, the basket row by
    // its id, and the two kinds of document line by id together with the document number.
    if (Mode("cpjg_add"))
        refusal = StageBilledProduct(TF_Cpjg::Kind(), Comm::DialogValue, entry);
    else if (Mode("cpjg_modi"))
        refusal = RestageBilledProduct(TF_Cpjg::Kind(), TBasketPicker::Basket().FieldByName(QStringLiteral("id")).AsInteger(),
                                       entry);
    else if (Mode("cpjg") && F_Cpjg)
        refusal = ChangeOwnProduct(TF_Cpjg::Kind(), TF_Cpjg::EntryQuery().FieldByName(QStringLiteral("id")).AsInteger(),
                                   F_Cpjg->DocNo(), entry);
    else if (Mode("cpjg_modi2"))
        refusal = ChangePendingProduct(TF_Cpjg::Kind(), TCpjgPendingTab::Lines().FieldByName(QStringLiteral("id")).AsInteger(),
                                       TCpjgPendingTab::SelectedNumber(), entry);
    // When the document was approved in the meantime another quantity would not help, so the
    // refusal names no field; the other refusals point to tsl.
    if (!refusal.isEmpty())
        throw Refusal{refusal == kApprovedMeanwhile ? nullptr : tsl, refusal};
}
