/*
 * Checks the wording a file list shows: sizes as text, a proxy that rewords the cells of a
 * QFileSystemModel, and a translator for a few Qt strings. The proxy case builds a real folder
 * under the test home, waits in an event loop until the model has read it, and then reads cells
 * through the proxy.
 */
#include "TestHome.h"
#include "kit/FileListTexts.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QIODevice>
#include <QEventLoop>
#include <QTimer>

namespace {

class FileListTextsTest : public TTestHome {};

TEST_F(FileListTextsTest, SizesInKbAndBytes)
{
    const struct {
        qint64 bytes;
        // Units step by 1024 with one decimal: 1023 stays in bytes, 2048 / 1024 gives 2.0 KB, and
        // 5 MB plus 512 KB gives 5.5 MB.
        const char* text;
    } cases[] = {{0, "0 字节"}, {1023, "1023 字节"}, {2048, "2.0 KB"}, {5 * 1024 * 1024 + 512 * 1024, "5.5 MB"},
                 {3LL * 1024 * 1024 * 1024, "3.0 GB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// The file dialog's list shows sizes, types and dates in the program's words.
TEST_F(FileListTextsTest, TheFileListSpeaksChinese)
{
    const QString folder = HomeDir() + QStringLiteral("/list");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    QFile f(folder + QStringLiteral("/a.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.close();
    const QDateTime stamp(QDate(2026, 12, 12), QTime(9, 5));
    // ReadWrite reopens the file without truncating it; WriteOnly alone would empty the 2048 bytes
    // the size check needs. The time is set after the write is closed, so that write cannot move
    // it again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();

    QFileSystemModel files;
    bool loaded = false;
    QEventLoop loop;
    // Connected before setRootPath, because the model reads folders in the background and reports
    // the end by this signal.
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    // Ends the wait after five seconds, so a folder that never loads fails on loaded instead of
    // hanging the run.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    const QModelIndex root = files.setRootPath(folder);
    TFileListTexts texts;
    texts.setSourceModel(&files);
    loop.exec();
    ASSERT_TRUE(loaded);
    const auto shown = [&](const QString& name, int column) {
        const QModelIndex source = files.index(folder + QLatin1Char('/') + name, column);
        return texts.mapFromSource(source).data().toString();
    };
    EXPECT_EQ(shown(QStringLiteral("a.xlsx"), 1), QStringLiteral("2.0 KB"));
    EXPECT_EQ(shown(QStringLiteral("a.xlsx"), 2), QStringLiteral("xlsx 文件"));
    EXPECT_EQ(shown(QStringLiteral("a.xlsx"), 3), QStringLiteral("2026-12-12 09:05"));
    EXPECT_EQ(shown(QStringLiteral("sub"), 2), QStringLiteral("文件夹"));
    EXPECT_EQ(shown(QStringLiteral("sub"), 1), QString());
    EXPECT_EQ(files.rowCount(root), 2);
}

TEST_F(FileListTextsTest, TextsQtLeavesOutAreTranslated)
{
    TMissingQtTexts t;
    EXPECT_EQ(t.translate("QAbstractFileIconProvider", "Folder", "All other platforms"), QStringLiteral("文件夹"));
    EXPECT_EQ(t.translate("QAbstractFileIconProvider", "%1 File"), QStringLiteral("%1 文件"));
    EXPECT_TRUE(t.translate("QFileDialog", "Folder").isEmpty()) << "other contexts are left to Qt's translation";
}

} // namespace
