#include "TF_Kcdb.h"
#include "StockKinds.h"
#include "TF_ModiDate.h"
#include "TKcdbPendingTab.h"
#include "TKcdbQueryTab.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Lists.h"
#include "datalayer/NumText.h"
#include "datalayer/Numbering.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include "datalayer/StockPostings.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/DocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/DocumentQueries.h"
#include "documentwindow/DocumentWindow.h"
#include "documentwindow/StockDocumentBook.h"
#include "kit/BarcodePanel.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/ModalService.h"
#include "kit/PickBack.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSizePolicy>
#include <QVBoxLayout>

TF_Kcdb* F_Kcdb = nullptr;

namespace {

const TDocumentKind& Kind() { return TransferDocumentKind(); }

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

bool NegativeStockRefused()
{
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

} // namespace

TF_Kcdb::TF_Kcdb(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcdb"));
    setWindowTitle(QStringLiteral("库存调拨"));
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
    BuildEntryTab();
    pendingTab = new TKcdbPendingTab(*this);
    queryTab = new TKcdbQueryTab(*this);
    cxPage->addTab(cxTab1, QStringLiteral("库存调拨单"));
    cxPage->addTab(pendingTab, QStringLiteral("待审核调拨单"));
    cxPage->addTab(queryTab, QStringLiteral("库存调拨查询"));
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            pendingTab->Search();
        else if (index == 2)
            queryTab->Enter();
    });
    BuildKeys();
}

void TF_Kcdb::BuildEntryTab()
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(BuildHeader());
    cxGridView = new TDataGrid(EntryQuery());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
                            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                            Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 80),
                            Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 80),
                            SumColumn(QStringLiteral("db_sl"), QStringLiteral("数量"), 70),
                            SumColumn(QStringLiteral("db_zje"), QStringLiteral("总金额"), 90)});
    col->addWidget(cxGridView, 1);
    auto* noteRow = new QHBoxLayout;
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    GuardText(tnote);
    noteRow->addWidget(new QLabel(QStringLiteral("备注：")));
    noteRow->addWidget(tnote, 1);
    col->addLayout(noteRow);
    auto* row = new QHBoxLayout;
    BuildButtons(row);
    col->addLayout(row);

    RzPanel_Tm = new TBarcodePanel(cxTab1);
    RzPanel_Tm->setObjectName(QStringLiteral("RzPanel_Tm"));
    connect(RzPanel_Tm, &TBarcodePanel::BarcodeEntered, this, [this](const QString& t) { ScanBarcode(t); });

    gridMenu = new QMenu(this);
    gridMenu->addAction(QStringLiteral("增加商品(&W)"), this, [this] { AddGoods(); });
    QAction* modi = gridMenu->addAction(QStringLiteral("修改商品(&X)"), this, [this] { ModifyLine(); });
    QAction* del = gridMenu->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { DeleteLine(); });
    QMenu* print = gridMenu->addMenu(QStringLiteral("打印"));
    print->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { PrintOpen(TPrintOutput::PrintWithDialog); });
    print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    RzPanel_Tm->AddToggleAction(*gridMenu);
    connect(gridMenu, &QMenu::aboutToShow, this, [this, modi, del, print] {
        modi->setEnabled(btnModi->isVisible());
        del->setEnabled(btnDel->isVisible());
        print->setEnabled(btnPrin->isVisible());
    });
    connect(cxGridView, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { gridMenu->popup(at); });
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
}

