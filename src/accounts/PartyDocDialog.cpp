/*
 * Adds or modifies one receivables or payables document, for a customer or a supplier as the view
 * says. The constructor lays out the fields from the view; FormActivate then fills them, blank for
 * a new document or from the list's current row for an existing one. Validate checks the input,
 * and Confirm gathers it into a draft for SavePartyDoc without repeating those checks.
 * Comm::EditMode is shared with the rest of the program and decides between adding and modifying.
 */
#include "PartyDocDialog.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLatin1String>
#include <QVBoxLayout>

namespace {

TCurrencyEdit* MoneyEdit(const char* name)
{
    auto* edit = new TCurrencyEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QString Docs() { return QStringLiteral("jxc_ysyfk"); }

} // namespace

TPartyDocDialog::TPartyDocDialog(const TPartyDocView& v, QWidget* parent) : TDialogForm(parent), view(v)
{
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(view.PartyWord() + QStringLiteral("信息"));
    auto* head = new QGridLayout(group);
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    partyName = new QLabel;
    // The widget takes the name of the list column that FillFromListRow reads for it.
    partyName->setObjectName(view.PartyNameField());
    balance = new QLabel;
    balance->setObjectName(view.suppliers ? QStringLiteral("yfye") : QStringLiteral("kh_ye"));
    head->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    head->addWidget(gldjh, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("开单日期：")), 0, 2);
    head->addWidget(dateCg, 0, 3);
    head->addWidget(new QLabel(view.PartyWord() + QStringLiteral("名称：")), 1, 0);
    head->addWidget(partyName, 1, 1);
    head->addWidget(new QLabel(view.suppliers ? QStringLiteral("应付金额：") : QStringLiteral("应收金额：")), 1, 2);
    head->addWidget(balance, 1, 3);
    column->addWidget(group);

    auto* fields = new QGridLayout;
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    tgsj = MoneyEdit("tgsj");
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(64);
    GuardText(tnote);
    // row advances with the last widget of each line, so the optional line leaves no gap: the note
    // lands on row 2 without it and on row 3 with it.
    int row = 0;
    fields->addWidget(new QLabel(QStringLiteral("经办人：")), row, 0);
    fields->addWidget(comUser, row++, 1);
    fields->addWidget(new QLabel(view.amountCaption + QStringLiteral("：")), row, 0);
    fields->addWidget(tgsj, row, 1);
    fields->addWidget(new QLabel(QStringLiteral("元")), row++, 2);
    // tmlje exists just for a view that collects, so its later uses test the pointer first, and
    // Confirm sends 0.0 in its place.
    if (view.collects) {
        tmlje = MoneyEdit("tmlje");
        fields->addWidget(new QLabel(QStringLiteral("抹零金额：")), row, 0);
        fields->addWidget(tmlje, row, 1);
        fields->addWidget(new QLabel(QStringLiteral("元")), row++, 2);
    }
    fields->addWidget(new QLabel(QStringLiteral("备注：")), row, 0);
    fields->addWidget(tnote, row++, 1, 1, 2);
    // fields has no parent until this step, which also makes the dialog the owner of the widgets
    // in it.
    column->addLayout(fields);
    chkDy = new QCheckBox(QStringLiteral("保存后打印"));
    chkDy->setObjectName(QStringLiteral("chkDy"));
    QHBoxLayout* buttons = AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    buttons->insertWidget(0, chkDy);
    setFixedWidth(460);

    // The number shown follows the date; a modified document keeps its own.
    connect(dateCg, &TDateEdit::DateChanged, this, [this](const QDate& date) {
        gldjh->setText(GetNewDocNoForDate(Docs(), QStringLiteral("gl_djh"), view.prefix,
                                          date.toString(QStringLiteral("yyyy-MM-dd"))));
    });
}

// Asked afresh at each call, so the answer changes as soon as EditMode does.
bool TPartyDocDialog::Adding() const { return Comm::EditMode == QLatin1String("add"); }

