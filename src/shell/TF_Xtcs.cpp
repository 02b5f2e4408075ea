/*
 * Shows and saves the company data and the system parameters, which are one row of jxc_company and
 * one of jxc_xtcs. Two tables, kSwitches and kLists, drive most of the form: the same entries
 * build the controls, load them and save them, with the control name as the key into the maps
 * switches and lists. The remaining controls are handled one by one. Saving replaces the whole
 * parameter row, so a value that has no control must be carried along. After a save or a reset,
 * LoadSysParams runs again.
 */
#include "TF_Xtcs.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "datalayer/sql/Transaction.h"
#include "kit/Buttons.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One yes/no parameter: the object name of its button, the text shown and the jxc_xtcs column that
// holds it.
struct TSwitch {
    const char* name;
    const char* caption;
    const char* column;
    // Builds a radio button in place of a check box and puts it in the numbering group, where
    // ticking one option clears the other.
    bool radio = false;
};

// A new entry is built, loaded and saved without further code, provided its column exists in
// jxc_xtcs. The order here is the order on the form, apart from the three switches that are placed
// by hand.
const TSwitch kSwitches[] = {
    {"chkXgdj", "销售时允许修改销售单价", "cs_xgdj"},
    {"chkKc", "库存为零时允许采购退货、销售", "cs_kc"},
    {"chkCt", "采购退货时只能退该供货商供应的商品", "cs_ct"},
    {"chkXt", "销售退货时只能退向该客户销售过的商品", "cs_xt"},
    {"chkSpbh", "增加商品基本信息时按流水自动编号", "cs_spbh", true},
    {"chkPyjm", "增加商品基本信息时按拼音简码编号", "cs_pyjm", true},
    {"chkEmploy", "采购时显示当前供货商历史信息", "cs_employ"},
    {"chkShdj", "单据保存后直接审核(选中后审核权限将被忽略)", "cs_shdj"},
    {"chkDjzddy", "销售单据保存时自动打印", "cs_djzddy"},
    {"chkDjzddycg", "采购单保存时自动打印", "cs_cs016"},
    {"chkBcqdy", "单据保存之前不能打印", "cs_bcqdy"},
    {"chkXscbj", "销售时允许修改销售成本价", "cs_cs002"},
    {"chkYs", "在商品信息中加入颜色信息", "cs_ys"},
    {"chkHuojia", "在商品信息中加入货架信息", "cs_huojia"},
    {"chkChandi", "在商品信息中加入产地信息", "cs_chandi"},
    {"chkPossk", "出入库时显示商品备注信息", "cs_possk"},
    {"chkTx", "程序启动时弹出提醒窗口", "cs_tx"},
    {"chkMryt", "程序启动时显示每日一贴", "cs_mryt"},
    {"chkActivate", "销售时显示当前客户历史信息", "cs_activate"},
    {"chkTmzdsc", "选择商品时，双击商品可以自动选择", "cs_tmzdsc"},
    {"chkHcj", "选择商品时，按回车键开始查询", "cs_hcj"},
    {"chkKhyfk", "客户预付款不足时给出提醒", "cs_cs001"},
    {"chkGdcbj", "使用固定成本价--成本均价", "cs_cs009"},
    {"chkXsdgs", "打印销售单时选择打印格式", "cs_cs010"},
    {"chkCgdgs", "打印采购单时选择打印格式", "cs_cs011"},
    {"chkDjpfj", "启用商品等级批发价(1--5级)", "cs_cs013"},
    {"chkXstime", "销售单日期记录到分秒", "cs_cs014"},
    {"chkJhzk", "启用商品折扣功能", "cs_jhzk"},
    {"chkZjews", "合计金额保留", "cs_zjews"},
    {"chkXsdhs", "销售单使用固定", "cs_cs015"},
    {"chkWxzf", "启用微信支付宝支付功能", "cs_wxzf"},
};

