// The notepad's RTF reader against any bytes: built with clang's libFuzzer and
// its address and undefined-behaviour checks by scripts/fuzz-rtf-reader, apart
// from the program's build.
#include "shell/RtfText.h"
#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// Sizes and colours a notepad can show, whatever the note held.
static void CheckLook(const QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.fontPointSize() < 1 || f.fontPointSize() > 1638)
                std::abort();
            if (f.foreground().style() != Qt::NoBrush && !f.foreground().color().isValid())
                std::abort();
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument doc;
    RtfText::Read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    CheckLook(doc);
    return 0;
}
