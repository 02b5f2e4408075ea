/*
 * Walks a new user through five panels held in one stacked widget, from the choice of use to the
 * last page. The constructor builds the panels in step order, each a content widget wrapped by
 * Frame, and ShowStep alone switches between them. FormActivate puts the wizard back on step 1 and
 * writes the brand texts. The forward handlers do the work between steps: reading the company row,
 * saving it, then clearing data after a confirmation. Work done on one step stays done when the
 * user goes back, since the back buttons only change the page.
 */
#include "TF_Guide.h"
#include "DataClearing.h"
#include "TF_Backup2.h"
#include "datalayer/sql/Product.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/WindowRegistry.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The button has no parent yet; it gets one when the layout it is added to belongs to a widget.
// The object name is meant for lookup and must be plain Latin-1, while the caption may hold
// Chinese text.
QPushButton* Named(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Qt makes radio buttons with the same parent exclude each other. The layout passed in already
// belongs to a panel's content widget, so addWidget sets that parent at once and each step gets a
// group of its own without a QButtonGroup.
QRadioButton* Radio(const char* name, const QString& caption, QBoxLayout* into)
{
    auto* r = new QRadioButton(caption);
    r->setObjectName(QLatin1String(name));
    into->addWidget(r);
    return r;
}

QLabel* Note(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #1f4e79; font-weight: bold;"));
    return l;
}

// The windows of step 4, opened by class name without a rights test; a window
// not built yet opens nothing.
struct TListWindow {
    // Object name given to the button.
    const char* button;
    const char* caption;
    // Class name under which ShowFormModal is asked for the window.
    const char* window;
};
// Row order is the order of the buttons from left to right. The captions carry their own numbers
// (1) to (5), so a row added or moved needs its caption renumbered; the object names are not
// consecutive and say nothing about the order.
const TListWindow kListWindows[] = {
    {"btnSet1", "（1）设置操作员", "TF_Admin"},      {"btnSet2", "（2）设置供货商信息", "TF_Ghsgl"},
    {"btnSet3", "（3）设置客户信息", "TF_Khgl"},     {"btnSet6", "（4）设置商品信息", "TF_Spxxgl"},
    {"btnSet7", "（5）系统参数设置", "TF_Xtcs"},
};

} // namespace

TF_Guide::TF_Guide(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Guide"));
    setWindowTitle(QStringLiteral("使用向导"));
    Keys().SetEnterMovesFocus(true); // Enter moves between the company fields
    resize(704, 368);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    steps = new QStackedWidget;
    col->addWidget(steps);
    // A braced list is evaluated from left to right, so Step1 runs first and Step5 last. That
    // order gives step n the stack index n - 1, and the same index in RzPanel, headings and
    // footNotes.
    for (QWidget* panel : {Step1(), Step2(), Step3(), Step4(), Step5()}) {
        RzPanel.push_back(panel);
        steps->addWidget(panel);
    }
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

// The caller connects the forward button before handing it over, because its action differs from
// step to step; only the back and cancel buttons are wired here. The heading and foot note are
// created empty and remembered for FormActivate to fill.
QWidget* TF_Guide::Frame(int step, QWidget* content, QPushButton* forward)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("RzPanel%1").arg(step));
    auto* outer = new QHBoxLayout(panel);
    auto* list = new QVBoxLayout;
    const QStringList names{QStringLiteral("第一步：使用方式"), QStringLiteral("第二步：单位信息"), QStringLiteral("第三步：清理数据"),
                            QStringLiteral("第四步：基本信息"), QStringLiteral("第五步：建立库存")};
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QLabel(names[i]);
        // The loop counts from 0 and steps from 1: on panel 3 the label with i = 2 is the red one.
        item->setStyleSheet(i + 1 == step ? QStringLiteral("color: #c0392b; font-weight: bold;") : QStringLiteral("color: #555;"));
        list->addWidget(item);
    }
    list->addStretch(1);
    auto* side = new QWidget;
    side->setStyleSheet(QStringLiteral("background: #eef3fa;"));
    side->setLayout(list);
    side->setFixedWidth(150);
    outer->addWidget(side);

    auto* body = new QVBoxLayout;
    auto* heading = new QLabel;
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    headings.push_back(heading);
    body->addWidget(heading);
    body->addWidget(content, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (step > 1) {
        // Panels 2 to 5 each have a button of this name, and all five have a btnCancel, so a
        // lookup by name must start from the panel wanted, not from the whole window.
        QPushButton* back = Named("btnBack", QStringLiteral("上一步"));
        row->addWidget(back);
        // The step is captured by value, so the button on panel 3 goes to step 2 whatever happens
        // later. Nothing is reloaded or undone on the way back.
        connect(back, &QPushButton::clicked, this, [this, step] { ShowStep(step - 1); });
    }
    row->addWidget(forward);
    QPushButton* cancel = Named("btnCancel", QStringLiteral("取消(Esc)"));
    row->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    body->addLayout(row);
    auto* foot = new QLabel;
    foot->setWordWrap(true);
    foot->setStyleSheet(QStringLiteral("color: #777;"));
    footNotes.push_back(foot);
    body->addWidget(foot);
    outer->addLayout(body, 1);
    return panel;
}

