#include "AccountsFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "querywindow/PartyPickerPanel.h"
#include "report/ReportPreview.h"
#include "report/ReportTemplate.h"
#include "report/ReportText.h"
#include <QApplication>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {

// The template fields of a document or list print that its rows lack, and
// the variables it reads that the print does not set.
QStringList UnfilledFields(const QString& templateFile, const TQuery& rows, const QStringList& variables)
{
    QStringList missing;
    const TReportTemplate t = TReportTemplate::LoadFile(AppPaths::File("report/" + templateFile));
    if (t.IsEmpty())
        return {templateFile + ": no template"};
    for (const TReportBand& band : t.bands)
        for (const TReportObject& o : band.objects)
            for (const TTextItem& item : ParseReportText(o.text))
                if ((item.kind == TTextItem::TKind::Field || item.kind == TTextItem::TKind::Sum)
                    && !rows.HasField(item.field))
                    missing << templateFile + ": " + item.dataset + "." + item.field;
                else if (item.kind == TTextItem::TKind::Variable && !variables.contains(item.text))
                    missing << templateFile + ": " + item.text;
    return missing;
}

} // namespace

void TAccountsFixture::SetUp()
{
    TBooksFixture::SetUp();
    AppPaths::PopulateHome();
    AddCustomer(kCustomer, "王五");
    AddSupplier(kSupplier, "李四");
    LoginAs("admin", "100001");
    Comm::ShowCostPrice = Comm::ShowSalePrice = true; // the administrator's price rights
    Comm::Param_cs_shdj = "0";
    Comm::PriceDecimals = 2;
    Comm::CompanyName = "本公司";
    modal->On("TReportPreview", [this](QDialog& preview) {
        QStringList printed;
        for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
        previews << printed;
        // The rows are still open while the preview shows: a document's in
        // Q_GoodsPrin, a list's in the list query.
        const QString title = preview.windowTitle().section(" - ", 1);
        TQuery& doc = F_DataModule->Q("Q_GoodsPrin");
        const QString list = title.endsWith("mxb") ? "Q_Ysk" : title.endsWith("hzb") ? "Q_Yskhz" : "Q_Yskdj";
        // A document print sets the company, the balance and the amount in words; a list print its dates.
        unfilled << (doc.Active() ? UnfilledFields(title + ".fr3", doc, {"comName", "ysyfje", "yf"})
                                  : UnfilledFields(title + ".fr3", F_DataModule->Q(list), {"date1", "date2"}));
        preview.reject();
        return preview.result();
    });
}

void TAccountsFixture::Type(QWidget* target, const QString& text)
{
    // The focus moves as the operator's clicks move it, also in a dialog the
    // test shows without an event loop: the field left takes what was typed.
    static QPointer<QWidget> typing;
    if (typing && typing != target) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(typing, &out);
    }
    typing = target;
    target->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(target, &in);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

void TAccountsFixture::PickParty(TPartyDocWindow& w, const QString& typed)
{
    w.tGhsName->clear();
    Type(w.tGhsName, typed);
    ASSERT_TRUE(w.partyPanel->isVisibleTo(&w));
    ASSERT_EQ(w.partyPanel->Query().RecordCount() > 0, true);
    PressKey(w.tGhsName, Qt::Key_F5);
}

QString TAccountsFixture::Save(const QString& prefix, const QString& date, double amount, double writeOff)
{
    const bool supplier = prefix == "YF" || prefix == "FK";
    TPartyDocDraft d{prefix, {}, date, supplier ? kSupplier : kCustomer, "100001", amount, writeOff, "备注"};
    EXPECT_EQ(SavePartyDoc(d), "");
    return d.number;
}
