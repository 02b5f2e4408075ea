#pragma once
#include <QString>
#include <vector>

// How a stored document prints, by its number's two-letter prefix: the template
// under report/, the kind of its print rows (PreparePrintRows), the kind word
// of its header variables (DocumentVariables) and, for sales and purchase
// receipts, the print-format chooser that may switch the template first.
struct TPrintKind {
    QString prefix;
    QString rowKind;
    QString kindWord;
    QString chooserKind;                   // PrintSelectKind for the chooser; empty: no chooser
    const QString* chooserSwitch = nullptr; // the parameter that turns the chooser on
    QString (*templateName)() = nullptr;   // read at print time: the cache and the rights decide

    // Whether the chooser is to be shown before printing.
    bool AsksFormat() const;
};

const std::vector<TPrintKind>& PrintKinds();
// The kind of a document number (or bare prefix); nullptr for an unknown prefix.
const TPrintKind* FindPrintKind(const QString& number);
