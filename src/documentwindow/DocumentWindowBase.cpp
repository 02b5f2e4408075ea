/*
 * Builds the parts a document window is assembled from and runs the behaviour they share: date
 * confirmation, number and line display, printing and closing. A derived window calls the Create
 * and Add methods in order: the entry grid before its menu, the entry tab before the tab pages,
 * and a number label before a number is shown. Leaving the date edit settles the date, asks
 * NumberOfDate for a number and passes it to ShowNumber, which loads the lines and then calls
 * LinesShown. Printing and activation share SkipNextActivate, while the date handlers share
 * DateConfirmState. Saving, changing and deleting lines go through virtual methods, so the
 * buttons, keys and menus set up here reach the derived window's code.
 */
#include "DocumentWindowBase.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "documents/DocumentQueries.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSizePolicy>
#include <QVBoxLayout>

// With a bound warehouse the list is narrowed to rows whose ck_asn contains the operator's number,
// passed as a parameter; otherwise the whole table is listed. Both branches use ck_sn as the key,
// so callers read the choice the same way.
void FillWarehouseCombo(QComboBox& combo)
{
    if (WarehouseBound())
        FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                                   QStringLiteral("where ck_asn like ?"), QStringLiteral("id"), QStringLiteral("ck_sn"),
                                   QVariantList{QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral("%"))});
    else
        FillKeyedCombo(&combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                       QStringLiteral("ck_sn"));
}

// Asks once about a date after today and keeps the answer in state: "1" for declined, "2" for
// accepted. Either value suppresses further questions until the caller resets it. With today the
// 10th, picking the 12th asks; "no" puts fallback back and leaves "1", "yes" keeps the 12th and
// leaves "2". The dates are compared as text, so both must share a format whose text order is date
// order.
void ConfirmFutureDate(TDateEdit& edit, QString& state, const QDate& fallback)
{
    const QString chosen = edit.Text();
    if (state == QLatin1String("1") || state == QLatin1String("2") || chosen <= TodayText())
        return;
    const bool yes = AskDayAfterToday(chosen, TodayText());
    if (!yes)
        edit.SetDateQuietly(fallback);
    state = yes ? QStringLiteral("2") : QStringLiteral("1");
}

TDocumentWindowBase::TDocumentWindowBase(const QString& title, QWidget* parent) : TForm(parent)
{
    setWindowTitle(title);
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
}

QString TDocumentWindowBase::DocDate() const { return dateCg->Text(); }
TQuery& TDocumentWindowBase::EntryQuery() const { return F_DataModule->Q(EntryQueryName()); }
// A closed query counts as zero lines, so this can be asked before a document has been opened.
int TDocumentWindowBase::EntryLineCount() const { return EntryQuery().Active() ? EntryQuery().RecordCount() : 0; }

// The lines are loaded before LinesShown runs, so that hook can rely on the entry query holding
// the new document.
void TDocumentWindowBase::ShowNumber(const QString& number)
{
    numberLabel->setText(number);
    openGridViewData(number);
    LinesShown();
}

QLabel* TDocumentWindowBase::CreateNumberLabel(const char* name, bool red)
{
    numberLabel = new QLabel;
    numberLabel->setObjectName(QLatin1String(name));
    if (red)
        numberLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return numberLabel;
}

// For a window that makes its own label. Either this or CreateNumberLabel must have run before
// ShowNumber, which writes to the label unchecked.
void TDocumentWindowBase::SetNumberLabel(QLabel* label) { numberLabel = label; }

void TDocumentWindowBase::CreateDateEdit()
{
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    ConnectDateEdit();
}

// Needs dateCg to exist already; CreateDateEdit calls it right after making the edit.
void TDocumentWindowBase::ConnectDateEdit()
{
    connect(dateCg, &TDateEdit::DateChanged, this,
            [this] { ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate()); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
}

// Ends one round of date choosing. After a declined question today's date is set again, and the
// state returns to "0" so the next future date is asked about anew.
void TDocumentWindowBase::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
}

// The date is settled first, so the number is worked out from the final date and not from a
// declined one. An empty number leaves the shown document as it is.
void TDocumentWindowBase::DateExited()
{
    DateCloseUp();
    // The operator's lines follow the number of the date.
    if (const QString number = NumberOfDate(); !number.isEmpty())
        ShowNumber(number);
}

