#include "kit/Progress.h"
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// The cancel button stops the work at the next step; until then every step goes on.
TEST(ProgressTest, CancelStopsAtTheNextStep)
{
    QWidget window;
    TProgress progress(QStringLiteral("正在导入，请稍候……"), 1000, &window);
    for (int done = 0; done < 500; ++done)
        ASSERT_TRUE(progress.Step(done));
    auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("progress"));
    ASSERT_NE(dialog, nullptr);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    cancel->click();
    EXPECT_FALSE(progress.Step(500));
}
