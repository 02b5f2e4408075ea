/*
 * Runs the entry of one document kind, from the first line to the saved draft or approved
 * document. The operator's lines are kept in the database under the number shown, so adding,
 * scanning, importing and deleting work on stored rows, after which grid and totals are read
 * again. FormActivate empties the window, draws a number and fills the boxes; Save checks, stores,
 * approves where the settings say so, and calls FormActivate again for the next document. Dialogs
 * get their orders through shared Comm slots, set before a form is shown. The kind supplies field
 * names, texts, rights and rules.
 */
#include "DocumentWindow.h"
#include "datalayer/sql/DayText.h"
#include "documents/DocumentBook.h"
#include "documents/PartyGoodsRule.h"
#include "DocumentColumns.h"
#include "DocumentPendingTab.h"
#include "DocumentPrint.h"
#include "documents/DocumentQueries.h"
#include "DocumentQueryTab.h"
#include "PartyPanel.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "report/Report.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCheck.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/BarcodePanel.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/ModalService.h"
#include "kit/PickBack.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QSizePolicy>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

// The entry tab is page 0, the pending tab 1 and the query tab 2; TabEntered and BuildKeys count
// on these numbers. Captions the kind leaves empty are made from its title: 采购进货 gives 待审核进货单 and
// 采购进货查询.
TDocumentWindow::TDocumentWindow(const TDocumentKind& k, QWidget* parent)
    : TDocumentWindowBase(k.title, parent),
      kind(k)
{
    BuildEntryTab();
    pendingTab = new TDocumentPendingTab(*this);
    queryTab = new TDocumentQueryTab(*this);
    AddDocumentTabs(kind.entryCaption.isEmpty() ? kind.title : kind.entryCaption, pendingTab,
                    kind.pendingCaption.isEmpty() ? QStringLiteral("待审核") + kind.title.right(2) + QStringLiteral("单")
                                                  : kind.pendingCaption,
                    queryTab, kind.queryCaption.isEmpty() ? kind.title + QStringLiteral("查询") : kind.queryCaption);
    RzPanel_Ghs2 = new TPartyFinder(*kind.party, this);
    BuildKeys();
}

void TDocumentWindow::TabEntered(int index)
{
    if (index == 1)
        pendingTab->Enter();
    else if (index == 2)
        queryTab->Enter();
}

void TDocumentWindow::BuildEntryTab()
{
    QVBoxLayout* col = CreateEntryTab(BuildHeaderRow());
    // The price, quantity, amount and note fields bear different names from kind to kind, so
    // columns are always addressed through the kind. ApplyFormats uses the same names.
    QList<TGridColumn> columns = GoodsColumns() << Column(kind.price, QStringLiteral("单价"), 80);
    if (kind.HasSaleLines())
        columns << Column(kind.rate, QStringLiteral("折扣"), 60) << Column(QStringLiteral("sj"), QStringLiteral("折后价"), 70);
    columns << SumColumn(kind.qty, QStringLiteral("数量"), 70) << SumColumn(kind.amount, QStringLiteral("总金额"), 90)
            << Column(kind.lineNote, QStringLiteral("备注"), 120);
    CreateEntryGrid(columns);
    if (kind.HasSaleLines())
        cxGridView->SetDisplayFormat(kind.rate, QStringLiteral("0.0000"));
    col->addWidget(cxGridView, 1);
    RzPanel_Tm = new TBarcodePanel(cxTab1);
    connect(RzPanel_Tm, &TBarcodePanel::BarcodeEntered, this, [this](const QString& t) { ScanBarcode(t); });
    col->addWidget(RzPanel_Tm->RestingPlace());
    auto* amounts = new QHBoxLayout;
    tyfje = new TCurrencyEdit;
    tyfje->setObjectName(QStringLiteral("tyfje"));
    // The amount due is worked out from the lines by updateBottomJe, so it cannot be typed; the
    // paid amount beside it can.
    tyfje->setReadOnly(true);
    tyfje->SetMaxLength(10);
    tsfje = new TCurrencyEdit;
    tsfje->setObjectName(QStringLiteral("tsfje"));
    tsfje->SetMaxLength(10);
    comJsfs = new QComboBox;
    comJsfs->setObjectName(QStringLiteral("comJsfs"));
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(200);
    GuardText(tnote);
    dueLabel = new QLabel(kind.dueCaption);
    paidLabel = new QLabel(kind.paidCaption);
    amounts->addWidget(dueLabel);
    amounts->addWidget(tyfje);
    amounts->addWidget(paidLabel);
    amounts->addWidget(tsfje);
    amounts->addWidget(new QLabel(QStringLiteral("结算方式：")));
    amounts->addWidget(comJsfs);
    amounts->addWidget(new QLabel(QStringLiteral("备注：")));
    amounts->addWidget(tnote, 1);
    col->addLayout(amounts);
    auto* row = new QHBoxLayout;
    BuildEntryButtons(row);
    col->addLayout(row);

    // The panel belongs to the entry tab but to no layout: it floats over the other controls, and
    // ShowPartyPanel places it each time it is shown.
    RzPanelGhs = new TPartyPanel(*kind.party, cxTab1);
    RzPanelGhs->setObjectName(QStringLiteral("RzPanelGhs"));
    RzPanelGhs->hide();
    connect(RzPanelGhs, &TPartyPanel::Picked, this,
            [this](const QString&, const QString& name) { tghs->setText(name); });

    const auto [modi, del] = CreateGridMenu(kind.entryMenu.value(0), kind.entryMenu.value(1), kind.entryMenu.value(2),
                                            [this] { AddOldGoods(); });
    RzPanel_Tm->AddToggleAction(*gridMenu);
    // Tested each time the menu opens, since lines come and go while the window stands; changing
    // and deleting need at least one line.
    connect(gridMenu, &QMenu::aboutToShow, this, [this, modi, del] {
        modi->setEnabled(EntryLineCount() > 0);
        del->setEnabled(EntryLineCount() > 0);
    });
}

