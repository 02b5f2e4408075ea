#include "DocumentCheckDialog.h"
#include "DocumentBook.h"
#include "DocumentPendingTab.h"
#include "DocumentWindow.h"
#include "datalayer/Comm.h"
#include "datalayer/NumText.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDocumentCheckDialog::TDocumentCheckDialog(const TDocumentKind& k, std::function<TDocumentWindow&()> w, QWidget* parent)
    : TDialogForm(parent),
      kind(k),
      window(std::move(w))
{
    resize(460, 360);
    auto* col = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("待审核单据信息"));
    auto* g = new QGridLayout(box);
    const auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gl_djh = label("gl_djh");
    sh_rq = label("sh_rq");
    sh_yfje = label("sh_yfje");
    ghs_name = label("ghs_name");
    a_name = label("a_name");
    u_name = label("u_name");
    ck_name = label("ck_name");
    tsfje = new TCurrencyEdit;
    tsfje->setObjectName(QStringLiteral("tsfje"));
    comJsfs = new QComboBox;
    comJsfs->setObjectName(QStringLiteral("comJsfs"));
    tnote = new QPlainTextEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    auto* dueCaption = new QLabel(kind.AccountDueCaption());
    auto* paidCaption = new QLabel(kind.AccountPaidCaption());
    auto* yuan = new QLabel(QStringLiteral("元"));
    g->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    g->addWidget(gl_djh, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("开单日期：")), 1, 0);
    g->addWidget(sh_rq, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 2, 0);
    g->addWidget(u_name, 2, 1, 1, 2);
    g->addWidget(dueCaption, 3, 0);
    g->addWidget(sh_yfje, 3, 1, 1, 2);
    g->addWidget(new QLabel(kind.party->caption + QStringLiteral("：")), 4, 0);
    g->addWidget(ghs_name, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("仓库名称：")), 5, 0);
    g->addWidget(ck_name, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("操作员：")), 6, 0);
    g->addWidget(a_name, 6, 1, 1, 2);
    g->addWidget(paidCaption, 7, 0);
    g->addWidget(tsfje, 7, 1);
    g->addWidget(yuan, 7, 2);
    g->addWidget(new QLabel(QStringLiteral("结算方式：")), 8, 0);
    g->addWidget(comJsfs, 8, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("单据备注：")), 9, 0);
    g->addWidget(tnote, 9, 1, 1, 2);
    col->addWidget(box, 1);
    AddConfirmRow(col, QStringLiteral("审核通过(F5)"), QStringLiteral("取消(Esc)"));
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
    sh_yfje->setText(FloatToText(kind.amountSign * row.FieldByName(kind.due).AsFloat()));
    tsfje->SetValue(kind.amountSign * row.FieldByName(kind.paid).AsFloat());
    tnote->setPlainText(row.FieldByName(kind.note).AsString());
    FillSettleCombo(*comJsfs, kind, kind.fixedSettleCheckText, int(row.FieldByName(kind.settle).AsInteger()));
    for (QWidget* w : costWidgets)
        w->setVisible(*kind.showPrices);
    SetMoneyEditFormat(*tsfje);
}

void TDocumentCheckDialog::Confirm()
{
    TApproval a;
    a.number = gl_djh->text();
    a.due = sh_yfje->text().toDouble();
    if (IsTrueText(Comm::Param_cs_zjews))
        tsfje->SetValue(RoundTo(tsfje->Value(), Comm::Param_cs_jews.toInt()));
    a.paid = tsfje->Value();
    a.settle = kind.fixedSettle < 0 ? comJsfs->currentIndex() : kind.fixedSettle;
    a.note = kind.checkNoteText(tnote->toPlainText().trimmed()).left(100);
    const QString date = sh_rq->text();
    const QString allowed = CheckApproveAllowed(a.number, date);
    if (allowed != QLatin1String("ok")) {
        ShowMsg(allowed);
        return;
    }
    ApproveWithCorrection(kind, a);
}
