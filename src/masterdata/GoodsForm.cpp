/*
 * Builds the goods window for its three kinds (Add, Modi, SalesAdd), fills it on activation and
 * writes the product on save. FormActivate() resets the shared Comm fields, reloads the tree and
 * the lists, then loads the current Q_Goods row or clears the fields. The chosen class is held as
 * classId, classSn and classCid beside the shown gc_name, and these must change together.
 * saveValue() validates and passes on to SaveNew() or SaveChanges(); the picture is stored after
 * the write has succeeded. Bill lines hang on billKey, a fresh key for a new product and the old
 * code for a changed one.
 */
#include "GoodsForm.h"
#include "GoodsPictureEditor.h"
#include "DialogFields.h"
#include "GoodsBillPanel.h"
#include "GoodsClassPanel.h"
#include "GoodsClassTree.h"
#include "TF_Color.h"
#include "TF_Dwgl.h"
#include "TF_HJxx.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/ModalService.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QList>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNewUnit = QStringLiteral("增加新单位...");
const QString kNewShelf = QStringLiteral("增加新货架...");
const QString kNewColor = QStringLiteral("增加新颜色...");

TCurrencyEdit* Money(const char* name)
{
    auto* e = new TCurrencyEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* Combo(const char* name, bool editable)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    return c;
}

// A list of texts of a table, as the goods windows fill their unit, colour and shelf lists.
void FillTexts(QComboBox* combo, const QString& fixedItem, const QString& table, const QString& column,
               const QString& order)
{
    // The text is looked up again after the refill, because its old position may now belong to
    // another entry. A text no longer listed gives -1, which leaves nothing selected.
    const QString text = combo->currentText();
    FillComboBox(combo, table, column, fixedItem, QStringLiteral("0"), order);
    combo->setCurrentIndex(combo->findText(text));
}

} // namespace

