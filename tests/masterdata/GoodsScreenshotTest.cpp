/*
 * Fills goods data, opens the goods windows one after another and saves a picture of each in the
 * masterdata shot folder. The first test writes classes, goods, a photo and part rows before any
 * window opens, then moves the query row or tree selection just before the next window needs it.
 * The second drives the add window into a refused save and swaps the prompt so that a real message
 * box appears. The pictures are compared with nothing; the tests check that they were saved and
 * that the save was refused.
 */
#include "GoodsFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/MessageService.h"
#include "kit/ModalScript.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/TF_Spxxgl.h"
#include "masterdata/TF_Spxxgl_Modi.h"
#include "masterdata/TF_Spxxgl_Move.h"
#include "masterdata/TF_Cgjh_Goods_Add.h"
#include "masterdata/TF_Spxxgl_Add.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTreeWidgetItemIterator>

namespace {

using GoodsScreenshotTest = TGoodsFixture;

// Writes PNGs of the goods windows at 1024x768 for a person to look at.
TEST_F(GoodsScreenshotTest, GoodsWindows)
{
    UseCjkFont();
    AddClass(5, 1, "1001", "五金工具");
    AddClass(6, 5, "1001100", "扳手类");
    AddClass(7, 1, "1002", "电工材料");
    const char* names[] = {"活动扳手", "梅花扳手", "螺丝刀", "电工胶布", "钢卷尺", "老虎钳", "电线", "开关"};
    for (int i = 0; i < 8; ++i) {
        const QString sn = QString("5000000%1").arg(i + 1);
        AddGoods(sn, QString::fromUtf8(names[i]));
        // The first three goods go into class 1001100, the other five into 1002. The figures grow
        // with i so rows can be told apart: i = 2 gives 12, 14.5 and 10.
        ExecSqlText("update jxc_goods set gc_sn=?,g_kc=?,g_sj=?,g_jj=?,g_jy=0,g_sptm=? where g_sn=?",
                    {i < 3 ? "1001100" : "1002", 10 + i, 12.5 + i, 8 + i, QString("69012345678%1").arg(i), sn});
    }
    ExecSqlText("update jxc_goods set g_tssp=1 where g_sn='50000001'");
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,ck_sn) values ('50000001','50000002',2,'100001'),"
                "('50000001','50000003',0.5,'100001')");
    // QImage::save does not create directories, so the folder must exist before the photo is
    // written.
    QDir().mkpath(AppPaths::File("picture"));
    QImage photo(240, 240, QImage::Format_RGB32);
    photo.fill(QColor(230, 240, 250));
    QPainter p(&photo);
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(40, 40, 160, 160);
    p.end();
    photo.save(GoodsPicturePath("50000001"), "JPG");

    TF_Spxxgl& catalogue = FormInstance(F_Spxxgl);
    catalogue.resize(1024, 768);
    ActivateForm(catalogue);
    EXPECT_TRUE(SaveScreenshot(catalogue, ShotDir("masterdata") + "catalogue.png"));

    // Goods 50000001 has both the photo and the part rows, so the form is opened on it.
    F_DataModule->Q("Q_Goods").Locate("g_sn", {"50000001"});
    TF_Spxxgl_Modi& modi = FormInstance(F_Spxxgl_Modi);
    ActivateForm(modi);
    EXPECT_TRUE(SaveScreenshot(modi, ShotDir("masterdata") + "goods-form.png"));
    modi.ShowClassPanel();
    EXPECT_TRUE(SaveScreenshot(modi, ShotDir("masterdata") + "goods-form-classes.png"));

    TF_Spxxgl_Add& add = FormInstance(F_Spxxgl_Add);
    ActivateForm(add);
    EXPECT_TRUE(SaveScreenshot(add, ShotDir("masterdata") + "goods-add.png"));
    TF_Cgjh_Goods_Add& salesAdd = FormInstance(F_Cgjh_Goods_Add);
    ActivateForm(salesAdd);
    salesAdd.chkTssp->setChecked(true);
    EXPECT_TRUE(SaveScreenshot(salesAdd, ShotDir("masterdata") + "goods-add-sales.png"));

    // Selects the class before the move window opens. Without a match, the selection stays as it
    // was.
    for (QTreeWidgetItemIterator it(catalogue.tree); *it; ++it)
        if ((*it)->text(0) == "扳手类")
            catalogue.tree->setCurrentItem(*it);
    TF_Spxxgl_Move& move = FormInstance(F_Spxxgl_Move);
    ActivateForm(move);
    EXPECT_TRUE(SaveScreenshot(move, ShotDir("masterdata") + "class-move.png"));
}

// The add window's save refusing a class deleted meanwhile: the program's
// own message box, and the window after it with its class field emptied.
TEST_F(GoodsScreenshotTest, TheSaveRefusingAClassDeletedMeanwhile)
{
    if (!UseCjkFont())
        GTEST_SKIP() << "no CJK font";
    AddClass(40, 1, "1009", "临时");
    TF_Spxxgl_Add& add = FormInstance(F_Spxxgl_Add);
    ActivateForm(add);
    ChooseClass(add, "1009");
    add.g_name->setText("幽灵商品");
    add.g_kc->SetValue(2);
    add.g_jj->SetValue(10);
    // The class goes only after it was chosen, so the window still holds a code whose row is
    // missing.
    ExecSqlText("delete from jxc_goodsclass where gc_sn='1009'");
    TMessageBoxPrompt boxes;
    // Keeps the scripted prompt so it can be put back before the local one goes out of scope.
    IPrompt& script = CurrentPrompt();
    SetPrompt(&boxes);
    // Registered before the save, because the box opens inside saveValue; the picture is taken
    // while it is still showing.
    modal->Once("QMessageBox", [](QDialog& box) {
        EXPECT_TRUE(SaveScreenshot(box, ShotDir("masterdata") + "goods-add-class-gone-message.png"));
        return TModalScript::Press("确定")(box);
    });
    EXPECT_FALSE(add.saveValue());
    SetPrompt(&script);
    add.resize(1024, 700);
    EXPECT_TRUE(SaveScreenshot(add, ShotDir("masterdata") + "goods-add-class-gone.png"));
}

} // namespace
