/*
 * Checks the rules for master records: when one may be deleted, how a rename reaches ledger rows,
 * how a party's opening balance is booked and how records are found. A test adds rows through the
 * fixture or by plain SQL, calls the function under test and reads the tables back with Text and
 * Num. Code 100002 stands for a customer, a supplier and an employee at once, so a lookup that
 * forgets the kind gives a wrong answer. A table of reference cases drives the delete test, and
 * the lookup arrays beside it depend on the numeric order of TMasterKind.
 */
#include "BooksFixture.h"
#include "datalayer/masterdata/CodeNameLists.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/masterdata/MasterDataProbes.h"
#include "datalayer/masterdata/PartyRecords.h"
#include "datalayer/sql/SearchFilters.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/masterdata/Warehouses.h"
#include <QLatin1Char>
#include <QLatin1String>

namespace {

// Adds to the base fixture a customer and a supplier with the same code and the same name, plus an
// employee with that code. Tests that delete or rename one of them can then see whether the others
// were touched.
class MasterDataTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the rows below are added to the books it
        // prepares.
        TBooksFixture::SetUp();
        AddCustomer("100002", "同名");
        AddSupplier("100002", "同名");
        AddWarehouse("100003", "三号库");
        ExecSqlText("insert into jxc_user (u_sn,u_name,u_jy,u_cg,u_xs,u_kc) values ('100002','张三',0,1,1,1)");
    }
    // Selects the constant 1, so a found row gives non-empty text whatever its columns hold. The
    // table and column are spliced into the SQL and must be names written in the tests; only the
    // code is bound as a parameter.
    bool Exists(const QString& table, const QString& column, const QString& code)
    {
        return !Text(QStringLiteral("select 1 from %1 where %2=?").arg(table, column), {code}).isEmpty();
    }
};

// One row naming the record, pending or approved where its table has a status.
struct TReferenceCase {
    TMasterKind kind;
    QString code;
    QString table;
    QString column;
    QString statusColumn; // empty: the table holds approved rows only
    // Begins with a comma because it is spliced straight after the status column. The values in
    // extraValues must match it in number and order and are SQL text, quotes included.
    QString extraColumns = {};
    QString extraValues = {};
};

// Indexed by the enumerator's integer value, so the order here must follow TMasterKind, and a new
// kind needs an entry here and in the table and column arrays below.
const char* KindName(TMasterKind kind)
{
    static const char* names[] = {"customer", "supplier", "warehouse", "department", "employee"};
    return names[int(kind)];
}

