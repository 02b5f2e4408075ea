/*
 * Tests the report designer and the board of buttons that opens it, on a temporary home that holds
 * one shipped template. Most tests register a script for the designer and then click a board
 * button; the script edits the layout through the canvas, the buttons or direct calls, and closes
 * the dialog. Afterwards the tests read the template files to see what was written and what was
 * left alone. Further checks cover the button to file mapping of the board and the fit of both
 * windows on small screens.
 */
#include "ReportSamples.h"
#include "ShotDir.h"
#include "TestHome.h"
#include "kit/ScreenFit.h"
#include "kit/Screenshot.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/ModalScript.h"
#include "kit/WindowRegistry.h"
#include "report/ReportDesigner.h"
#include "report/TF_Bbsj.h"
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QIODevice>
#include <QLatin1String>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class DesignerTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // The folder has to exist before the copy, as QFile::copy does not create it. Only
        // cgjh.fr3 is placed there, which leaves the other templates missing from the home on
        // purpose.
        QDir().mkpath(AppPaths::File("report"));
        QFile::copy(ShippedTemplate("cgjh.fr3"), AppPaths::File("report/cgjh.fr3"));
    }
    void TearDown() override
    {
        // The windows go before the base class takes down the home they work in.
        DestroyForms();
        TTestHome::TearDown();
    }
    // Sends a left-button event straight to the widget. `buttons` is what is held down after the
    // event, so a release passes NoButton while the press and the move pass LeftButton.
    static void Mouse(QWidget* w, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void Press(QDialog& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }
};