void TPartyDocDialog::FormActivate()
{
    // Filled before either branch below, since both choose an entry from it.
    FillKeyedComboWhereAllLast(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), {},
                               QStringLiteral("where u_jy=0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (Adding()) {
        setWindowTitle(view.addCaption);
        partySn = view.suppliers ? Comm::CurrentSupplierSn : Comm::CurrentCustomerSn;
        // The result is dereferenced untested: view.prefix must be one that PartyDocKindOf knows.
        partyName->setText(PartyDocPartyName(*PartyDocKindOf(view.prefix), partySn));
        // With no handlers the index is -1, which Validate refuses.
        comUser->setCurrentIndex(comUser->count() ? 0 : -1);
        tnote->clear();
        tgsj->SetValue(0);
        if (tmlje)
            tmlje->SetValue(0);
        number.clear();
        gldjh->setText(GetNewDocNo(Docs(), QStringLiteral("gl_djh"), view.prefix));
        dateCg->SetDateQuietly(QDate::currentDate());
    } else {
        setWindowTitle(view.modiCaption);
        FillFromListRow();
    }
    // Comes after both branches because each sets partySn.
    balance->setText(GetCurrentBalance(partySn, view.PartyKind()));
    SetMoneyEditFormat(*tgsj);
    if (tmlje)
        SetMoneyEditFormat(*tmlje);
    tgsj->setFocus();
}

// Needs Q_Yskdj open and standing on the row to modify; customers and suppliers share that query,
// and the view picks the name and amount columns.
void TPartyDocDialog::FillFromListRow()
{
    TQuery& list = F_DataModule->Q(QStringLiteral("Q_Yskdj"));
    const auto field = [&list](const char* name) { return list.FieldByName(QLatin1String(name)).AsString(); };
    number = field("gl_djh");
    partySn = field("k_ghskh");
    partyName->setText(list.FieldByName(view.PartyNameField()).AsString());
    gldjh->setText(number);
    // Drops any time part: "2024-03-05 00:00:00" gives "2024-03-05".
    dateCg->SetDateQuietly(QDate::fromString(field("k_rq").left(10), QStringLiteral("yyyy-MM-dd")));
    tnote->setText(field("k_note"));
    tgsj->SetValue(list.FieldByName(view.AmountField()).AsFloat());
    if (tmlje)
        tmlje->SetValue(list.FieldByName(QStringLiteral("k_mlje")).AsFloat());
    // A handler disabled since shows none: OK then asks for one.
    comUser->setCurrentIndex(comUser->findText(field("u_name")));
}

bool TPartyDocDialog::Validate()
{
    // A zero here is refused even when tmlje holds an amount.
    if (tgsj->Value() == 0)
        return Refuse(tgsj, view.zeroAmount);
    // The index is tested first, so no key is asked for at -1.
    if (comUser->currentIndex() < 0 || GetComboKey(comUser, comUser->currentIndex()).isEmpty())
        return Refuse(comUser, QStringLiteral("经办人不能为空！"));
    return true;
}

void TPartyDocDialog::Confirm()
{
    // The values are matched by position and must keep the order of TPartyDocDraft's members.
    TPartyDocDraft draft{view.prefix,
                         Adding() ? QString() : number,
                         dateCg->Text(),
                         partySn,
                         GetComboKey(comUser, comUser->currentIndex()),
                         tgsj->Value(),
                         tmlje ? tmlje->Value() : 0.0,
                         tnote->text().trimmed()};
    const QString refusal = SavePartyDoc(draft);
    // An empty string means saved. Otherwise the throw leaves EditMode as it was, so a refused new
    // document is still being added on the next try.
    if (!refusal.isEmpty())
        throw Refusal{nullptr, refusal};
    // From here on Adding() is false, so whatever depends on it has to come earlier.
    if (Adding())
        Comm::EditMode = draft.number;
}