QWidget* TDocumentWindow::BuildHeaderRow()
{
    auto* box = new QWidget;
    QGridLayout* g = HeaderGrid(box);
    jsn = CreateNumberLabel("jsn", false);
    tghs = new QLineEdit;
    tghs->setObjectName(QStringLiteral("tghs"));
    tghs->setMaxLength(32);
    GuardText(tghs);
    btnSeleGhs = new QPushButton(QStringLiteral("…"));
    btnSeleGhs->setObjectName(QStringLiteral("btnSeleGhs"));
    btnSeleGhs->setFixedWidth(34);
    CreateDateEdit();
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    CreateHandlerFields();
    g->addWidget(new QLabel(kind.numberCaption), 0, 0);
    g->addWidget(jsn, 0, 1);
    g->addWidget(new QLabel(kind.party->caption + QStringLiteral("：")), 0, 2);
    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(tghs, 1);
    partyRow->addWidget(btnSeleGhs);
    g->addLayout(partyRow, 0, 3);
    g->addWidget(new QLabel(kind.dateCaption), 0, 4);
    g->addWidget(dateCg, 0, 5);
    g->addWidget(new QLabel(kind.warehouseCaption), 1, 0);
    g->addWidget(comCk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 1, 2);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(comUser, 1);
    userRow->addWidget(btnUser);
    g->addLayout(userRow, 1, 3);
    g->setColumnStretch(3, 1);

    // textEdited comes only from typing, not from setText. Filling in the picked, default or
    // copied party name therefore does not open the panel again.
    connect(tghs, &QLineEdit::textEdited, this, [this](const QString& t) { ShowPartyPanel(t.trimmed()); });
    connect(btnSeleGhs, &QPushButton::clicked, this, [this] { ShowPartyPanel(QString()); });
    ConnectHandlerButton();
    return box;
}

void TDocumentWindow::BuildEntryButtons(QHBoxLayout* row)
{
    btnAddOld = AddButton(row, "btnAddOld", kind.addGoodsCaption);
    btnAddNew = AddButton(row, "btnAddNew", QStringLiteral("新商品添加(F9)"));
    AddLineButtons(*row, TPrintOutput::PrintWithDialog);
    btnInOut = AddButton(row, "btnInOut", QStringLiteral("单据导入"));
    btnInOut->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    AddSaveButtons(*row);
    connect(btnAddOld, &QPushButton::clicked, this, [this] { AddOldGoods(); });
    connect(btnAddNew, &QPushButton::clicked, this, [this] { AddNewGoods(); });
    connect(btnInOut, &QPushButton::clicked, this, [this] { ImportLines(); });
}