// Builds 42 cases: 18 written out, ten document headers used once for warehouses and once for
// employees, and four more for employees. Six of them have no status column and are tried once,
// the other 36 twice, which makes 78 inserted rows in the delete test. A new table that names a
// master record belongs in this list.
std::vector<TReferenceCase> ReferenceCases()
{
    using K = TMasterKind;
    const QString c = QStringLiteral("100002"), w = QStringLiteral("100003");
    std::vector<TReferenceCase> cases = {
        {K::Customer, c, "jxc_lsxsd", "kh_sn", "ls_status"},
        {K::Customer, c, "jxc_xsthd", "kh_sn", "th_status"},
        {K::Customer, c, "jxc_plan", "kh_sn", "jg_status"},
        {K::Customer, c, "jxc_ysyfk_dj", "k_ghskh", "k_check", ",k_type,k_djtxt", ",'kh','收款登记'"},
        {K::Customer, c, "jxc_ysyfk", "k_ghskh", "", ",k_type,k_djtxt", ",'kh','商品销售'"},
        {K::Supplier, c, "jxc_jhd", "ghs_sn", "j_status"},
        {K::Supplier, c, "jxc_thd", "ghs_sn", "th_status"},
        {K::Supplier, c, "jxc_ysyfk_dj", "k_ghskh", "k_check", ",k_type,k_djtxt", ",'ghs','付款登记'"},
        {K::Supplier, c, "jxc_ysyfk", "k_ghskh", "", ",k_type,k_djtxt", ",'ghs','采购退货'"},
        {K::Warehouse, w, "jxc_goodslist", "ck_sn", "", ",gl_flag", ",'qc'"},
        {K::Warehouse, w, "jxc_kcdbd", "ck_out", "db_status"},
        {K::Warehouse, w, "jxc_kcdbd", "ck_in", "db_status"},
        {K::Warehouse, w, "jxc_scjgdpl", "ck_sn", ""},
        {K::Warehouse, w, "jxc_planpl", "ck_sn", ""},
        {K::Department, c, "jxc_scrkd", "de_sn", "sc_status"},
        {K::Department, c, "jxc_bmlyd", "de_sn", "ly_status"},
        {K::Department, c, "jxc_scjgd", "de_sn", "jg_status"},
        {K::Department, c, "jxc_plan", "de_sn", "jg_status"},
    };
    // These headers name a warehouse in ck_sn and an employee in u_sn, so one list serves both
    // kinds.
    const std::pair<const char*, const char*> headers[] = {
        {"jxc_jhd", "j_status"},    {"jxc_thd", "th_status"},  {"jxc_lsxsd", "ls_status"}, {"jxc_xsthd", "th_status"},
        {"jxc_scrkd", "sc_status"}, {"jxc_bmlyd", "ly_status"}, {"jxc_kcpd", "pd_status"},  {"jxc_bsd", "bs_status"},
        {"jxc_byd", "by_status"},   {"jxc_scjgd", "jg_status"}};
    for (const auto& [table, status] : headers)
        cases.push_back({K::Warehouse, w, table, "ck_sn", status});
    for (const auto& [table, status] : headers)
        cases.push_back({K::Employee, c, table, "u_sn", status});
    // jxc_kcdbd names its warehouses in ck_out and ck_in instead of ck_sn, so it can't join the
    // shared list and its employee case is added by hand.
    cases.push_back({K::Employee, c, "jxc_kcdbd", "u_sn", "db_status"});
    cases.push_back({K::Employee, c, "jxc_plan", "u_sn", "jg_status"});
    cases.push_back({K::Employee, c, "jxc_ysyfk_dj", "u_sn", "k_check"});
    cases.push_back({K::Employee, c, "jxc_ysyfk", "u_sn", ""});
    return cases;
}

// Gives the table that holds the record itself, as opposed to the tables in the cases, which
// merely refer to it.
QString MasterTable(TMasterKind kind)
{
    static const char* tables[] = {"jxc_khxx", "jxc_ghsxx", "jxc_ckxx", "jxc_dept", "jxc_user"};
    return QLatin1String(tables[int(kind)]);
}

// Pairs with MasterTable: both are indexed by the same value, so the two arrays must be kept in
// the same order.
QString MasterCode(TMasterKind kind)
{
    static const char* columns[] = {"kh_sn", "ghs_sn", "ck_sn", "de_sn", "u_sn"};
    return QLatin1String(columns[int(kind)]);
}

// Puts one referring row in place, expects the lookup, the refusal and the delete to agree that
// the record is in use, then removes the row and expects the refusal to go. That last step proves
// that this row alone caused the refusal.
TEST_F(MasterDataTest, EveryReferringRowPendingOrApprovedBlocksTheDelete)
{
    for (const TReferenceCase& r : ReferenceCases()) {
        // A table without a status still needs one round, so its list holds a single null string,
        // which the code below turns into no status column at all.
        const QStringList statuses = r.statusColumn.isEmpty() ? QStringList{QString()} : QStringList{"0", "1"};
        for (const QString& status : statuses) {
            const QString what = QStringLiteral("%1 named in %2.%3 status %4")
                                     .arg(QLatin1String(KindName(r.kind)), r.table, r.column, status);
            // The comma travels with the fragment, so an absent status leaves no stray comma. For
            // the customer in jxc_ysyfk_dj with status 0 the statement becomes: insert into
            // jxc_ysyfk_dj (gl_djh,k_ghskh,k_check,k_type,k_djtxt) values ('D1',?,0,'kh','收款登记').
            const QString statusColumn = status.isEmpty() ? QString() : QLatin1Char(',') + r.statusColumn;
            const QString statusValue = status.isEmpty() ? QString() : QLatin1Char(',') + status;
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2%3%4) values ('D1',?%5%6)")
                            .arg(r.table, r.column, statusColumn, r.extraColumns, statusValue, r.extraValues),
                        {r.code});
            EXPECT_TRUE(FindMasterUse(r.kind, r.code).Found()) << qPrintable(what);
            EXPECT_EQ(FindMasterUse(r.kind, r.code).docNo, "D1") << qPrintable(what);
            EXPECT_FALSE(MasterDeleteRefusal(r.kind, r.code).isEmpty()) << qPrintable(what);
            EXPECT_FALSE(DeleteMaster(r.kind, r.code)) << qPrintable(what);
            // A refused delete must leave the record in place, not just return false.
            EXPECT_TRUE(Exists(MasterTable(r.kind), MasterCode(r.kind), r.code)) << qPrintable(what);
            // Empties the whole table, so that the next status or case starts without a reference
            // left over from this one.
            ExecSqlText(QStringLiteral("delete from %1").arg(r.table));
            EXPECT_EQ(MasterDeleteRefusal(r.kind, r.code), "") << qPrintable(what);
        }
    }
    // The stock quantity is 0, so it is the existence of the row that blocks the delete, not goods
    // on hand.
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('G1','100003',0)");
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Warehouse, "100003"), "该仓库中有商品，或已发生过业务，不能删除！")
        << "a stock row of no document";
    ExpectNoPromptProblems();
}

