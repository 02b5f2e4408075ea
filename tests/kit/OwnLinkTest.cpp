#include "WindowTestHelpers.h"
#include "kit/OwnLink.h"
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The program's own link shows each text around it and its words as written,
// markup and doubled spaces included, and a click on the words hands over
// the address as given.
TEST(OwnLinkTest, TextsShowAsWrittenAndAClickHandsOverTheAddress)
{
    const TOwnLink cases[] = {
        {"按F1键查看帮助文档  ", "https://a.example", "https://a.example", "  专业的进销存管理软件", "#1f4e8c"},
        {"<b>粗</b> & ", "<img src=/tmp/p>", "#\" onclick=\"x", " </a>&amp;", ""},
        {"", "软件提供的Excel模板", "#", "", ""},
    };
    for (const TOwnLink& link : cases) {
        QLabel label;
        ShowOwnLink(label, link);
        label.ensurePolished();
        EXPECT_EQ(label.textFormat(), Qt::RichText);
        EXPECT_EQ(ShownText(label), link.before + link.shown + link.after) << label.text().toStdString();
        label.resize(label.sizeHint());
        label.show();
        QStringList activated;
        QObject::connect(&label, &QLabel::linkActivated, [&activated](const QString& address) { activated << address; });
        ClickShownText(label, link.before, link.shown);
        EXPECT_EQ(activated, QStringList{link.address}) << label.text().toStdString();
    }
}

} // namespace
