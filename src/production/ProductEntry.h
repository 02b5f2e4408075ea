#pragma once
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/BilledDocumentBook.h"
#include "kit/WindowRegistry.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "report/PrintService.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TQuery;
struct TBilledKind;

// The entry tab shared by the assembly and plan windows: the operator's
// product lines of the new document under its provisional number.

// The window's tab control filling it.
QTabWidget* AddPageControl(QWidget& window);
// The key of the combo's current item; empty when none.
QString ComboKey(const QComboBox* combo);

// The header fields both windows share: number, date, department, handler
// and note; returns the title label.
template <class Window>
QLabel* CreateHeaderFields(Window& w, const QString& title)
{
    w.gldjh = new QLabel;
    w.gldjh->setObjectName(QStringLiteral("gldjh"));
    w.gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    w.dateCg = new TDateEdit;
    w.dateCg->setObjectName(QStringLiteral("dateCg"));
    w.comDept = new QComboBox;
    w.comDept->setObjectName(QStringLiteral("comDept"));
    w.comUser = new QComboBox;
    w.comUser->setObjectName(QStringLiteral("comUser"));
    w.tnote = new QLineEdit;
    w.tnote->setObjectName(QStringLiteral("tnote"));
    w.tnote->setMaxLength(100);
    GuardText(w.tnote);
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    return label;
}

// The product grid's columns: the product, its planned or made quantity, its costs.
QList<TGridColumn> ProductEntryColumns(const QString& quantityCaption, int quantityWidth);

// The entry and pending tabs; the pending tab refreshes when entered.
template <class Window>
void AddProductTabs(Window& w, const QString& entryCaption, const QString& pendingCaption)
{
    w.pendingTab = new std::remove_pointer_t<decltype(w.pendingTab)>(w);
    w.cxPage->addTab(w.cxTab1, entryCaption);
    w.cxPage->addTab(w.pendingTab, pendingCaption);
    QObject::connect(w.cxPage, &QTabWidget::currentChanged, &w, [&w](int index) {
        if (index == 1)
            w.pendingTab->Enter();
    });
}

// The entry tab's buttons after its add buttons: modify, delete, print, save and exit.
template <class Window>
void AddProductEntryButtons(QBoxLayout& row, Window& w)
{
    w.btnModi = AddButton(&row, "btnModi", QStringLiteral("修改"));
    w.btnDel = AddButton(&row, "btnDel", QStringLiteral("删除"));
    w.btnPrin = AddButton(&row, "btnPrin", QStringLiteral("打印"));
    AddPrintMenu(*w.btnPrin, w, [&w](TPrintOutput output) { w.PrintOpen(output); });
    row.addStretch();
    w.btnOK = AddButton(&row, "btnOK", QStringLiteral("保存(F5)"));
    w.btnCancel = AddButton(&row, "btnCancel", QStringLiteral("退出(Esc)"));
    QObject::connect(w.btnModi, &QPushButton::clicked, &w, [&w] { w.ModifyLine(); });
    QObject::connect(w.btnDel, &QPushButton::clicked, &w, [&w] { w.DeleteLine(); });
    QObject::connect(w.btnOK, &QPushButton::clicked, &w, [&w] { w.Save(); });
    QObject::connect(w.btnCancel, &QPushButton::clicked, &w, &Window::reject);
}

// Opens the operator's product lines of `table` under the number.
void OpenOwnProducts(TQuery& entry, const QString& table, const QString& number);
// The "打印" button's menu: print or preview the document.
void AddPrintMenu(QPushButton& button, QWidget& owner, const std::function<void(TPrintOutput)>& print);
// Shows the modify and delete buttons while lines exist, print unless printing
// waits for the save; whether lines exist.
bool ShowLineButtons(TQuery& entry, QPushButton& modify, QPushButton& remove, QPushButton& print);
// The basket picker into the window's new document (DocContext `word`), then its lines and buttons.
template <class Window>
void PickProducts(Window& w, const QString& pickerClass, const QString& word)
{
    if (!FormClassExists(pickerClass))
        return;
    {
        const TSlotGuard context(Comm::DocContext, word);
        ShowFormModal(pickerClass);
    }
    w.openGridViewData(w.DocNo());
    w.setButtons();
}

// Opens the line dialog on the current product (EditMode `word`), then the
// reopened lines back on that line.
void ModifyOwnProduct(TQuery& entry, const QString& word, const QString& dialogClass,
                      const std::function<void()>& reopen);
// Asks, then deletes the current product with its materials; false when nothing was deleted.
bool DeleteCurrentProduct(const TBilledKind& kind, TQuery& entry, const QString& number);
// The same, then the window's lines and buttons follow.
template <class Window>
void DeleteProductLine(Window& w, const TBilledKind& kind)
{
    if (!DeleteCurrentProduct(kind, Window::EntryQuery(), w.DocNo()))
        return;
    w.openGridViewData(w.DocNo());
    w.setButtons();
}
// The close question of an unsaved document: save, discard, or stay.
bool CloseUnsavedProducts(const TBilledKind& kind, TQuery& entry, const QString& number,
                          const std::function<bool()>& save);

// The pending tab's search bar above its list grid: the key, "查询(F2)" and the grid on the tab's list.
template <class Tab>
void AddPendingSearchBar(QBoxLayout& col, Tab& tab, const QString& caption)
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(caption));
    tab.tchkKey = new QLineEdit;
    tab.tchkKey->setObjectName(QStringLiteral("tchkKey"));
    GuardText(tab.tchkKey);
    bar->addWidget(tab.tchkKey, 1);
    tab.btnSearch2 = AddButton(bar, "btnSearch2", QStringLiteral("查询(F2)"));
    col.addLayout(bar);
    tab.cxGrid2View = new TDataGrid(Tab::List());
    tab.cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    QObject::connect(tab.btnSearch2, &QPushButton::clicked, &tab, [&tab] { tab.Search(); });
}

// The pending list's print, export and exit buttons; print and export only with a document listed.
template <class Tab>
void ConnectPendingListButtons(Tab& tab, QDialog& window, const TListPrint& job)
{
    QObject::connect(tab.btn_Prin, &QPushButton::clicked, &tab, [&tab, job] {
        if (!Tab::SelectedNumber().isEmpty())
            PrintDocumentList(*tab.cxGrid2View, job);
    });
    QObject::connect(tab.btn_Export, &QPushButton::clicked, &tab, [&tab] {
        if (!Tab::SelectedNumber().isEmpty())
            ExportGridWithDialog(*tab.cxGrid2View, &tab);
    });
    QObject::connect(tab.btn_Exit, &QPushButton::clicked, &window, &QDialog::reject);
}

// The number of the list's selected pending document; empty when none.
QString SelectedPendingNumber(TQuery& list);
// Deletes a pending document's product line, telling when it was approved meanwhile.
void DeletePendingLine(const TBilledKind& kind, qint64 lineId, const QString& number);

// The basket picker's move: into the selected pending document, or into the
// window's new document, whose number may follow the move.
template <class Window>
bool MoveBasketFor(const TBilledKind& kind, bool pending, const QString& pendingNumber, Window*& instance)
{
    if (pending) {
        if (!MoveBasketIntoPending(kind, pendingNumber)) {
            ShowMsg(kApprovedMeanwhile);
            return false;
        }
        return true;
    }
    Window& window = FormInstance(instance);
    window.gldjh->setText(MoveBasketIntoDraft(kind, window.DocNo(), window.DocDate()));
    window.openGridViewData(window.DocNo());
    window.setButtons();
    return true;
}