// One parameter chosen from a list. The text in after stands behind the combo box, and an empty
// one adds no label.
struct TList {
    const char* name;
    const char* label;
    const char* after;
    const char* column;
    QStringList items;
};

// The position of an item is what gets stored: in cs_dbdj, 0 means 成本均价, 1 预设售价 and 2 预设进价.
// Reordering items or inserting one in the middle would change the meaning of rows already saved.
const TList kLists[] = {
    {"comXsjgts", "应收应付与实收实付之间的差额用", "平衡", "cs_xsjgts", {"平摊法", "优惠商品"}},
    {"comActivatets", "支付方式默认为", "", "cs_activatets", {"实付结算", "余额记帐"}},
    {"comCgje", "采购进货实付金额默认为", "", "cs_cgje", {"应付金额", "零"}},
    {"comXsje", "商品销售实收金额默认为", "", "cs_xsje", {"应收金额", "零"}},
    {"comDbdj", "库存调拨单价使用", "", "cs_dbdj", {"成本均价", "预设售价", "预设进价"}},
    {"comDjrq", "采购、销售单据日期默认为", "", "cs_djrq", {"系统日期", "上单日期"}},
    {"comDysx", "采购单、销售单商品打印顺序", "", "cs_dysx", {"默认顺序", "商品编号顺序", "商品名称顺序"}},
    {"comCgdj", "采购进货、采购退货的单价显示为：", "", "cs_cgdj", {"平均进价", "最近进价", "预设进价"}},
    {"comXsdj", "销售时默认销售价格显示为：", "", "cs_xsdj", {"预设售价", "该客户上次售价"}},
};

// The captions are narrow literals with Chinese text, so they are decoded as UTF-8. QLatin1String
// serves just for the plain ASCII names.
QString L(const char* s) { return QString::fromUtf8(s); }

QLineEdit* Edit(const char* name, int maxLength)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// One digit allows 0 to 9, any other count 0 to 99. QSpinBox pulls a value outside the range to
// the nearest limit, also when it is loaded from the table.
QSpinBox* Whole(const char* name, int digits)
{
    auto* s = new QSpinBox;
    s->setObjectName(QLatin1String(name));
    s->setRange(0, digits == 1 ? 9 : 99);
    return s;
}

// The company text as saved: trimmed, sanitised, cut to the column's length (0: as typed).
QString CompanyText(const QLineEdit* edit, int length)
{
    const QString text = SafeNameText(edit->text().trimmed());
    // The cut comes last, so the result keeps within the length whatever the sanitising did to the
    // text.
    return length > 0 ? text.left(length) : text;
}

} // namespace

TF_Xtcs::TF_Xtcs(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Xtcs"));
    setWindowTitle(QStringLiteral("系统设置"));
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxPage->addTab(BuildCompanyTab(), QStringLiteral("公司信息"));
    cxPage->addTab(BuildParameterTab(), QStringLiteral("系统参数"));
    // BuildParameterTab creates this group box, so it must have run before this line.
    cxPage->addTab(RzGroupBox_Wx, QStringLiteral("微信支付宝参数"));
    col->addWidget(cxPage, 1);
    auto* buttons = new QHBoxLayout;
    btnDefault = AddButton(buttons, "btnDefault", QStringLiteral("恢复默认系统设置"));
    buttons->addStretch(1);
    btnOK = AddButton(buttons, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    col->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnCancel);
    resize(960, 640);
}

QWidget* TF_Xtcs::BuildCompanyTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab1"));
    auto* form = new QFormLayout(tab);
    form->setContentsMargins(60, 30, 60, 30);
    form->setVerticalSpacing(14);
    tname = Edit("tname", 32);
    tjc = Edit("tjc", 32);
    ttele = Edit("ttele", 32);
    tlxr = Edit("tlxr", 32);
    taddress = Edit("taddress", 100);
    form->addRow(QStringLiteral("公司全名："), tname);
    form->addRow(QStringLiteral("公司简名："), tjc);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系人："), tlxr);
    form->addRow(QStringLiteral("联系地址："), taddress);
    return tab;
}