TEST_F(MasterDataTest, AnotherKindOfTheSameCodeDoesNotBlock)
{
    // Customer and supplier 100002 share their code; so does department 100002.
    ExecSqlText("insert into jxc_ysyfk (gl_djh,k_type,k_ghskh,k_djtxt) values ('F1','ghs','100002','付款')");
    // The same ghs_sn column carries codes of different kinds, told apart by gl_flag. This 'cj'
    // row belongs to the supplier, so customer and department 100002 must stay free.
    ExecSqlText("insert into jxc_goodslist (gl_djh,gl_flag,ghs_sn,ck_sn) values ('C1','cj','100002','100001')");
    EXPECT_FALSE(FindMasterUse(TMasterKind::Customer, "100002").Found());
    EXPECT_FALSE(FindMasterUse(TMasterKind::Department, "100002").Found());
    EXPECT_TRUE(FindMasterUse(TMasterKind::Supplier, "100002").Found());
}

TEST_F(MasterDataTest, RefusalsComeInEachListsOrder)
{
    // The built-in records are tried while they have no business, so the built-in message is the
    // only reason left. The empty message for department 100001 means that departments have no
    // such protection.
    const struct {
        TMasterKind kind;
        QString code;
        QString message;
    } cases[] = {
        {TMasterKind::Customer, "100001", "该客户为系统内置客户，不能删除！"},
        {TMasterKind::Supplier, "100001", "该供货商为系统内置供货商，不能删除！"},
        {TMasterKind::Warehouse, "100001", "该该仓库为系统内置仓库，不能删除！"},
        {TMasterKind::Warehouse, "100002", "该该仓库为系统内置仓库，不能删除！"},
        {TMasterKind::Employee, "100001", "系统内置员工，不能删除！"},
        {TMasterKind::Department, "100001", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterDeleteRefusal(c.kind, c.code), c.message) << KindName(c.kind);
    // The sale names no customer and falls to the fixture's default, 100001. Two reasons now apply
    // to that customer, which shows which one is reported.
    Sale({"2026-03-01"});
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Customer, "100001"), "该客户已发生过业务，不能删除！")
        << "business comes before the built-in message";
    // Puts the built-in employee on the sale, so that both reasons hold for the employee as well
    // and the opposite order can be seen.
    ExecSqlText("update jxc_lsxsd set u_sn='100001'");
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Employee, "100001"), "系统内置员工，不能删除！")
        << "for employees the built-in message comes first";
}

