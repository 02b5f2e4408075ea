#include "LeftInPlace.h"
#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/HomeIni.h"
#include "kit/HomeBrowser.h"
#include "kit/HomeImage.h"
#include "kit/Skins.h"
#include "kit/WindowRegistry.h"
#include "payment/GatewayTransport.h"
#include "report/ReportTemplate.h"
#include "shell/TF_Bqjl.h"
#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QUrl>
#include <cstdio>
#include <functional>

// Every file of the home the program reads whole, and what another clerk may
// leave in its place: a pipe, a link to a device, a sparse file of 16 GB. Each
// reader answers at once, as for a file that is not there, and the file is
// refused by its name (and its size). Each is read in a child of the test
// with a watchdog and little memory: a reader that waits or reads it all
// fails there, not the test program or the machine.
namespace {

using HomeReadersTest = TTestHome;

struct TReader {
    const char* name;
    const char* file; // in the home
    HomeFiles::TKind kind;
    const char* bound; // the kind's bound, as the program says it
    // Whether the reader answered as for a file that is not there, the
    // refusal shown where the reader shows one.
    std::function<bool(const QString& path, const QString& refusal)> answered;
};

bool Says(const QString& shown, const QString& refusal)
{
    if (shown.contains(refusal))
        return true;
    std::fprintf(stderr, "shown: %s\n", qUtf8Printable(shown));
    return false;
}

TEST_F(HomeReadersTest, WhatStandsInPlaceOfAFileReadWholeIsRefusedAtOnceByName)
{
    const TReader readers[] = {
        {"the skin", "skinfiles/iMaginary.qss", HomeFiles::kSkinFile, "皮肤文件的上限 64 KB",
         [](const QString&, const QString&) {
             return !ChangeSkin(QStringLiteral("iMaginary")) && qApp->styleSheet().isEmpty();
         }},
        {"jxc.ini", "jxc.ini", HomeFiles::kSettingsFile, "设置文件的上限 64 KB",
         [](const QString& path, const QString& refusal) {
             Comm::Param_cs_wxurl = QStringLiteral("https://set.example/pay/gateway");
             const THomeIni ini(path, HomeFiles::kSettingsFile);
             return Says(ini.Failure(), refusal) && !ini.Read()
                 && LoadGatewaySettings().url == QUrl(Comm::Param_cs_wxurl);
         }},
        {"a report template", "report/cgjh.fr3", HomeFiles::kTemplateFile, "报表模板的上限 1 MB",
         [](const QString& path, const QString&) { return TReportTemplate::LoadFile(path).IsEmpty(); }},
        {"a goods picture", "picture/10010001.jpg", HomeFiles::kPictureFile, "图片文件的上限 32 MB",
         [](const QString& path, const QString&) { return ReadHomeImage(path, kGoodsPicture).isNull(); }},
        {"the help page", "readme.htm", HomeFiles::kHelpPage, "帮助页面的上限 64 KB",
         [](const QString& path, const QString&) {
             THomeBrowser browser;
             browser.setSource(QUrl::fromLocalFile(path));
             return browser.toPlainText().isEmpty();
         }},
        {"the note", "note.rtf", HomeFiles::kNoteFile, "便签文件的上限 8 MB",
         [](const QString&, const QString& refusal) {
             TF_Bqjl& notepad = FormInstance(F_Bqjl);
             notepad.FormActivate();
             return Says(notepad.lReadOnly->text(), refusal) && notepad.bqNote->isReadOnly()
                 && notepad.bqNote->toPlainText().isEmpty();
         }},
    };
    for (const TReader& reader : readers) {
        const QString path = AppPaths::File(QString::fromUtf8(reader.file));
        for (const TLeftInPlace& left : ThingsLeftInPlaceOfARead(QString::fromUtf8(reader.bound))) {
            SCOPED_TRACE(std::string(reader.name) + ", " + left.name);
            left.make(path);
            const QString refusal = left.refusal(path);
            EXPECT_EQ(RunWatched([&] {
                          // The refusal as the kind's reading gives it, then as the reader shows it.
                          return Says(HomeFiles::ReadPlain(path, reader.kind).failure, refusal)
                              && reader.answered(path, refusal);
                      }),
                      0);
            QFile::remove(path);
        }
    }
}

} // namespace