QWidget* TF_Xtcs::BuildParameterTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTab2"));
    auto* col = new QVBoxLayout(tab);
    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(4);
    // The two numbering options: at most one on, and both may be off, so
    // each shows and saves its own column.
    auto* numbering = new QButtonGroup(this);
    // An exclusive group would not let the ticked button be cleared again, so the handler below
    // does the excluding. Ticking chkPyjm while chkSpbh is on clears chkSpbh; that second signal
    // arrives with on false and changes nothing more.
    numbering->setExclusive(false);
    connect(numbering, &QButtonGroup::buttonToggled, this, [numbering](QAbstractButton* toggled, bool on) {
        for (QAbstractButton* b : numbering->buttons())
            if (on && b != toggled)
                b->setChecked(false);
    });
    int cell = 0;
    for (const TSwitch& s : kSwitches) {
        QAbstractButton* b = s.radio ? static_cast<QAbstractButton*>(new QRadioButton(L(s.caption)))
                                     : static_cast<QAbstractButton*>(new QCheckBox(L(s.caption)));
        b->setObjectName(QLatin1String(s.name));
        // Loading, saving and the rows placed by hand find the button here by its name. They use
        // at(), which throws for a name that is not in the map.
        switches[b->objectName()] = b;
        if (s.radio) {
            // Radio buttons under one parent exclude each other by default, which would again
            // forbid having both off.
            b->setAutoExclusive(false);
            numbering->addButton(b);
        }
        // The button is already in switches, so it loads and saves like the others. Leaving before
        // the cell is counted keeps the grid free of gaps.
        if (QLatin1String(s.column) == QLatin1String("cs_wxzf"))
            continue; // in the payment group below
        if (QLatin1String(s.column) == QLatin1String("cs_zjews") || QLatin1String(s.column) == QLatin1String("cs_cs015"))
            continue; // at the head of their number rows
        // Three to a row: cell 4 goes to row 1, column 1.
        checks->addWidget(b, cell / 3, cell % 3);
        ++cell;
    }
    col->addLayout(checks);

    tXsws = Whole("tXsws", 1);
    // The name tCbjs belongs to the number of decimals for quantities, as its label further down
    // says.
    tCbjs = Whole("tCbjs", 1);
    tzjews = Whole("tzjews", 1);
    txsdhs = Whole("txsdhs", 2);
    tzdzk = new QDoubleSpinBox;
    tzdzk->setObjectName(QStringLiteral("tzdzk"));
    tzdzk->setDecimals(4);
    // The range lets negative numbers in, but saveValue stores 0 for anything not above zero.
    tzdzk->setRange(-999.9999, 9999.9999);
    tzdzk->setToolTip(QStringLiteral("1为不打折,0.8为打8折"));
    tXshbfh = Edit("tXshbfh", 3);
    tXshbfh->setMaximumWidth(60);
    chkCgyh = new QCheckBox(QStringLiteral("操作员与仓库绑定"));
    chkCgyh->setObjectName(QStringLiteral("chkCgyh"));

    auto* others = new QGridLayout;
    others->setHorizontalSpacing(8);
    int row = 0;
    for (const TList& l : kLists) {
        auto* combo = new QComboBox;
        combo->setObjectName(QLatin1String(l.name));
        for (const QString& item : l.items)
            combo->addItem(item);
        lists[combo->objectName()] = combo;
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(L(l.label)));
        line->addWidget(combo);
        if (*l.after)
            line->addWidget(new QLabel(L(l.after)));
        line->addStretch(1);
        // Five to a column: the ninth list, with row 8, goes to row 3 of the second column. The
        // lists thus fill grid rows 0 to 4, and the number rows start at 5. More than ten lists
        // would open a third column.
        others->addLayout(line, row % 5, row / 5);
        ++row;
    }
    // Lines up the given widgets from the left; the stretch at the end takes the spare width.
    const auto numberRow = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch(1);
        return line;
    };
    others->addLayout(numberRow({new QLabel(QStringLiteral("系统金额小数位数：")), tXsws,
                                 new QLabel(QStringLiteral("系统数量小数位数：")), tCbjs}), 5, 0);
    // The switch stands in front of the number it governs, so the line reads as one sentence. It
    // was created in the loop above, which must come first.
    others->addLayout(numberRow({switches.at(QStringLiteral("chkZjews")), tzjews,
                                 new QLabel(QStringLiteral("位小数，单价位数不变"))}), 5, 1);
    others->addLayout(numberRow({switches.at(QStringLiteral("chkXsdhs")), txsdhs, new QLabel(QStringLiteral("行打印"))}), 6, 0);
    others->addLayout(numberRow({new QLabel(QStringLiteral("最低销售折扣：")), tzdzk,
                                 new QLabel(QStringLiteral("金额前面货币符号：")), tXshbfh, chkCgyh}), 6, 1);
    col->addLayout(others);

    // Built here because its switch comes from the table, but not added to this tab: the
    // constructor gives the box a tab of its own.
    RzGroupBox_Wx = new QGroupBox(QStringLiteral("微信支付宝参数"));
    RzGroupBox_Wx->setObjectName(QStringLiteral("RzGroupBox_Wx"));
    auto* wx = new QFormLayout(RzGroupBox_Wx);
    // The cast relies on the entry for chkWxzf leaving radio false, which makes the button a
    // QCheckBox.
    chkWxzf = static_cast<QCheckBox*>(switches.at(QStringLiteral("chkWxzf")));
    tmchid = Edit("tmchid", 50);
    tkey = Edit("tkey", 50);
    wx->addRow(new QLabel(QStringLiteral("微信支付宝参数只有系统管理员可以使用")));
    wx->addRow(chkWxzf);
    wx->addRow(QStringLiteral("商户ID："), tmchid);
    wx->addRow(QString(), new QLabel(QStringLiteral("申请微信支付时由微信服务商分配的商户号")));
    wx->addRow(QStringLiteral("商户KEY："), tkey);
    wx->addRow(QString(), new QLabel(QStringLiteral("申请微信支付时由微信服务商分配的商户密钥")));
    twxurl = Edit("twxurl", 255);
    twxca = Edit("twxca", 255);
    wx->addRow(QStringLiteral("支付网关地址："), twxurl);
    wx->addRow(QString(), new QLabel(QStringLiteral("微信服务商提供的网关地址，形如 https://网关主机/pay/gateway")));
    wx->addRow(QStringLiteral("CA证书文件："), twxca);
    wx->addRow(QString(), new QLabel(QStringLiteral("可不填：网关证书不由系统信任的机构签发时，填写其CA证书文件的路径")));
    col->addStretch(1);
    return tab;
}