// An opening balance and quotations belong to the party and go with it, while real business blocks
// the delete. The customer half must come first: its counts look at the code without k_type, and
// the supplier's opening rows under the same code would be counted too.
TEST_F(MasterDataTest, DeletingAPartyTakesItsOpeningRowsAndQuotations)
{
    WriteOpeningBalance(TPartyKind::Customer, "100002", 80);
    ExecSqlText("insert into jxc_khbj (g_sn,kh_sn,kb_dj) values ('G1','100002',3)");
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Customer, "100002"), "") << "the opening receivable is no business";
    EXPECT_TRUE(DeleteMaster(TMasterKind::Customer, "100002"));
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where k_ghskh='100002'"), 0);
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_ghskh='100002'"), 0);
    EXPECT_EQ(Num("select count(*) from jxc_khbj where kh_sn='100002'"), 0);

    WriteOpeningBalance(TPartyKind::Supplier, "100002", 50);
    PurchaseReturn({"2026-03-02", "100001", "100002", {}, 10, 0, 2});
    EXPECT_EQ(MasterDeleteRefusal(TMasterKind::Supplier, "100002"), "该供货商已发生过业务，不能删除！")
        << "a return without any receipt is business too";
    // Only the refusal was asked for, so the supplier's ledger rows must still be there.
    EXPECT_TRUE(Exists("jxc_ysyfk", "k_ghskh", "100002"));
}

TEST_F(MasterDataTest, OpeningBalanceIsOneApprovedDocumentAndOneLedgerRow)
{
    // No amount is given, so neither a document nor a ledger row is written, and with nothing to
    // edit the opening balance counts as not editable.
    const QString none = AddParty(TPartyKind::Customer, {.name = "零期初"});
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_ghskh=?", {none}), 0);
    EXPECT_EQ(Num("select count(*) from jxc_ysyfk where k_ghskh=?", {none}), 0);
    EXPECT_FALSE(OpeningBalanceEditable(TPartyKind::Customer, none));

    const struct {
        TPartyKind kind;
        double amount;
        // The balance field is a column prefix: "kh" leads to kh_lwje and kh_sn in jxc_khxx, "ghs"
        // to the matching columns in jxc_ghsxx.
        QString prefix, text, table, balance;
    } cases[] = {
        {TPartyKind::Customer, 500, "YS", "期初应收款", "jxc_khxx", "kh"},
        {TPartyKind::Supplier, 500, "YF", "期初应付款", "jxc_ghsxx", "ghs"},
        {TPartyKind::Customer, -20.5, "YS", "期初应收款", "jxc_khxx", "kh"},
    };
    for (const auto& c : cases) {
        const QString code = AddParty(c.kind, {.name = "有期初", .amount = c.amount});
        const QString kind = PartyLedgerKind(c.kind);
        EXPECT_EQ(Num("select count(*) from jxc_ysyfk_dj where k_type=? and k_ghskh=?", {kind, code}), 1);
        // Joins five columns into one text so that one comparison covers them. For a customer it
        // reads YS|期初应收款|1|admin|YS, where the first YS is the stored document type and the last
        // the first two letters of the document number.
        EXPECT_EQ(Text("select k_djlx||'|'||k_djtxt||'|'||k_check||'|'||k_checker||'|'||substr(gl_djh,1,2) "
                       "from jxc_ysyfk_dj where k_type=? and k_ghskh=?",
                       {kind, code}),
                  c.prefix + "|" + c.text + "|1|admin|" + c.prefix);
        EXPECT_EQ(Num("select count(*) from jxc_ysyfk where k_type=? and k_ghskh=?", {kind, code}), 1);
        // The amount must agree in three places: the parameter, the ledger's k_ljje and the
        // balance on the party's own record. The case of -20.5 shows that the sign is kept.
        EXPECT_DOUBLE_EQ(Num("select k_ljje from jxc_ysyfk where k_type=? and k_ghskh=?", {kind, code}), c.amount);
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("select %1_lwje from %2 where %1_sn=?").arg(c.balance, c.table), {code}),
                         c.amount);
        EXPECT_TRUE(OpeningBalanceEditable(c.kind, code));
    }
    ExpectSoundBooks();
}

