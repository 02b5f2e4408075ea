/*
 * Lets the user pick one of a goods' six sale prices and puts it into the price field of the line
 * dialog that opened the window. FormActivate fills goods and prices from that opener; a button or
 * a double click calls Choose, which writes the value back and closes.
 */
#include "TF_Price.h"
#include "TF_Spxs_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QVBoxLayout>

TF_Price* F_Price = nullptr;

namespace {

// The opener whose price field takes the choice.
TDocumentLineDialog* Opener()
{
    // Comm::ModeFlag decides, so it must hold the opener's value both at activation and at the
    // choice. Any text other than "spxs" leads to the sales return's line dialog. The result may
    // be null, which both callers test.
    if (Comm::ModeFlag == QLatin1String("spxs"))
        return F_Spxs_Sele;
    return qobject_cast<TDocumentLineDialog*>(FormByClass(QStringLiteral("TF_Xsth_Sele")));
}

class TDoubleClickChoice : public QObject {
public:
    // The picker is also the parent, so Qt deletes the filter together with it.
    TDoubleClickChoice(TF_Price* picker, int k) : QObject(picker), picker(picker), k(k) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            picker->Choose(k);
        // False lets the price box handle the event as well.
        return false;
    }

private:
    TF_Price* picker;
    int k;
};

} // namespace

TF_Price::TF_Price(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Price"));
    setWindowTitle(QStringLiteral("商品售价选择"));
    auto* col = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    gsn = new QLabel;
    gsn->setObjectName(QStringLiteral("gsn"));
    gname = new QLabel;
    gname->setObjectName(QStringLiteral("gname"));
    g->addWidget(new QLabel(QStringLiteral("商品编号：")), 0, 0);
    g->addWidget(gsn, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("商品名称：")), 1, 0);
    g->addWidget(gname, 1, 1);
    const QStringList captions{QStringLiteral("0.预设售价："),   QStringLiteral("1.一级批发价："),
                               QStringLiteral("2.二级批发价："), QStringLiteral("3.三级批发价："),
                               QStringLiteral("4.四级批发价："), QStringLiteral("5.五级批发价：")};
    for (int k = 0; k < 6; ++k) {
        const QString suffix = k ? QString::number(k) : QString();
        prices[k] = new TCurrencyEdit;
        prices[k]->setObjectName(QStringLiteral("tspsj") + suffix);
        prices[k]->setReadOnly(true);
        prices[k]->installEventFilter(new TDoubleClickChoice(this, k));
        auto* choose = new QPushButton(QStringLiteral("选择"));
        choose->setObjectName(QStringLiteral("btnSpsj") + suffix);
        connect(choose, &QPushButton::clicked, this, [this, k] { Choose(k); });
        // Rows 0 and 1 hold the goods, so price 0 stands in row 2 and price 5 in row 7.
        g->addWidget(new QLabel(captions[k]), k + 2, 0);
        g->addWidget(prices[k], k + 2, 1);
        g->addWidget(choose, k + 2, 2);
    }
    col->addLayout(g);
    col->addWidget(new QLabel(QStringLiteral("双击售价或按其右边的按钮选择售价")));
    AddConfirmRow(col, QString(), QStringLiteral("退出(Esc)"));
    btnOK->hide(); // a price is chosen by its own button
}

void TF_Price::FormActivate()
{
    TDocumentLineDialog* opener = Opener();
    gsn->setText(opener ? opener->gsn->text() : QString());
    gname->setText(opener ? opener->gname->text() : QString());
    // The columns must stay in the order of the captions, because the loop below fills the boxes
    // by column position.
    TQuery& q = OpenSelect(QStringLiteral("select g_sj,g_sj1,g_sj2,g_sj3,g_sj4,g_sj5 from jxc_goods where g_sn=?"),
                           {gsn->text()});
    for (int k = 0; k < 6; ++k) {
        // A goods that is not found shows 0 in all six boxes, so no price of the goods shown
        // before remains.
        prices[k]->SetValue(q.IsEmpty() ? 0 : q.Fields(k).AsFloat());
        SetMoneyEditFormat(*prices[k]);
    }
    q.Close();
}

// The price travels through the opener's tgpjjj and not through the dialog result: the window
// closes by reject after a choice too, so a caller cannot tell from the result whether a price was
// taken.
void TF_Price::Choose(int k)
{
    if (TDocumentLineDialog* opener = Opener())
        opener->tgpjjj->SetValue(prices[k]->Value());
    reject();
}