// Maps the name of each parameter control to its jxc_xtcs column. The map is built at the first
// call and the same one is returned afterwards.
const std::map<QString, QString>& TF_Xtcs::ControlColumns()
{
    static const std::map<QString, QString> columns = [] {
        std::map<QString, QString> m;
        for (const TSwitch& s : kSwitches)
            m[QLatin1String(s.name)] = QLatin1String(s.column);
        for (const TList& l : kLists)
            m[QLatin1String(l.name)] = QLatin1String(l.column);
        // The controls outside the two tables. A switch and its number have separate columns:
        // chkZjews uses cs_zjews while tzjews uses cs_jews, and chkXsdhs uses cs_cs015 while
        // txsdhs uses cs_cs005. These pairs must agree with LoadParameters and saveValue, which
        // name the columns again.
        m.insert({{"tXsws", "cs_xsws"}, {"tCbjs", "cs_cbjs"}, {"tzjews", "cs_jews"}, {"txsdhs", "cs_cs005"},
                  {"tzdzk", "cs_zdzk"}, {"tXshbfh", "cs_hbfh"}, {"chkCgyh", "cs_cgyh"}, {"tmchid", "cs_mchid"},
                  {"tkey", "cs_key"}, {"twxurl", "cs_wxurl"}, {"twxca", "cs_wxca"}});
        return m;
    }();
    return columns;
}