// One key can have several entries, each with a condition that looks at the window's state when it
// is asked. Conditions of one key may hold together, as f2Searches and the open entry tab do for
// F2, so take care when changing the order of the entries.
void TDocumentWindow::BuildKeys()
{
    const auto entry = [this] { return cxPage->currentIndex() == 0; };
    Keys().Add(
        Qt::Key_F9, [this] { RzPanelGhs->ModifyParty(); }, [this] { return PartyPanelShown(); });
    // isHidden tells only whether the button itself was hidden, so this also holds while another
    // tab is in front. AddNewGoods then stops at its isVisible test, and no goods form opens over
    // the wrong tab.
    Keys().Add(
        Qt::Key(kind.addNewKey), [this] { AddNewGoods(); },
        [this] { return !btnAddNew->isHidden() && btnAddNew->isEnabled(); });
    Keys().Add(
        Qt::Key_F5, [this] { RzPanelGhs->Pick(); }, [this] { return PartyPanelShown(); });
    Keys().Add(
        Qt::Key_F5, [this] { RzPanel_Ghs2->Choose(); }, [this] { return RzPanel_Ghs2->isVisible(); });
    Keys().Add(
        Qt::Key_F8, [this] { RzPanelGhs->AddParty(); }, [this] { return PartyPanelShown(); });
    Keys().Add(
        Qt::Key_F2, [this] { queryTab->Search(); }, [this] { return kind.f2Searches; });
    Keys().Add(
        Qt::Key_F2, [this] { AddOldGoods(); }, [this, entry] { return entry() || kind.f2AddsEverywhere; });
    Keys().Add(
        Qt::Key_F2, [this] { pendingTab->Search(); }, [this] { return cxPage->currentIndex() == 1; });
    Keys().Add(
        Qt::Key_Escape, [this] { RzPanelGhs->hide(); }, [this] { return PartyPanelShown(); });
    Keys().Add(
        Qt::Key_Escape, [this] { RzPanel_Ghs2->hide(); }, [this] { return RzPanel_Ghs2->isVisible(); });
    AddSaveAndCloseKeys();
}

bool TDocumentWindow::PartyPanelShown() const { return RzPanelGhs->isVisible(); }

// dateWithTime may be null, for kinds that never keep a time. The time is that of the call, so two
// calls during one save can differ by seconds.
QString TDocumentWindow::HeaderDate() const
{
    if (kind.dateWithTime && IsTrueText(*kind.dateWithTime))
        return DocDate() + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    return DocDate();
}
QString TDocumentWindow::WarehouseKey() const { return GetCxComboKey(comCk, comCk->currentIndex()); }

