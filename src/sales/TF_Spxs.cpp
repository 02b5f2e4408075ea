/*
 * Runs the sales document on top of TDocumentWindow: the overrides hand the base its sales dialogs
 * and price, and the extra buttons add a kit issue, gift lines and a collected payment. The kit
 * issue and the gifts open a modal dialog under a slot guard, with the Comm slots telling it who
 * opened it, and then pass a document number to ShowNumber. A payment found under the document
 * number drives both KeepsNumber and the question asked on closing.
 */
#include "TF_Spxs.h"
#include "SalesKinds.h"
#include "TF_Spxs_Add.h"
#include "TF_Spxs_Add2.h"
#include "TF_Spxs_Check.h"
#include "TF_Spxs_Clsele.h"
#include "TF_Spxs_Sele.h"
#include "TF_Spxs_Sele2.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include "payment/PaymentForms.h"
#include "report/Report.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TF_Spxs* F_Spxs = nullptr;

TF_Spxs::TF_Spxs(QWidget* parent) : TDocumentWindow(SalesKind(), parent)
{
    setObjectName(QStringLiteral("TF_Spxs"));
    btnAddNew->setText(QStringLiteral("材料套料出库(F3)"));
    btnZpAdd = new QPushButton(QStringLiteral("添加赠品"));
    btnZpAdd->setObjectName(QStringLiteral("btnZpAdd"));
    btnWxsk = new QPushButton(QStringLiteral("微信收款(F6)"));
    btnWxsk->setObjectName(QStringLiteral("btnWxsk"));
    // Beside the shared buttons of the entry row.
    QLayout* layout = btnOK->parentWidget()->layout();
    // Only the horizontal row that holds btnOK is changed. Its index is looked up again for the
    // second insert because the first one shifts it: with btnInOut at 2 and btnOK at 5, the gift
    // button goes to 3, btnOK moves to 6 and btnWxsk takes that place.
    for (int i = 0; i < layout->count(); ++i)
        if (auto* r = qobject_cast<QHBoxLayout*>(layout->itemAt(i)->layout()); r && r->indexOf(btnOK) >= 0) {
            r->insertWidget(r->indexOf(btnInOut) + 1, btnZpAdd);
            r->insertWidget(r->indexOf(btnOK), btnWxsk);
        }
    connect(btnZpAdd, &QPushButton::clicked, this, [this] { AddGifts(); });
    connect(btnWxsk, &QPushButton::clicked, this, [this] { CollectPayment(); });
    Keys().Add(Qt::Key_F6, [this] { CollectPayment(); }, [this] { return btnWxsk->isVisibleTo(this); });
}

void TF_Spxs::FormActivate()
{
    TDocumentWindow::FormActivate();
    btnAddNew->setEnabled(true); // the kit issue, not the new-goods window
    // This visibility also switches the F6 key and CollectPayment, which both test it.
    btnWxsk->setVisible(PaymentCollectionOffered());
}

double TF_Spxs::ProposedPrice(const QString& goodsSn) const { return SalePrice(ContextPartySn(), goodsSn); }

QDialog& TF_Spxs::Picker() { return FormInstance(F_Spxs_Add); }
QDialog& TF_Spxs::LineDialog() { return FormInstance(F_Spxs_Sele); }
QDialog& TF_Spxs::CheckDialog() { return FormInstance(F_Spxs_Check); }

// A gift line is known by the exact text that TF_Spxs_Add2::StageRow writes to t_zp, so the two
// must change together.
QDialog& TF_Spxs::LineDialogFor(TQuery& line)
{
    if (line.FieldByName(QStringLiteral("t_zp")).AsString() == QStringLiteral("(赠品)"))
        return FormInstance(F_Spxs_Sele2);
    return LineDialog();
}

QDialog* TF_Spxs::GiftPicker() { return &FormInstance(F_Spxs_Add2); }

void TF_Spxs::FillUsers(QComboBox& combo) { FormInstance(F_Spxs).FillHandlers(combo); }

// Only entry 1 of comJsfs is checked against the customer's prepayment, and only for what is still
// open: with 100 in tyfje and 30 in tsfje it has to cover 70.
bool TF_Spxs::SaveAllowed()
{
    if (comJsfs->currentIndex() != 1)
        return true;
    return PrepaymentCovers(PartySn(), tyfje->Value() - tsfje->Value());
}

bool TF_Spxs::KeepsNumber() const { return SalePaymentFen(DocNo()).has_value(); }

bool TF_Spxs::FormCloseQuery()
{
    // The test is whether a payment exists, not how large it is. Answering no keeps the window
    // open, and yes still goes through the base's own check.
    if (const auto paid = SalePaymentFen(DocNo()); paid && !AskYesNo(UnsavedPaidSaleQuestion(DocNo(), *paid)))
        return false;
    return TDocumentWindow::FormCloseQuery();
}

void TF_Spxs::AddNewGoods()
{
    {
        TSlotGuard handOver;
        handOver.Set(Comm::ModeFlag, QString()).Set(Comm::EditMode, QStringLiteral("spxs"));
        ShowFormModal(FormInstance(F_Spxs_Clsele));
        // ModeFlag was emptied before opening, so "ok" can only come from this run of the dialog;
        // it is read while the guard is still alive.
        if (Comm::ModeFlag != QLatin1String("ok"))
            return;
    }
    // The choice is read from the closed dialog's fields, which its FormClose leaves untouched.
    TF_Spxs_Clsele& kit = FormInstance(F_Spxs_Clsele);
    const QString kitSn = kit.gsn->text();
    const double count = kit.tsl->Value();
    if (count <= 0) {
        ShowMsg(QStringLiteral("出库套数必须大于0！"));
        return;
    }
    // One short component is enough to stop the issue or ask, before any line is written.
    const QString shortGoods = FirstShortComponent(kitSn, WarehouseKey(), count);
    if (!shortGoods.isEmpty()) {
        const QString head = QStringLiteral("至少一个配料：") + shortGoods + QStringLiteral("，库存数量小于出库数量，");
        if (!IsNotFalseText(Comm::Param_cs_kc)) {
            ShowMsg(head + QStringLiteral("不能出库！"));
            return;
        }
        if (!AskYesNo(head + QStringLiteral("出库后将产生负库存，继续出库吗?")))
            return;
    }
    tnote->setText(kit.gname->text() + QStringLiteral("：【数量：") + FloatToText(count) + QStringLiteral("】 配料出库。"));
    ShowNumber(IssueKit(DocNo(), DocDate().left(10), WarehouseKey(), kitSn, count));
}

void TF_Spxs::AddGifts()
{
    {
        const TSlotGuard context(Comm::DocContext, QStringLiteral("spxs"));
        ShowFormModal(*GiftPicker());
    }
    // The guard's scope has ended, so the context is set again before the number is shown.
    Comm::DocContext = QStringLiteral("spxs");
    ShowNumber(DocNo());
}

void TF_Spxs::CollectPayment()
{
    if (!btnWxsk->isVisibleTo(this))
        return;
    if (EntryLineCount() == 0) {
        ShowMsg(QStringLiteral("单据中没有业务发生，不能收款！"));
        return;
    }
    // The amount already entered goes in, and the returned text replaces it; text that is no
    // number would give 0.
    tsfje->SetValue(CollectSalePayment(DocNo(), FloatToText(tsfje->Value())).toDouble());
}

void TF_Spxs::FillOpenVariables(TReport& report) { FillCustomerOpenVariables(*this, report); }
