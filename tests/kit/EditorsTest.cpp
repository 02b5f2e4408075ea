/*
 * Checks the input widgets: guarded text edits, the currency and date edits, the check tree and
 * the barcode panel. Keys and focus changes are mostly sent as events straight to the widget;
 * sendEvent handles them before it returns, so the result can be checked on the next line. The
 * format functions read the settings in Comm, which a test therefore sets before it calls them.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "kit/BarcodePanel.h"
#include "kit/CheckTree.h"
#include "kit/CurrencyEdit.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QChar>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 and only the text carries the character, so a widget under test has to
        // judge input by its text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

using EditorsTest = TTestHome;

TEST_F(EditorsTest, GuardedEditSwallowsEachForbiddenCharacter)
{
    QLineEdit edit;
    GuardText(&edit);
    Type(&edit, QStringLiteral("苹果a1"));
    ASSERT_EQ(edit.text(), QStringLiteral("苹果a1"));
    for (const QChar c : kForbiddenChars) {
        Type(&edit, QString(c));
        EXPECT_EQ(edit.text(), QStringLiteral("苹果a1")) << "character " << QString(c).toStdString();
    }
    // Full-width brackets and punctuation are not among the forbidden characters and must get
    // through.
    Type(&edit, QStringLiteral("-_.()（）！，"));
    EXPECT_EQ(edit.text(), QStringLiteral("苹果a1-_.()（）！，"));

    QComboBox combo;
    // A combo box has a line edit only once it is editable, so this comes before the guard and the
    // typing.
    combo.setEditable(true);
    GuardText(&combo);
    Type(combo.lineEdit(), QStringLiteral("x'y"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("xy"));
}

TEST_F(EditorsTest, CurrencyEditShowsItsFormatUnlessBeingTyped)
{
    TCurrencyEdit edit;
    edit.SetDecimals(2);
    edit.SetDisplayFormat(QStringLiteral("￥,0.00;-￥,0.00"));
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text(), QStringLiteral("￥1,234.50"));
    EXPECT_EQ(edit.ValueText(), QStringLiteral("1234.5"));
    edit.SetValue(0.125); // the program's rounding: half away from zero
    EXPECT_EQ(edit.Value(), 0.13);
    edit.SetValue(-0.126);
    EXPECT_EQ(edit.text(), QStringLiteral("-￥0.13"));
}

TEST_F(EditorsTest, CurrencyEditTakesTypedNumbersWithItsDecimals)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new TCurrencyEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->SetDecimals(2);
    edit->SetDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    window.show();
    // Focus events are sent by hand, so the test doesn't depend on the window system giving the
    // window focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &in);
    edit->clear();
    // The letter and the third decimal are dropped as they are typed, so the result is cut to
    // 123.45 and not rounded to 123.46.
    Type(edit, QStringLiteral("12a3.456"));
    EXPECT_EQ(edit->text(), QStringLiteral("123.45"));
    EXPECT_EQ(edit->Value(), 123.45);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text(), QStringLiteral("123.45"));
    edit->SetValue(12345.6);
    EXPECT_EQ(edit->text(), QStringLiteral("12,345.60"));
    // No more whole digits than a number of the books may have (two multiplied must fit).
    QApplication::sendEvent(edit, &in);
    edit->clear();
    // Digits after the eleventh whole one are dropped, yet the point and the decimal behind them
    // are still taken: 1234567890123.5 becomes 12345678901.5.
    Type(edit, QStringLiteral("-1234567890123.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("-12345678901.5"));
}

TEST_F(EditorsTest, EditFormatsFollowTheParameters)
{
    TCurrencyEdit edit;
    Comm::PriceDecimals = 2;
    Comm::Param_cs_hbfh = QStringLiteral("￥");
    SetMoneyEditFormat(edit);
    EXPECT_EQ(edit.Decimals(), 2);
    EXPECT_EQ(edit.MaxLength(), 15);
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral("￥,0.00;-￥,0.00"));
    // With 7 decimals the edit's decimals and length still follow the setting, but the display
    // format stays at the two decimals set before.
    Comm::PriceDecimals = 7;
    SetMoneyEditFormat(edit);
    EXPECT_EQ(edit.Decimals(), 7);
    EXPECT_EQ(edit.MaxLength(), 20);
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral("￥,0.00;-￥,0.00"));
    Comm::QtyDecimals = 0;
    SetQtyEditFormat(edit);
    EXPECT_EQ(edit.DisplayFormat(), QStringLiteral("#;-#"));
    // A # in the format prints no digit for zero, so the field is blank.
    edit.SetValue(0);
    EXPECT_EQ(edit.text(), QString());
}

TEST_F(EditorsTest, DateEditReportsChangeCloseUpAndExit)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* date = new TDateEdit(QDate(2026, 12, 12), &window);
    layout->addWidget(date);
    QStringList events;
    QObject::connect(date, &TDateEdit::DateChanged, [&](const QDate& d) { events << d.toString(Qt::ISODate); });
    QObject::connect(date, &TDateEdit::CloseUp, [&] { events << QStringLiteral("closeup"); });
    QObject::connect(date, &TDateEdit::Exited, [&] { events << QStringLiteral("exit"); });
    window.show();
    EXPECT_EQ(date->Text(), QStringLiteral("2026-12-12"));

    date->SetDateQuietly(QDate(2026, 12, 1));
    EXPECT_TRUE(events.isEmpty());
    // The calendar's window is shown and hidden directly, which stands for opening and closing the
    // drop-down.
    date->calendarWidget()->window()->show();
    date->setDate(QDate(2027, 1, 2));
    date->calendarWidget()->window()->hide();
    // Losing focus to a popup doesn't count as leaving the field. Two focus losses are sent, and
    // only the one by Tab may report an exit.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(date, &popup);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(date, &out);
    EXPECT_EQ(events, (QStringList{QStringLiteral("2027-01-02"), QStringLiteral("closeup"), QStringLiteral("exit")}));
    EXPECT_EQ(date->Text(), QStringLiteral("2027-01-02"));
}

TEST_F(EditorsTest, CheckTreeReadsAndWritesGroupsAsBits)
{
    TCheckTree tree;
    QTreeWidgetItem* buy = tree.AddGroup(QStringLiteral("采购管理"));
    for (const char* c : {"采购入库", "入库审核", "采购退货"})
        tree.AddItem(buy, QString::fromUtf8(c));
    QTreeWidgetItem* sell = tree.AddGroup(QStringLiteral("销售管理"));
    tree.AddItem(sell, QStringLiteral("商品销售"));

    // Each item has one character, in the order added. The text is shorter than the group, and the
    // item without a character ends up unchecked: 10 reads back as 100.
    tree.SetGroupBits(0, QStringLiteral("10"));
    EXPECT_EQ(tree.GroupBits(0), QStringLiteral("100"));
    EXPECT_EQ(buy->checkState(0), Qt::PartiallyChecked);
    tree.CheckAll(true);
    EXPECT_EQ(tree.GroupBits(0), QStringLiteral("111"));
    EXPECT_EQ(tree.GroupBits(1), QStringLiteral("1"));
    // Clearing the group clears all its items.
    TCheckTree::SetChecked(buy, false);
    EXPECT_EQ(tree.GroupBits(0), QStringLiteral("000"));
}

TEST_F(EditorsTest, BarcodePanelHidesTogglesAndReportsEnter)
{
    QWidget window;
    window.resize(600, 400);
    auto* panel = new TBarcodePanel(&window);
    window.show();
    QStringList codes;
    QObject::connect(panel, &TBarcodePanel::BarcodeEntered, [&](const QString& c) { codes << c; });
    panel->ShowAndFocus();
    Type(panel->tSptm, QStringLiteral("6901234567892"));
    PressKey(panel->tSptm, Qt::Key_Return);
    EXPECT_EQ(codes, QStringList{QStringLiteral("6901234567892")});

    QMenu menu;
    QAction* toggle = panel->AddToggleAction(menu);
    EXPECT_EQ(toggle->text(), QStringLiteral("隐藏条码输入面板(&Z)"));
    panel->btnPanelClose->click();
    EXPECT_TRUE(panel->isHidden());
    // The caption is brought up to date when the menu is about to open, so the signal is emitted
    // here in place of opening it.
    Q_EMIT menu.aboutToShow();
    EXPECT_EQ(toggle->text(), QStringLiteral("显示条码输入面板(&Z)"));
    toggle->trigger();
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(EditorsTest, BarcodePanelRestsOnItsStripBelowTheGridAndGivesItBackWhenHidden)
{
    QWidget window;
    auto* col = new QVBoxLayout(&window);
    auto* grid = new QWidget;
    // The stretch gives the grid all spare height, so whatever the panel's strip takes or returns
    // shows in the grid's height.
    col->addWidget(grid, 1);
    auto* panel = new TBarcodePanel(&window);
    // Only the resting place goes into the layout; the panel is a child of the window and lies on
    // top of it. Both have the window as parent, so their positions can be compared.
    col->addWidget(panel->RestingPlace());
    col->addWidget(new QLineEdit);
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(panel->geometry().intersects(grid->geometry()));
    EXPECT_EQ(panel->pos(), panel->RestingPlace()->pos());
    const int withPanel = grid->height();

    panel->btnPanelClose->click();
    // The layout settles only when events are processed, so each height is read after this call.
    QApplication::processEvents();
    EXPECT_GT(grid->height(), withPanel);
    panel->ShowAndFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->height(), withPanel);
    EXPECT_FALSE(panel->geometry().intersects(grid->geometry()));
}