QWidget* TF_Guide::Step1()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->addWidget(Note(QStringLiteral("注：第一步，选择使用方式")));
    rData = Radio("rData", QStringLiteral("我要使用软件自带的数据来熟悉它的功能"), col);
    rUse = Radio("rUse", QStringLiteral("我要正式使用本系统，并进行系统初始化"), col);
    col->addStretch(1);
    btnOK1 = Named("btnOK1", QStringLiteral("确定"));
    // Choosing rUse switches rData off through their shared group, so listening to rData alone
    // covers both choices: on means the wizard will close, off means it goes on to step 2.
    connect(rData, &QRadioButton::toggled, this, [this](bool on) { btnOK1->setText(on ? QStringLiteral("确定") : QStringLiteral("下一步")); });
    connect(btnOK1, &QPushButton::clicked, this, [this] { btnOK1Click(); });
    return Frame(1, content, btnOK1);
}

QWidget* TF_Guide::Step2()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->addWidget(Note(QStringLiteral("注：第二步，填写用户信息(用户可以不填写)！")));
    auto* form = new QFormLayout;
    const auto edit = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // The fields stay empty here; btnOK1Click fills them each time step 2 is entered from step 1.
    tname = edit("tname");
    tjc = edit("tjc");
    ttele = edit("ttele");
    taddress = edit("taddress");
    form->addRow(QStringLiteral("公司全名："), tname);
    form->addRow(QStringLiteral("公司简称："), tjc);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    col->addLayout(form);
    col->addStretch(1);
    btnNext2 = Named("btnNext2", QStringLiteral("下一步"));
    connect(btnNext2, &QPushButton::clicked, this, [this] { btnNext2Click(); });
    return Frame(2, content, btnNext2);
}

QWidget* TF_Guide::Step3()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->addWidget(Note(QStringLiteral("注：第三步，清除当前数据库中的数据！")));
    auto* warning = new QHBoxLayout;
    auto* text = new QLabel(QStringLiteral("提醒：此操作是危险操作，将会删除数据库中您所选中项对应的数据信息。\n建议您在清理数据库之前，先"));
    text->setStyleSheet(QStringLiteral("color: #c0392b;"));
    btnUrl = Named("btnUrl", QStringLiteral("对数据库进行备份"));
    btnUrl->setFlat(true);
    btnUrl->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    warning->addWidget(text);
    warning->addWidget(btnUrl, 0, Qt::AlignBottom);
    warning->addWidget(new QLabel(QStringLiteral("操作。")), 0, Qt::AlignBottom);
    warning->addStretch(1);
    col->addLayout(warning);
    rClear1 = Radio("rClear1", QStringLiteral("我要清除所有数据，然后重新录入。仅保留admin用户，且密码设置为空。"), col);
    rClear2 = Radio("rClear2", QStringLiteral("我准备保留商品基本信息(不包括库存信息)和操作员信息，其它的都清除。"), col);
    rClear3 = Radio("rClear3", QStringLiteral("我需要保留供货商、客户、操作员信息，其它的都清除。"), col);
    rClear4 = Radio("rClear4", QStringLiteral("跳出该步骤，不清除任何数据。"), col);
    // The harmless choice is preselected, so pressing the forward button without choosing does not
    // start a clearing.
    rClear4->setChecked(true);
    col->addStretch(1);
    btnNext3 = Named("btnNext3", QStringLiteral("下一步"));
    // The backup window opens modally over the wizard, which is still on step 3 with its choice
    // kept when the user returns.
    connect(btnUrl, &QPushButton::clicked, this, [] { ShowFormModal(FormInstance(F_Backup2)); });
    connect(btnNext3, &QPushButton::clicked, this, [this] { btnNext3Click(); });
    return Frame(3, content, btnNext3);
}

