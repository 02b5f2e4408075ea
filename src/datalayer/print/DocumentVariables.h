#pragma once
#include <QString>
#include <utility>
#include <vector>

// Report variables as name → value pairs, in the order they are set; setting a
// name again replaces its value. Values are plain text and print as stored.
class TReportValues {
public:
    void Set(const QString& name, const QString& value);
    QString Value(const QString& name) const; // empty when not set
    bool Has(const QString& name) const;
    const std::vector<std::pair<QString, QString>>& Pairs() const { return pairs; }

private:
    std::vector<std::pair<QString, QString>> pairs;
};

// The header facts of a stored document: company, warehouse, date, handler,
// note, approver, partner, totals, amounts in capital words and, for sales and
// sales returns, the customer's balance before and after the document.
struct TDocumentVariables {
    // The four trade kinds replace the template's own variables; the others
    // add to them.
    bool replacesTemplateVariables = false;
    TReportValues values;
};

// The company's name, phone, contact and address (comName, comTele, comLxr,
// comAddress), which head every printed list as they head the documents.
TReportValues CompanyVariables();

// Kind words: "cgjh", "cgth", "spxs", "xsth", "kcdb", "kcpd", "SC", "LY",
// "spbs", "spby", "plan", "JG"; another word gives no variable. A header whose
// warehouse, handler or department row is gone still fills everything else.
TDocumentVariables DocumentVariables(const QString& number, const QString& kind);