TEST_F(DesignerTest, MoveAnObjectAddATextSaveAndReload)
{
    modal->Once("TReportDesigner", [](QDialog& d) {
        auto& designer = static_cast<TReportDesigner&>(d);
        TDesignCanvas& canvas = designer.Canvas();
        const TReportTemplate& t = designer.Layout();
        const TReportObject& first = t.bands[0].objects[0];
        // An object's rectangle is relative to the left margin of the page and the top of its
        // band, so both are added before the conversion to pixels. The point is worked out before
        // the drag, because `first` refers to the live layout and moves with it.
        const QPointF at = canvas.ToPixels(QPointF(t.page.left + first.rect.center().x(), canvas.BandTop(0) + first.rect.center().y()));
        Mouse(&canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The offset is given in template units and converted, so the drag covers 10 by 2 units at
        // any zoom.
        Mouse(&canvas, QEvent::MouseMove, at + canvas.ToPixels(QPointF(10, 2)), Qt::LeftButton);
        Mouse(&canvas, QEvent::MouseButtonRelease, at + canvas.ToPixels(QPointF(10, 2)), Qt::NoButton);
        EXPECT_EQ(canvas.Selection(), (TDesignCanvas::TSelection{0, 0}));
        EXPECT_DOUBLE_EQ(t.bands[0].objects[0].rect.x(), 10);
        EXPECT_DOUBLE_EQ(t.bands[0].objects[0].rect.y(), 2);

        Press(d, "btnAddText");
        d.findChild<QComboBox*>("variableBox")->setCurrentText("[jhDate]");
        // The variable goes into the text object just added, which is still selected. Appended to
        // its default text it gives the 文本[jhDate] expected in the saved file.
        Press(d, "btnInsertVariable");
        EXPECT_TRUE(designer.Modified());
        Press(d, "btnSave");
        EXPECT_FALSE(designer.Modified());
        Press(d, "btnClose");
        return d.result();
    });
    // The script above runs during this click, so the file can be read as soon as the click
    // returns.
    FormInstance(F_Bbsj).findChild<QPushButton*>("btnCgjh")->click();

    const TReportTemplate saved = TReportTemplate::LoadFile(AppPaths::File("report/cgjh.fr3"));
    EXPECT_DOUBLE_EQ(saved.bands[0].objects[0].rect.x(), 10);
    EXPECT_EQ(saved.bands[0].objects.back().text, "文本[jhDate]");
    EXPECT_EQ(F_Bbsj->frxReport1.Template(), saved); // the next print uses the saved template
}

TEST_F(DesignerTest, UndoRemoveAndBandsAndAMissingTemplateOpensEmpty)
{
    // Nothing was copied for kcbjb.fr3 in SetUp, so the designer starts without a band.
    modal->Once("TReportDesigner", [](QDialog& d) {
        auto& designer = static_cast<TReportDesigner&>(d);
        EXPECT_TRUE(designer.Layout().bands.empty());
        designer.AddBand(TBandKind::MasterData);
        designer.AddObject(TObjectKind::Barcode);
        designer.AddObject(TObjectKind::Line);
        EXPECT_EQ(designer.Layout().bands[0].objects.size(), 2u);
        designer.RemoveSelected();
        EXPECT_EQ(designer.Layout().bands[0].objects.size(), 1u);
        // Four edits were made: band, barcode, line, removal. The first undo brings the line back
        // and the second takes away its adding, which leaves the barcode alone.
        designer.Undo();
        designer.Undo();
        EXPECT_EQ(designer.Layout().bands[0].objects.size(), 1u);
        EXPECT_EQ(designer.Layout().bands[0].objects[0].kind, TObjectKind::Barcode);
        // These two undo the barcode and then the band, back to the empty start.
        designer.Undo();
        designer.Undo();
        EXPECT_TRUE(designer.Layout().bands.empty());
        d.reject(); // nothing left to save: closes without asking
        return d.result();
    });
    FormInstance(F_Bbsj).findChild<QPushButton*>("btnKcbjb")->click();
    // Opening a missing template and closing it unchanged must not create the file.
    EXPECT_FALSE(QFile::exists(AppPaths::File("report/kcbjb.fr3")));
}

TEST_F(DesignerTest, ClosingWithChangesAsksToSave)
{
    prompt->Answer(TAnswer::No);
    modal->Once("TReportDesigner", [](QDialog& d) {
        // One unsaved change is enough to bring up the question, which is answered with No.
        static_cast<TReportDesigner&>(d).AddObject(TObjectKind::Rect);
        d.reject();
        return d.result();
    });
    // Reads the file before the designer opens, so that the comparison at the end is byte for
    // byte.
    const QByteArray before = [] {
        QFile f(AppPaths::File("report/cgjh.fr3"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    FormInstance(F_Bbsj).findChild<QPushButton*>("btnCgjh")->click();
    EXPECT_EQ(prompt->Texts(), QStringList{"报表模板已修改，是否保存？"});
    QFile f(AppPaths::File("report/cgjh.fr3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(DesignerTest, BoardHoldsEveryTemplateButtonInItsGroups)
{
    TF_Bbsj& board = FormInstance(F_Bbsj);
    EXPECT_EQ(board.windowTitle(), "报表设计");
    EXPECT_EQ(board.Buttons().size(), 116);
    EXPECT_EQ(board.findChildren<QGroupBox*>().size(), 8);
    struct TCase {
        const char* button;
        const char* caption;
        const char* file;
    };
    // The file name cannot be worked out from the button's name: btnYshzb opens yskhzb.fr3 and
    // btnPlanmxb opens planhzb.fr3. The sample keeps such pairs fixed.
    const TCase cases[] = {{"btnCgjhdjb", "采购入库单据表", "cgjhdjb.fr3"}, {"btnSpxs4", "销售单(不含售价)", "spxs4.fr3"},
                           {"btnYsyfSkd", "客户收款单", "ysyfskd.fr3"},     {"btnYshzb", "应收款汇总表", "yskhzb.fr3"},
                           {"btnYfkhzb", "应付款汇总表", "yfkhzb.fr3"},     {"btnBsd", "商品报损报溢单", "bsby.fr3"},
                           {"btnByd", "商品报损报溢单(无进价)", "bsby2.fr3"}, {"btnPlanmxb", "生产计划明细表", "planhzb.fr3"},
                           {"btnPrice", "商品标价签", "goodsprice.fr3"},    {"btnCpfg2", "次品返工单(无单价)", "sctkd2.fr3"},
                           {"btnKcbjb", "库存报警表", "kcbjb.fr3"},         {"btnSkdjb", "收款登记表", "ysksk.fr3"}};
    for (const TCase& c : cases) {
        auto* b = board.findChild<QPushButton*>(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(TF_Bbsj::TemplateFile(c.button), c.file);
    }
    for (QPushButton* b : board.Buttons()) { // every template the board opens ships and reads
        const QString file = ShippedTemplate(TF_Bbsj::TemplateFile(b->objectName()));
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        // A template that cannot be parsed is reported as a failure of its own, and the loop goes
        // on to the remaining buttons.
        EXPECT_NO_THROW(EXPECT_FALSE(TReportTemplate::LoadFile(file).bands.empty()));
    }
}

TEST_F(DesignerTest, FieldListNamesTheTemplatesFieldsAndSaveAsWritesANewFile)
{
    const QString copy = AppPaths::File("report/cgjh_copy.fr3");
    // Answered without an extension, while the copy is expected with .fr3: the designer has to add
    // it.
    modal->AnswerFile(AppPaths::File("report/cgjh_copy"));
    modal->Once("TReportDesigner", [](QDialog& d) {
        auto& designer = static_cast<TReportDesigner&>(d);
        // The print query is closed while designing: the fields come from the template.
        QStringList fields;
        auto* box = d.findChild<QComboBox*>("fieldBox");
        for (int i = 0; i < box->count(); ++i)
            fields << box->itemText(i);
        for (const char* f : {"[frxDBDataset1.\"gl_djh\"]", "[frxDBDataset1.\"g_name\"]", "[frxDBDataset1.\"jh_zje\"]"})
            EXPECT_TRUE(fields.contains(QLatin1String(f))) << f;
        // A set drops duplicates, so equal sizes mean that no field is listed twice.
        EXPECT_EQ(fields.size(), QSet<QString>(fields.begin(), fields.end()).size());
        // The continuation header of a form is marked as not printed on the first page.
        const auto& bands = designer.Layout().bands;
        // Gives the index of the first page header, or the number of bands when there is none.
        const int header = int(std::find_if(bands.begin(), bands.end(), [](auto& b) { return b.kind == TBandKind::PageHeader; }) - bands.begin());
        if (header >= int(bands.size())) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one, so the failure is recorded and the script left by hand.
            ADD_FAILURE() << "the form has no page header";
            return d.result();
        }
        // An object index of -1 selects the band itself.
        designer.Canvas().Select({header, -1});
        auto* firstPage = d.findChild<QCheckBox*>("firstPageCheck");
        EXPECT_TRUE(firstPage->isEnabled());
        EXPECT_FALSE(firstPage->isChecked());
        firstPage->setChecked(true);
        EXPECT_TRUE(bands[size_t(header)].onFirstPage);
        // Takes the tick back, so the rectangle added below is the change that goes into the copy.
        designer.Undo();
        designer.Canvas().Select({0, -1});
        // The option belongs to the page header; on the first band it is disabled.
        EXPECT_FALSE(firstPage->isEnabled());
        designer.AddObject(TObjectKind::Rect);
        Press(d, "btnSaveAs");
        EXPECT_FALSE(designer.Modified());
        EXPECT_EQ(d.windowTitle(), "报表设计 - cgjh_copy");
        Press(d, "btnClose");
        return d.result();
    });
    // Both readings go through the same load and ToXml, so the comparison is of the template's
    // content and not of the formatting of the file.
    const QByteArray before = TReportTemplate::LoadFile(AppPaths::File("report/cgjh.fr3")).ToXml();
    FormInstance(F_Bbsj).findChild<QPushButton*>("btnCgjh")->click();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(TReportTemplate::LoadFile(copy).bands.front().objects.back().kind, TObjectKind::Rect);
    EXPECT_EQ(TReportTemplate::LoadFile(AppPaths::File("report/cgjh.fr3")).ToXml(), before);
}

// On a 1366x768 screen every button of the board shows at once; on 1024x768
// the board scrolls, and every button can be scrolled into its view.
TEST_F(DesignerTest, BoardFitsSmallScreens)
{
    UseCjkFont();
    TF_Bbsj& board = FormInstance(F_Bbsj);
    for (const QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        // Leaves 16 by 40 pixels of the screen free: 1366x768 gives 1350x728 and 1024x768 gives
        // 1008x728.
        const QSize room = screen - QSize(16, 40);
        board.FitInto(room);
        // Lays the window out and lets it count as visible without its appearing on the desktop.
        board.setAttribute(Qt::WA_DontShowOnScreen);
        board.show();
        // Pending layout and resize events must be handled before sizes and scroll bars are read.
        QApplication::processEvents();
        EXPECT_LE(board.width(), room.width());
        EXPECT_LE(board.height(), room.height());
        EXPECT_TRUE(SaveScreenshot(board, ShotDir("report") + QString("board-%1x%2.png").arg(screen.width()).arg(screen.height())));
        QWidget* view = board.Scroller()->viewport();
        if (screen.width() >= 1366)
            EXPECT_FALSE(board.Scroller()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(board.Scroller()->horizontalScrollBar()->isVisible()) << screen.width();
        for (QPushButton* b : board.Buttons()) {
            // With margins of 0 the board scrolls just far enough to bring the button in, so a
            // button larger than the view would fail the next check.
            board.Scroller()->ensureWidgetVisible(b, 0, 0);
            // The button's rectangle in the coordinates of the viewport, the visible part of the
            // board.
            const QRect r(b->mapTo(view, QPoint(0, 0)), b->size());
            EXPECT_TRUE(view->rect().contains(r)) << b->objectName().toStdString() << " " << screen.width();
        }
        board.hide();
    }
    // The designer it opens fits the smaller screen as well.
    modal->Once("TReportDesigner", [](QDialog& d) {
        const QSize room = QSize(1024, 768) - QSize(16, 40);
        EXPECT_LE(d.minimumSizeHint().width(), room.width());
        EXPECT_LE(d.minimumSizeHint().height(), room.height());
        // Asks for 1200x820, more than the room of 1008x728, so the fitting has to shrink the
        // window.
        FitWindow(d, QSize(1200, 820), room);
        d.setAttribute(Qt::WA_DontShowOnScreen);
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(d, ShotDir("report") + "designer-1024x768.png"));
        // Looks at buttons placed directly on the dialog; those inside other panels are passed
        // over.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisibleTo(&d) && b->parentWidget() == &d)
                EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        d.hide();
        return int(QDialog::Rejected);
    });
    board.findChild<QPushButton*>("btnCgjh")->click();
}

} // namespace
