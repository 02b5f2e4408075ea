#include "FileBytes.h"
#include "GridFixture.h"
#include "LeftInPlace.h"
#include "ShotDir.h"
#include "TestPictures.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/BarcodePanel.h"
#include "kit/CheckTree.h"
#include "kit/CurrencyEdit.h"
#include "kit/DateEdit.h"
#include "kit/Form.h"
#include "kit/HomeImage.h"
#include "kit/ModalService.h"
#include "kit/Screenshot.h"
#include "kit/Skins.h"
#include "kit/TF_GridMsg.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include "kit/Application.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <QDate>
#include <QHBoxLayout>
#include <QPoint>
#include <QRect>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <memory>
#include <set>

namespace {

// A list window as the master-data windows look: search line, banded grid
// with footer, buttons, and the barcode panel floating over the grid.
class TSampleList : public TForm {
public:
    explicit TSampleList(TQuery& query)
    {
        setWindowTitle(QStringLiteral("商品信息管理"));
        auto* layout = new QVBoxLayout(this);
        auto* search = new QHBoxLayout;
        search->addWidget(new QLabel(QStringLiteral("输入商品相关信息查询商品(F6)："), this));
        auto* key = new QLineEdit(this);
        GuardText(key);
        search->addWidget(key);
        search->addWidget(new QCheckBox(QStringLiteral("显示禁用商品"), this));
        layout->addLayout(search);
        grid = new TDataGrid(query, this);
        layout->addWidget(grid);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const char* caption : {"增加", "修改", "删除", "导出", "打印", "退出"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(caption), this));
        layout->addLayout(buttons);
        resize(760, 420);
        auto* panel = new TBarcodePanel(this);
        panel->move(16, 300);
    }
    TDataGrid* grid;
};

class TSampleEntry : public TForm {
public:
    TSampleEntry()
    {
        setWindowTitle(QStringLiteral("采购入库"));
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("供货商："), new QLineEdit(QStringLiteral("默认供货商"), this));
        form->addRow(QStringLiteral("入库日期："), new TDateEdit(QDate(2026, 12, 12), this));
        auto* warehouse = new QComboBox(this);
        warehouse->addItems({QStringLiteral("默认仓库"), QStringLiteral("二号仓库")});
        form->addRow(QStringLiteral("仓库："), warehouse);
        auto* due = new TCurrencyEdit(this);
        due->SetDisplayFormat(QStringLiteral("￥,0.00;-￥,0.00"));
        due->SetValue(12345.6);
        due->setReadOnly(true);
        form->addRow(QStringLiteral("应付金额："), due);
        auto* tree = new TCheckTree(this);
        QTreeWidgetItem* g = tree->AddGroup(QStringLiteral("采购管理"));
        for (const char* c : {"采购入库", "入库审核", "采购退货"})
            tree->AddItem(g, QString::fromUtf8(c));
        tree->SetGroupBits(0, QStringLiteral("101"));
        form->addRow(QStringLiteral("权限："), tree);
        form->addRow(new QPushButton(QStringLiteral("保存(F5)"), this), new QPushButton(QStringLiteral("退出(Esc)"), this));
        resize(420, 380);
    }
};

// True when the image holds dark pixels in more than a few columns: drawn glyphs, not empty boxes.
int InkColumns(const QImage& image, const QRect& area)
{
    int columns = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                ++columns;
                break;
            }
    return columns;
}

// How many colours the inside of an image holds: a blank button has one.
int InnerColours(const QImage& image)
{
    std::set<QRgb> colours;
    const QRect inner = image.rect().adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class SkinsAndScreenshotsTest : public TGridTest {
protected:
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        TGridTest::TearDown();
    }
};

TEST_F(SkinsAndScreenshotsTest, ShippedSkinsApplyAndAMissingOneChangesNothing)
{
    AppPaths::PopulateHome();
    const QStringList skins = InstalledSkins();
    EXPECT_TRUE(skins.contains(kDefaultSkin));
    EXPECT_GE(skins.size(), 3);
    for (const QString& skin : skins) {
        EXPECT_TRUE(ChangeSkin(skin)) << skin.toStdString();
        EXPECT_FALSE(qApp->styleSheet().isEmpty());
        EXPECT_EQ(CurrentSkin(), skin);
    }
    const QString sheet = qApp->styleSheet();
    EXPECT_FALSE(ChangeSkin(QStringLiteral("Black")));
    EXPECT_EQ(qApp->styleSheet(), sheet);
}