QWidget* TF_Kcdb::BuildHeader()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk2 = new QComboBox;
    comCk2->setObjectName(QStringLiteral("comCk2"));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = new QPushButton(QStringLiteral("…"));
    btnUser->setObjectName(QStringLiteral("btnUser"));
    btnUser->setFixedWidth(34);
    g->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    g->addWidget(gldjh, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("调拨日期：")), 0, 2);
    g->addWidget(dateCg, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 0, 4);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(comUser, 1);
    userRow->addWidget(btnUser);
    g->addLayout(userRow, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("调出仓库：")), 1, 0);
    g->addWidget(comCk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("调入仓库：")), 1, 2);
    g->addWidget(comCk2, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    connect(btnUser, &QPushButton::clicked, this, [this] {
        if (FormClassExists(QStringLiteral("TF_User2")))
            ShowPickerFor(*FormByClass(QStringLiteral("TF_User2")), Kind().callerKey);
    });
    // The handler button shows only while the handler list has the focus.
    QSizePolicy keepPlace = btnUser->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    btnUser->setSizePolicy(keepPlace);
    btnUser->hide();
    connect(qApp, &QApplication::focusChanged, btnUser,
            [this](QWidget*, QWidget* now) { btnUser->setVisible(now == comUser || now == btnUser); });
    connect(dateCg, &TDateEdit::DateChanged, this, [this] { DateChanged(); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
    return box;
}

void TF_Kcdb::BuildButtons(QHBoxLayout* row)
{
    btnAdd = AddButton(row, "btnAdd", QStringLiteral("添加商品(F2)"));
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改"));
    btnDel = AddButton(row, "btnDel", QStringLiteral("删除"));
    btnPrin = AddButton(row, "btnPrin", QStringLiteral("打印"));
    auto* printMenu = new QMenu(btnPrin);
    printMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { PrintOpen(TPrintOutput::PrintWithDialog); });
    printMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    btnPrin->setMenu(printMenu);
    // Created hidden, as the design has it; nothing shows it.
    btnInOut = AddButton(row, "btnInOut", QStringLiteral("导入、导出"));
    btnInOut->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    btnInOut->hide();
    auto* inOut = new QMenu(btnInOut);
    inOut->addAction(QStringLiteral("从Excel导入库存调拨单(&E)"), this, [this] { ImportLines(); });
    inOut->addAction(QStringLiteral("导出库存调拨单到Excel(&X)"), this, [this] {
        if (EntryLineCount() > 0)
            ExportGridWithDialog(*cxGridView, this);
    });
    btnInOut->setMenu(inOut);
    row->addStretch();
    btnOK = AddButton(row, "btnOK", QStringLiteral("保存(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddGoods(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kcdb::BuildKeys()
{
    Keys().Add(
        Qt::Key_F2, [this] { AddGoods(); }, [this] { return cxPage->currentIndex() == 0; });
    Keys().Add(
        Qt::Key_F2, [this] { pendingTab->Search(); }, [this] { return cxPage->currentIndex() == 1; });
    Keys().Add(
        Qt::Key_F2, [this] { queryTab->Search(); }, [this] { return cxPage->currentIndex() == 2; });
    Keys().Add(
        Qt::Key_F5, [this] { Save(); }, [this] { return btnOK->isEnabled(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

QString TF_Kcdb::DocDate() const { return dateCg->Text(); }
QString TF_Kcdb::OutWarehouseKey() const { return GetCxComboKey(comCk, comCk->currentIndex()); }
TQuery& TF_Kcdb::EntryQuery() const { return F_DataModule->Q(QStringLiteral("Q_Dbsp")); }
int TF_Kcdb::EntryLineCount() const { return EntryQuery().Active() ? EntryQuery().RecordCount() : 0; }

void TF_Kcdb::FormActivate()
{
    btnOK->setEnabled(true);
    if (SkipNextActivate == QLatin1String("1")) {
        SkipNextActivate = QStringLiteral("0");
        return;
    }
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    Comm::DocContext = Kind().word;
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    tnote->clear();
    queryTab->ClearFilters();
    dateCg->SetDateQuietly(QDate::currentDate());
    ShowNumber(GetNewDocNo(Kind().header, QStringLiteral("gl_djh"), Kind().prefix));
    const QString handler = comUser->currentText();
    FillUsers(*comUser);
    comUser->setCurrentIndex(handler.isEmpty() || comUser->findText(handler) < 0 ? (comUser->count() ? 0 : -1)
                                                                                  : comUser->findText(handler));
    FillWarehouses();
    Comm::CallerKey.clear();
    SkipNextActivate = QStringLiteral("0");
    RzPanel_Tm->setVisible(true);
    PlaceBarcodePanel();
    ApplyRights();
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    ApplyColumns();
    setButtons();
    RzPanel_Tm->tSptm->setFocus();
}

void TF_Kcdb::FillUsers(QComboBox& combo)
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  u_kc<>0"), QStringLiteral("id"),
                               QStringLiteral("u_sn"));
}

void TF_Kcdb::FillWarehouses()
{
    FillWarehouseCombo(*comCk);
    comCk->setCurrentIndex(comCk->findText(GetDefaultWarehouseName()));
    if (comCk->currentIndex() < 0 && comCk->count() > 0)
        comCk->setCurrentIndex(0);
    comCk->setEnabled(true);
    FillWarehouseCombo(*comCk2);
    comCk2->setCurrentIndex(comCk2->count() > 1 ? 1 : -1);
}

void TF_Kcdb::ApplyColumns()
{
    const bool bySale = TransferPricedBySale();
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("db_dj"));
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("db_sj"));
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("db_zje"));
    SetMoneySummaryFormat(*cxGridView, QStringLiteral("db_zje"));
    SetQtyColumnFormat(*cxGridView, QStringLiteral("db_sl"));
    SetQtySummaryFormat(*cxGridView, QStringLiteral("db_sl"));
    cxGridView->SetColumnVisible(QStringLiteral("db_dj"), !bySale && Comm::ShowCostPrice);
    cxGridView->SetColumnVisible(QStringLiteral("db_sj"), bySale);
    cxGridView->SetColumnVisible(QStringLiteral("db_zje"), bySale || Comm::ShowCostPrice);
    cxGridView->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    pendingTab->ApplyColumns(bySale, Comm::ShowCostPrice);
    queryTab->ApplyColumns(bySale, Comm::ShowCostPrice);
}

void TF_Kcdb::ApplyRights()
{
    const TDocumentRights& r = Kind().rights;
    pendingTab->ApplyRights(HasRight(r.module, r.approve));
    queryTab->ApplyRights(HasRight(r.module, r.withdraw));
}

void TF_Kcdb::setShspList() { pendingTab->setShspList(); }

void TF_Kcdb::PrintStored(const QString& number, TPrintOutput output)
{
    SkipNextActivate = QStringLiteral("1");
    PrintDocumentNumber(number, output, {}, this);
    SkipNextActivate = QStringLiteral("0");
}

QString TF_Kcdb::ChangePendingDate(const QString& number, const QString& date)
{
    const QString moved = ChangePendingStockDate(number, date);
    if (!moved.isEmpty())
        ShowNumber(GetNewDocNo(Kind().header, QStringLiteral("gl_djh"), Kind().prefix));
    return moved;
}

void TF_Kcdb::ShowNumber(const QString& number)
{
    gldjh->setText(number);
    openGridViewData(number);
}

void TF_Kcdb::openGridViewData(const QString& number)
{
    OpenQuery(EntryQuery(),
              QStringLiteral("select b.*,a.g_name,a.g_jm,a.gg_name,a.dw_name,a.color_name,a.g_pjjj from jxc_goods a,"
                             "jxc_dbsp b where a.g_sn=b.g_sn and b.gl_djh=? and b.a_name=? order by b.id"),
              {number, Comm::OperatorName});
    EntryQuery().SetUpdateTable(Kind().lines);
}

void TF_Kcdb::setButtons()
{
    if (EntryLineCount() > 0)
        return;
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    comCk->setEnabled(true);
}

void TF_Kcdb::LinesAdded()
{
    btnModi->show();
    btnDel->show();
    btnPrin->setVisible(!IsTrueText(Comm::Param_cs_bcqdy));
    comCk->setEnabled(false);
}

void TF_Kcdb::AddGoods()
{
    if (comCk->count() == 0) {
        ShowMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (FormClassExists(QStringLiteral("TF_Kcdb_Add"))) {
        Comm::DocContext = Kind().word;
        ShowFormModal(QStringLiteral("TF_Kcdb_Add"));
    }
    setButtons();
}

void TF_Kcdb::ImportLines()
{
    ShowFormModal(QStringLiteral("TF_Kcdb_Import"));
    openGridViewData(DocNo());
}

void TF_Kcdb::ModifyLine()
{
    if (EntryLineCount() == 0 || !FormClassExists(QStringLiteral("TF_Kcdb_Sele")))
        return;
    TSlotGuard handOver;
    handOver.Set(Comm::EditMode, Kind().word)
        .Set(Comm::DialogValue, EntryQuery().FieldByName(QStringLiteral("g_sn")).AsString());
    ShowFormModal(QStringLiteral("TF_Kcdb_Sele"));
}

void TF_Kcdb::DeleteLine()
{
    if (EntryLineCount() == 0 || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    DeleteOwnLine(Kind(), EntryQuery().FieldByName(QStringLiteral("id")).AsInteger());
    openGridViewData(DocNo());
    setButtons();
}

QString TF_Kcdb::ScannedGoods(const QString& code)
{
    const QString goods = GetSqlValue(
        QStringLiteral("select a.g_sn from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_sptm=? and b.ck_sn=? ")
            + (NegativeStockRefused() ? QStringLiteral(" and b.kc_sl>0 ") : QString())
            + QStringLiteral(" order by a.g_sn"),
        {code, OutWarehouseKey()});
    if (goods.isEmpty()) {
        ShowMsg(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"));
        return QString();
    }
    if (GetStockQty(OutWarehouseKey(), goods).toDouble() < 1) {
        if (NegativeStockRefused()) {
            ShowMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return QString();
        }
        if (!AskYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return QString();
    }
    return goods;
}

void TF_Kcdb::ScanBarcode(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const QString goods = ScannedGoods(code);
    if (goods.isEmpty())
        return;
    const double price = TransferPrice(goods, OutWarehouseKey(), DocDate());
    const double sale = GoodsSalePrice(goods);
    const bool bySale = TransferPricedBySale();
    // The operator's lines move with a new number, and the sending warehouse
    // is locked: the lines are priced at its cost.
    const QString number
        = AddScannedStockGoods(Kind(), DocNo(), DocDate(), goods, price, bySale ? QStringLiteral("db_sj") : Kind().price,
                               bySale ? sale : price, {{QStringLiteral("db_sj"), sale}});
    ShowNumber(number);
    EntryQuery().Last();
    comCk->setEnabled(false);
    RzPanel_Tm->tSptm->clear();
}

bool TF_Kcdb::SaveChecks()
{
    const char* refusal = nullptr;
    if (EntryLineCount() == 0)
        refusal = "没有调拨商品，不能保存！";
    else if (comUser->currentText().isEmpty())
        refusal = "请选择经办人！";
    else if (comCk->currentText().isEmpty())
        refusal = "请选择调出仓库！";
    else if (comCk2->currentText().isEmpty())
        refusal = "请选择调入仓库！";
    else if (comCk->currentText() == comCk2->currentText())
        refusal = "调出仓库与调入仓库不能相同！";
    if (refusal) {
        ShowMsg(QString::fromUtf8(refusal));
        return false;
    }
    return AskYesNo(IsNotFalseText(Comm::Param_cs_shdj)
                        ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中取消审核！")
                        : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的调拨单，可以在“待审核调\r\n\r\n拨单”面板中，进行修改及审核操作！"));
}

void TF_Kcdb::Save()
{
    if (!SaveChecks())
        return;
    btnOK->setEnabled(false);
    QApplication::processEvents();
    TStockDraft draft;
    draft.number = DocNo();
    draft.date = DocDate();
    draft.handlerSn = GetCxComboKey(comUser, comUser->currentIndex());
    draft.note = SafeNameText(tnote->text());
    draft.columns = {{QStringLiteral("ck_out"), OutWarehouseKey()},
                     {QStringLiteral("ck_in"), GetCxComboKey(comCk2, comCk2->currentIndex())}};
    const int lines = EntryLineCount();
    const QString number = SaveStockDraft(Kind(), draft);
    gldjh->setText(number);
    if (IsNotFalseText(Comm::Param_cs_shdj)) {
        const QString allowed = CheckApproveAllowed(number, DocDate());
        if (allowed != QLatin1String("ok"))
            ShowMsg(allowed);
        else
            checkDj(number);
    } else {
        WriteLog(Kind().pendingLogPrefix + number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    }
    FormActivate();
}

bool TF_Kcdb::checkDj(const QString& number) { return ApproveStockDocument(TransferKind(), number); }

void TF_Kcdb::FillOpenVariables(TReport& report)
{
    const auto set = [&report](const char* name, const QString& value) {
        report.SetVariable(QLatin1String(name), value);
    };
    set("jhDate", DocDate());
    set("uName", comUser->currentText().trimmed());
    set("ckOut", comCk->currentText());
    set("ckIn", comCk2->currentText());
    set("Note", tnote->text().trimmed());
    set("checker", QString());
    set("comName", Comm::CompanyName);
    set("comTele", Comm::CompanyTele);
    set("comLxr", Comm::CompanyContact);
    set("comAddress", Comm::CompanyAddress);
}

void TF_Kcdb::PrintOpen(TPrintOutput output)
{
    if (comCk->currentText() == comCk2->currentText()) {
        ShowMsg(QStringLiteral("调出仓库与调入仓库不能相同！"));
        return;
    }
    if (EntryLineCount() == 0)
        return;
    SkipNextActivate = QStringLiteral("1");
    PrintDocumentNumber(DocNo(), output, [this](TReport& report) { FillOpenVariables(report); }, this);
    SkipNextActivate = QStringLiteral("0");
}

void TF_Kcdb::DateChanged() { ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate()); }

void TF_Kcdb::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
}

void TF_Kcdb::DateExited()
{
    DateCloseUp();
    const QString number = DrawDocNo(Kind(), DocDate());
    MoveOwnLines(Kind(), DocNo(), number);
    ShowNumber(number);
}

bool TF_Kcdb::FormCloseQuery()
{
    if (OwnLineCount(Kind(), DocNo()) == 0)
        return true;
    return CloseUnsavedDocument([this] { Save(); }, [this] { DiscardOwnLines(Kind(), DocNo()); });
}

void TF_Kcdb::FormClose()
{
    for (const char* name : {"Q_Dbsp", "Q_GoodsPrin"})
        F_DataModule->Q(QLatin1String(name)).Close();
    pendingTab->CloseQueries();
    queryTab->CloseQueries();
}

void TF_Kcdb::PlaceBarcodePanel()
{
    const int top = height() <= 650 ? 388 : cxTab1->height() - 150;
    RzPanel_Tm->move(16, qMax(40, top));
    RzPanel_Tm->raise();
}

void TF_Kcdb::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    PlaceBarcodePanel();
}
