#include "TestHome.h"
#include "datalayer/SheetImport.h"

namespace {

using SalesSheetTest = TTestHome;

// The sales lines sheet as LibreOffice writes it, read by position in both
// formats: code, name, price, discount rate, quantity, note; a zero or empty
// rate is full price.
TEST_F(SalesSheetTest, LibreOfficeSheetsReadByPositionWithTheirRates)
{
    for (const char* file : {"sales-lines.xls", "sales-lines.xlsx"}) {
        SCOPED_TRACE(file);
        TSheetRows rows;
        ASSERT_TRUE(ReadImportSheet(QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(file), rows));
        ASSERT_EQ(rows.RowCount(), 6);
        QStringList read;
        for (int r = 0; r < rows.RowCount(); ++r)
            read << rows.CellAt(r, 0) + "/" + rows.CellAt(r, 2) + "/" + QString::number(ImportDiscountRate(rows.CellAt(r, 3)))
                    + "/" + rows.CellAt(r, 4) + "/" + rows.CellAt(r, 5);
        EXPECT_EQ(read.join(';').toStdString(),
                  "G1/10/1/2/零折扣;G2/8.5/0.9/1/;G3//1/3/空价;NONE/5/1/1/;G1/-1/1/1/负价;G2/6/0.8/0/");
    }
}

} // namespace