// A window of the widgets a skin's rules below name, drawn: Qt reads the
// pictures the sheet applied names as it draws.
void DrawWindowOf(int labels, int buttons)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    for (int i = 1; i <= labels; ++i) {
        column->addWidget(new QLabel(QStringLiteral("y")));
        column->itemAt(i - 1)->widget()->setObjectName(QStringLiteral("l%1").arg(i));
    }
    for (int i = 1; i <= buttons; ++i)
        column->addWidget(new QPushButton(QStringLiteral("x")));
    window.grab();
}

// The copies the sheet applied names, as they are named (each once).
QStringList CopiesNamed()
{
    QStringList copies;
    static const QRegularExpression copy(QStringLiteral(R"re(url\("([^"]+)"\))re"));
    for (QRegularExpressionMatchIterator it = copy.globalMatch(qApp->styleSheet()); it.hasNext();)
        copies << it.next().captured(1);
    copies.removeDuplicates();
    return copies;
}

QString SkinFolder()
{
    const QString folder = AppPaths::File(QStringLiteral("skinfiles"));
    QDir().mkpath(folder);
    return folder;
}

// A skin names pictures Qt would open itself: each is read and decoded by the
// program, so a pipe, a link to a device, a file of gigabytes or a small file
// of huge pixels named there is not shown and never waited on, and a real
// picture, by whichever name, is shown from one copy of what the program
// decoded. Run in a child with a watchdog and little memory.
TEST_F(SkinsAndScreenshotsTest, ThePicturesASkinNamesAreReadAsTheHomesFiles)
{
    const QString folder = SkinFolder();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/red.png")));
    QString sheet = QStringLiteral("QPushButton { image: url(red.png); }\nQPushButton:hover { image: url('./red.png'); }\n");
    std::vector<TLeftInPlace> things = ThingsLeftInPlaceOfARead(QStringLiteral("图片文件的上限 32 MB"));
    things.push_back({"a small file of 8000 × 4000 pixels",
                      [](const QString& where) { WriteBytes(where, OneColourPng(8000, 4000)); }, {}});
    int left = 0;
    for (const TLeftInPlace& thing : things) {
        const QString path = folder + QStringLiteral("/left%1.png").arg(++left);
        thing.make(path);
        sheet += QStringLiteral("QLabel#l%1 { image: url(\"%2\"); }\n").arg(left).arg(path);
    }
    WriteBytes(SkinFile(QStringLiteral("Test")), sheet.toUtf8());
    const auto shown = [&] {
        if (!ChangeSkin(QStringLiteral("Test")))
            return false;
        DrawWindowOf(left, 1);
        const QStringList copies = CopiesNamed();
        return qApp->styleSheet().count(QStringLiteral("url()")) == left && copies.size() == 1
            && QImage(copies.first()).convertToFormat(QImage::Format_RGB32) == red;
    };
    EXPECT_EQ(RunWatched(shown), 0);
}

// A skin naming small files of huge pixels, many of them, or one picture
// thousands of times comes up at once and small: a picture past a skin
// picture's pixels is not shown, one picture is one copy, which Qt decodes
// once for every widget, and a skin naming pictures more often than any skin
// needs is not used (Qt takes a while over each such rule for each widget).
TEST_F(SkinsAndScreenshotsTest, ASkinNamingHugePicturesOrOnePictureThousandsOfTimesStaysSmall)
{
    const QString folder = SkinFolder();
    WriteBytes(folder + QStringLiteral("/small.png"), OneColourPng(64, 32));
    QString huge = QStringLiteral("QPushButton { border-image: url(small.png); }\n");
    for (int i = 1; i <= 63; ++i) {
        WriteBytes(folder + QStringLiteral("/huge%1.png").arg(i), OneColourPng(8000, 4000));
        huge += QStringLiteral("QLabel#l%1 { background-image: url(huge%1.png); }\n").arg(i);
    }
    WriteBytes(SkinFile(QStringLiteral("Huge")), huge.toUtf8());
    QString often;
    while (often.size() < 60000)
        often += QStringLiteral("QLabel{image:url(small.png)}\n");
    WriteBytes(SkinFile(QStringLiteral("Often")), often.toUtf8());
    const auto small = [&] {
        if (!ChangeSkin(QStringLiteral("Huge")))
            return false;
        DrawWindowOf(63, 200);
        const QStringList copies = CopiesNamed();
        const bool huge = qApp->styleSheet().count(QStringLiteral("url()")) == 63 && copies.size() == 1
                       && QImage(copies.first()).size() == QSize(64, 32);
        const bool often = !ChangeSkin(QStringLiteral("Often")) && qApp->styleSheet().isEmpty()
            && prompt->LastText().contains(QStringLiteral("无法使用：它引用图片超过 64 处"));
        DrawWindowOf(63, 200);
        return huge && often;
    };
    EXPECT_EQ(RunWatched(small), 0);
}

// A whole screen's photo behind the dialogs (a PNG of 1920 × 1080 larger
// than 8 MB) is shown: within a picture file's and a skin picture's bounds,
// it was dropped in silence for what a skin read in all. A picture past a
// bound is left out of a skin used all the same, and said once a run.
TEST_F(SkinsAndScreenshotsTest, AWholeScreensPhotoInASkinIsShownAndAPicturePastABoundIsSaidOnce)
{
    const QString folder = SkinFolder();
    QImage photo(1920, 1080, QImage::Format_RGBA64); // 16 bits a colour, as noise compresses: not at all
    QRandomGenerator noise(5);
    for (int y = 0; y < photo.height(); ++y)
        noise.fillRange(reinterpret_cast<quint32*>(photo.scanLine(y)), photo.width() * 2);
    photo = photo.convertToFormat(QImage::Format_RGBX64);
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/bg.png"), "PNG", 100));
    ASSERT_GT(QFileInfo(folder + QStringLiteral("/bg.png")).size(), 8 << 20);
    WriteBytes(folder + QStringLiteral("/huge.png"), OneColourPng(8000, 4000));
    const QString skin = SkinFile(QStringLiteral("Photo"));
    WriteBytes(skin, "QDialog { background-image: url(bg.png); }\nQPushButton { image: url(huge.png); }\n");
    const auto shown = [&] {
        const bool used = ChangeSkin(QStringLiteral("Photo")) && ChangeSkin(QStringLiteral("Photo"));
        const QStringList copies = CopiesNamed();
        return used && copies.size() == 1 && QImage(copies.first()).convertToFormat(QImage::Format_RGBX64) == photo
            && qApp->styleSheet().count(QStringLiteral("url()")) == 1
            && prompt->Texts()
                   == QStringList{QStringLiteral("皮肤文件 ") + skin + QStringLiteral(" 中的图片 ") + folder
                                  + QStringLiteral("/huge.png 无法显示：为 8000×4000 像素，超过了皮肤图片的上限 400 "
                                                   "万像素。皮肤的其余部分照常使用。")};
    };
    EXPECT_EQ(RunWatched(shown), 0);
}

// A skin naming pictures of each format shows them as Qt alone shows the
// whole file, and pictures whose bytes
// ask the decoder for far more work than their pixels (text chunks of
// gigabytes, scans by the ten thousand) come up at once or are left out, said
// once, in a child with a watchdog and little memory.
TEST_F(SkinsAndScreenshotsTest, ASkinShowsPicturesOfEachFormatAndNoneTakesMoreThanItsPixels)
{
    const QString folder = SkinFolder();
    QString sheet;
    int rules = 0;
    const auto name = [&](const QByteArray& bytes) {
        WriteBytes(folder + QStringLiteral("/p%1").arg(++rules), bytes);
        sheet += QStringLiteral("QLabel#l%1 { image: url(p%1); }\n").arg(rules);
    };
    for (const TOrdinaryPicture& picture : OrdinaryPictures())
        name(picture.bytes);
    int unshown = 0;
    for (const THostilePicture& picture : HostilePictures()) {
        name(picture.bytes);
        unshown += !picture.ShownWithin(kSkinPicture.mostPixels);
    }
    const QString skin = SkinFile(QStringLiteral("Hostile"));
    WriteBytes(skin, sheet.toUtf8());
    // Each ordinary picture is copied as Qt alone shows the whole file.
    const auto ordinaryCopied = [] {
        QList<QImage> copies;
        for (const QString& copy : CopiesNamed())
            copies << QImage(copy).convertToFormat(QImage::Format_ARGB32);
        return std::all_of(OrdinaryPictures().begin(), OrdinaryPictures().end(), [&](const TOrdinaryPicture& picture) {
            return copies.contains(QtAlone(picture.bytes).convertToFormat(QImage::Format_ARGB32));
        });
    };
    const auto small = [&] {
        if (!ChangeSkin(QStringLiteral("Hostile")))
            return false;
        DrawWindowOf(rules, 1);
        return ordinaryCopied() && qApp->styleSheet().count(QStringLiteral("url()")) == unshown && prompt->Texts().size() == 1
            && prompt->LastText().startsWith(QStringLiteral("皮肤文件 ") + skin
                                             + QStringLiteral(" 中有 %1 个图片无法显示：").arg(unshown));
    };
    EXPECT_EQ(RunWatched(small), 0);
}

// Qt reads a sheet its own way: it decodes escapes first, takes a name quoted
// in either quote and holding the other quote or a parenthesis, and lets a
// skin set a widget's properties (a label's text naming a picture among
// them). A pipe named in any such spelling never holds the program: the
// rewrite reads the name as Qt would, or the skin is not used at all, said
// once, and the program shows its default look. Each in a child with a watchdog.
TEST_F(SkinsAndScreenshotsTest, ASkinNamingAPipeInAnySpellingQtTakesNeverHoldsTheProgram)
{
    const QString folder = SkinFolder();
    for (const char* name : {"b).png", "q\"p.png", "p.png"})
        ThingsLeftInPlace().front().make(folder + QLatin1Char('/') + QString::fromUtf8(name));
    const struct {
        const char* sheet;
        bool used;
        const char* named; // the picture a skin used names, said once not shown
    } spellings[] = {
        {R"s(QPushButton { background-image: url("%1/b).png"); })s", true, "b).png"},
        {R"s(QPushButton { background-image: url('%1/q"p.png'); })s", true, "q\"p.png"},
        {R"s(QPushButton { background-image: URL(  "%1/p.png"  ); })s", true, "p.png"},
        {R"s(/* url(%1/p.png) */ QPushButton { color: red; })s", true, nullptr},
        {R"s(QPushButton { background-image: u\72l(%1/p.png); })s", false, nullptr},
        {R"s(QPushButton { background-image: url\28 %1/p.png); })s", false, nullptr},
        {R"s(QPushButton { background-image: url (%1/p.png); })s", false, nullptr},
        {R"s(QPushButton { background-image: url(%1/b).png); })s", true, "b"}, // as Qt reads it: the name ends at ")"
        {R"s(QPushButton { background-image: url("%1/p.png); })s", false, nullptr},
        {R"s(QPushButton { font-family: "url(%1/p.png)"; })s", false, nullptr},
        {R"s(QLabel { qproperty-text: "<img src='%1/p.png'>"; })s", false, nullptr},
        {R"s(QPushButton { qproperty-icon: url(%1/p.png); })s", false, nullptr},
        {R"s(@import url(%1/p.png); QPushButton { color: red; })s", false, nullptr},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.sheet);
        const QString path = SkinFile(QStringLiteral("Test"));
        WriteBytes(path, QString::fromUtf8(spelling.sheet).arg(folder).toUtf8());
        QStringList said;
        if (spelling.named) {
            const QString named = folder + QLatin1Char('/') + QString::fromUtf8(spelling.named);
            said << QStringLiteral("皮肤文件 ") + path + QStringLiteral(" 中的图片 ") + named + QStringLiteral(" 无法显示：")
                        + (QFileInfo::exists(named) ? ThingsLeftInPlace().front().refusal(named) : QStringLiteral("文件不存在"))
                        + QStringLiteral("。皮肤的其余部分照常使用。");
        }
        const auto held = [&] {
            qApp->setStyleSheet(QStringLiteral("QWidget { color: blue; }")); // a skin in use before
            const bool used = ChangeSkin(QStringLiteral("Test"));
            ChangeSkin(QStringLiteral("Test")); // said once a run
            DrawWindowOf(1, 1);
            if (used)
                return spelling.used && !qApp->styleSheet().contains(folder) && prompt->Texts() == said;
            return !spelling.used && qApp->styleSheet().isEmpty() && prompt->Texts().size() == 1
                && prompt->LastText().startsWith(QStringLiteral("皮肤文件 ") + path + QStringLiteral(" 无法使用：它"))
                && prompt->LastText().endsWith(QStringLiteral("。界面按默认外观显示。"));
        };
        EXPECT_EQ(RunWatched(held), 0);
    }
}