void TDocumentWindowBase::CreateHandlerFields()
{
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = new QPushButton(QStringLiteral("…"));
    btnUser->setObjectName(QStringLiteral("btnUser"));
    btnUser->setFixedWidth(34);
}

void TDocumentWindowBase::ConnectHandlerButton()
{
    connect(btnUser, &QPushButton::clicked, this, [this] { PickHandler(); });
    // The handler button shows only while the handler list has the focus.
    QSizePolicy keepPlace = btnUser->sizePolicy();
    // The hidden button keeps its space, so the header does not shift as focus comes and goes.
    keepPlace.setRetainSizeWhenHidden(true);
    btnUser->setSizePolicy(keepPlace);
    btnUser->hide();
    // The button itself counts as focus too; otherwise clicking it would take focus from the list
    // and hide it before the click completed. With btnUser as context, the connection ends when
    // the button is destroyed.
    connect(qApp, &QApplication::focusChanged, btnUser,
            [this](QWidget*, QWidget* now) { btnUser->setVisible(now == comUser || now == btnUser); });
}

void TDocumentWindowBase::PickHandler()
{
    if (FormClassExists(QStringLiteral("TF_User2")))
        ShowPickerFor(*FormByClass(QStringLiteral("TF_User2")), CallerKey());
}

// The tab has no parent until AddDocumentTabs hands it to cxPage, which then owns it.
QVBoxLayout* TDocumentWindowBase::CreateEntryTab(QWidget* header)
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(header);
    return col;
}

QGridLayout* TDocumentWindowBase::HeaderGrid(QWidget* box)
{
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    return g;
}

QList<TGridColumn> TDocumentWindowBase::GoodsColumns()
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60)};
}

// The query is found through the virtual EntryQueryName, so this must be called from the derived
// constructor or later, not from the base constructor.
void TDocumentWindowBase::CreateEntryGrid(const QList<TGridColumn>& columns)
{
    cxGridView = new TDataGrid(EntryQuery());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(columns);
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
}

// Returns the modify and delete actions so the caller can adjust them; the menu keeps ownership.
// The grid must exist by now, and the point it reports is used as a screen position.
std::pair<QAction*, QAction*> TDocumentWindowBase::CreateGridMenu(const QString& add, const QString& modify,
                                                                  const QString& remove,
                                                                  const std::function<void()>& addLines)
{
    gridMenu = new QMenu(this);
    gridMenu->addAction(add, this, addLines);
    QAction* modi = gridMenu->addAction(modify, this, [this] { ModifyLine(); });
    QAction* del = gridMenu->addAction(remove, this, [this] { DeleteLine(); });
    connect(cxGridView, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { gridMenu->popup(at); });
    return {modi, del};
}

void TDocumentWindowBase::AddLineButtons(QHBoxLayout& row, TPrintOutput printOutput)
{
    btnModi = AddButton(&row, "btnModi", QStringLiteral("修改"));
    btnDel = AddButton(&row, "btnDel", QStringLiteral("删除"));
    btnPrin = AddButton(&row, "btnPrin", QStringLiteral("打印"));
    printMenu = new QMenu(btnPrin);
    printMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this, printOutput] { PrintOpen(printOutput); })
        ->setObjectName(QStringLiteral("btnPrin_W"));
    printMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Preview); })
        ->setObjectName(QStringLiteral("btnPrin_X"));
    // With a menu attached, a click on the button opens the menu instead of printing directly.
    // Only the first entry follows printOutput; the second is always a preview.
    btnPrin->setMenu(printMenu);
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteLine(); });
}