void TDocumentWindow::FormActivate()
{
    // Printing can activate the window again. Going on would empty the entry and draw another
    // number under the open document.
    if (PrintingInProgress == QLatin1String("1") || ReturnsFromPrint())
        return;
    queryTab->ResetDates();
    Comm::HandOverValue.clear();
    ClearEntry();
    tsfje->SetValue(0);
    tyfje->SetValue(0);
    Comm::DocContext = kind.word;
    ApplyRights();
    RzPanelGhs->hide();
    RzPanel_Ghs2->hide();
    // The name in the box and the key in the party's current slot are separate values and have to
    // be set together, here as in CopyWholeReturn; otherwise the window would show one party and
    // work with another.
    tghs->setText(kind.party->defaultName());
    *kind.party->current = kind.party->defaultSn();
    RzPanel_Tm->setVisible(kind.barcodeEntry);
    // Has to be settled before ApplyFormats below, which shows or hides the colour columns by it.
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    // The date of the previous document stays only if the setting is "1", the flag is not "0" and
    // the kind has no returnHabits. As the flag is emptied right after, an opening with "0" starts
    // at today, while the activation that follows a save keeps the date just used.
    if (Comm::Param_cs_djrq != QLatin1String("1") || Comm::MenuOpenFlag == QLatin1String("0") || kind.returnHabits)
        dateCg->SetDateQuietly(QDate::currentDate());
    Comm::MenuOpenFlag.clear();
    // The number is drawn from the document date, so the date has to be final by now.
    ShowNumber(DrawDocNo(kind, DocDate()));
    FillSettleCombo(*comJsfs, kind, kind.fixedSettleText, Comm::Param_cs_activatets.toInt());
    // The chosen handler is carried over the refill by name. With no name before, the first entry
    // is taken, or none if the list is empty; a name no longer listed leaves the box without a
    // choice, and SaveChecks then asks for one.
    const QString handler = comUser->currentText();
    FillHandlers(*comUser);
    comUser->setCurrentIndex(handler.isEmpty() ? (comUser->count() ? 0 : -1) : comUser->findText(handler));
    FillDefaultWarehouse(*comCk);
    RzPanelGhs->SetList(QString::number(RzPanelGhs->comSx->currentIndex()));
    // Comes after the handlers and warehouses are filled, because the copy selects both by name.
    // The slot is emptied even when the document was not found, so the next activation does not
    // copy it again.
    if (kind.returnOf) {
        if (!Comm::ReturnDocNo.isEmpty())
            CopyWholeReturn();
        Comm::ReturnDocNo.clear();
    }
    ShowLineButtons();
    ApplyFormats();
    if (kind.barcodeEntry)
        RzPanel_Tm->tSptm->setFocus();
}

void TDocumentWindow::CopyWholeReturn()
{
    const TCopiedHeader h = CopyWholeDocument(kind, DocNo(), Comm::ReturnDocNo);
    // Without a document of that number the window stays the empty entry that FormActivate has
    // just prepared.
    if (!h.found)
        return;
    tghs->setText(h.partyName);
    *kind.party->current = h.partySn;
    // A warehouse or handler that is not in the list gives -1 and leaves its box empty; saving is
    // then refused until one is chosen.
    comCk->setCurrentIndex(comCk->findText(h.warehouseName));
    comUser->setCurrentIndex(comUser->findText(h.handlerName));
    tnote->setText(h.note);
    ShowNumber(DocNo());
    // Set after the lines are shown, because updateBottomJe may put the amount due into this box
    // and would overwrite the copied payment.
    tsfje->SetValue(h.paid);
}

// Shown and enabled are decided apart: the kind and the rights say whether a button is seen, and
// the presence of the form it opens says whether it responds.
void TDocumentWindow::ApplyRights()
{
    const TDocumentRights& r = kind.rights;
    btnAddNew->setVisible(kind.entryExtras && r.Has(r.newGoods));
    btnInOut->setVisible(kind.entryExtras);
    btnAddNew->setEnabled(FormClassExists(QStringLiteral("TF_Spxxgl_Add")));
    btnInOut->setEnabled(FormClassExists(ImportFormName()));
    btnUser->setEnabled(FormClassExists(QStringLiteral("TF_User2")));
    // Any one of the listed rights is enough for a whole return. A kind that lists none does not
    // show the button at all.
    bool wholeReturn = false;
    for (int n : r.wholeReturn)
        wholeReturn = wholeReturn || HasRight(r.module, n);
    pendingTab->ApplyRights(r.Has(r.approve), r.Has(r.deletePending));
    queryTab->ApplyRights(HasRight(r.module, r.withdraw), wholeReturn);
    queryTab->btnReturn->setVisible(!r.wholeReturn.empty());
}

void TDocumentWindow::FillHandlers(QComboBox& combo) const { FillHandlerCombo(combo, kind.handlerDuty); }