TEST_F(SkinsAndScreenshotsTest, SampleWindowsAreWrittenWithChineseText)
{
    ASSERT_TRUE(UseCjkFont());
    AppPaths::PopulateHome();
    TSampleList list(*query);
    auto columns = Columns();
    columns[0].band = columns[1].band = QStringLiteral("商品信息");
    columns[2].band = columns[3].band = QStringLiteral("数量金额");
    list.grid->SetColumns(columns);
    list.grid->SetBanded(true);
    list.grid->SetAutoWidth(true);

    const QString dir = ShotDir(QStringLiteral("kit"));
    struct {
        QString skin;
        QString file;
    } const shots[] = {{kDefaultSkin, QStringLiteral("list-iMaginary.png")},
        {QStringLiteral("VisualStudio2013Dark"), QStringLiteral("list-VisualStudio2013Dark.png")}};
    for (const auto& s : shots) {
        ASSERT_TRUE(ChangeSkin(s.skin));
        ASSERT_TRUE(SaveScreenshot(list, dir + s.file));
    }
    ASSERT_TRUE(ChangeSkin(QStringLiteral("Office2010Blue")));
    TSampleEntry entry;
    ASSERT_TRUE(SaveScreenshot(entry, dir + QStringLiteral("entry-Office2010Blue.png")));
    ASSERT_TRUE(ChangeSkin(kDefaultSkin));
    ASSERT_TRUE(SaveScreenshot(FormInstance(F_GridMsg), dir + QStringLiteral("TF_GridMsg.png")));

    // The instruction's first line, drawn in the CJK font, has ink in many columns.
    const QImage shot(dir + QStringLiteral("TF_GridMsg.png"));
    ASSERT_FALSE(shot.isNull());
    const QLabel* first = F_GridMsg->findChildren<QLabel*>().first();
    const QRect area(first->mapTo(F_GridMsg, QPoint(0, 0)) * shot.devicePixelRatio(), first->size() * shot.devicePixelRatio());
    EXPECT_GT(InkColumns(shot, area.intersected(shot.rect())), 20);
}