// The last argument of ModifyParty says whether the opening amount is to be written. With true,
// 100 becomes 300 on the customer and on the opening document; after a sale of 40 the balance is
// 340, and a save with false leaves it so although the amount passed is 0.
TEST_F(MasterDataTest, ModifyWritesTheOpeningAmountOnlyWhileItIsEditable)
{
    const QString code = AddParty(TPartyKind::Customer, {.name = "甲", .typeSn = "1000", .amount = 100});
    ModifyParty(TPartyKind::Customer, code, {.name = "甲", .typeSn = "1000", .amount = 300}, true);
    EXPECT_DOUBLE_EQ(Num("select kh_lwje from jxc_khxx where kh_sn=?", {code}), 300);
    EXPECT_DOUBLE_EQ(Num("select k_yfje from jxc_ysyfk_dj where k_ghskh=?", {code}), 300);
    Sale({"2099-01-01", "100001", code, {}, 40, 0, 2});
    // Stops the test here if the sale did not lock the opening balance, since the next save stands
    // for a form whose amount field is disabled.
    ASSERT_FALSE(OpeningBalanceEditable(TPartyKind::Customer, code));
    ModifyParty(TPartyKind::Customer, code, {.name = "甲", .typeSn = "1000", .amount = 0}, false);
    EXPECT_DOUBLE_EQ(Num("select kh_lwje from jxc_khxx where kh_sn=?", {code}), 340)
        << "the balance the ledger keeps is not overwritten by the disabled field";
    ExpectSoundBooks();
}

TEST_F(MasterDataTest, RenamesFollowInTheLedgerByCodeAndKind)
{
    AddCustomer("100003", "同名");
    // Writes the same text as party name and as warehouse name, so a rename that touched the wrong
    // column would show up in the later checks.
    const auto row = [this](const QString& flag, const QString& sn, const QString& name, const QString& ck) {
        ExecSqlText("insert into jxc_goodslist (gl_djh,gl_flag,ghs_sn,ghs_name,ck_sn,ck_name) values ('X',?,?,?,?,?)",
                    {flag, sn, name, ck, name});
    };
    row("xs", "100002", "同名", "100001");   // the customer renamed
    row("xt", "100002", "同名", "100001");   // its return
    row("cj", "100002", "同名", "100001");   // the supplier of the same code and name
    row("xs", "100003", "同名", "100003");   // another customer of the same name
    // Of the four rows, just the two with a sales flag and code 100002 may change. The supplier's
    // row fails on the flag and customer 100003's on the code, though both carry the old name.
    ModifyParty(TPartyKind::Customer, "100002", {.name = "新名", .typeSn = "1000"}, false);
    // The inner select fixes the entry order before the names are joined, so a position in the
    // text can be matched to a row above.
    EXPECT_EQ(Text("select group_concat(ghs_name,',') from (select ghs_name from jxc_goodslist order by id)"),
              "新名,新名,同名,同名");

    ModifyWarehouse("100003", {.name = "新库", .operatorCodes = {"100001"}});
    EXPECT_EQ(Text("select group_concat(ck_name,',') from (select ck_name from jxc_goodslist order by id)"),
              "同名,同名,同名,新库")
        << "ledger rows of other warehouses that carried the same name keep it";

    // Both rows carry the department's code, but only the first has its current name. The rename
    // changes that one and leaves 旧名称, so for departments the old name has to match as well as the
    // code.
    row("ly", "100002", "生产部", "100001");
    row("ly", "100002", "旧名称", "100001");
    ModifyCodeName(TCodeNameKind::Department, "100002", "制造部");
    EXPECT_EQ(Text("select group_concat(ghs_name,',') from (select ghs_name from jxc_goodslist where gl_flag='ly' "
                   "order by id)"),
              "制造部,旧名称");
    EXPECT_EQ(Text("select ghs_name from jxc_goodslist where gl_flag='cj'"), "同名");
}

