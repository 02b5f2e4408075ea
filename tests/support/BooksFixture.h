#pragma once
#include "TestHome.h"
#include <QString>
#include <vector>

// A fresh account set with the books' switches at known values and helpers
// that write master data and documents straight into the tables, so the
// posting, costing and withdrawal rules are tested without any window.
class TBooksFixture : public TTestHome {
public:
    // The operator and the books' switches every test of the books starts from.
    static void SetBookSwitches();

protected:
    void SetUp() override;

    struct TLine {
        QString goodsSn;
        double qty = 0;
        double price = 0;
        double amount = -1;     // qty × price when negative
        QString warehouseSn = {}; // assembly materials only
        double Amount() const { return amount < 0 ? qty * price : amount; }
    };
    struct TDoc {
        QString date;
        QString warehouseSn = QStringLiteral("100001");
        QString partySn = {};     // supplier or customer; the seeded one when empty
        std::vector<TLine> lines;
        double due = -1;          // the lines' sum when negative
        double paid = -1;         // due when negative
        int settle = 1;
    };

    void AddGoods(const QString& goodsSn, const QString& name = QString(), double avgCost = 0);
    void AddWarehouse(const QString& warehouseSn, const QString& name);
    void AddSupplier(const QString& supplierSn, const QString& name);
    void AddCustomer(const QString& customerSn, const QString& name, const QString& typeSn = QStringLiteral("1000"));
    // An operator with a role of its own holding the given rights strings.
    void AddOperator(const QString& loginName, const QString& roleSn, const QString& cggl, const QString& xsgl,
                     const QString& kcgl, const QString& rcgl);
    void LoginAs(const QString& loginName, const QString& roleSn);

    // Pending trade documents (header status 0 and lines), to be approved by the posting.
    QString WriteReceipt(const TDoc& doc);
    QString WritePurchaseReturn(const TDoc& doc);
    QString WriteSale(const TDoc& doc);
    QString WriteSalesReturn(const TDoc& doc);
    // The same, approved through the postings; a refused posting fails the test.
    QString Receipt(const TDoc& doc);
    QString PurchaseReturn(const TDoc& doc);
    QString Sale(const TDoc& doc);
    QString SalesReturn(const TDoc& doc);

    // A pending transfer (header status 0, handler 100001) whose lines carry the given prices.
    QString WriteTransfer(const QString& date, const QString& fromSn, const QString& toSn,
                          const std::vector<TLine>& lines);
    // Approved stock and production documents, posted in the ledger format the
    // stock and production windows use: one ledger row per movement, its stock
    // row, goods total and average, and a re-walk per row.
    QString Transfer(const QString& date, const QString& fromSn, const QString& toSn, const std::vector<TLine>& lines);
    QString StockCount(const QString& date, const QString& warehouseSn, const std::vector<TLine>& counted);
    QString Loss(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines);
    QString Surplus(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines);
    QString DeptIssue(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines);
    // Returns the issue's lines in order, each line's quantity back.
    QString DeptReturn(const QString& date, const QString& issueNo, const std::vector<TLine>& lines);
    QString ProductionReceipt(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines);
    QString ProductionReturn(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines);
    // One product line and its materials (each from its own warehouse at its average there on the date),
    // optionally for a plan's order number.
    QString Assembly(const QString& date, const QString& warehouseSn, const TLine& product,
                     const std::vector<TLine>& materials, const QString& orderNo = QString());

    // Reads of the books.
    double Num(const QString& sql, const QVariantList& params = {});
    QString Text(const QString& sql, const QVariantList& params = {});
    double StockQty(const QString& goodsSn, const QString& warehouseSn = QStringLiteral("100001"));
    double StockCost(const QString& goodsSn, const QString& warehouseSn = QStringLiteral("100001"));
    double GoodsQty(const QString& goodsSn);
    double GoodsAvg(const QString& goodsSn);
    // The firm's stock value: every goods and warehouse's value after its last walked row.
    double StockValue();
    double SupplierBalance(const QString& supplierSn = QStringLiteral("100001"));
    double CustomerBalance(const QString& customerSn = QStringLiteral("100001"));
    QString LastLog();
    // What a sale moves and its return gives back: stock rows (quantity and
    // sold quantity), goods stock, the first customer's receivable.
    QString StockAndReceivable();
    // Fails the test with the differences when the books are not sound.
    void ExpectSoundBooks();
    // The stock check lists nothing, and a synchronisation of every stock row,
    // in both directions, writes nothing.
    void ExpectNothingToCheckOrSynchronise(const QString& today);

private:
    QString NextDocNo(const QString& prefix, const QString& date);
    QString WriteTrade(const QString& prefix, const TDoc& doc);
    qint64 PostRow(const QString& flag, const QString& docNo, const QString& date, const QString& goodsSn,
                   const QString& warehouseSn, double sl, double price, double amount, qint64 lineId,
                   bool changesGoods);
    void ApproveHeader(const QString& table, const QString& prefix, const QString& docNo, const QString& date,
                       const QString& warehouseSn);
    int serial = 10000;
};
