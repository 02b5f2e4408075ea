#include "TestPictures.h"
#include "kit/HomeImage.h"
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <optional>

// Whether the program shows each picture file given as Qt's decoder alone
// shows it: the program's reader (DecodePicture, as a goods picture, whole
// and fitted to a goods window's 300 × 300) against QImageReader handed the
// whole file and left to find its format, compared pixel for pixel as ARGB32.
// One line a file and a summary; exits 1 when any file is shown otherwise or
// refused. A file Qt alone cannot read either is skipped and counted apart.
// Run by bench/sweep-real-pictures over pictures real encoders wrote:
//   compare_pictures FILE...
namespace {

const QSize kFit(300, 300); // what a goods window shows a picture in

// The bytes as Qt alone ought to take them. Its decoder takes a PNG of
// 16-bit red, green and blue with a transparent colour (a tRNS chunk) as if
// it had an alpha, leaving a quarter of each row unwritten; the program
// shows it without that colour: so does Qt, handed the file without it.
QByteArray AsQtOughtToTakeThem(const QByteArray& bytes)
{
    constexpr int kHeader = 8 + 8; // the signature, IHDR's length and type
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.size() < kHeader + 13 || bytes[kHeader + 8] != 16
        || bytes[kHeader + 9] != 2)
        return bytes;
    QByteArray out = bytes.left(8);
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at);
        const qsizetype end = std::min(bytes.size(), at + 12 + length);
        if (bytes.mid(at + 4, 4) != "tRNS")
            out += bytes.mid(at, end - at);
        at = end;
    }
    return out;
}

// How the program's picture differs from Qt's; nothing when they are alike.
std::optional<QString> Difference(const QImage& program, const QImage& qt)
{
    if (program.size() != qt.size())
        return QString("size %1x%2, Qt alone %3x%4")
            .arg(program.width())
            .arg(program.height())
            .arg(qt.width())
            .arg(qt.height());
    const QImage a = program.convertToFormat(QImage::Format_ARGB32);
    const QImage b = qt.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x])
                continue;
            if (differing++ == 0)
                first = QString("first at (%1,%2) #%3, Qt alone #%4")
                            .arg(x)
                            .arg(y)
                            .arg(rowA[x], 8, 16, QChar('0'))
                            .arg(rowB[x], 8, 16, QChar('0'));
        }
    }
    if (differing == 0)
        return std::nullopt;
    return QString("%1 of %2 pixels differ, %3").arg(differing).arg(qint64(a.width()) * a.height()).arg(first);
}

enum class TVerdict { kAlike, kDiffering, kRefused, kSkipped };

struct TComparison {
    TVerdict verdict = TVerdict::kAlike;
    QStringList notes; // what differs, or why it was skipped
};

// The program's picture of one size against Qt alone's of the same size.
void Compare(TComparison& result, const char* what, const QByteArray& bytes, const QSize& fit, const QImage& qt)
{
    QString why;
    const QImage program = DecodePicture(bytes, kGoodsPicture, fit, &why);
    if (program.isNull()) {
        result.verdict = TVerdict::kRefused;
        result.notes << QString("%1: refused: %2").arg(what, why);
    } else if (const auto difference = Difference(program, qt)) {
        if (result.verdict == TVerdict::kAlike)
            result.verdict = TVerdict::kDiffering;
        result.notes << QString("%1: %2").arg(what, *difference);
    }
}

TComparison CompareFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TVerdict::kSkipped, {"cannot be read: " + file.errorString()}};
    const QByteArray bytes = file.readAll();
    const QByteArray forQt = AsQtOughtToTakeThem(bytes);
    const QImage whole = QtAlone(forQt);
    if (whole.isNull())
        return {TVerdict::kSkipped, {"Qt alone cannot read it"}};
    TComparison result;
    Compare(result, "whole", bytes, {}, whole);
    // Fitted as the program fits it: in proportion, only when larger than the box.
    if (whole.width() > kFit.width() || whole.height() > kFit.height()) {
        const QSize scaled = whole.size().scaled(kFit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        const QImage fitted = QtAlone(forQt, scaled);
        if (fitted.isNull())
            return {TVerdict::kSkipped, {"Qt alone cannot read it fitted"}};
        Compare(result, "fitted", bytes, kFit, fitted);
    } else {
        Compare(result, "fitted", bytes, kFit, whole);
    }
    return result;
}

const char* VerdictText(TVerdict verdict)
{
    switch (verdict) {
    case TVerdict::kAlike: return "OK      ";
    case TVerdict::kDiffering: return "MISMATCH";
    case TVerdict::kRefused: return "REFUSED ";
    case TVerdict::kSkipped: return "SKIPPED ";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt finds its JPEG and GIF decoders through it
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: compare_pictures FILE...\n");
        return 2;
    }
    int counts[4] = {};
    for (const QString& path : paths) {
        const TComparison result = CompareFile(path);
        ++counts[int(result.verdict)];
        QString line = QString("%1 %2").arg(VerdictText(result.verdict), path);
        if (!result.notes.isEmpty())
            line += "  " + result.notes.join("; ");
        std::printf("%s\n", line.toUtf8().constData());
    }
    const int alike = counts[int(TVerdict::kAlike)];
    const int differing = counts[int(TVerdict::kDiffering)];
    const int refused = counts[int(TVerdict::kRefused)];
    std::printf("tried %d, shown alike %d, differing %d, refused %d; skipped %d (Qt alone cannot read them either)\n",
                alike + differing + refused, alike, differing, refused, counts[int(TVerdict::kSkipped)]);
    return differing + refused > 0 ? 1 : 0;
}
