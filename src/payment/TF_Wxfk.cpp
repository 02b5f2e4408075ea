/*
 * Runs the payment dialog for one sale. Activation loads the gateway settings and the handed-in
 * number and amount, and StartState looks in the payment log for earlier payments. Each button
 * sends one blocking request through its own TGatewayClient, and Present folds the outcome into
 * the window state, from which ApplyState sets the controls. Closing writes the resulting amount
 * back to ReturnText.
 */
#include "TF_Wxfk.h"
#include "GatewayClient.h"
#include "GatewayRequest.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
QLineEdit* Edit(const char* name, int maxLength)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// The exchange blocks the window for up to the gateway's time-outs; the cursor
// says so, and the window cannot be closed before the answer reaches the sale.
template <class F> TPaymentOutcome TF_Wxfk::WhileWaiting(F exchange)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waiting = true;
    // The guard also runs when the exchange throws. Without it the flag would stay set and
    // FormCloseQuery would refuse to close the window from then on.
    const auto restore = qScopeGuard([this] {
        waiting = false;
        QGuiApplication::restoreOverrideCursor();
    });
    return exchange();
}

// Closing during a request would run FormClose before the outcome is in the state, and the sale
// would get its old amount back.
bool TF_Wxfk::FormCloseQuery() { return !waiting; }

TF_Wxfk::TF_Wxfk(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Wxfk"));
    setWindowTitle(QStringLiteral("微信支付宝付款"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("请扫描手机微信钱包或支付宝付款的二维码")));
    auto* form = new QFormLayout;
    form->setVerticalSpacing(10);
    tsqm = Edit("tsqm", 64);
    tddh = Edit("tddh", 32);
    tzje = Edit("tzje", kAmountTextLength);
    tzje->setMaximumWidth(160);
    auto* amount = new QHBoxLayout;
    amount->addWidget(tzje);
    amount->addWidget(new QLabel(QStringLiteral("元")));
    amount->addStretch(1);
    rfk = new QPlainTextEdit;
    rfk->setObjectName(QStringLiteral("rfk"));
    rfk->setReadOnly(true);
    form->addRow(QStringLiteral("授权码："), tsqm);
    form->addRow(QStringLiteral("销售单号："), tddh);
    form->addRow(QStringLiteral("付款金额："), amount);
    form->addRow(QStringLiteral("返回信息："), rfk);
    col->addLayout(form, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnFk = AddButton(row, "btnFk", QStringLiteral("付款(F5)"));
    btnFkcx = AddButton(row, "btnFkcx", QStringLiteral("付款查询(F6)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(btnFk, &QPushButton::clicked, this, [this] { btnFkClick(); });
    connect(btnFkcx, &QPushButton::clicked, this, [this] { btnFkcxClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Keys().AddButton(Qt::Key_F5, btnFk);
    Keys().AddButton(Qt::Key_F6, btnFkcx);
    Keys().AddButton(Qt::Key_Escape, btnCancel);
    // Enter only moves on, also from a button: a scanner's trailing Enter never pays.
    for (QPushButton* b : {btnFk, btnFkcx, btnCancel})
        Keys().SetEnterAction(b, [this] { focusNextChild(); });
    // focusNextChild follows this chain, so Enter on the pay button leads to the reply text
    // instead of triggering a payment.
    setTabOrder(tsqm, tzje);
    setTabOrder(tzje, btnFk);
    setTabOrder(btnFk, rfk);
    setTabOrder(rfk, tddh);
    setTabOrder(tddh, btnCancel);
    setTabOrder(btnCancel, btnFkcx);
    resize(520, 400);
}

void TF_Wxfk::FormActivate()
{
    gateway = LoadGatewaySettings();
    rfk->clear();
    tsqm->clear();
    tddh->setText(Comm::PayDocNo);
    tzje->setText(Comm::ReturnText);
    // Kept apart from the edit field, which the cashier or ApplyState may change, because HandBack
    // needs the original text.
    handedIn = Comm::ReturnText;
    // StartState reads the order number from tddh, so the field must be filled first. ApplyState
    // then puts a confirmed amount over the one handed in.
    StartState();
    ApplyState();
    tsqm->setFocus();
}

// A sale reopened after its payment was confirmed starts paid, so it cannot be
// charged twice; one whose payment still waits for a query offers the query.
void TF_Wxfk::StartState()
{
    state = {};
    const QString order = tddh->text();
    if (const auto paid = ConfirmedWxfkFee(order)) {
        state.payEnabled = false;
        state.confirmedFen = paid;
        rfk->setPlainText(QStringLiteral("本单已付款：") + FenToYuanText(*paid) + QStringLiteral(" 元"));
    }
    // Checked independently of the confirmed amount: a sale can have one confirmed payment and
    // another still waiting.
    state.queryVisible = PendingWxfkFee(order).has_value();
}

void TF_Wxfk::ApplyState()
{
    btnFk->setEnabled(state.payEnabled);
    btnFkcx->setVisible(state.queryVisible);
    for (QLineEdit* e : {tsqm, tddh, tzje})
        e->setReadOnly(!state.payEnabled);
    if (state.confirmedFen)
        tzje->setText(FenToYuanText(*state.confirmedFen));
}

void TF_Wxfk::btnFkClick()
{
    // Repeated here because the method is public: a call that bypasses the disabled button must
    // not charge a paid sale again.
    if (!state.payEnabled)
        return;
    TGatewayClient client(gateway);
    // The same client goes to Present, which reads the reply text of this exchange from it.
    Present(client, WhileWaiting([&] { return client.Pay(tsqm->text(), tddh->text(), tzje->text()); }));
}

void TF_Wxfk::btnFkcxClick()
{
    if (!state.queryVisible)
        return;
    TGatewayClient client(gateway);
    Present(client, WhileWaiting([&] { return client.Query(tddh->text()); }));
}

void TF_Wxfk::Present(const TGatewayClient& client, const TPaymentOutcome& outcome)
{
    // Nothing was sent, so the state and the reply shown earlier stay as they are. A blank code is
    // pointed out first, otherwise the amount.
    if (outcome.state == TPayState::Refused) {
        Refuse(tsqm->text().trimmed().isEmpty() ? tsqm : tzje, outcome.message);
        return;
    }
    rfk->setPlainText(client.LastReplyText());
    state.Apply(outcome);
    // Every payment of the sale still waiting keeps the query offered, also
    // once another payment of it was confirmed.
    state.queryVisible = state.queryVisible || PendingWxfkFee(tddh->text()).has_value();
    // Done before the message box, so the buttons behind it already match the outcome.
    ApplyState();
    ShowMsg(outcome.message);
    if (!state.payEnabled)
        btnCancel->setFocus();
}

void TF_Wxfk::FormClose() { Comm::ReturnText = state.HandBack(handedIn); }
