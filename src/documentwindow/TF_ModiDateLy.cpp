/*
 * Edits the header of the document on the current row of a pending list. FormActivate must run
 * first: it picks the list by DocKind and stores the number, the date and the kind that the other
 * methods compare with or depend on. The date events settle a changed date and show a proposed
 * number without writing anything. Validate is the gate before Confirm, which gathers the fields
 * into one change record and shows the number that ChangeIssueHeader returns.
 */
#include "TF_ModiDateLy.h"
#include "documents/DocumentQueries.h"
#include "DocumentWindow.h"
#include "HeaderFields.h"
#include "documents/IssueHeaderBook.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCheck.h"
#include "documents/DocumentBook.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include <QDate>
#include <QFormLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_ModiDateLy* F_ModiDateLy = nullptr;

TF_ModiDateLy::TF_ModiDateLy(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_ModiDateLy"));
    setWindowTitle(QStringLiteral("修改开单日期"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CreateHeaderFields(gldjh, dateCg, comDept, comUser, tnote);
    comCk2 = new QComboBox;
    comCk2->setObjectName(QStringLiteral("comCk2"));
    form->addRow(QStringLiteral("单号："), gldjh);
    form->addRow(QStringLiteral("开单日期："), dateCg);
    form->addRow(QStringLiteral("仓库名称："), comCk2);
    form->addRow(QStringLiteral("部门名称："), comDept);
    form->addRow(QStringLiteral("经办人："), comUser);
    form->addRow(QStringLiteral("备         注："), tnote);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
    resize(380, 260);
    connect(dateCg, &TDateEdit::DateChanged, this, [this] { DateChanged(); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
}

// A box without a selection gives an empty code instead of a lookup at index -1.
QString TF_ModiDateLy::Key(const QComboBox* combo) const
{
    return combo->currentIndex() < 0 ? QString() : GetCxComboKey(combo, combo->currentIndex());
}

void TF_ModiDateLy::FormActivate()
{
    // An answer left from an earlier showing must not decide about this document's date.
    DateConfirmState = QStringLiteral("0");
    TQuery& list = F_DataModule->Q(Comm::DocKind == QLatin1String("cpjg") ? QStringLiteral("Q_Scjgdwsh")
                                                                          : QStringLiteral("Q_Scrkdwsh"));
    OriginalDocNo = list.Active() && !list.IsEmpty() ? list.FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
    // A number starting with "LY" gives "LY", which Validate hands to the stock check.
    DocPrefix = OriginalDocNo.left(2);
    kind = IssueHeaderKindOf(OriginalDocNo);
    gldjh->setText(OriginalDocNo);
    // The three boxes are filled before the kind is tested and before any IndexOfKey below, which
    // can only find codes already in the list.
    FillKeyedComboWhereAllLast(comDept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QString(),
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
    FillWarehouseCombo(*comCk2);
    FillKeyedComboWhereAllLast(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  (u_xs<>0 or u_cg<>0)"), QStringLiteral("id"),
                               QStringLiteral("u_sn"));
    // Without a kind there is no header table to read, so the remaining fields are not loaded, and
    // Validate refuses to go on.
    if (!kind)
        return;
    // The kind supplies the table name, and the number is bound as a parameter. Should several
    // rows carry the number, the one with the highest id is taken.
    TQuery& header = OpenSelect(QStringLiteral("select * from %1 where gl_djh=? order by id desc limit 1").arg(kind->header),
                                {OriginalDocNo});
    const auto text = [&header](const QString& field) { return header.FieldByName(field).AsString(); };
    // Ten characters drop a time part: "2024-03-05 00:00:00" becomes "2024-03-05", the form that
    // is compared with the text of the date box.
    OriginalDocDate = text(kind->date).left(10);
    dateCg->SetDateQuietly(QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
    // A code missing from its list leaves that box without a selection.
    comCk2->setCurrentIndex(IndexOfKey(comCk2, text(QStringLiteral("ck_sn"))));
    comDept->setCurrentIndex(IndexOfKey(comDept, text(QStringLiteral("de_sn"))));
    comUser->setCurrentIndex(IndexOfKey(comUser, text(QStringLiteral("u_sn"))));
    tnote->setText(text(kind->note));
    header.Close();
}

// Returning to the original date restores the original number without a question. Another date is
// only put to ConfirmFutureDate here; its number follows in DateExited.
void TF_ModiDateLy::DateChanged()
{
    if (dateCg->Text() == OriginalDocDate) {
        gldjh->setText(OriginalDocNo);
        return;
    }
    ConfirmFutureDate(*dateCg, DateConfirmState, QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
}

// State "1" takes the original date back. The state is cleared in either case, so the next change
// starts afresh.
void TF_ModiDateLy::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
    DateConfirmState = QStringLiteral("0");
}

void TF_ModiDateLy::DateExited()
{
    // Settled first, because it may put the original date back, and the number below must fit the
    // date that remains.
    DateCloseUp();
    if (!kind || dateCg->Text() == OriginalDocDate) {
        gldjh->setText(OriginalDocNo);
        return;
    }
    // For display only: Confirm proposes the number again when it saves.
    gldjh->setText(ProposeIssueNumber(*kind, dateCg->Text()));
}

bool TF_ModiDateLy::Validate()
{
    if (!kind)
        return false;
    if (const QString closed = ClosedPeriodRefusal(dateCg->Text()); !closed.isEmpty())
        return Refuse(dateCg, closed);
    // Kinds that do not check the warehouse need to pass only the closed-period test.
    if (!kind->checksWarehouse)
        return true;
    const QString missing = GoodsMissingFromWarehouse(*kind, OriginalDocNo, Key(comCk2));
    if (!missing.isEmpty()) {
        ShowMsg(QStringLiteral("当前仓库中不存在商品：“") + missing + QStringLiteral("”，不能更换仓库！"));
        return false;
    }
    return AcceptStockShortage(CheckStockShortage(OriginalDocNo, Key(comCk2), DocPrefix));
}

// Dereferences kind without a test, so it relies on Validate having refused a null kind.
void TF_ModiDateLy::Confirm()
{
    TIssueHeaderChange change;
    change.number = OriginalDocNo;
    change.date = dateCg->Text();
    change.proposed = change.date == OriginalDocDate ? OriginalDocNo : ProposeIssueNumber(*kind, change.date);
    change.warehouseSn = Key(comCk2);
    change.departmentSn = Key(comDept);
    change.handlerSn = Key(comUser);
    change.note = SafeSqlText(tnote->text().trimmed());
    // The returned number counts, not the proposed one. An empty result means the change was not
    // made, so neither the label nor the window behind is refreshed.
    const QString inForce = ChangeIssueHeader(*kind, change);
    if (inForce.isEmpty()) {
        ShowMsg(kApprovedMeanwhile);
        return;
    }
    gldjh->setText(inForce);
    RefreshAfterHeaderChange(inForce);
}
