/*
 * Gives grid tests a four-row table, an open query over it and a grid over that query, built anew
 * for each test. Setup goes from the test home to the table, query and grid, and teardown releases
 * them in the opposite direction because each layer refers to the one below.
 */
#pragma once
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include <memory>

// A small goods-like table and a grid over it: code, name, quantity, amount, flag.
class TGridTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // This slot is shared program state that outlives a test, so a confirmation left by an
        // earlier one would change what the layout command does.
        Comm::GridLayoutConfirmed.clear();
        ExecSqlText(QStringLiteral("create table t_grid (id integer primary key autoincrement, g_sn text, g_name text,"
                                   " sl numeric, zje numeric, g_jy bit)"));
        // The footer sums follow from these rows: sl is 2 + 3 + 5 - 1 = 9, and zje is 10.5 +
        // 1200.25 + 7 - 3.5 = 1214.25. The last row supplies the negative values.
        const QList<QVariantList> rows{
            {QStringLiteral("10010001"), QStringLiteral("红苹果"), 2.0, 10.5, 0},
            {QStringLiteral("10010002"), QStringLiteral("青苹果 AB"), 3.0, 1200.25, 1},
            {QStringLiteral("10020001"), QStringLiteral("香蕉"), 5.0, 7.0, 0},
            {QStringLiteral("20010001"), QStringLiteral("ab 梨"), -1.0, -3.5, 0},
        };
        for (const QVariantList& r : rows)
            ExecSqlText(QStringLiteral("insert into t_grid (g_sn,g_name,sl,zje,g_jy) values (?,?,?,?,?)"), r);
        query = std::make_unique<TQuery>(QStringLiteral("Q_Test"), &dataModule->ADOConn);
        // Ordering by id keeps the insertion order, so row 0 is 10010001 until a test sorts.
        query->Open(QStringLiteral("select * from t_grid order by id"));
        grid = std::make_unique<TDataGrid>(*query);
        grid->SetColumns(Columns());
        grid->resize(600, 300);
    }

    void TearDown() override
    {
        // The grid was built on a reference to the query, and the query on the home's connection,
        // so they go in this order before the base teardown.
        grid.reset();
        query.reset();
        TTestHome::TearDown();
    }

    static QList<TGridColumn> Columns()
    {
        QList<TGridColumn> c;
        c.append({QStringLiteral("g_sn"), QStringLiteral("商品编号")});
        c.last().footer = TFooterKind::Count;
        c.last().footerText = QStringLiteral("记录数：");
        c.append({QStringLiteral("g_name"), QStringLiteral("商品名称")});
        c.append({QStringLiteral("sl"), QStringLiteral("数量")});
        c.last().footer = TFooterKind::Sum;
        c.append({QStringLiteral("zje"), QStringLiteral("总金额")});
        // The part after the semicolon formats negative numbers: 1200.25 reads 1,200.25 and -3.5
        // reads -3.50.
        c.last().displayFormat = QStringLiteral("#,0.00;-#,0.00");
        c.last().footer = TFooterKind::Sum;
        c.last().footerFormat = QStringLiteral("#,0.00;-#,0.00");
        c.append({QStringLiteral("g_jy"), QStringLiteral("禁用")});
        c.append({QStringLiteral("id"), QStringLiteral("id")});
        c.last().visible = false;
        return c;
    }

    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataGrid> grid;
};