void TF_Xtcs::FormActivate()
{
    // The payment parameters are the administrator's ("只有系统管理员可以使用"):
    // their own tab, shown to the administrator role only.
    cxPage->setTabVisible(cxPage->indexOf(RzGroupBox_Wx), Comm::OperatorRoleSn == QLatin1String("100001"));
    cxPage->setCurrentIndex(0);
    // Both loads run at each activation, so edits left unsaved earlier are replaced by the stored
    // values.
    LoadCompany();
    LoadParameters();
}

void TF_Xtcs::LoadCompany()
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_company order by id limit 1"));
    tname->setText(q.FieldByName(QStringLiteral("c_name")).AsString());
    tjc->setText(q.FieldByName(QStringLiteral("c_jc")).AsString());
    ttele->setText(q.FieldByName(QStringLiteral("c_tele")).AsString());
    tlxr->setText(q.FieldByName(QStringLiteral("c_lxr")).AsString());
    taddress->setText(q.FieldByName(QStringLiteral("c_address")).AsString());
    q.Close();
}

void TF_Xtcs::LoadParameters()
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_xtcs order by id limit 1"));
    const auto field = [&q](const QString& column) { return q.FieldByName(column); };
    // No control shows this date. It is kept because saving and resetting both replace the row and
    // have to write it back.
    employDate = field(QStringLiteral("cs_employdate")).AsString();
    for (const TSwitch& s : kSwitches)
        switches.at(QLatin1String(s.name))->setChecked(field(QLatin1String(s.column)).AsBoolean());
    // The stored number is the item's position in the list.
    for (const TList& l : kLists)
        lists.at(QLatin1String(l.name))->setCurrentIndex(int(field(QLatin1String(l.column)).AsInteger()));
    tXsws->setValue(int(field(QStringLiteral("cs_xsws")).AsInteger()));
    tCbjs->setValue(int(field(QStringLiteral("cs_cbjs")).AsInteger()));
    tzjews->setValue(int(field(QStringLiteral("cs_jews")).AsInteger()));
    txsdhs->setValue(int(field(QStringLiteral("cs_cs005")).AsInteger()));
    tzdzk->setValue(field(QStringLiteral("cs_zdzk")).AsFloat());
    tXshbfh->setText(field(QStringLiteral("cs_hbfh")).AsString());
    // Compared as text: only "1" ticks the box.
    chkCgyh->setChecked(field(QStringLiteral("cs_cgyh")).AsString() == QLatin1String("1"));
    tmchid->setText(field(QStringLiteral("cs_mchid")).AsString());
    tkey->setText(field(QStringLiteral("cs_key")).AsString());
    twxurl->setText(field(QStringLiteral("cs_wxurl")).AsString());
    twxca->setText(field(QStringLiteral("cs_wxca")).AsString());
    q.Close();
}

bool TF_Xtcs::Checked(const char* name) const { return switches.at(QLatin1String(name))->isChecked(); }

