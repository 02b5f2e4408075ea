/*
 * Shows the pending document under the list's cursor for approval and sends the corrected figures
 * to the book. FormActivate copies the row into the widgets, and Confirm reads the widgets, not
 * the row, so what is on screen is what gets approved. The TDocumentKind decides the field names,
 * the sign of the amounts, the settlement mode and whether prices are shown.
 */
#include "DocumentCheckDialog.h"
#include "documents/DocumentBook.h"
#include "DocumentPendingTab.h"
#include "DocumentWindow.h"
#include "LineDialog.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <utility>

TDocumentCheckDialog::TDocumentCheckDialog(const TDocumentKind& k, std::function<TDocumentWindow&()> w, QWidget* parent)
    : TDialogForm(parent),
      kind(k),
      window(std::move(w))
{
    resize(460, 360);
    auto* col = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("待审核单据信息"));
    auto* g = new QGridLayout(box);
    // The table holds the addresses of the label members, so the assignment through the pointer
    // sets the member itself.
    for (const auto& [label, name] : {std::pair{&gl_djh, "gl_djh"}, {&sh_rq, "sh_rq"}, {&sh_yfje, "sh_yfje"},
                                      {&ghs_name, "ghs_name"}, {&a_name, "a_name"}, {&u_name, "u_name"},
                                      {&ck_name, "ck_name"}})
        *label = ValueLabel(name);
    tsfje = Named<TCurrencyEdit>("tsfje");
    comJsfs = Named<QComboBox>("comJsfs");
    tnote = Named<QPlainTextEdit>("tnote");
    auto* dueCaption = new QLabel(kind.AccountDueCaption());
    auto* paidCaption = new QLabel(kind.AccountPaidCaption());
    auto* yuan = new QLabel(QStringLiteral("元"));
    const auto caption = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };
    // Every field spans the two columns but the amount paid, followed by its unit.
    const QList<std::pair<QWidget*, QWidget*>> rows{
        {caption("单据编号："), gl_djh},
        {caption("开单日期："), sh_rq},
        {caption("经办人："), u_name},
        {dueCaption, sh_yfje},
        {new QLabel(kind.party->caption + QStringLiteral("：")), ghs_name},
        {caption("仓库名称："), ck_name},
        {caption("操作员："), a_name},
        {paidCaption, tsfje},
        {caption("结算方式："), comJsfs},
        {caption("单据备注："), tnote}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        g->addWidget(label, row, 0);
        // The amount paid spans one column to leave column 2 free for its unit; the other fields
        // span columns 1 and 2.
        g->addWidget(field, row, 1, 1, field == tsfje ? 1 : 2);
        if (field == tsfje)
            g->addWidget(yuan, row, 2);
        ++row;
    }
    col->addWidget(box, 1);
    AddConfirmRow(col, QStringLiteral("审核通过(F5)"), QStringLiteral("取消(Esc)"));
    // The captions and the unit are listed with their fields, so hiding prices leaves no orphaned
    // text behind.
    costWidgets = {dueCaption, sh_yfje, paidCaption, tsfje, yuan};
}

void TDocumentCheckDialog::FormActivate()
{
    tnote->clear();
    TQuery& row = window().pendingTab->List();
    gl_djh->setText(row.FieldByName(QStringLiteral("gl_djh")).AsString());
    ghs_name->setText(row.FieldByName(kind.party->name).AsString());
    sh_rq->setText(row.FieldByName(kind.date).AsString());
    a_name->setText(row.FieldByName(QStringLiteral("a_name")).AsString());
    u_name->setText(row.FieldByName(QStringLiteral("u_name")).AsString());
    ck_name->setText(row.FieldByName(QStringLiteral("ck_name")).AsString());
    // The sign turns stored amounts into the ones shown: with amountSign -1, a stored -120 appears
    // as 120. The amount paid below is treated alike.
    sh_yfje->setText(FloatToText(kind.amountSign * row.FieldByName(kind.due).AsFloat()));
    tsfje->SetValue(kind.amountSign * row.FieldByName(kind.paid).AsFloat());
    tnote->setPlainText(row.FieldByName(kind.note).AsString());
    FillSettleCombo(*comJsfs, kind, kind.fixedSettleCheckText, int(row.FieldByName(kind.settle).AsInteger()));
    // showPrices is a pointer read at each activation, so a changed setting takes effect the next
    // time the dialog opens.
    for (QWidget* w : costWidgets)
        w->setVisible(*kind.showPrices);
    SetMoneyEditFormat(*tsfje);
}

void TDocumentCheckDialog::Confirm()
{
    TApproval a;
    a.number = gl_djh->text();
    a.due = sh_yfje->text().toDouble();
    // The rounded value is written back into the field first, so the field and the approved amount
    // hold the same figure.
    if (IsTrueText(Comm::Param_cs_zjews))
        tsfje->SetValue(RoundTo(tsfje->Value(), Comm::Param_cs_jews.toInt()));
    a.paid = tsfje->Value();
    // A negative fixedSettle leaves the choice to the operator, and then the row index is the
    // mode, so the order of the combo's entries matters. With fixedSettle 2, mode 2 is sent
    // whatever the combo shows.
    a.settle = kind.fixedSettle < 0 ? comJsfs->currentIndex() : kind.fixedSettle;
    // The cut comes last, so text added by checkNoteText counts towards the 100 characters too.
    a.note = kind.checkNoteText(tnote->toPlainText().trimmed()).left(100);
    const QString date = sh_rq->text();
    const QString allowed = CheckApproveAllowed(a.number, date);
    if (allowed != QLatin1String("ok")) {
        ShowMsg(allowed);
        return;
    }
    if (ApproveWithCorrection(kind, a) == TApprovalOutcome::Gone)
        throw Gone{};
}