TGoodsForm::TGoodsForm(TKind k, const QString& name, QWidget* parent) : TForm(parent), kind(k)
{
    setObjectName(name);
    setWindowTitle(kind == TKind::Modi ? QStringLiteral("修改商品") : QStringLiteral("增加商品"));
    resize(960, 700);
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("商品信息"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(6);
    // Comes first because the picture editor below takes Image, tpic and btnPic by reference. The
    // toggled handler of chkTssp uses bill, which is created after this call, so the box must not
    // be changed before then.
    BuildFields(grid);
    col->addWidget(group);
    bill = new TGoodsBillPanel({kind != TKind::SalesAdd, kind != TKind::SalesAdd});
    // Asked for when needed, so the line dialog compares with the code as it stands in the field,
    // saved or not.
    bill->productSn = [this] { return g_sn->text().trimmed(); };
    col->addWidget(bill, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnSave = AddButton(row, "btnSave", QStringLiteral("保存(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    BuildClassPanel();
    picture = std::make_unique<TGoodsPictureEditor>(
        *this, kind == TKind::Modi ? TGoodsPictureEditor::TUse::Modi
               : kind == TKind::Add ? TGoodsPictureEditor::TUse::Add
                                    : TGoodsPictureEditor::TUse::SalesAdd,
        *Image, *tpic, *btnPic);
    picMenu = picture->BuildMenu();
    connect(btnPic, &QToolButton::clicked, this, [this] { picture->ButtonClicked(g_sn->text().trimmed()); });
    connect(btnSave, &QPushButton::clicked, this, [this] { saveValue(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    // While the goods list of the bill is open, F5 and Esc are its own.
    auto listOpen = [this] { return bill->goodsPanel->isVisible(); };
    Keys().Add(Qt::Key_F5, [this] { bill->PickGoods(); }, listOpen);
    Keys().Add(Qt::Key_Escape, [this] { bill->HideGoodsPanel(); }, listOpen);
    Keys().AddButton(Qt::Key_F5, btnSave);
    // Escape takes one layer at a time: the goods list, the class panel, then the window. The
    // first two handlers carry a condition; the last has none and is added after them.
    Keys().Add(Qt::Key_Escape, [this] { RzPanel_Class->hide(); }, [this] { return RzPanel_Class->isVisible(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
    Keys().SetEnterMovesFocus(kind != TKind::SalesAdd);
}

// Creates the fields for whichever kind and afterwards hides those the kind does not have. Load,
// reset and save code can therefore use a field without testing the pointer.
void TGoodsForm::BuildFields(QGridLayout* grid)
{
    const bool sales = kind == TKind::SalesAdd;
    gc_name = NamedEdit("gc_name", 64);
    gc_name->setReadOnly(true);
    gc_name->setPlaceholderText(QStringLiteral("请点击红色按钮,选择商品分类!"));
    btnClass = new QPushButton(QStringLiteral("..."));
    btnClass->setObjectName(QStringLiteral("btnClass"));
    btnClass->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g_sn = NamedEdit("g_sn", sales ? 20 : 32);
    g_name = NamedEdit("g_name", sales ? 32 : 128);
    gg_name = NamedEdit("gg_name", sales ? 32 : 60);
    g_sptm = NamedEdit("g_sptm", 64);
    g_bz = NamedEdit("g_bz", sales ? 32 : 100);
    g_sccs = NamedEdit("g_sccs", sales ? 32 : 60);
    chkAlert = new QCheckBox(QStringLiteral("重名提醒"));
    chkAlert->setObjectName(QStringLiteral("chkAlert"));
    chkZp = new QCheckBox(QStringLiteral("该商品可作为赠品"));
    chkZp->setObjectName(QStringLiteral("chkZp"));
    chkTssp = new QCheckBox(QStringLiteral("该商品由其他配料组成"));
    chkTssp->setObjectName(QStringLiteral("chkTssp"));
    chkTclb = new QCheckBox(QStringLiteral("当前类别采用相同提成"));
    chkTclb->setObjectName(QStringLiteral("chkTclb"));
    ComDw = Combo("ComDw", false);
    comTcbl = Combo("comTcbl", false);
    comTcbl->addItems({QStringLiteral("不提成"), QStringLiteral("按件数提成"), QStringLiteral("按金额比例提成"),
                       QStringLiteral("按毛利提成")});
    comCk = Combo("comCk", false);
    comColor = Combo("comColor", !sales);
    comHjxx = Combo("comHjxx", !sales);
    g_jj = Money("g_jj");
    g_sj = Money("g_sj");
    g_kc = Money("g_kc");
    g_kc->SetMaxLength(7);
    g_pjjj = Money("g_pjjj");
    tcbze = Money("tcbze");
    g_zdkc = Money("g_zdkc");
    g_zdkc->SetDecimals(0);
    g_zdkc->SetMaxLength(6);
    tTcbl = Money("tTcbl");
    tTcbl->SetMaxLength(6);
    g_tsjf = Money("g_tsjf");
    // The temporary byte array lives until the end of the full expression, and setObjectName()
    // keeps its own copy, so the pointer passed to Money() stays valid long enough.
    for (int i = 0; i < 5; ++i)
        g_sjN[i] = Money(QStringLiteral("g_sj%1").arg(i + 1).toLatin1().constData());
    lTctxt = new QLabel(QStringLiteral("提成金额："));
    lTctxt->setObjectName(QStringLiteral("lTctxt"));
    lTcbl = new QLabel;
    lTcbl->setObjectName(QStringLiteral("lTcbl"));
    btnColor = new QPushButton(QStringLiteral("..."));
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnHjxx = new QPushButton(QStringLiteral("..."));
    btnHjxx->setObjectName(QStringLiteral("btnHjxx"));

    // Puts the label in grid column col*3 and the field in the next one, so col 1 means columns 3
    // and 4, with 2 and 5 left as gaps. The returned widgets are shown or hidden together; without
    // an extra widget the field is listed twice, which makes no difference to setVisible().
    auto pair = [grid](int row, int col, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption);
        grid->addWidget(label, row, col * 3);
        if (extra) {
            auto* box = new QHBoxLayout;
            box->addWidget(field, 1);
            box->addWidget(extra);
            grid->addLayout(box, row, col * 3 + 1);
        } else {
            grid->addWidget(field, row, col * 3 + 1);
        }
        return QList<QWidget*>{label, field, extra ? extra : field};
    };
    pair(0, 0, QStringLiteral("所属类别："), gc_name, btnClass);
    pair(0, 1, QStringLiteral("商品编号："), g_sn);
    pair(1, 0, QStringLiteral("商品名称："), g_name, chkAlert);
    pair(1, 1, QStringLiteral("规格型号："), gg_name);
    pair(2, 0, QStringLiteral("单        位："), ComDw);
    const QList<QWidget*> barcode = pair(2, 1, QStringLiteral("商品条码："), g_sptm);
    pair(3, 0, QStringLiteral("预设进价："), g_jj);
    pair(3, 1, QStringLiteral("预设售价："), g_sj);
    stockFields = pair(4, 0, QStringLiteral("期初库存："), g_kc);
    const QList<QWidget*> warehouse = pair(4, 1, QStringLiteral("期初仓库："), comCk);
    const QList<QWidget*> average = pair(5, 0, QStringLiteral("商品均价："), g_pjjj);
    const QList<QWidget*> total = pair(5, 1, QStringLiteral("成本总额："), tcbze);
    pair(6, 0, QStringLiteral("库存下限："), g_zdkc);
    const QList<QWidget*> piece = pair(6, 1, QStringLiteral("计件工价："), g_tsjf);
    const QList<QWidget*> commission = pair(7, 0, QStringLiteral("提成比例："), comTcbl);
    // Placed by hand instead of with pair(), which makes its own label: SetCommission() has to
    // rewrite this caption and the unit behind the amount.
    grid->addWidget(lTctxt, 7, 3);
    auto* tc = new QHBoxLayout;
    tc->addWidget(tTcbl, 1);
    tc->addWidget(lTcbl);
    grid->addLayout(tc, 7, 4);
    colorFields = pair(8, 0, QStringLiteral("商品颜色："), comColor, btnColor);
    shelfFields = pair(8, 1, QStringLiteral("所在货架："), comHjxx, btnHjxx);
    originFields = pair(9, 0, QStringLiteral("产品产地："), g_sccs);
    pair(9, 1, QStringLiteral("备        注："), g_bz);
    const QString levels[] = {QStringLiteral("一级批发价："), QStringLiteral("二级批发价："),
                              QStringLiteral("三级批发价："), QStringLiteral("四级批发价："),
                              QStringLiteral("五级批发价：")};
    // Two prices to a row from row 10: index 3 lands in row 11 on the right, index 4 in row 12 on
    // the left.
    for (int i = 0; i < 5; ++i)
        wholesaleFields << pair(10 + i / 2, i % 2, levels[i], g_sjN[i]);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkZp);
    checks->addWidget(chkTssp);
    checks->addWidget(chkTclb);
    checks->addStretch(1);
    grid->addLayout(checks, 13, 0, 1, 5);

    // The picture column: image, path and the button with its menu.
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(180, 180);
    Image->setFrameShape(QFrame::Box);
    Image->setAlignment(Qt::AlignCenter);
    tpic = NamedEdit("tpic", 255);
    tpic->setReadOnly(true);
    btnPic = new QToolButton;
    btnPic->setText(sales ? QStringLiteral("点击查看或上传照片") : QStringLiteral("操作"));
    btnPic->setObjectName(QStringLiteral("btnPic"));
    btnPic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* picture = new QVBoxLayout;
    picture->addWidget(new QLabel(QStringLiteral("商品图片：")));
    picture->addWidget(Image);
    picture->addWidget(tpic);
    picture->addWidget(btnPic);
    picture->addStretch(1);
    grid->addLayout(picture, 0, 6, 13, 1);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnMinimumWidth(5, 12);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // The fields a kind of window does not have.
    if (sales) {
        for (QWidget* w : barcode + piece + commission + wholesaleFields
                 + QList<QWidget*>{chkAlert, lTctxt, tTcbl, lTcbl, Image, tpic, btnColor, btnHjxx})
            w->hide();
        // setVisible() shows the listed fields again by a setting; emptying the list keeps those
        // just hidden from coming back.
        wholesaleFields.clear();
    }
    if (kind == TKind::Modi) {
        for (QWidget* w : stockFields + warehouse + average + total)
            w->hide();
        // Emptied for the same reason: FormActivate() sets the visibility of this list whatever
        // the kind.
        stockFields.clear();
    } else {
        chkTclb->hide();
    }
    ConnectFields();
}

// textEdited and activated report what the user does, not setText() or setCurrentIndex().
// LoadCurrentGoods() can thus fill in the name and the commission without a code being proposed or
// the commission value falling back to 0.
void TGoodsForm::ConnectFields()
{
    connect(btnClass, &QPushButton::clicked, this, [this] { ShowClassPanel(); });
    connect(g_name, &QLineEdit::textEdited, this, [this] { ProposeByName(); });
    connect(g_kc, &TCurrencyEdit::ValueChanged, this, [this] { StockChanged(); });
    connect(g_pjjj, &TCurrencyEdit::ValueChanged, this, [this] { StockChanged(); });
    connect(g_tsjf, &TCurrencyEdit::ValueChanged, this, [this] { StockChanged(); });
    connect(tcbze, &TCurrencyEdit::ValueChanged, this, [this] { TotalChanged(); });
    connect(comTcbl, &QComboBox::activated, this, [this](int index) { SetCommission(index, 0); });
    connect(chkTssp, &QCheckBox::toggled, this, [this](bool on) { bill->setVisible(on); });
    connect(btnColor, &QPushButton::clicked, this, [this] { OpenSmallList(FormInstance(F_Color), comColor); });
    connect(btnHjxx, &QPushButton::clicked, this, [this] { OpenSmallList(FormInstance(F_HJxx), comHjxx); });
    // This entry is a command, not a unit. OpenSmallList() clears it from the box before the unit
    // list opens.
    connect(ComDw, &QComboBox::activated, this, [this](int i) {
        if (ComDw->itemText(i) == kNewUnit)
            OpenSmallList(FormInstance(F_Dwgl), ComDw);
    });
    connect(comColor, &QComboBox::activated, this, [this](int i) {
        if (comColor->itemText(i) == kNewColor)
            OpenSmallList(FormInstance(F_Color), comColor);
    });
    connect(comHjxx, &QComboBox::activated, this, [this](int i) {
        if (comHjxx->itemText(i) == kNewShelf)
            OpenSmallList(FormInstance(F_HJxx), comHjxx);
    });
}

// Names this window to the rest of the program: FormActivate() puts the key into Comm::CallerKey,
// and OpenSmallList() hands it to the picker.
QString TGoodsForm::CallerKeyOfKind() const
{
    switch (kind) {
    case TKind::Add: return QStringLiteral("spxxgl_add");
    case TKind::Modi: return QStringLiteral("spxxgl_modi");
    case TKind::SalesAdd: break;
    }
    return QStringLiteral("cgjh_goods_add");
}

void TGoodsForm::OpenSmallList(QWidget& list, QComboBox* combo)
{
    // Cleared first so that the text of an "add new" entry does not remain as a value.
    // setEditText() has no effect on the lists that are not editable.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    ShowPickerFor(list, CallerKeyOfKind());
}

void TGoodsForm::BuildClassPanel()
{
    RzPanel_Class = new TGoodsClassPanel(this);
    // The panel is a child of the window but in no layout, so it floats over the fields at this
    // fixed place and can be hidden without moving them.
    RzPanel_Class->setGeometry(90, 40, 300, 380);
    RzPanel_Class->hide();
    tree = RzPanel_Class->tree;
    RzPanel_Class->onChosen = [this] { setGoodsSN(); };
    // A class deleted in the panel, or found gone by one of its commands, is the window's class no more.
    tree->onClassesChanged = [this] { ForgetGoneClass(); };
}

// The sales kind hides btnColor and btnHjxx, so its colour and shelf lists get an "add new" entry
// instead. Units have no button in the window, so their list gets the entry for the three kinds
// alike.
void TGoodsForm::FillLists()
{
    const bool sales = kind == TKind::SalesAdd;
    FillTexts(comHjxx, sales ? kNewShelf : QString(),
              QStringLiteral("jxc_hjxx"), QStringLiteral("hj_name"), QStringLiteral("id"));
    FillTexts(comColor, sales ? kNewColor : QString(),
              QStringLiteral("jxc_color"), QStringLiteral("color_name"), QStringLiteral("id desc"));
    FillTexts(ComDw, kNewUnit, QStringLiteral("jxc_dw"),
              QStringLiteral("dw_name"), QStringLiteral("id desc"));
}

// Defined here because the picture editor's type is complete at this point, which its smart
// pointer needs in order to delete it.
TGoodsForm::~TGoodsForm() = default;

void TGoodsForm::FormActivate()
{
    // Taken before ModeFlag is overwritten below: the caller may have left the id of a product to
    // copy in it.
    const QString copySource = Comm::ModeFlag;
    Comm::CallerKey = CallerKeyOfKind();
    if (kind != TKind::Modi) {
        // Bill lines can be entered before the new product has been saved, so they are kept under
        // a key of their own, which NewGoods() later passes on with the product.
        billKey = NewGoodsBillKey();
        Comm::ModeFlag = billKey;
    }
    Comm::DialogValue.clear();
    for (QWidget* w : stockFields)
        w->setVisible(!(kind == TKind::Add && Comm::DocContext == QLatin1String("cgjh")));
    bill->tbill->clear();
    RzPanel_Class->hide();
    // setValue() leaves these two boxes alone, so a tick carries over from one saved product to
    // the next and is reset when the window is activated.
    chkZp->setChecked(false);
    chkTclb->setChecked(false);
    if (!tree->Reload()) {
        ShowMsg(QStringLiteral("请添加商品类别！"));
        return;
    }
    FillLists();
    FillKeyedCombo(comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                   QStringLiteral("ck_sn"));
    // This merely positions the tree. The product's class is set by setGoodsSN(),
    // LoadCurrentGoods() or CopyGoods().
    tree->SelectSecond();
    for (TCurrencyEdit* e : {g_jj, g_sj, g_pjjj, g_tsjf, tcbze, g_sjN[0], g_sjN[1], g_sjN[2], g_sjN[3], g_sjN[4]})
        SetMoneyEditFormat(*e);
    SetQtyEditFormat(*g_kc);
    if (kind == TKind::Modi) {
        LoadCurrentGoods();
    } else {
        setValue();
        if (kind == TKind::SalesAdd && comHjxx->count() > 1)
            comHjxx->setCurrentIndex(1);
        if (comCk->count() == 0 && kind == TKind::Add) {
            ShowMsg(QStringLiteral("请添加仓库信息！"));
            return;
        }
        // An unknown default warehouse gives -1 from findText(), which becomes 0, the first entry.
        comCk->setCurrentIndex(std::max(0, comCk->findText(GetDefaultWarehouseName())));
        // A class handed in by the caller is taken as if it had been chosen in the panel, code
        // proposal included. It is cleared afterwards so that it serves one activation.
        if (!startClassSn.isEmpty() && tree->SelectSn(startClassSn))
            setGoodsSN();
        startClassSn.clear();
        bool whole = false;
        // whole becomes true when the entire text is a number, such as "17"; an empty ModeFlag
        // gives false, and nothing is copied.
        copySource.toLongLong(&whole);
        if (kind == TKind::Add && whole && Comm::DocContext == QLatin1String("spxxgl"))
            CopyGoods(copySource);
    }
    setVisible();
}

void TGoodsForm::FormClose()
{
    bill->Close();
    Comm::DialogValue.clear();
    // FormActivate() reads ModeFlag as a possible copy source, so a key left behind here could be
    // mistaken for one.
    Comm::ModeFlag.clear();
}

// Empties the window for a new product but leaves the class as it is, so several products can be
// entered into one class in a row.
void TGoodsForm::setValue()
{
    for (QLineEdit* e : {g_sn, g_name, gg_name, g_sccs, g_bz, g_sptm, tpic})
        e->clear();
    if (kind == TKind::Add) {
        comColor->setEditText(QString());
        comHjxx->setEditText(QString());
        comColor->setCurrentIndex(-1);
        comHjxx->setCurrentIndex(-1);
    }
    for (TCurrencyEdit* e : {g_zdkc, g_jj, g_sj, g_kc, g_pjjj, tcbze, g_tsjf, g_sjN[0], g_sjN[1], g_sjN[2], g_sjN[3],
                             g_sjN[4]})
        e->SetValue(0);
    chkTssp->setChecked(false);
    // Hidden explicitly because unticking a box that is already clear sends no toggled signal.
    bill->hide();
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    SetCommission(0, 0);
    picture->Forget();
    // After a save the window goes on with the same billKey, so lines still filed under it are
    // removed before the next product's bill is opened.
    ClearBill(billKey, Comm::OperatorName);
    bill->Open(billKey, Comm::OperatorName);
}

void TGoodsForm::setVisible()
{
    for (QWidget* w : colorFields)
        w->setVisible(IsNotFalseText(Comm::Param_cs_ys));
    for (QWidget* w : shelfFields)
        w->setVisible(IsNotFalseText(Comm::Param_cs_huojia));
    for (QWidget* w : originFields)
        w->setVisible(IsNotFalseText(Comm::Param_cs_chandi));
    // The tests differ on purpose of the setting: wholesale prices need a text that counts as
    // true, while the groups above show unless their text counts as false.
    for (QWidget* w : wholesaleFields)
        w->setVisible(IsTrueText(Comm::Param_cs_cs013));
    // These buttons belong to colorFields and shelfFields, so the loops above may just have shown
    // them again.
    if (kind == TKind::SalesAdd) {
        btnColor->hide();
        btnHjxx->hide();
    }
}

// Keeps type, value, caption and unit in step. Type 1 with 2.5 reads as 2.5 元 per piece; types 2
// and 3 read as a percentage. Type 0 means no commission, so the value is forced to 0 and the
// field is disabled.
void TGoodsForm::SetCommission(int type, double value)
{
    comTcbl->setCurrentIndex(type);
    tTcbl->SetValue(type == 0 ? 0 : value);
    tTcbl->setEnabled(type != 0);
    lTcbl->setVisible(type != 0 && kind != TKind::SalesAdd);
    lTcbl->setText(type == 1 ? QStringLiteral("元") : QStringLiteral("%"));
    lTctxt->setText(type == 0 ? QStringLiteral("提成金额：")
                    : type == 1 ? QStringLiteral("每件提成：")
                                : QStringLiteral("提成比例："));
}

// Q_Goods must stand on the product to change. goodsId and oldSn are remembered from it, because
// the code in the field may be edited while the save still has to find the old row, bill and
// picture.
void TGoodsForm::LoadCurrentGoods()
{
    TQuery& q = F_DataModule->Q(QStringLiteral("Q_Goods"));
    auto text = [&q](const char* f) { return q.FieldByName(QLatin1String(f)).AsString(); };
    auto number = [&q](const char* f) { return q.FieldByName(QLatin1String(f)).AsFloat(); };
    goodsId = q.FieldByName(QStringLiteral("id")).AsInteger();
    classCid = text("gc_cid");
    classSn = text("gc_sn");
    // The row names its class by code; the row id is looked up so that the save can test that this
    // very class still exists.
    classId = GoodsClassOfSn(classSn).id;
    oldSn = text("g_sn");
    g_sn->setText(oldSn);
    gc_name->setText(text("gc_name"));
    g_name->setText(text("g_name"));
    gg_name->setText(text("gg_name"));
    g_sptm->setText(text("g_sptm"));
    ComDw->setCurrentIndex(ComDw->findText(text("dw_name")));
    g_zdkc->SetValue(number("g_zdkc"));
    g_jj->SetValue(number("g_jj"));
    g_sj->SetValue(number("g_sj"));
    for (int i = 0; i < 5; ++i)
        g_sjN[i]->SetValue(q.FieldByName(QStringLiteral("g_sj%1").arg(i + 1)).AsFloat());
    g_sccs->setText(text("g_sccs"));
    g_bz->setText(text("g_bz"));
    // Stock, average and total are hidden in this kind and are not part of the update, so
    // recalculation set off by filling them does not reach the table.
    g_kc->SetValue(number("g_kc"));
    g_pjjj->SetValue(number("g_pjjj"));
    tcbze->SetValue(number("g_hyj"));
    g_tsjf->SetValue(number("g_tsjf"));
    // Both boxes are editable in this kind, so a stored colour or shelf that is no longer in the
    // list is still shown and kept.
    comColor->setEditText(text("color_name"));
    comHjxx->setEditText(text("hj_name"));
    chkTssp->setChecked(q.FieldByName(QStringLiteral("g_tssp")).AsBoolean());
    chkZp->setChecked(q.FieldByName(QStringLiteral("g_iszp")).AsBoolean());
    SetCommission(int(number("g_tclb")), number("g_tc"));
    picture->ShowStored(oldSn);
    Comm::ModeFlag = oldSn;
    billKey = oldSn;
    // The empty operator name opens the lines of the stored bill whoever entered them.
    bill->Open(billKey, QString());
    // Set directly, since chkTssp sends no signal when its state was already the loaded one.
    bill->setVisible(chkTssp->isChecked());
}

// Takes over the class and the descriptive fields with purchase and sale price. Barcode, wholesale
// prices, commission, stock, picture and bill are not copied. The left join still finds a product
// whose class code no longer exists; classId is then 0.
void TGoodsForm::CopyGoods(const QString& id)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select a.gc_sn,coalesce(b.gc_cid,a.gc_cid),b.gc_name,a.g_name,a.gg_name,a.dw_name,a.color_name,a.hj_name,"
                                 "a.g_zdkc,a.g_jj,a.g_sj,a.g_sccs,a.g_bz,b.id from jxc_goods a left join jxc_goodsclass b "
                                 "on a.gc_sn=b.gc_sn where a.id=?"));
    st.Bind({id.toLongLong()});
    if (!st.Step())
        return;
    classSn = st.Text(0);
    classCid = st.Text(1);
    classId = st.Value(13).toLongLong();
    // The code must be unique, so the copy gets the next one of its class instead of the source's
    // code.
    g_sn->setText(GetNextGoodsSn(classCid));
    gc_name->setText(st.Text(2));
    g_name->setText(st.Text(3));
    gg_name->setText(st.Text(4));
    ComDw->setCurrentIndex(ComDw->findText(st.Text(5)));
    comColor->setCurrentIndex(comColor->findText(st.Text(6)));
    comHjxx->setCurrentIndex(comHjxx->findText(st.Text(7)));
    g_zdkc->SetValue(st.Text(8).toDouble());
    g_jj->SetValue(st.Text(9).toDouble());
    g_sj->SetValue(st.Text(10).toDouble());
    g_sccs->setText(st.Text(11));
    g_bz->setText(st.Text(12));
    tree->SelectSn(classSn);
}

void TGoodsForm::ShowClassPanel()
{
    if (tree->topLevelItemCount() == 0 && kind != TKind::Modi) {
        ShowMsg(QStringLiteral("请添加商品类别！"));
        return;
    }
    RzPanel_Class->Open();
}

// Takes the selected class into the window. The root is not a class for products: choosing it does
// nothing and leaves the panel open. In the Modi kind the product keeps its code, since it already
// has one.
void TGoodsForm::setGoodsSN()
{
    if (!tree->HasCurrent() || tree->IsRoot())
        return;
    gc_name->setText(tree->CurrentName());
    classSn = tree->CurrentSn();
    classCid = QString::number(tree->CurrentCid());
    classId = tree->CurrentId();
    RzPanel_Class->hide();
    if (kind != TKind::Modi)
        ProposeByClass();
}

// Replaces the code in the field, typed or not, when the setting allows it. A failing lookup is
// shown as a message and the old text stays.
void TGoodsForm::ProposeByClass()
{
    if (!IsNotFalseText(Comm::Param_cs_spbh) || classCid.isEmpty())
        return;
    try {
        g_sn->setText(GetNextGoodsSn(classCid));
    } catch (const EDbError& e) {
        ShowMsg(e.Message());
    }
}

// Runs at each edit of the name, so with this setting on the code follows the name and replaces
// one proposed from the class.
void TGoodsForm::ProposeByName()
{
    if (kind != TKind::Modi && IsNotFalseText(Comm::Param_cs_pyjm))
        g_sn->setText(GetPyCodeAnsi(g_name->text().trimmed()));
}

void TGoodsForm::StockChanged()
{
    // Total = stock * average, for example 4 * 2.5 = 10. The blocker keeps TotalChanged() from
    // answering and recalculating the average that was just typed.
    const QSignalBlocker quiet(tcbze);
    tcbze->SetValue(g_kc->Value() * g_pjjj->Value());
}

void TGoodsForm::TotalChanged()
{
    // The average cannot be worked out with no stock, and a total of 0 leaves the entered average
    // alone.
    if (tcbze->Value() == 0 || g_kc->Value() == 0)
        return;
    // With stock 3 and total 10 the average becomes a third of 10. If StockChanged() ran in
    // answer, the total would be rebuilt from that quotient instead of staying as typed.
    const QSignalBlocker quiet(g_pjjj);
    g_pjjj->SetValue(tcbze->Value() / g_kc->Value());
}

// Returns the message of the first failed check and sets field to the widget concerned; with an
// empty result field is left untouched.
QString TGoodsForm::ValidationMessage(QWidget*& field) const
{
    const QString unit = ComDw->currentText().trimmed();
    struct TCheck {
        bool failed;
        QWidget* field;
        QString message;
    };
    const bool modi = kind == TKind::Modi;
    const bool sales = kind == TKind::SalesAdd;
    // The order decides which message appears. The empty code stands twice so that the Modi kind
    // reports it before a missing class and the other kinds after it. A changed product may keep
    // its old code even if that would not be allowed as a new picture name. An opening stock other
    // than 0 needs a warehouse.
    const TCheck checks[] = {
        {modi && g_sn->text().trimmed().isEmpty(), g_sn, QStringLiteral("商品编号必须填写！")},
        {gc_name->text().isEmpty(), gc_name, QStringLiteral("类别名称必须填写！")},
        {g_sn->text().trimmed().isEmpty(), g_sn, QStringLiteral("商品编号必须填写！")},
        // A picture is named after the code: one that would leave picture/ is not taken.
        {(!modi || g_sn->text().trimmed() != oldSn) && !PictureNameAllowed(g_sn->text().trimmed()), g_sn,
         kPictureNameRefusal},
        {g_name->text().trimmed().isEmpty(), g_name, QStringLiteral("商品名称必须填写！")},
        {!sales && unit == kNewUnit, ComDw, QStringLiteral("商品单位错误，请重新填写！")},
        {!sales && comHjxx->currentText().trimmed() == kNewShelf, comHjxx, QStringLiteral("商品货架错误，请重新填写！")},
        {!sales && comColor->currentText().trimmed() == kNewColor, comColor,
         QStringLiteral("商品颜色错误，请重新填写！")},
        {!modi && g_kc->Value() != 0 && comCk->currentIndex() < 0, comCk, QStringLiteral("请选择期初仓库！")},
    };
    for (const TCheck& c : checks)
        if (c.failed) {
            field = c.field;
            return c.message;
        }
    return QString();
}

bool TGoodsForm::saveValue()
{
    QWidget* field = nullptr;
    const QString message = ValidationMessage(field);
    if (!message.isEmpty()) {
        ShowMsg(message);
        // field is set whenever there is a message, so it is not null here.
        field->setFocus();
        return false;
    }
    return kind == TKind::Modi ? SaveChanges() : SaveNew();
}

// Gathers the whole product from the fields without writing anything, so SaveNew() can hand it to
// WriteNewGoods() in one piece.
TNewGoods TGoodsForm::NewGoods() const
{
    const bool sales = kind == TKind::SalesAdd;
    const int decimals = Comm::PriceDecimals;
    double preset = g_jj->Value();
    const double average = g_pjjj->Value();
    // Outside the sales kind an empty purchase price is taken from the average: price 0 and
    // average 12.5 give a purchase price of 12.5.
    if (!sales && preset == 0 && average != 0)
        preset = average;
    // The stored average falls back to the purchase price when none was entered. With price 10 and
    // average 12, g_jj, g_scjj and g_cbj get 10 and g_pjjj gets 12.
    const double stored = average == 0 ? preset : sales ? RoundHalfAway(average, decimals) : RoundTo(average, decimals);
    const QString name = g_name->text().trimmed();
    // Names may have 128 characters outside the sales kind, so the search code is cut to 32 there;
    // the sales name field itself stops at 32.
    const QString search = sales ? GetPyCodeAnsi(name) : GetPyCodeAnsi(name).left(32);
    const QString unit = ComDw->currentText().trimmed();
    QVariantMap c{
        {QStringLiteral("g_sn"), g_sn->text().trimmed()},  {QStringLiteral("g_name"), name},
        {QStringLiteral("g_jm"), search},                  {QStringLiteral("g_jj"), preset},
        {QStringLiteral("g_sj"), g_sj->Value()},           {QStringLiteral("g_zdkc"), g_zdkc->Value()},
        {QStringLiteral("g_tjsp"), 0},                     {QStringLiteral("g_sccs"), g_sccs->text().trimmed()},
        {QStringLiteral("g_bz"), g_bz->text().trimmed()},  {QStringLiteral("g_kc"), g_kc->Value()},
        {QStringLiteral("g_scjj"), preset},                {QStringLiteral("g_cbj"), preset},
        {QStringLiteral("g_cgpl"), 0},                     {QStringLiteral("g_xspl"), 0},
        {QStringLiteral("g_jgpl"), 0},                     {QStringLiteral("g_plpl"), 0},
        {QStringLiteral("g_jy"), 0},                       {QStringLiteral("g_sptm"), QVariant()},
        {QStringLiteral("g_pjjj"), stored},                {QStringLiteral("ghs_sn"), GetDefaultSupplierSn()},
        {QStringLiteral("gc_cid"), classCid},              {QStringLiteral("gc_sn"), classSn},
        {QStringLiteral("dw_name"), unit},                 {QStringLiteral("gg_name"), gg_name->text().trimmed()},
        {QStringLiteral("color_name"), comColor->currentText().trimmed()},
        {QStringLiteral("g_clxs"), 0},                     {QStringLiteral("g_tym"), QVariant()},
        {QStringLiteral("g_tcje"), QVariant()},            {QStringLiteral("g_dzll"), 1},
        {QStringLiteral("g_tjqx"), 0},                     {QStringLiteral("g_dxdz"), 0},
        {QStringLiteral("g_tj"), 0},                       {QStringLiteral("g_hyj"), tcbze->Value()},
        {QStringLiteral("g_yjlx"), QVariant()},            {QStringLiteral("hj_name"), comHjxx->currentText().trimmed()},
        {QStringLiteral("g_tssp"), chkTssp->isChecked() ? 1 : 0},
        {QStringLiteral("g_iszp"), chkZp->isChecked() ? 1 : 0}};
    // insert() replaces the empty g_sptm set above. For the sales kind the other columns here stay
    // out of the map, as their fields are hidden in that window.
    if (!sales) {
        c.insert(QStringLiteral("g_sptm"), g_sptm->text().trimmed());
        c.insert(QStringLiteral("g_zhxs"), 1);
        c.insert(QStringLiteral("dw_name2"), unit);
        for (int i = 0; i < 5; ++i)
            c.insert(QStringLiteral("g_sj%1").arg(i + 1), g_sjN[i]->Value());
        c.insert(QStringLiteral("g_tsjf"), g_tsjf->Value());
        c.insert(QStringLiteral("g_tclb"), comTcbl->currentIndex());
        c.insert(QStringLiteral("g_tc"), comTcbl->currentIndex() == 0 ? 0.0 : tTcbl->Value());
    }
    TNewGoods g;
    g.columns = c;
    g.classId = classId;
    g.billKey = billKey;
    g.billOperator = Comm::OperatorName;
    g.keepBill = chkTssp->isChecked();
    // Without a chosen warehouse both texts stay empty; SaveNew() handles the NeedsWarehouse
    // answer.
    if (comCk->currentIndex() >= 0) {
        g.warehouseSn = GetComboKey(comCk, comCk->currentIndex());
        g.warehouseName = comCk->currentText();
    }
    // Opening stock is valued at the purchase price worked out above, not at the rounded average.
    g.stockCost = preset;
    return g;
}

bool TGoodsForm::SaveNew()
{
    const QString code = g_sn->text().trimmed();
    // Tested before the question about the name, so nobody confirms a name for a code that is
    // refused anyway. WriteNewGoods() can still answer CodeTaken if the code is used in the
    // meantime.
    if (GoodsCodeExists(code)) {
        ShowMsg(QStringLiteral("商品编号已经存在，请重新输入！"));
        g_sn->setFocus();
        return false;
    }
    // The question comes in the Add kind with chkAlert ticked; equal names are allowed once
    // confirmed.
    if (kind == TKind::Add && chkAlert->isChecked()
        && !GetSqlValue(QStringLiteral("select g_name from jxc_goods where g_name=?"), {g_name->text().trimmed()})
                .isEmpty()
        && !AskYesNo(QStringLiteral("商品名称已经存在，确认输入吗？")))
        return false;
    const TNewGoods goods = NewGoods();
    switch (WriteNewGoods(goods)) {
    case TGoodsWrite::CodeTaken:
        ShowMsg(QStringLiteral("商品编号已经存在，请重新输入！"));
        g_sn->setFocus();
        return false;
    case TGoodsWrite::NeedsWarehouse:
        ShowMsg(QStringLiteral("请选择期初仓库！"));
        comCk->setFocus();
        return false;
    case TGoodsWrite::ClassGone:
        return RefuseGoneClass();
    case TGoodsWrite::Written:
        break;
    }
    // NewGoods() may have used the average as purchase price, so the field is brought in line with
    // what was written.
    if (kind == TKind::Add && goods.columns.value(QStringLiteral("g_jj")).toDouble() != g_jj->Value())
        g_jj->SetValue(goods.columns.value(QStringLiteral("g_jj")).toDouble());
    // Must come before AfterNewSave(), whose setValue() makes the editor forget the chosen
    // picture.
    picture->Store(code);
    AfterNewSave(code);
    return true;
}

void TGoodsForm::AfterNewSave(const QString& code)
{
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    // HandOverValue works in both directions: a caller that wants the product back leaves "cgjh"
    // in it and finds the new code there once the window has closed.
    if (kind == TKind::SalesAdd || Comm::HandOverValue == QLatin1String("cgjh")) {
        Comm::HandOverValue = code;
        accept();
        return;
    }
    // Otherwise the window stays open for the next product. The class was kept, so a further code
    // can be proposed for it.
    setValue();
    setVisible();
    ProposeByClass();
    if (goods.Active())
        goods.Requery();
}

bool TGoodsForm::SaveChanges()
{
    const QString code = g_sn->text().trimmed();
    const QString name = g_name->text().trimmed();
    auto refuseCode = [this] {
        ShowMsg(QStringLiteral("商品编号已存在！"));
        g_sn->setFocus();
        return false;
    };
    // goodsId is passed along so that the product's own row does not count as a duplicate when its
    // code is unchanged.
    if (GoodsCodeExists(code, goodsId))
        return refuseCode();
    if (chkAlert->isChecked()
        && !GetSqlValue(QStringLiteral("select g_name from jxc_goods where g_name=? and id<>?"), {name, goodsId})
                .isEmpty()
        && !AskYesNo(QStringLiteral("商品名称已经存在，确认修改吗？")))
        return false;
    // Tested again with the write: another operator may have taken the code since.
    switch (WriteChanges(code, name)) {
    case TGoodsWrite::CodeTaken:
        return refuseCode();
    case TGoodsWrite::ClassGone:
        return RefuseGoneClass();
    // WriteChanges() returns CodeTaken, ClassGone or Written, so this is the written case.
    default:
        break;
    }
    picture->Store(code);
    // Refreshed after the write and before closing, so the list behind the window shows the new
    // values.
    F_DataModule->Q(QStringLiteral("Q_Goods")).Requery();
    accept();
    return true;
}

TGoodsWrite TGoodsForm::WriteChanges(const QString& code, const QString& name)
{
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    // Read from the list row before anything is written; further down they pick out the
    // jxc_goodslist rows that still carry the old specification or colour.
    const QString oldSpec = goods.FieldByName(QStringLiteral("gg_name")).AsString();
    const QString oldColor = goods.FieldByName(QStringLiteral("color_name")).AsString();
    const int type = comTcbl->currentIndex();
    const double commission = type == 0 ? 0.0 : tTcbl->Value();
    TTransaction tx;
    // Both tests run inside the transaction, and their refusals return before the first statement
    // that writes.
    if (!GoodsClassExists({classId, classSn}))
        return TGoodsWrite::ClassGone;
    if (GoodsCodeExists(code, goodsId))
        return TGoodsWrite::CodeTaken;
    // Only what the window edits is written: stock, average and total cost
    // belong to the postings and may have changed since the window opened.
    QVariantList values{classCid, classSn, name, GetPyCodeAnsi(name).left(32), g_sptm->text().trimmed(),
                        gg_name->text().trimmed(), ComDw->currentText(), comColor->currentText(),
                        comHjxx->currentText(), g_zdkc->Value(), g_jj->Value(), g_jj->Value(), g_jj->Value(),
                        g_sj->Value(), g_sccs->text().trimmed(), g_bz->text().trimmed()};
    for (TCurrencyEdit* e : g_sjN)
        values << e->Value();
    values << (chkTssp->isChecked() ? 1 : 0) << (chkZp->isChecked() ? 1 : 0) << g_tsjf->Value() << type << commission
           << goodsId;
    // The values are bound by position, so the list above and the columns here must change
    // together. The purchase price is bound three times, the third for g_pjjj, where it is used
    // while the stored average is 0 or null: 7.5 stays 7.5, 0 becomes the price. g_sn is missing
    // here because TGoodsCodeChange takes care of the code.
    ExecSqlText(QStringLiteral("update jxc_goods set gc_cid=?,gc_sn=?,g_name=?,g_jm=?,g_sptm=?,gg_name=?,dw_name=?,"
                               "color_name=?,hj_name=?,g_zdkc=?,g_jj=?,g_scjj=?,"
                               "g_pjjj=case when coalesce(g_pjjj,0)<>0 then g_pjjj else ? end,g_sj=?,g_sccs=?,"
                               "g_bz=?,g_sj1=?,g_sj2=?,g_sj3=?,g_sj4=?,g_sj5=?,g_tssp=?,g_iszp=?,g_tsjf=?,"
                               "g_tclb=?,g_tc=? where id=?"),
                values);
    // A product no longer made of components loses its bill, whichever operator entered the lines.
    // They are still filed under the old code at this point.
    if (!chkTssp->isChecked())
        ClearBill(oldSn, QString());
    if (gg_name->text().trimmed() != oldSpec)
        ExecSqlText(QStringLiteral("update jxc_goodslist set gg_name=? where gg_name=? and g_sn=?"),
                    {gg_name->text().trimmed(), oldSpec, oldSn});
    if (comColor->currentText().trimmed() != oldColor)
        ExecSqlText(QStringLiteral("update jxc_goodslist set color_name=? where color_name=? and g_sn=?"),
                    {comColor->currentText().trimmed(), oldColor, oldSn});
    // Gives the same commission to the products whose gc_sn is the class now chosen, not the one
    // the product had when the window opened.
    if (chkTclb->isChecked())
        ExecSqlText(QStringLiteral("update jxc_goods set g_tclb=?,g_tc=? where gc_sn=?"), {type, commission, classSn});
    // Comes after the statements above, which still look for oldSn. Being declared after tx, it is
    // destroyed before tx when an exception unwinds, and an exception from Commit() skips Keep().
    TGoodsCodeChange change(oldSn, code);
    tx.Commit();
    change.Keep();
    return TGoodsWrite::Written;
}

// A class the tree no longer shows (deleted in the panel, by itself or with
// its parent, or by another clerk, also one another class took the code of
// since) is no longer the goods' class: the save then asks for one as when
// none was chosen; everything typed stays.
void TGoodsForm::ForgetGoneClass()
{
    // Row and code must both match. When no class was chosen the test fails too, and clearing the
    // empty fields changes nothing.
    if (tree->Holds({classId, classSn}))
        return;
    gc_name->clear();
    classSn.clear();
    classCid.clear();
    classId = 0;
}

bool TGoodsForm::RefuseGoneClass()
{
    ShowMsg(kGoodsClassGone);
    // Holds() judges by the tree as last read, so the reload has to come first. Reload() does not
    // call onClassesChanged, hence the direct call that follows.
    tree->Reload();
    ForgetGoneClass();
    gc_name->setFocus();
    // Always false, so the save methods can return it as their own result; the empty gc_name stops
    // the next save until a class is chosen.
    return false;
}
