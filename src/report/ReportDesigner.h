#pragma once
#include "DesignCanvas.h"
#include "kit/Form.h"
#include <vector>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TReport;

// The end-user designer, shown modally on a loaded report: select, move and
// resize objects with the mouse, add text, line, rectangle, picture and barcode
// objects, edit their properties, add and remove bands, insert a field of the
// bound datasets or a variable, undo, preview, and save to the template file.
class TReportDesigner : public TForm {
    Q_OBJECT
public:
    explicit TReportDesigner(TReport& report, QWidget* parent = nullptr);

    TDesignCanvas& Canvas() { return *canvas; }
    TReportTemplate& Layout() { return layout; }
    bool Modified() const { return !(layout == saved); }

    void AddObject(TObjectKind kind); // into the selected band, else the first band
    void AddBand(TBandKind kind);
    void RemoveSelected();             // the selected object, else the selected band
    void InsertText(const QString& text); // into the selected text object, or as a new one
    void Undo();
    void Save();
    void SaveAs(); // asks for a new file name; the designer then edits that file
    void Preview();
    bool FormCloseQuery() override;

private:
    QPushButton* AddButton(class QLayout* bar, const QString& name, const QString& text);
    QStringList FieldItems() const;
    QString AskTemplateFile();
    void SaveTo(const QString& path);
    void ShowTitle();
    void BuildProperties(class QBoxLayout* panel);
    void RememberForUndo();
    void ShowProperties();
    void ApplyProperties();
    void ApplyPage();
    void Touched();
    TReportObject* SelectedObject();
    TReportBand* SelectedBand();

    TReport& report;
    TReportTemplate layout;
    std::vector<TReportTemplate> undo;
    TReportTemplate saved; // as the file holds it
    bool filling = false;

    TDesignCanvas* canvas = nullptr;
    QComboBox* bandKindBox = nullptr;
    QComboBox* fieldBox = nullptr;
    QComboBox* variableBox = nullptr;
    QComboBox* paperBox = nullptr;
    QLineEdit* textEdit = nullptr;
    QComboBox* fontBox = nullptr;
    QDoubleSpinBox* sizeSpin = nullptr;
    QCheckBox* boldCheck = nullptr;
    QLineEdit* formatEdit = nullptr;
    QComboBox* alignBox = nullptr;
    QCheckBox* frameCheck = nullptr;
    QCheckBox* wrapCheck = nullptr;
    QCheckBox* shrinkCheck = nullptr;
    QComboBox* barcodeBox = nullptr;
    QDoubleSpinBox* xSpin = nullptr;
    QDoubleSpinBox* ySpin = nullptr;
    QDoubleSpinBox* wSpin = nullptr;
    QDoubleSpinBox* hSpin = nullptr;
    QDoubleSpinBox* bandHeightSpin = nullptr;
    QLineEdit* datasetEdit = nullptr;
    QCheckBox* firstPageCheck = nullptr;
};
