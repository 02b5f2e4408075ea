/*
 * Carries out the steps on product lines that the window templates in the header build on: opening
 * the operator's lines, changing or deleting one, and settling unsaved ones on closing. The
 * functions keep no state of their own and get the query, document kind and number from the
 * caller. A deletion leaves the open query as it was, so the caller reopens the lines and then
 * updates the buttons.
 */
#include "ProductEntry.h"
#include "datalayer/Comm.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "documentwindow/DocumentColumns.h"
#include "datalayer/Rights.h"
#include "kit/SlotGuard.h"
#include "kit/KeyedCombo.h"
#include <QMenu>
#include <QVBoxLayout>
#include <QPushButton>

// Installs the window's top-level layout. A widget takes only one, so call this once and before
// any other layout is set on the window.
QTabWidget* AddPageControl(QWidget& window)
{
    auto* col = new QVBoxLayout(&window);
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(pages);
    return pages;
}

QString ComboKey(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : GetCxComboKey(combo, combo->currentIndex());
}

QList<TGridColumn> ProductEntryColumns(const QString& quantityCaption, int quantityWidth)
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("产品编号"), 100),
            Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 180),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
            SumColumn(QStringLiteral("jg_sl"), quantityCaption, quantityWidth),
            SumColumn(QStringLiteral("jg_cb"), QStringLiteral("生产成本"), 80),
            SumColumn(QStringLiteral("jg_zcb"), QStringLiteral("产品总成本"), 90)};
}

// Only lines carrying the current operator's name are opened, so lines another operator entered
// under the same number stay out of view.
void OpenOwnProducts(TQuery& entry, const QString& table, const QString& number)
{
    // The table name is the window's own constant, never input.
    OpenQuery(entry,
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name from %1 a join jxc_goods b on "
                             "a.g_sn=b.g_sn where a.gl_djh=? and a.a_name=? order by a.id")
                  .arg(table),
              {number, Comm::OperatorName});
}

// The menu belongs to the button, while the owner is the context of both actions, so print is no
// longer called once the owner is gone. The function is copied into each action because the
// reference ends with this call.
void AddPrintMenu(QPushButton& button, QWidget& owner, const std::function<void(TPrintOutput)>& print)
{
    auto* menu = new QMenu(&button);
    menu->addAction(QStringLiteral("打印单据(&W)"), &owner, [print] { print(TPrintOutput::Print); })
        ->setObjectName(QStringLiteral("btnPrin_W"));
    menu->addAction(QStringLiteral("预览单据(&X)"), &owner, [print] { print(TPrintOutput::Preview); })
        ->setObjectName(QStringLiteral("btnPrin_X"));
    button.setMenu(menu);
}

bool ShowLineButtons(TQuery& entry, QPushButton& modify, QPushButton& remove, QPushButton& print)
{
    const bool lines = entry.Active() && !entry.IsEmpty();
    modify.setVisible(lines);
    remove.setVisible(lines);
    print.setVisible(lines && !IsTrueText(Comm::Param_cs_bcqdy));
    return lines;
}

void ModifyOwnProduct(TQuery& entry, const QString& word, const QString& dialogClass,
                      const std::function<void()>& reopen)
{
    if (entry.IsEmpty() || !FormClassExists(dialogClass))
        return;
    // Remembered before the dialog opens, because reopening the lines loses the current row.
    const qint64 id = entry.FieldByName(QStringLiteral("id")).AsInteger();
    {
        // The mode and product number are set only for the dialog; the inner block ends both
        // guards before reopen runs.
        const TSlotGuard mode(Comm::EditMode, word);
        const TSlotGuard value(Comm::DialogValue, entry.FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(dialogClass);
    }
    reopen();
    entry.Locate(QStringLiteral("id"), {id});
}

bool DeleteCurrentProduct(const TBilledKind& kind, TQuery& entry, const QString& number)
{
    if (entry.IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的产品吗！")))
        return false;
    DeleteOwnProduct(kind, entry.FieldByName(QStringLiteral("id")).AsInteger(), number);
    return true;
}

QString SelectedPendingNumber(TQuery& list)
{
    return list.Active() && !list.IsEmpty() ? list.FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void DeletePendingLine(const TBilledKind& kind, qint64 lineId, const QString& number)
{
    // Only a document that is no longer pending brings a message; other results pass silently.
    if (DeletePendingProduct(kind, lineId, number) == TPendingDelete::NotPending)
        ShowMsg(kApprovedMeanwhile);
}

bool CloseUnsavedProducts(const TBilledKind& kind, TQuery& entry, const QString& number,
                          const std::function<bool()>& save)
{
    // Without lines there is nothing to lose, so the window closes without a question.
    if (entry.IsEmpty())
        return true;
    switch (AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"))) {
    case TAnswer::Yes:
        // A refused or declined save keeps the window and its lines.
        return save();
    case TAnswer::No:
        // Choosing not to save also removes the lines already stored under this number, not just
        // the view of them.
        DiscardOwnBilled(kind, number);
        return true;
    default:
        return false;
    }
}