TEST_F(MasterDataTest, SavesKeepWhatThePartsSay)
{
    // The name has blanks around it and a quote inside, and the note is longer than its column
    // allows: 100 characters go in and 64 are kept. The checks below find the name without its
    // outer blanks.
    const QString supplier = AddParty(TPartyKind::Supplier, {.name = " 乙'方 ", .note = QString(100, QLatin1Char('x'))});
    EXPECT_EQ(Num("select length(ghs_note) from jxc_ghsxx where ghs_sn=?", {supplier}), 64);
    EXPECT_EQ(Text("select gt_name from jxc_ghsxx where ghs_sn=?", {supplier}), "") << "a blank type";
    EXPECT_TRUE(PartyNameTaken(TPartyKind::Supplier, "乙'方"));
    // Passing the record's own id leaves it out of the comparison, so saving a supplier under its
    // unchanged name is no clash.
    EXPECT_FALSE(PartyNameTaken(TPartyKind::Supplier, "乙'方", Num("select id from jxc_ghsxx where ghs_sn=?", {supplier})));

    AddCustomer("100003", "丙", "1001");
    AddCustomer("100004", "丁", "1002");
    // Gives both customers the same type name under different type codes, 1001 and 1002, so a
    // rename that matched by name would change both.
    ExecSqlText("update jxc_khxx set kt_name='一级' where kh_sn in ('100003','100004')");
    RenameCustomerType("1001", "批发一级");
    EXPECT_EQ(Text("select group_concat(kt_name,',') from (select kt_name from jxc_khxx where kh_sn in "
                   "('100003','100004') order by kh_sn)"),
              "批发一级,一级")
        << "matched by the level's code, not by a name another level may carry";
}

TEST_F(MasterDataTest, CodeNameListGuards)
{
    // Sets up the users that the refusals below depend on: supplier 100001 holds a type and loses
    // its region, while customer 100002 holds the region, so the region check is tried through a
    // customer.
    ExecSqlText("update jxc_ghsxx set gt_name='A级供货商', z_name='' where ghs_sn='100001'");
    ExecSqlText("update jxc_khxx set z_name='省会地区' where kh_sn='100002'");
    // Status 0 is a pending requisition, and that is enough to keep department 100003.
    ExecSqlText("insert into jxc_bmlyd (gl_djh,de_sn,ly_status) values ('L1','100003',0)");
    const struct {
        TCodeNameKind kind;
        QString code, name, refusal;
    } cases[] = {
        {TCodeNameKind::Unit, "100001", "个", ""},
        {TCodeNameKind::Colour, "100001", "红", ""},
        {TCodeNameKind::Shelf, "100001", "默认货架", "默认货架不能删除！"},
        {TCodeNameKind::Department, "100003", "设备部", "该部门已经在使用，不能删除！"},
        {TCodeNameKind::Department, "100004", "工程部", ""},
        {TCodeNameKind::SupplierType, "100001", "A级供货商", "该类型供货商在使用，不能删除！"},
        {TCodeNameKind::SupplierType, "100002", "B级供货商", ""},
        {TCodeNameKind::Region, "100001", "省会地区", "该地区供货商在使用，不能删除！"},
        {TCodeNameKind::Region, "100002", "地市区域", ""},
    };
    for (const auto& c : cases) {
        // The refusal is read before the delete is tried, because a successful delete removes the
        // entry being asked about. DeleteCodeName must succeed exactly when the refusal is empty.
        EXPECT_EQ(CodeNameDeleteRefusal(c.kind, c.code, c.name), c.refusal) << qPrintable(c.name);
        EXPECT_EQ(DeleteCodeName(c.kind, c.code, c.name), c.refusal.isEmpty()) << qPrintable(c.name);
    }
    const QString code = AddCodeName(TCodeNameKind::Region, "新区", true);
    // XQ are the pinyin initials of 新区, filled in by the save, and the 1 is the default flag.
    EXPECT_EQ(Text("select z_jm||'|'||z_default from jxc_zone where z_sn=?", {code}), "XQ|1");
    // A sum of 1 over the whole table shows that the flag was taken away from any earlier default.
    EXPECT_EQ(Num("select sum(z_default) from jxc_zone"), 1);
    AddCodeName(TCodeNameKind::Region, "再一区", true);
    EXPECT_EQ(Num("select z_default from jxc_zone where z_sn=?", {code}), 0) << "one default at a time";
    const QString unit = AddCodeName(TCodeNameKind::Unit, "箱'");
    EXPECT_EQ(unit.toInt(), Num("select max(dw_sn) from jxc_dw"));
    EXPECT_EQ(Text("select dw_name from jxc_dw where dw_sn=?", {unit}), "箱‘") << "names pass the sanitiser";
}

