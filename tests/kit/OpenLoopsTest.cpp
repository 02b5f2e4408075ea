#include "kit/Form.h"
#include "kit/OpenLoops.h"
#include <QTimer>
#include <gtest/gtest.h>

// How the end closes one open loop: a window through its own close, as Esc
// would; a window that refuses is left all the same, so the end never hangs on it.
namespace {

class TClosingForm : public TForm {
public:
    explicit TClosingForm(bool refuses) : refuses(refuses) {}
    bool FormCloseQuery() override { return !refuses; }
    void FormClose() override { closedItsOwnWay = true; }

    bool refuses;
    bool closedItsOwnWay = false;
};

TEST(OpenLoopsTest, AWindowClosesItsOwnWayAndOneThatRefusesIsLeftAllTheSame)
{
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refuses" : "closes");
        TClosingForm form(refuses);
        TOpenLoop open(form);
        QTimer::singleShot(0, &form, [&open] { open.Close(); });
        EXPECT_EQ(form.exec(), QDialog::Rejected);
        EXPECT_EQ(form.closedItsOwnWay, !refuses);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(open.Closing());
    }
}

} // namespace