QWidget* TF_Guide::Step4()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->addWidget(Note(QStringLiteral("注：第四步，设置基础数据(请根据按钮上面的数字序号进行设置)！")));
    auto* grid = new QHBoxLayout;
    for (const TListWindow& w : kListWindows) {
        QPushButton* b = Named(w.button, QString::fromUtf8(w.caption));
        // The lambda keeps its own copy of the class name, as it runs long after this loop has
        // ended.
        const QString window = QLatin1String(w.window);
        connect(b, &QPushButton::clicked, this, [window] { ShowFormModal(window); });
        grid->addWidget(b);
    }
    col->addLayout(grid);
    col->addStretch(1);
    btnNext4 = Named("btnNext4", QStringLiteral("下一步"));
    connect(btnNext4, &QPushButton::clicked, this, [this] { ShowStep(5); });
    return Frame(4, content, btnNext4);
}

QWidget* TF_Guide::Step5()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    rSele52 = Radio("rSele52", QStringLiteral("我有新的采购业务，进行商品采购开单操作。"), col);
    col->addStretch(1);
    btnNext5 = Named("btnNext5", QStringLiteral("完成"));
    connect(btnNext5, &QPushButton::clicked, this, &QDialog::accept);
    return Frame(5, content, btnNext5);
}

void TF_Guide::FormActivate()
{
    rData->setChecked(true);
    // setChecked emits toggled only when the state really changes, so the caption is also set
    // directly.
    btnOK1->setText(QStringLiteral("确定"));
    ShowStep(1);
    for (QLabel* h : headings)
        h->setText(QStringLiteral("欢迎使用") + ShortBrand + QStringLiteral("进销存管理系统"));
    for (QLabel* f : footNotes)
        f->setText(QStringLiteral("注：本向导适用于刚接触") + ShortBrand + QStringLiteral("软件的用户。目的在于为用户展现软件的设置及使用顺序。"));
}

// Steps count from 1 and stack pages from 0: step 5 is index 4. Step() makes the reverse
// conversion, so both must change together.
void TF_Guide::ShowStep(int step) { steps->setCurrentIndex(step - 1); }

int TF_Guide::Step() const { return steps->currentIndex() + 1; }

// With rData chosen the wizard closes as accepted and the database is not touched. Otherwise step
// 2 is shown and filled from the company row with the lowest id, the one btnNext2Click later
// updates. Coming back to step 1 and forward again rereads that row, so text typed but not saved
// is replaced.
void TF_Guide::btnOK1Click()
{
    if (rData->isChecked()) {
        accept();
        return;
    }
    ShowStep(2);
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_company order by id limit 1"));
    tname->setText(q.FieldByName(QStringLiteral("c_name")).AsString());
    tjc->setText(q.FieldByName(QStringLiteral("c_jc")).AsString());
    ttele->setText(q.FieldByName(QStringLiteral("c_tele")).AsString());
    taddress->setText(q.FieldByName(QStringLiteral("c_address")).AsString());
    q.Close();
}

void TF_Guide::btnNext2Click()
{
    if (tname->text().trimmed().isEmpty())
        return;
    // min(id) picks the row that btnOK1Click read. In an empty table it is NULL, the condition
    // matches nothing and no row is created.
    ExecSqlText(QStringLiteral("update jxc_company set c_name=?,c_jc=?,c_tele=?,c_address=? "
                               "where id=(select min(id) from jxc_company)"),
                {tname->text().trimmed(), tjc->text().trimmed(), ttele->text().trimmed(), taddress->text().trimmed()});
    ShowStep(3);
}

void TF_Guide::btnNext3Click()
{
    if (rClear4->isChecked()) {
        // Answering no leaves the user on step 3 with the choice unchanged.
        if (AskYesNo(QStringLiteral("您确定不清除任何数据，准备进行下一步吗？")))
            ShowStep(4);
        return;
    }
    if (!AskYesNo(QStringLiteral("您确定要进行数据清理操做吗？")))
        return;
    // rClear4 has already returned above and the group always has one button checked, so the last
    // branch stands for rClear3.
    ClearSetInUse(rClear1->isChecked() ? TClearLevel::Everything
                  : rClear2->isChecked() ? TClearLevel::Initial
                                         : TClearLevel::Business);
    ShowStep(4);
    // This comes last because a clearing can remove the operator now logged in; step 4 is already
    // in place when the login is checked.
    ReloginIfOperatorGone();
}
