/*
 * Checks combo boxes filled from database tables, both those that carry a key beside each text and
 * those that hold texts alone. Each case fills a box, then compares texts, keys and their order by
 * index.
 */
#include "TestHome.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>

namespace {

class KeyedComboTest : public TTestHome {
protected:
    // Renders each entry as text=key, so one comparison covers both and their order; an entry
    // without a key ends in a bare "=".
    static QStringList Items(const QComboBox& combo)
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i) + "=" + GetCxComboKey(&combo, i);
        return out;
    }
};

TEST_F(KeyedComboTest, ItemsCarryTheirKeys)
{
    QComboBox comDept;
    int changes = 0;
    // Connected before the fill, since QComboBox normally selects the first item added to an empty
    // box; a count of 0 shows the fill did not signal that.
    QObject::connect(&comDept, &QComboBox::currentIndexChanged, [&changes] { ++changes; });
    // 100003 is bound to the question mark, which leaves departments 100001 and 100002; the extra
    // entry follows them with key -1.
    FillKeyedComboWhereAllLast(&comDept, "jxc_dept", "de_name", "添加新部门...", "where de_sn<?", "id", "de_sn",
                               {"100003"});
    EXPECT_EQ(Items(comDept), QStringList({"默认部门=100001", "生产部=100002", "添加新部门...=-1"}));
    EXPECT_EQ(comDept.currentIndex(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(IndexOfKey(&comDept, "100002"), 1);
    EXPECT_EQ(IndexOfKey(&comDept, "100009"), -1);
    EXPECT_EQ(GetComboKey(&comDept, -1), "");
    // Three entries make 2 the last valid index, so 3 is just past the end and yields an empty
    // key, as -1 does.
    EXPECT_EQ(GetComboKey(&comDept, 3), "");

    // A refill replaces every item together with its key.
    FillKeyedCombo(&comDept, "jxc_dept", "de_name", "全部", "de_sn desc", "de_sn");
    EXPECT_EQ(comDept.count(), 6);
    EXPECT_EQ(Items(comDept).first(), "全部=-1");
    // Index 0 is the extra entry, so descending order puts the highest number at index 1.
    EXPECT_EQ(GetCxComboKey(&comDept, 1), "100005");
    FillKeyedComboBox(&comDept, "jxc_dept", "de_name", "id", "de_sn");
    EXPECT_EQ(Items(comDept).first(), "默认部门=100001");
}

TEST_F(KeyedComboTest, PlainFillersHoldTextsOnly)
{
    QComboBox comDw;
    FillComboBox(&comDw, "jxc_dw", "dw_name", "全部", "1", "id");
    EXPECT_EQ(Items(comDw), QStringList({"=", "全部=", "台=", "套="}));
    FillCxComboBox(&comDw, "jxc_dw", "dw_name", "全部", "1", "id");
    // The two fillers differ in where the blank entry goes: before 全部 above, after it here.
    EXPECT_EQ(Items(comDw), QStringList({"全部=", "=", "台=", "套="}));
}

TEST_F(KeyedComboTest, AccountSetCombo)
{
    OpenCatalog();
    QComboBox comZt;
    FillAccountSetCombo(&comZt, "jxc_xtzt", "zt_name", "id", "zt_dbname");
    ASSERT_EQ(comZt.count(), 1);
    EXPECT_EQ(comZt.itemText(0), "默认帐套");
    EXPECT_EQ(GetCxComboKey(&comZt, 0), "jxc.db");
}

} // namespace
