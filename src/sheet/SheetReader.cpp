#include "SheetReader.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "ZipReader.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/WorkProgress.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

constexpr const char* kDamaged = "文件“%1”不完整或已损坏，无法读取。";
constexpr const char* kTooLarge = "文件“%1”解压后过大或压缩比异常，不是可以导入的工作簿，无法读取。";
constexpr const char* kCellTooLong = "文件“%1”中有超过 32767 个字符的单元格（Excel 单元格的上限），不是可以导入的工作簿，无法读取。";
constexpr const char* kEncrypted = "文件“%1”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。";

EDbError Refusal(const QString& path, const char* reason)
{
    return EDbError(QString::fromUtf8(reason).arg(QFileInfo(path).fileName()));
}

// A password-protected .xlsx is no zip: Office wraps the encrypted package in
// an OLE container, beside the stream describing the encryption.
bool IsEncryptedPackage(const QByteArray& content)
{
    const QString stream = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(stream.utf16()), stream.size() * 2);
    return content.contains(utf16);
}

TSheetTable ReadKnown(const QString& path, TExcelReader format)
{
    try {
        return format == TExcelReader::Xlsx ? ReadXlsx(path) : ReadXls(path);
    } catch (const EWorkCancelled&) {
        throw;
    } catch (const EZipTooLarge&) {
        throw Refusal(path, kTooLarge);
    } catch (const ECellTooLong&) {
        throw Refusal(path, kCellTooLong);
    } catch (const EDbError&) {
        throw Refusal(path, kDamaged);
    }
}

} // namespace

TSheetTable ReadSheetFile(const QString& path, TExcelReader* format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(path, "无法打开文件“%1”。");
    const QByteArray head = file.read(kOleMagic.size());
    if (head.isEmpty())
        throw Refusal(path, "文件“%1”是空的，没有可导入的数据。");
    TExcelReader kind = TExcelReader::None;
    if (head.startsWith(kZipMagic)) {
        kind = TExcelReader::Xlsx;
    } else if (head == kOleMagic) {
        if (IsEncryptedPackage(head + file.readAll()))
            throw Refusal(path, kEncrypted);
        kind = TExcelReader::Xls;
        bool encrypted = false;
        try {
            encrypted = XlsIsEncrypted(path);
        } catch (const EDbError&) {
            throw Refusal(path, kDamaged);
        }
        if (encrypted)
            throw Refusal(path, kEncrypted);
    } else {
        throw Refusal(path, "文件“%1”不是 Excel 工作簿（.xls 或 .xlsx），无法读取。");
    }
    file.close();
    TSheetTable table = ReadKnown(path, kind);
    if (format)
        *format = kind;
    return table;
}
