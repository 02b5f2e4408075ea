/*
 * Shows one tip of jxc_mryt at a time and records in the table which one it was. FormActivate
 * chooses the tip on opening, and the two step buttons move by id from tipId, the member through
 * which choosing, stepping and marking work together. MarkShown writes that id back after a tip
 * has been found. The exit button, which Escape also triggers, stores the check box before it
 * closes the window.
 */
#include "TF_Mryt.h"
#include "FormatSettings.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Mryt::TF_Mryt(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Mryt"));
    setWindowTitle(QStringLiteral("每日一贴"));
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("操作提示"));
    auto* inner = new QVBoxLayout(group);
    lMsg = new QLabel;
    lMsg->setObjectName(QStringLiteral("lMsg"));
    lMsg->setWordWrap(true);
    lMsg->setFixedWidth(290);
    lMsg->setMinimumHeight(120);
    lMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    inner->addWidget(lMsg);
    col->addWidget(group);
    auto* row = new QHBoxLayout;
    chkDisp = new QCheckBox(QStringLiteral("启动时显示"));
    chkDisp->setObjectName(QStringLiteral("chkDisp"));
    row->addWidget(chkDisp);
    row->addStretch(1);
    btnPrev = new QPushButton(QStringLiteral("上一贴"));
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnNext = new QPushButton(QStringLiteral("下一贴"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnExit = new QPushButton(QStringLiteral("退出"));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnPrev, btnNext, btnExit})
        row->addWidget(b);
    col->addLayout(row);
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    Keys().AddButton(Qt::Key_Escape, btnExit);
}

// With no row it leaves tipId and the label as they were, and the false result lets the step
// buttons try a second statement.
bool TF_Mryt::ShowFirstOf(const QString& sql, const QVariantList& params)
{
    TQuery& q = OpenSelect(sql, params);
    if (q.IsEmpty())
        return false;
    tipId = int(q.FieldByName(QStringLiteral("id")).AsInteger());
    lMsg->setText(q.FieldByName(QStringLiteral("mr_ts")).AsString());
    q.Close();
    return true;
}

void TF_Mryt::MarkShown()
{
    try {
        TTransaction tx;
        // Clearing all marks comes first; in the reverse order this statement would wipe out the
        // mark just set.
        ExecSqlText(QStringLiteral("update jxc_mryt set mr_state='0'"));
        ExecSqlText(QStringLiteral("update jxc_mryt set mr_state='1',mr_rq=? where id=?"),
                    {FormatSettings::DateToStr(QDate::currentDate()), tipId});
        tx.Commit();
    } catch (const EDbError&) {
        // Which tip was shown is a convenience: a set that cannot be written
        // (locked by another program, a read-only folder) still shows the tip.
    }
}

void TF_Mryt::FormActivate()
{
    chkDisp->setChecked(IsNotFalseText(Comm::Param_cs_mryt));
    // Compared as text with mr_rq, which MarkShown writes through the same DateToStr. Both places
    // must keep one format, or a tip dated today would count as one of another day.
    const QString today = FormatSettings::DateToStr(QDate::currentDate());
    // Two rows are enough: the first candidate, and one to step to if the first carries a date
    // other than today's.
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_mryt order by mr_state,id limit 2"));
    if (q.IsEmpty()) {
        q.Close();
        lMsg->clear();
        return;
    }
    const QString shownOn = q.FieldByName(QStringLiteral("mr_rq")).AsString();
    if (!shownOn.isEmpty() && shownOn != today)
        q.Next();
    // Reached when the step ran past the last row. With a single tip dated on an earlier day,
    // Next() finds nothing more, and the tip with the lowest id is shown again.
    if (q.Eof()) {
        q.Close();
        ShowFirstOf(QStringLiteral("select * from jxc_mryt order by id limit 1"));
    } else {
        tipId = int(q.FieldByName(QStringLiteral("id")).AsInteger());
        lMsg->setText(q.FieldByName(QStringLiteral("mr_ts")).AsString());
        q.Close();
    }
    MarkShown();
}

// Goes to the next higher id and wraps around at the end, so gaps do no harm: with ids 1, 2 and 5,
// tip 2 leads to 5, and 5 finds nothing higher and leads to 1. btnPrevClick mirrors this, from 1
// to 5.
void TF_Mryt::btnNextClick()
{
    if (ShowFirstOf(QStringLiteral("select * from jxc_mryt where id>? order by id limit 1"), {tipId})
        || ShowFirstOf(QStringLiteral("select * from jxc_mryt order by id limit 1")))
        MarkShown();
}

void TF_Mryt::btnPrevClick()
{
    if (ShowFirstOf(QStringLiteral("select * from jxc_mryt where id<? order by id desc limit 1"), {tipId})
        || ShowFirstOf(QStringLiteral("select * from jxc_mryt order by id desc limit 1")))
        MarkShown();
}

// Writes the table but not Comm::Param_cs_mryt, from which FormActivate sets the box.
void TF_Mryt::btnExitClick()
{
    ExecSqlText(QStringLiteral("update jxc_xtcs set cs_mryt=?"), {chkDisp->isChecked() ? 1 : 0});
    accept();
}