// The file dialog as the program shows it draws its toolbar icons in every
// skin (a skin's button padding once left them blank), its texts in Chinese.
TEST_F(SkinsAndScreenshotsTest, FileDialogDrawsItsIconsInEverySkin)
{
    ASSERT_TRUE(UseCjkFont());
    ASSERT_TRUE(LoadQtTranslations());
    AppPaths::PopulateHome();
    const QString dir = ShotDir(QStringLiteral("kit"));
    const TFileRequest request{TFileRequest::TKind::Save, QStringLiteral("导出"),
                               AppPaths::File(QStringLiteral("XS26121210001.pdf")), QStringLiteral("PDF (*.pdf)")};
    for (const QString& skin : InstalledSkins()) {
        SCOPED_TRACE(skin.toStdString());
        ASSERT_TRUE(ChangeSkin(skin));
        const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, nullptr));
        dialog->resize(700, 450);
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->show();
        QApplication::processEvents();
        for (const char* name : {"backButton", "forwardButton", "toParentButton", "newFolderButton", "listModeButton",
                                 "detailModeButton"}) {
            auto* button = dialog->findChild<QToolButton*>(QLatin1String(name));
            ASSERT_TRUE(button) << name;
            EXPECT_GT(InnerColours(button->grab().toImage()), 4) << name;
        }
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("查找范围："));
        EXPECT_TRUE(SaveScreenshot(*dialog, dir + QStringLiteral("filedialog-") + skin + QStringLiteral(".png")));
        dialog->hide();
    }
}

// Qt's own dialogs speak Chinese once the program has loaded Qt's translations.
TEST(QtTranslationsTest, FileDialogShowsChineseLabels)
{
    ASSERT_TRUE(LoadQtTranslations());
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Save)->text().contains(QStringLiteral("保存")))
        << buttons->button(QDialogButtonBox::Save)->text().toStdString();
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
    const QLabel* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(lookIn);
    EXPECT_EQ(lookIn->text(), QStringLiteral("查找范围："));
}