void TDocumentWindow::ApplyFormats()
{
    SetMoneyEditFormat(*tsfje);
    SetMoneyEditFormat(*tyfje);
    SetMoneyColumnFormat(*cxGridView, kind.price);
    SetMoneyColumnFormat(*cxGridView, kind.amount);
    SetQtyColumnFormat(*cxGridView, kind.qty);
    const bool cost = *kind.showPrices;
    cxGridView->SetColumnVisible(kind.price, cost);
    cxGridView->SetColumnVisible(kind.amount, cost);
    cxGridView->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    cxGridView->SetColumnVisible(kind.lineNote, IsNotFalseText(Comm::Param_cs_possk));
    // Hidden boxes keep their values: both amounts are still worked out and saved when the
    // operator may not see them.
    for (QWidget* w : std::initializer_list<QWidget*>{dueLabel, tyfje, paidLabel, tsfje})
        w->setVisible(cost);
    if (kind.HasSaleLines()) {
        // The discount columns need both the right to see prices and the discount setting, as the
        // price after discount would give the price away.
        const bool discounts = cost && IsTrueText(Comm::Param_cs_jhzk);
        SetMoneyColumnFormat(*cxGridView, QStringLiteral("sj"));
        cxGridView->SetColumnVisible(kind.rate, discounts);
        cxGridView->SetColumnVisible(QStringLiteral("sj"), discounts);
    }
    pendingTab->ApplyFormats();
    queryTab->ApplyFormats();
}

void TDocumentWindow::LinesShown()
{
    ShowLineButtons();
    updateBottomJe();
}

void TDocumentWindow::openGridViewData(const QString& djh) { OpenEntryLines(kind, EntryQuery(), djh); }

void TDocumentWindow::ShowLineButtons()
{
    const bool lines = EntryLineCount() > 0;
    // The party of a locked kind cannot change under lines already entered. Deleting the last line
    // frees it again, since this runs each time the lines are shown.
    if (kind.lockWhileLines) {
        tghs->setEnabled(!lines);
        btnSeleGhs->setVisible(!lines);
    }
    // Lines costed at entry carry the cost of the warehouse they were entered in.
    if (kind.lockWhileLines || kind.costPrice)
        comCk->setEnabled(!lines);
    SetLineButtonsShown(lines);
}

// The total comes from the stored lines and not from the grid. With lines of 30 and 20 the amount
// due is 50; if the setting is "0" the paid amount becomes 50 too, replacing what was typed, and
// otherwise it stays as it is.
void TDocumentWindow::updateBottomJe()
{
    const double due = OwnLinesTotal(kind, DocNo());
    tyfje->SetValue(due);
    if (*kind.paidFollowsDue == QLatin1String("0"))
        tsfje->SetValue(due);
}

void TDocumentWindow::show_Add_Form() { ShowFormModal(Picker()); }

void TDocumentWindow::AddOldGoods()
{
    // A return's goods come from its party: it is chosen first.
    if (kind.returnOf && tghs->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("请选择") + kind.party->caption + QStringLiteral("！"));
        return;
    }
    // Set again before the picker opens, because the context may still be the pending document's
    // word, by which ContextPartySn would answer with the party of the pending row.
    Comm::DocContext = kind.word;
    show_Add_Form();
    ShowLineButtons();
    updateBottomJe();
}

void TDocumentWindow::AddNewGoods()
{
    if (!btnAddNew->isVisible() || !FormClassExists(QStringLiteral("TF_Spxxgl_Add")))
        return;
    {
        // The slot starts with the kind's word and the goods form is expected to replace it. If
        // the word is still there, no goods was added and no line dialog opens; any other value is
        // passed on as the goods of the new line.
        const TSlotGuard handOver(Comm::HandOverValue, kind.word);
        ShowFormModal(QStringLiteral("TF_Spxxgl_Add"));
        if (Comm::HandOverValue != kind.word) {
            TSlotGuard line;
            // The suffix "_new" tells this line from a change to an existing one, where ModifyLine
            // passes the bare word. The value has to be read inside the outer guard's scope, while
            // the slot still holds the goods.
            line.Set(Comm::DialogValue, Comm::HandOverValue).Set(Comm::EditMode, kind.word + QStringLiteral("_new"));
            ShowFormModal(LineDialog());
        }
    }
    ShowLineButtons();
    updateBottomJe();
}

// The word abc gives TF_Abc_Import. ApplyRights and ImportLines both ask here, so the button is
// enabled for the same form that it opens.
QString TDocumentWindow::ImportFormName() const
{
    return QStringLiteral("TF_") + kind.word.left(1).toUpper() + kind.word.mid(1) + QStringLiteral("_Import");
}

void TDocumentWindow::ImportLines()
{
    if (!FormClassExists(ImportFormName()))
        return;
    ShowFormModal(ImportFormName());
    // The same number is shown again to read the lines the import form has stored under it.
    ShowNumber(DocNo());
}