bool TF_Xtcs::saveValue()
{
    // Full and short company name are both required. The test precedes every write, so a refusal
    // leaves the database as it was.
    if (tname->text().trimmed().isEmpty() || tjc->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("公司信息必须填写！"));
        return false;
    }
    // These two columns have no control on the form. The row is inserted anew, so they must be
    // named here: the date goes back as loaded, and cs_posfkws is written as 2 each time.
    QStringList columns{QStringLiteral("cs_employdate"), QStringLiteral("cs_posfkws")};
    QVariantList values{employDate, 2};
    // Adds to both lists together, so that the nth mark of the insert meets the nth value.
    const auto put = [&](const QString& column, const QVariant& value) {
        columns << column;
        values << value;
    };
    for (const TSwitch& s : kSwitches)
        put(QLatin1String(s.column), Checked(s.name) ? 1 : 0);
    for (const TList& l : kLists)
        put(QLatin1String(l.column), lists.at(QLatin1String(l.name))->currentIndex());
    put(QStringLiteral("cs_xsws"), tXsws->value());
    put(QStringLiteral("cs_cbjs"), tCbjs->value());
    // The number counts only with its switch ticked. With chkZjews on and 2 entered, cs_zjews gets
    // 1 and cs_jews gets 2; with it off, both get 0. The next line treats the fixed number of
    // print lines the same way.
    put(QStringLiteral("cs_jews"), Checked("chkZjews") ? tzjews->value() : 0);
    put(QStringLiteral("cs_cs005"), Checked("chkXsdhs") ? txsdhs->value() : 0);
    // The lowest discount needs the discount switch and a positive number: 0.8 is stored as 0.8
    // with chkJhzk ticked, and as 0 without it.
    put(QStringLiteral("cs_zdzk"), Checked("chkJhzk") && tzdzk->value() > 0 ? tzdzk->value() : 0.0);
    put(QStringLiteral("cs_hbfh"), tXshbfh->text().trimmed());
    put(QStringLiteral("cs_cgyh"), chkCgyh->isChecked() ? 1 : 0);
    put(QStringLiteral("cs_mchid"), tmchid->text().trimmed());
    put(QStringLiteral("cs_key"), tkey->text().trimmed());
    put(QStringLiteral("cs_wxurl"), twxurl->text().trimmed());
    put(QStringLiteral("cs_wxca"), twxca->text().trimmed());

    // One transaction: the parameter row is never left missing.
    TTransaction tx;
    ExecSqlText(QStringLiteral("update jxc_company set c_name=?,c_jc=?,c_tele=?,c_lxr=?,c_address=?"),
                {CompanyText(tname, 32), CompanyText(tjc, 16), CompanyText(ttele, 0), CompanyText(tlxr, 0),
                 CompanyText(taddress, 100)});
    // Deleting first leaves the inserted row as the only one. A column missing from the list takes
    // the table's default, not its former value.
    ExecSqlText(QStringLiteral("delete from jxc_xtcs"));
    // One mark for each column: three columns give "?,?,?".
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    ExecSqlText(QStringLiteral("insert into jxc_xtcs (") + columns.join(QLatin1Char(',')) + QStringLiteral(") values (")
                    + marks + QLatin1Char(')'),
                values);
    // Company data and parameters take effect together.
    tx.Commit();
    return true;
}

void TF_Xtcs::btnOKClick()
{
    // The form stays open with its entries, so the operator can fill in the missing name.
    if (!saveValue())
        return;
    accept();
    // Must follow the save, since it is the new row that has to be read.
    LoadSysParams();
}

void TF_Xtcs::btnDefaultClick()
{
    if (!AskYesNo(QStringLiteral("您的操作要恢复系统默认设置，确认吗？")))
        return;
    {
        // The block ends the transaction before the form reads the table again.
        TTransaction tx;
        CreateTable(QStringLiteral("jxc_xtcs"));
        // The recreated table does not know the date of the old row, so the one kept by
        // LoadParameters is put back.
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {employDate});
        tx.Commit();
    }
    // Reloads both tabs, which also drops unsaved edits of the company data. It selects the first
    // tab, so the switch to the parameter tab has to come after it.
    FormActivate();
    cxPage->setCurrentIndex(1);
    LoadSysParams();
    ShowMsg(QStringLiteral("默认系统设置已恢复！"));
}
