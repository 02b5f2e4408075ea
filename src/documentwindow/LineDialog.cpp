/*
 * Supplies the parts that dialogs for one goods line have in common. The constructor makes the
 * value labels and edits, and PlaceGoodsField and AddLineButtons put them into the derived
 * dialog's layouts. ShowGoods then fills the labels from jxc_goods and the stock lookup, so
 * LineWarehouseKey has to be set before it runs. StockSuffices reads the stock back from the gkc
 * label, which makes ShowGoods a precondition for it. Comm supplies the mode word and the switches
 * for colour and short stock.
 */
#include "LineDialog.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QGridLayout>
#include <QLatin1String>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

QLabel* ValueLabel(const char* name, int minWidth)
{
    auto* l = Named<QLabel>(name);
    if (minWidth > 0)
        l->setMinimumWidth(minWidth);
    return l;
}

namespace {

TCurrencyEdit* NumberEdit(const char* name)
{
    auto* e = Named<TCurrencyEdit>(name);
    e->SetMaxLength(9);
    return e;
}

} // namespace

TLineDialog::TLineDialog(int valueWidth, QWidget* parent) : TDialogForm(parent)
{
    // The labels and edits start without a parent and get one when a layout of the dialog takes
    // them in, so a derived dialog has to place those it uses.
    gsn = ValueLabel("gsn", valueWidth);
    gname = ValueLabel("gname", valueWidth);
    ggname = ValueLabel("ggname", valueWidth);
    dwname = ValueLabel("dwname", valueWidth);
    colorname = ValueLabel("colorname", valueWidth);
    colorCaption = new QLabel(QStringLiteral("颜色："));
    gbz = ValueLabel("gbz", valueWidth);
    gsccs = ValueLabel("gsccs", valueWidth);
    gkc = ValueLabel("gkc", valueWidth);
    tsl = NumberEdit("tsl");
    tgpjjj = NumberEdit("tgpjjj");
}

// Compares whole words, in this order: with the word "x", the mode "x_modi" gives Staged and
// "x_add" gives Add. pendingMode is tested before the suffixes, so it wins if it equals one of
// them. An unknown mode falls back to Entry.
TLineDialog::TLineMode TLineDialog::ModeOf(const QString& word, const QString& pendingMode)
{
    const QString& mode = Comm::EditMode;
    if (mode == word)
        return TLineMode::Entry;
    if (mode == pendingMode)
        return TLineMode::Pending;
    if (mode == word + QStringLiteral("_new"))
        return TLineMode::New;
    if (mode == word + QStringLiteral("_add"))
        return TLineMode::Add;
    if (mode == word + QStringLiteral("_modi"))
        return TLineMode::Staged;
    return TLineMode::Entry;
}

void TLineDialog::PlaceGoodsField(QGridLayout* grid, QLabel* value, int row, int column)
{
    // colorname is left out because its caption is the member colorCaption, which ApplyLineFormats
    // has to show and hide. For a label that is neither colorname nor a key here, at() throws
    // std::out_of_range.
    const std::map<const QLabel*, const char*> captions{
        {gsn, "商品编号："}, {gname, "商品名称："}, {ggname, "规格型号："}, {dwname, "单位："},
        {gsccs, "生产厂商："}, {gbz, "备注："},     {gkc, "当前库存："}};
    grid->addWidget(value == colorname ? colorCaption : new QLabel(QString::fromUtf8(captions.at(value))), row, column);
    grid->addWidget(value, row, column + 1);
}

QHBoxLayout* TLineDialog::AddLineButtons(QVBoxLayout* column, bool picture)
{
    QHBoxLayout* buttons = AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    if (!picture)
        return buttons;
    auto* btnPic = new QPushButton(QStringLiteral("查看图片(F4)"));
    btnPic->setObjectName(QStringLiteral("btnPic"));
    // Index 1 puts the button directly after the row's first item.
    buttons->insertWidget(1, btnPic);
    connect(btnPic, &QPushButton::clicked, this, [this] {
        // The file name is built at the click from the code then shown, so "A1" gives "A1.jpg".
        // The guard stays in scope until the modal form has closed.
        const TSlotGuard file(Comm::PictureFile, gsn->text() + QStringLiteral(".jpg"));
        ShowFormModal(QStringLiteral("TF_Spxxgl_Pic2"));
    });
    Keys().AddButton(Qt::Key_F4, btnPic);
    return buttons;
}

void TLineDialog::ShowGoods(const QString& goodsSn, const std::function<void(TQuery& goods)>& more)
{
    TQuery& goods = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {goodsSn});
    const auto text = [&goods](const char* field) {
        return goods.IsEmpty() ? QString() : goods.FieldByName(QLatin1String(field)).AsString();
    };
    gsn->setText(text("g_sn"));
    gname->setText(text("g_name"));
    ggname->setText(text("gg_name"));
    dwname->setText(text("dw_name"));
    colorname->setText(text("color_name"));
    gbz->setText(text("g_bz"));
    gsccs->setText(text("g_sccs"));
    // Runs while the query is still open, and also when no row was found, so the callback has to
    // test IsEmpty itself. An empty std::function would throw here.
    more(goods);
    goods.Close();
    gkc->setText(GetStockQty(LineWarehouseKey, goodsSn));
}

// Call this after colorname and colorCaption have been placed: setVisible(true) on a widget
// without a parent opens it as a window of its own.
void TLineDialog::ApplyLineFormats()
{
    SetMoneyEditFormat(*tgpjjj);
    SetQtyEditFormat(*tsl);
    const bool color = IsTrueText(Comm::Param_cs_ys);
    colorCaption->setVisible(color);
    colorname->setVisible(color);
}

bool TLineDialog::StockSuffices(const QString& refusal, const QString& question)
{
    if (tsl->Value() <= gkc->text().toDouble())
        return true;
    if (!IsNotFalseText(Comm::Param_cs_kc))
        return Refuse(tsl, refusal);
    if (AskYesNo(question))
        return true;
    // After a no, the focus returns to the quantity so that the operator can lower it.
    tsl->setFocus();
    return false;
}