void TDocumentWindow::ModifyLine()
{
    if (EntryLineCount() == 0)
        return;
    {
        TSlotGuard handOver;
        handOver.Set(Comm::EditMode, kind.word)
            .Set(Comm::DialogValue, EntryQuery().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(LineDialogFor(EntryQuery()));
    }
    updateBottomJe();
}

void TDocumentWindow::DeleteLine()
{
    if (EntryLineCount() == 0 || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deleted by the line's own id and not by its goods number, so a second line of the same goods
    // stays.
    DeleteOwnLine(kind, EntryQuery().FieldByName(QStringLiteral("id")).AsInteger());
    ShowNumber(DocNo());
}

// The code is turned into a goods, checked against the party and added without a dialog. An
// unknown code stays in the box to be corrected, while a refused or added one is cleared for the
// next scan.
void TDocumentWindow::ScanBarcode(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const QString goods = FindGoodsByCode(code);
    if (goods.isEmpty()) {
        ShowMsg(QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
        return;
    }
    if (const QString refusal = PartyGoodsRefusal(kind, PartySn(), goods); !refusal.isEmpty()) {
        ShowMsg(refusal);
        // The refusal names the goods; the next scan starts afresh.
        RzPanel_Tm->tSptm->clear();
        return;
    }
    // Only kinds with a costPrice rule carry a cost here; the others pass 0. The cost depends on
    // the warehouse, which is why ShowLineButtons locks that box once there are lines. The date is
    // cut to its ten characters, without a time.
    const double cost = kind.costPrice ? kind.costPrice(goods, WarehouseKey(), DocDate().left(10)) : 0;
    // The proposed price is rounded to the set number of decimals before it is stored: with two,
    // 3.456 becomes 3.46. The number that comes back is shown, which also reads the lines again,
    // so moving to the last row has to follow.
    ShowNumber(AddScannedGoods(kind, DocNo(), DocDate(), goods, RoundTo(ProposedPrice(goods), Comm::PriceDecimals),
                               cost));
    EntryQuery().Last();
    RzPanel_Tm->tSptm->clear();
}

// Each of the two tests names just the first goods it finds, and a yes lets the whole document
// pass that test. A no to either stops the save.
bool TDocumentWindow::AcceptSaveShortage()
{
    // Goods the warehouse has never held are asked about first, then goods it holds too few of.
    const QString missing = FirstGoodsWithoutStockRow(DocNo(), WarehouseKey(), kind.prefix);
    if (!missing.isEmpty() && !AcceptShortGoods(missing, QStringLiteral("’不存在，\r\n\r\n")))
        return false;
    const QString goods = FirstShortGoods(DocNo(), WarehouseKey(), kind.prefix, false);
    return goods.isEmpty() || AcceptShortGoods(goods, QStringLiteral("’库存不足，\r\n\r\n"));
}

bool TDocumentWindow::AcceptShortGoods(const QString& goods, const QString& askWhy)
{
    const QString name = GetSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {goods});
    const QString lead = QStringLiteral("当前仓库中商品‘") + name;
    // With negative stock switched off there is no question, only a refusal, and its wording is
    // the same whether the goods is missing or short; askWhy is used for the question alone.
    if (!IsNotFalseText(Comm::Param_cs_kc)) {
        ShowMsg(lead + QStringLiteral("’库存不足，\r\n\r\n") + kind.stockOut.saveRefuse);
        return false;
    }
    return AskYesNo(lead + askWhy + kind.stockOut.saveAsk);
}

// Nothing is written here, so leaving at any point keeps the entry as it was. Plain refusals come
// first and the final question last, so the operator is not asked to confirm a document that would
// then be turned down.
bool TDocumentWindow::SaveChecks()
{
    if (EntryLineCount() == 0) {
        ShowMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return false;
    }
    if (const QString closed = ClosedPeriodRefusal(HeaderDate()); !closed.isEmpty()) {
        ShowMsg(closed);
        return false;
    }
    if (tghs->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("请选择") + kind.party->caption + QStringLiteral("！"));
        return false;
    }
    if (comUser->currentText().isEmpty()) {
        ShowMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (comCk->currentText().isEmpty()) {
        ShowMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    if (const QString refusal = DocumentGoodsRefusal(kind, DocNo(), PartySn(), true); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (kind.TakesStock() && !AcceptSaveShortage())
        return false;
    if (!SaveAllowed())
        return false;
    // Save reads the same setting again to choose its path. Both tests have to stay alike, or the
    // question would promise something other than what is done.
    const bool pendingOnly = !IsNotFalseText(Comm::Param_cs_shdj);
    return AskYesNo(pendingOnly ? kind.saveQuestionPending : kind.saveQuestionApprove);
}

bool TDocumentWindow::Save()
{
    if (!SaveChecks())
        return false;
    // The button is disabled before waiting events are handled: a second click already in the
    // queue then finds it off and starts no second save.
    const TDisabledWhile saving(*btnOK);
    QApplication::processEvents();
    // The paid amount is rounded before the header reads it: with one decimal set, 12.34 is saved
    // as 12.3. The amount due is left unrounded.
    if (IsTrueText(Comm::Param_cs_zjews))
        tsfje->SetValue(RoundTo(tsfje->Value(), Comm::Param_cs_jews.toInt()));
    TDraftHeader h;
    h.number = DocNo();
    h.date = HeaderDate();
    h.partySn = PartySn();
    h.warehouseSn = WarehouseKey();
    h.handlerSn = GetCxComboKey(comUser, comUser->currentIndex());
    h.note = tnote->text();
    h.due = tyfje->Value();
    h.paid = tsfje->Value();
    // A fixedSettle below zero means that the operator chooses. Otherwise the kind's own number is
    // saved, since the box then holds a single entry at index 0, which says nothing about the
    // mode.
    h.settle = kind.fixedSettle < 0 ? comJsfs->currentIndex() : kind.fixedSettle;
    // Counted before the draft is saved, for the log entry below, while the lines are still those
    // of the open entry.
    const int lines = EntryLineCount();
    // The number saved may differ from the one shown, so everything after this line goes by the
    // returned number.
    const QString number = SaveDraft(kind, h);
    jsn->setText(number);
    if (!IsNotFalseText(Comm::Param_cs_shdj)) {
        WriteLog(kind.pendingLogPrefix + number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    } else {
        // A refused approval is only reported. The draft is already stored by then and is not
        // taken back.
        const QString allowed = CheckApproveAllowed(number, DocDate());
        if (allowed != QLatin1String("ok"))
            ShowMsg(allowed);
        else
            checkDj(number);
    }
    if (kind.printOnSave && IsTrueText(*kind.printOnSave))
        PrintStored(number, TPrintOutput::Print);
    // Prepares the window for the next document, with empty lines and a newly drawn number;
    // printing has to be done before this.
    FormActivate();
    return true;
}

bool TDocumentWindow::checkDj(const QString& djh) { return ApproveDocument(kind, djh); }

void TDocumentWindow::PrintOpen(TPrintOutput output)
{
    if (EntryLineCount() == 0)
        return;
    PrintEntry(output, [this](TReport& report) { FillOpenVariables(report); });
    ShowLineButtons();
}

void TDocumentWindow::PrintContinuously(TQuery& list, const QString& numberField)
{
    if (!list.Active() || list.IsEmpty()
        || !AskYesNo(QStringLiteral("您的操作将打印当前查询中的所有单据，\r\n\r\n将直接打印不做预览，确认打印吗？")))
        return;
    // The numbers are collected before the first print, so the run does not depend on the list
    // keeping its rows or its cursor while reports are printed.
    QStringList numbers;
    for (list.First(); !list.Eof(); list.Next())
        numbers << list.FieldByName(numberField).AsString();
    list.First();
    // FormActivate looks at this flag and returns at once, so the entry survives activations
    // caused by the run.
    const TFlagWhile printing(PrintingInProgress);
    // A print no printer took ends the run: the operator was told once.
    for (const QString& number : numbers)
        if (!PrintDocumentNumber(number, TPrintOutput::Print, {}, this, false))
            break;
}

// Gives the party of the document being worked on: that of the row under the cursor when the
// context is the pending word, else that of the open document. A closed or empty pending list also
// falls back to the open one.
QString TDocumentWindow::ContextPartySn() const
{
    TQuery& list = pendingTab->List();
    if (Comm::DocContext == kind.PendingWord() && list.Active() && !list.IsEmpty())
        return list.FieldByName(kind.party->sn).AsString();
    return PartySn();
}

void TDocumentWindow::updateCheckShdjYfje() { pendingTab->UpdateAmounts(); }
void TDocumentWindow::setShspList() { pendingTab->setShspList(); }

void FillSettleCombo(QComboBox& combo, const TDocumentKind& kind, const QString& fixedText, int chosen)
{
    combo.clear();
    if (kind.fixedSettle >= 0) {
        combo.addItem(fixedText, QString::number(kind.fixedSettle));
        combo.setCurrentIndex(0);
    } else {
        for (const TSettleMode& m : FillSettleModes(kind.settleKind))
            combo.addItem(m.text, m.key);
        // The wanted index is held within the list: with three modes 5 becomes 2, and -1 stays as
        // no choice. An empty list gives -1 whatever was asked.
        combo.setCurrentIndex(qBound(-1, chosen, int(combo.count()) - 1));
    }
    combo.setEnabled(kind.fixedSettle < 0);
}

// An empty result means that the number stays as it is. Otherwise the lines are moved from the old
// number to the new one before it is returned, while DocNo() still gives the old one; without the
// move they would be left behind under a number no longer shown.
QString TDocumentWindow::NumberOfDate()
{
    if (KeepsNumber())
        return QString();
    const QString number = DrawDocNo(kind, DocDate());
    MoveOwnLines(kind, DocNo(), number);
    return number;
}

bool TDocumentWindow::HasUnsavedLines() const { return OwnLineCount(kind, DocNo()) != 0; }
void TDocumentWindow::DiscardUnsavedLines() { DiscardOwnLines(kind, DocNo()); }

// Closes the party's query and those of the two other tabs as well, since these queries are shared
// by name and would otherwise stay open after the window.
void TDocumentWindow::CloseOtherQueries()
{
    for (const QString& name : {kind.party->query, QStringLiteral("Q_GoodsPrin")})
        F_DataModule->Q(name).Close();
    pendingTab->CloseQueries();
    queryTab->CloseQueries();
}


void TDocumentWindow::ShowPartyPanel(const QString& key)
{
    const QPoint below = tghs->mapTo(cxTab1, QPoint(0, tghs->height()));
    // The panel opens right below the party box, 640 wide or as wide as the tab allows: in a tab
    // 900 wide, a box at 400 leaves 500.
    RzPanelGhs->setGeometry(below.x(), below.y(), qMin(640, cxTab1->width() - below.x()), 300);
    RzPanelGhs->ShowFiltered(key);
}


// Fills the report variables of the open document from the window, not from a stored header. Each
// pair in partyColumns gives the variable first and the party field second. Amounts go through
// capitalFormat before they are put into words.
void TDocumentWindow::SetSharedOpenVariables(TReport& report, const QString& capitalFormat,
                                             const std::vector<std::pair<const char*, const char*>>& partyColumns)
{
    const auto set
        = [&report](const char* name, const QString& value) { report.SetVariable(QLatin1String(name), value); };
    SetFirmVariables(report);
    // Table and key column come from the kind's definition and are put into the text, while the
    // party's key is passed as a parameter. If no row is found, the party variables are set to
    // empty text instead of being left out.
    TQuery& party = OpenSelect(QStringLiteral("select * from %1 where %2=?").arg(kind.party->table, kind.party->sn),
                               {PartySn()});
    for (const auto& [name, field] : partyColumns)
        set(name, party.IsEmpty() ? QString() : party.FieldByName(QLatin1String(field)).AsString());
    party.Close();
    set("ckName", comCk->currentText());
    set("jhDate", HeaderDate());
    set("Note", tnote->text());
    set("uName", comUser->currentText());
    set("checker", QString());
    set("xxyh", QString());
    set("xxyf", FloatToText(tyfje->Value()));
    set("xxsf", FloatToText(tsfje->Value()));
    set("yf", AmountToCapital(FormatFloat(capitalFormat, tyfje->Value())));
    set("sf", AmountToCapital(FormatFloat(capitalFormat, tsfje->Value())));
}