TEST_F(MasterDataTest, WarehouseBindingIsReadByCode)
{
    AddOperator("甲", "100002", "", "", "", "");
    AddOperator("乙", "100003", "", "", "", "");
    // The leading :: picks the global function, since the fixture's own AddWarehouse hides it
    // inside the class. The codes are passed as 100003, 100001 but stored as 100001,100003, in
    // listing order, with a comma after the last one.
    const QString code = ::AddWarehouse({.name = "新库", .operatorCodes = {"100003", "100001"}});
    EXPECT_EQ(Text("select ck_aname||'|'||ck_asn from jxc_ckxx where ck_sn=?", {code}), "admin,乙,|100001,100003,")
        << "operators in the listing order";
    ModifyWarehouse(code, {.name = "新库", .operatorCodes = {"100002", "100003"}});
    ExecSqlText("delete from jxc_admin where a_sn='100002'");
    // Walks the operators that still exist and keeps those whose code is bound. Deleted 100002 can
    // no longer appear, while 100003 stays bound because the match doesn't depend on names or
    // positions.
    const QStringList bound = BoundOperatorCodes(Text("select ck_asn from jxc_ckxx where ck_sn=?", {code}));
    QStringList ticked;
    for (const TBindableOperator& op : BindableOperators())
        if (bound.contains(op.sn))
            ticked << op.name;
    EXPECT_EQ(ticked, QStringList{"乙"}) << "deleting an operator unbinds only that operator";
}

TEST_F(MasterDataTest, WarehouseSearchesBindTheirText)
{
    AddWarehouse("100004", "东库");
    ExecSqlText("update jxc_ckxx set ck_fzr='王五', ck_tele='123' where ck_sn='100004'");
    // Runs a built search with its parameters and gives the warehouse names in result order. The
    // query comes back by reference, so it is closed once the rows are copied out.
    const auto names = [this](const TBoundSql& s) {
        TQuery& q = OpenSelect(s.sql, s.params);
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("ck_name").AsString();
        q.Close();
        return out;
    };
    // An empty text lists all warehouses. 东库, added last, comes last here and first in the empty
    // detailed search below, so the two searches sort in opposite directions.
    EXPECT_EQ(names(WarehouseQuickSearch("")), (QStringList{"主仓库", "三号库", "东库"}));
    EXPECT_EQ(names(WarehouseQuickSearch(" 王 ")), QStringList{"东库"});
    // Spliced into the SQL this text would match every row; bound as a parameter it is just an
    // unusual name that no warehouse has.
    EXPECT_EQ(names(WarehouseQuickSearch("x' or '1'='1")), QStringList{});
    // 库 alone fits all three warehouses and 王 only the person in charge of 东库, so the criteria are
    // joined with "and".
    EXPECT_EQ(names(WarehouseDetailSearch("库", "王", "", "")), QStringList{"东库"});
    EXPECT_EQ(names(WarehouseDetailSearch("", "", "", "")), (QStringList{"东库", "三号库", "主仓库"}));
}

TEST_F(MasterDataTest, DetailedSearchesMatchAllOrAnyTerm)
{
    // Three rows, ab/cd, ab/xx and zz/cd, are enough to tell the two ways of matching apart: a
    // like A and b like c together fit only the first, while either one fits all three.
    TQuery& q = OpenSelect("select 'ab' as a, 'cd' as b union all select 'ab', 'xx' union all select 'zz', 'cd'");
    // Clears the filter after counting, because the same open query serves all the checks.
    const auto count = [&q](const std::vector<TSearchTerm>& terms, TTermMatch match) {
        q.SetFilter(TermsFilter(q, terms, match));
        const int n = q.RecordCount();
        q.ClearFilter();
        return n;
    };
    EXPECT_EQ(count({{"a", "A"}, {"b", "c"}}, TTermMatch::All), 1) << "customers: every criterion";
    EXPECT_EQ(count({{"a", "A"}, {"b", "c"}}, TTermMatch::Any), 3) << "employees: any criterion";
    // The term b is found inside ab, so a match may lie anywhere in the text, and A matching a
    // above shows that case is ignored.
    EXPECT_EQ(count({{"a", "b"}, {"b", ""}}, TTermMatch::All), 2) << "empty criteria are left out";
    EXPECT_EQ(count({{"a", ""}}, TTermMatch::Any), 3) << "no criterion: every row";
    q.Close();
}

} // namespace