void TDocumentWindowBase::AddSaveButtons(QHBoxLayout& row)
{
    row.addStretch();
    btnOK = AddButton(&row, "btnOK", QStringLiteral("保存(F5)"));
    btnCancel = AddButton(&row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// F5 works only while btnOK is enabled, so the key cannot start a save that the button would
// refuse.
void TDocumentWindowBase::AddSaveAndCloseKeys()
{
    Keys().Add(
        Qt::Key_F5, [this] { Save(); }, [this] { return btnOK->isEnabled(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TDocumentWindowBase::AddDocumentTabs(const QString& entryCaption, QWidget* pending, const QString& pendingCaption,
                                  QWidget* query, const QString& queryCaption)
{
    cxPage->addTab(cxTab1, entryCaption);
    cxPage->addTab(pending, pendingCaption);
    if (query)
        cxPage->addTab(query, queryCaption);
    // Index 0 is the entry tab and is ignored, so going back to it, as ClearEntry does, never
    // calls TabEntered.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index > 0)
            TabEntered(index);
    });
}

// Saving is enabled again on either outcome. A true result means this activation follows a print
// and the caller should skip its usual work; the flag is cleared in passing, so it is used up by
// one activation.
bool TDocumentWindowBase::ReturnsFromPrint()
{
    btnOK->setEnabled(true);
    if (SkipNextActivate != QLatin1String("1"))
        return false;
    SkipNextActivate = QStringLiteral("0");
    return true;
}

void TDocumentWindowBase::ClearEntry()
{
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    tnote->clear();
}

// Printing needs lines and also Param_cs_bcqdy not being true; with that setting on, the print
// button stays hidden even when there are lines.
void TDocumentWindowBase::SetLineButtonsShown(bool lines)
{
    btnModi->setVisible(lines);
    btnDel->setVisible(lines);
    btnPrin->setVisible(lines && !IsTrueText(Comm::Param_cs_bcqdy));
}

// The duty is a column name placed straight into the condition, since a column cannot be bound as
// a parameter. Pass only fixed column names.
void TDocumentWindowBase::FillHandlerCombo(QComboBox& combo, const QString& duty)
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  %1<>0").arg(duty), QStringLiteral("id"),
                               QStringLiteral("u_sn"));
}

void TDocumentWindowBase::FillDefaultWarehouse(QComboBox& combo)
{
    FillWarehouseCombo(combo);
    // An unknown default name gives index -1, which clears the selection; the first warehouse is
    // then taken. An empty list stays at -1.
    combo.setCurrentIndex(combo.findText(GetDefaultWarehouseName()));
    if (combo.currentIndex() < 0 && combo.count() > 0)
        combo.setCurrentIndex(0);
    combo.setEnabled(true);
}

void TDocumentWindowBase::PrintNumber(const QString& number, TPrintOutput output,
                                      const std::function<void(TReport&)>& fill)
{
    // The guard holds the flag until printing returns, so activations caused by print dialogs can
    // be recognised by ReturnsFromPrint.
    const TFlagWhile skip(SkipNextActivate);
    PrintDocumentNumber(number, output, fill, this);
}

void TDocumentWindowBase::PrintEntry(TPrintOutput output, const std::function<void(TReport&)>& fill)
{
    PrintNumber(DocNo(), output, fill);
}

// The empty function means the window supplies no variables of its own, unlike PrintEntry.
void TDocumentWindowBase::PrintStored(const QString& number, TPrintOutput output) { PrintNumber(number, output, {}); }

void TDocumentWindowBase::SetFirmVariables(TReport& report)
{
    report.SetVariable(QStringLiteral("comName"), Comm::CompanyName);
    report.SetVariable(QStringLiteral("comTele"), Comm::CompanyTele);
    report.SetVariable(QStringLiteral("comLxr"), Comm::CompanyContact);
    report.SetVariable(QStringLiteral("comAddress"), Comm::CompanyAddress);
}

bool TDocumentWindowBase::FormCloseQuery()
{
    if (!HasUnsavedLines())
        return true;
    // A save refused or declined keeps the window open with its lines.
    bool saved = true;
    // Both parts must be true to close. Discarding leaves saved at true. If Save returns false,
    // ClosesAfterRefusedSave decides: false keeps the window open, true, as in TDocumentWindow,
    // lets it close. The call has to stand left of saved, because its callback sets that value.
    return CloseUnsavedDocument([this, &saved] { saved = Save() || ClosesAfterRefusedSave(); },
                                [this] { DiscardUnsavedLines(); })
        && saved;
}

// The entry query is fetched by name from F_DataModule, not created here, so it is closed and not
// deleted.
void TDocumentWindowBase::FormClose()
{
    EntryQuery().Close();
    CloseOtherQueries();
}
