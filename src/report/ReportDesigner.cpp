/*
 * Lets the user edit a report template in a window, with a canvas for the bands and objects and a
 * side panel for the properties of the selection. Edits go to layout, a working copy; report keeps
 * its own template until SaveTo writes the file and loads it back. An edit first calls
 * RememberForUndo, then changes layout, then calls Touched so the canvas follows. ShowProperties
 * copies the selection into the controls and ApplyProperties copies the controls back, with the
 * filling flag keeping the first from setting off the second. The canvas holds the selection as
 * band and object indexes into layout.
 */
#include "ReportDesigner.h"
#include "Report.h"
#include "ReportText.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Prompt.h"
#include "kit/ModalService.h"
#include "kit/ScreenFit.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The variables the document prints set, offered for insertion.
const QStringList kKnownVariables{
    "comName", "comTele", "comLxr", "comAddress", "ckName", "ckOut", "ckIn", "jhDate", "uName", "Note", "checker", "aName", "dNote",
    "deName", "title", "bTitle", "xxyh", "xxyf", "xxsf", "yf", "sf", "ghsName", "ghsLxr", "ghsTele", "ghsAddress", "khBh", "khName",
    "khLxr", "khTele", "khAddress", "khNote", "khqk", "ljqkje", "tJhrq", "tNote", "tDdh", "zsl", "zcb", "bfsl", "date1", "date2"};

// A paper size offered in paperBox: a UTF-8 caption and the size in millimetres. Orientation is
// carried by the two numbers alone, so A4 landscape is its own entry of 297 by 210.
struct TPaper {
    const char* name;
    double width;
    double height;
};
const TPaper kPapers[] = {{"A4 纵向", 210, 297}, {"A4 横向", 297, 210}, {"A5 横向", 210, 148},
                          {"多联纸 241×140", 241, 140}, {"多联纸 241×93", 241, 93}, {"标签纸 100×150", 100, 150}};

// The range runs from -max to max, so negative values can be typed; a caller that cannot use them
// has to clamp, as ApplyProperties does for the band height. The range must be set before a value
// is, because a QDoubleSpinBox starts with a maximum of 99.99 and would cut a width of 210 down.
QDoubleSpinBox* MmSpin(QWidget* parent, const QString& name, double max = 1000)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setRange(-max, max);
    s->setDecimals(1);
    s->setSingleStep(0.5);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

} // namespace

// layout and saved both start as the report's template: layout is edited, saved stays as the last
// stored state. The order of the body matters: the canvas must exist before anything asks for the
// selection, and ShowProperties runs last because it touches nearly all the controls
// BuildProperties creates.
TReportDesigner::TReportDesigner(TReport& r, QWidget* parent) : TForm(parent), report(r), layout(r.Template()), saved(r.Template())
{
    setObjectName(QStringLiteral("TReportDesigner"));
    ShowTitle();
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    FitWindow(*this, QSize(1200, 820));

    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    QPushButton* save = AddButton(bar, QStringLiteral("btnSave"), QStringLiteral("保存(F5)"));
    QPushButton* saveAs = AddButton(bar, QStringLiteral("btnSaveAs"), QStringLiteral("另存为"));
    QPushButton* preview = AddButton(bar, QStringLiteral("btnPreview"), QStringLiteral("预览"));
    QPushButton* undoButton = AddButton(bar, QStringLiteral("btnUndo"), QStringLiteral("撤销"));
    QPushButton* remove = AddButton(bar, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    bar->addStretch();
    QPushButton* close = AddButton(bar, QStringLiteral("btnClose"), QStringLiteral("关闭(Esc)"));
    // The commands that add objects and bands form a second row, so the window fits a 1024-pixel screen.
    auto* addBar = new QHBoxLayout;
    root->addLayout(addBar);
    // adds and addNames run in parallel and the loop counts by adds, so a new kind needs an entry
    // at the same position in both.
    const std::pair<const char*, TObjectKind> adds[] = {{"文本", TObjectKind::Text}, {"线条", TObjectKind::Line}, {"矩形", TObjectKind::Rect},
                                                         {"图片", TObjectKind::Picture}, {"条码", TObjectKind::Barcode}};
    const char* addNames[] = {"btnAddText", "btnAddLine", "btnAddRect", "btnAddPicture", "btnAddBarcode"};
    for (size_t i = 0; i < std::size(adds); ++i) {
        // Copied per pass so that each button's lambda keeps its own kind after the loop has moved
        // on.
        const TObjectKind kind = adds[i].second;
        connect(AddButton(addBar, QLatin1String(addNames[i]), QStringLiteral("+") + QString::fromUtf8(adds[i].first)), &QPushButton::clicked, this,
                [this, kind] { AddObject(kind); });
    }
    addBar->addSpacing(10);
    bandKindBox = new QComboBox(this);
    bandKindBox->setObjectName(QStringLiteral("bandKindBox"));
    // Offers the kinds numbered from 0 up to PageFooter. This relies on the enum having no gaps
    // and on PageFooter being its last value; a kind numbered after it would not appear. The
    // number is stored as item data, and the add button casts it back to a TBandKind.
    for (int k = 0; k <= int(TBandKind::PageFooter); ++k)
        bandKindBox->addItem(BandKindCaption(TBandKind(k)), k);
    addBar->addWidget(bandKindBox);
    QPushButton* addBand = AddButton(addBar, QStringLiteral("btnAddBand"), QStringLiteral("添加带区"));
    addBar->addStretch();

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    canvas = new TDesignCanvas(layout);
    // The scroll area takes ownership of the canvas, which is why it was created without a parent.
    scroll->setWidget(canvas);
    body->addWidget(scroll, 1);
    // The properties scroll on a low screen instead of making the window taller than it.
    auto* panelScroll = new QScrollArea(this);
    panelScroll->setObjectName(QStringLiteral("propertyScroll"));
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panelWidget = new QWidget;
    auto* panel = new QVBoxLayout(panelWidget);
    panel->setContentsMargins(0, 0, 0, 0);
    BuildProperties(panel);
    panelScroll->setWidget(panelWidget);
    // The width can be measured only after BuildProperties has filled the panel. Room for the
    // vertical scroll bar is added because the horizontal one is switched off: without it the bar,
    // once shown, would cover part of the controls with no way to scroll sideways.
    panelScroll->setFixedWidth(panelWidget->sizeHint().width() + panelScroll->verticalScrollBar()->sizeHint().width());
    body->addWidget(panelScroll);

    connect(save, &QPushButton::clicked, this, &TReportDesigner::Save);
    connect(saveAs, &QPushButton::clicked, this, &TReportDesigner::SaveAs);
    connect(preview, &QPushButton::clicked, this, &TReportDesigner::Preview);
    connect(undoButton, &QPushButton::clicked, this, &TReportDesigner::Undo);
    connect(remove, &QPushButton::clicked, this, &TReportDesigner::RemoveSelected);
    connect(addBand, &QPushButton::clicked, this, [this] { AddBand(TBandKind(bandKindBox->currentData().toInt())); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The canvas reports in both directions: a new selection or a finished change refills the
    // controls, while AboutToChange has to arrive before layout is altered, since RememberForUndo
    // copies it as it stands at that moment.
    connect(canvas, &TDesignCanvas::SelectionChanged, this, &TReportDesigner::ShowProperties);
    connect(canvas, &TDesignCanvas::AboutToChange, this, &TReportDesigner::RememberForUndo);
    connect(canvas, &TDesignCanvas::Changed, this, &TReportDesigner::ShowProperties);
    Keys().AddButton(Qt::Key_F5, save);
    Keys().Add(Qt::CTRL | Qt::Key_Z, [this] { Undo(); });
    // Delete is tied to textEdit not having the focus, so that the key can still erase a character
    // there instead of removing the selected object.
    Keys().Add(Qt::Key_Delete, [this] { RemoveSelected(); }, [this] { return !textEdit->hasFocus(); });
    ShowProperties();
}

QPushButton* TReportDesigner::AddButton(QLayout* bar, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default in Qt, so Enter pressed in a line edit would click
    // one of them. Switching this off keeps Enter from starting a command.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

// Creates the controls and fills their lists first and connects them at the end. Filling a combo
// box or setting a range can emit change signals, and with the connections already made these
// would run ApplyProperties on a half-built panel.
void TReportDesigner::BuildProperties(QBoxLayout* panel)
{
    auto* objectBox = new QGroupBox(QStringLiteral("对象属性"), this);
    auto* form = new QFormLayout(objectBox);
    textEdit = new QLineEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    fontBox = new QComboBox(this);
    fontBox->setObjectName(QStringLiteral("fontBox"));
    fontBox->addItems({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")});
    // Editable, so a template's font family that is not among the three can still be shown and
    // kept; setCurrentText on a fixed list ignores a name it does not contain.
    fontBox->setEditable(true);
    sizeSpin = new QDoubleSpinBox(this);
    sizeSpin->setObjectName(QStringLiteral("sizeSpin"));
    sizeSpin->setRange(4, 72);
    sizeSpin->setSingleStep(0.5);
    boldCheck = new QCheckBox(QStringLiteral("粗体"), this);
    boldCheck->setObjectName(QStringLiteral("boldCheck"));
    formatEdit = new QLineEdit(this);
    formatEdit->setObjectName(QStringLiteral("formatEdit"));
    formatEdit->setPlaceholderText(QStringLiteral("如 #,0.00"));
    alignBox = new QComboBox(this);
    alignBox->setObjectName(QStringLiteral("alignBox"));
    // The Qt alignment flag is kept as item data. ShowProperties finds the item by it and
    // ApplyProperties reads it back, so the order and captions of the items can change freely.
    // barcodeBox works the same way.
    alignBox->addItem(QStringLiteral("左对齐"), int(Qt::AlignLeft));
    alignBox->addItem(QStringLiteral("居中"), int(Qt::AlignHCenter));
    alignBox->addItem(QStringLiteral("右对齐"), int(Qt::AlignRight));
    frameCheck = new QCheckBox(QStringLiteral("边框"), this);
    frameCheck->setObjectName(QStringLiteral("frameCheck"));
    wrapCheck = new QCheckBox(QStringLiteral("自动换行"), this);
    wrapCheck->setObjectName(QStringLiteral("wrapCheck"));
    shrinkCheck = new QCheckBox(QStringLiteral("自动缩小"), this);
    shrinkCheck->setObjectName(QStringLiteral("shrinkCheck"));
    barcodeBox = new QComboBox(this);
    barcodeBox->setObjectName(QStringLiteral("barcodeBox"));
    barcodeBox->addItem(QStringLiteral("Code 128"), int(TBarcodeType::Code128));
    barcodeBox->addItem(QStringLiteral("EAN-13"), int(TBarcodeType::Ean13));
    barcodeBox->addItem(QStringLiteral("二维码"), int(TBarcodeType::QrCode));
    barcodeBox->addItem(QStringLiteral("按条码自动"), int(TBarcodeType::Auto));
    xSpin = MmSpin(this, QStringLiteral("xSpin"));
    ySpin = MmSpin(this, QStringLiteral("ySpin"));
    wSpin = MmSpin(this, QStringLiteral("wSpin"));
    hSpin = MmSpin(this, QStringLiteral("hSpin"));
    form->addRow(QStringLiteral("内容"), textEdit);
    form->addRow(QStringLiteral("字体"), fontBox);
    form->addRow(QStringLiteral("字号"), sizeSpin);
    form->addRow(QString(), boldCheck);
    form->addRow(QStringLiteral("显示格式"), formatEdit);
    form->addRow(QStringLiteral("对齐"), alignBox);
    form->addRow(QString(), frameCheck);
    form->addRow(QString(), wrapCheck);
    form->addRow(QString(), shrinkCheck);
    form->addRow(QStringLiteral("条码类型"), barcodeBox);
    form->addRow(QStringLiteral("左"), xSpin);
    form->addRow(QStringLiteral("上"), ySpin);
    form->addRow(QStringLiteral("宽"), wSpin);
    form->addRow(QStringLiteral("高"), hSpin);
    panel->addWidget(objectBox);

    auto* insertBox = new QGroupBox(QStringLiteral("插入"), this);
    auto* insert = new QFormLayout(insertBox);
    fieldBox = new QComboBox(this);
    fieldBox->setObjectName(QStringLiteral("fieldBox"));
    fieldBox->addItems(FieldItems());
    variableBox = new QComboBox(this);
    variableBox->setObjectName(QStringLiteral("variableBox"));
    QStringList variables = kKnownVariables;
    // The template's own variables follow the known ones, compared without regard to case: a
    // template variable "comname" adds nothing because "comName" is already listed.
    for (const auto& v : layout.variables)
        if (!variables.contains(v.first, Qt::CaseInsensitive))
            variables << v.first;
    for (const QString& v : variables)
        variableBox->addItem(QStringLiteral("[%1]").arg(v));
    // These are written with their brackets already, unlike the names above, which get them in the
    // loop. InsertText puts an entry's caption into the object as it is.
    for (const char* special : {"[Page]", "[TotalPages]", "[Line]", "[Date]", "[Time]"})
        variableBox->addItem(QLatin1String(special));
    QPushButton* insertField = AddButton(insertBox->layout(), QStringLiteral("btnInsertField"), QStringLiteral("插入字段"));
    QPushButton* insertVariable = AddButton(insertBox->layout(), QStringLiteral("btnInsertVariable"), QStringLiteral("插入变量"));
    insert->addRow(fieldBox, insertField);
    insert->addRow(variableBox, insertVariable);
    panel->addWidget(insertBox);

    auto* bandBox = new QGroupBox(QStringLiteral("带区与页面"), this);
    auto* bandForm = new QFormLayout(bandBox);
    bandHeightSpin = MmSpin(this, QStringLiteral("bandHeightSpin"));
    datasetEdit = new QLineEdit(this);
    datasetEdit->setObjectName(QStringLiteral("datasetEdit"));
    paperBox = new QComboBox(this);
    paperBox->setObjectName(QStringLiteral("paperBox"));
    // The first entry shows the template's size as it was when the window opened and carries no
    // item data. ApplyPage therefore gets an empty size for it and leaves the page alone.
    paperBox->addItem(QStringLiteral("%1 × %2 mm").arg(layout.page.width).arg(layout.page.height));
    for (const TPaper& paper : kPapers)
        paperBox->addItem(QString::fromUtf8(paper.name), QSizeF(paper.width, paper.height));
    bandForm->addRow(QStringLiteral("带区高度"), bandHeightSpin);
    bandForm->addRow(QStringLiteral("数据集/分组条件"), datasetEdit);
    firstPageCheck = new QCheckBox(QStringLiteral("页眉在首页打印"), this);
    firstPageCheck->setObjectName(QStringLiteral("firstPageCheck"));
    bandForm->addRow(QString(), firstPageCheck);
    bandForm->addRow(QStringLiteral("纸张"), paperBox);
    panel->addWidget(bandBox);
    panel->addStretch();

    // textEdited fires for typing only, not for setText. The signals of the spin boxes, check
    // boxes and combo boxes below also fire when the program sets a value, and for those
    // ApplyProperties depends on the filling flag.
    for (QLineEdit* e : {textEdit, formatEdit, datasetEdit})
        connect(e, &QLineEdit::textEdited, this, &TReportDesigner::ApplyProperties);
    for (QDoubleSpinBox* s : {sizeSpin, xSpin, ySpin, wSpin, hSpin, bandHeightSpin})
        connect(s, &QDoubleSpinBox::valueChanged, this, &TReportDesigner::ApplyProperties);
    for (QCheckBox* c : {boldCheck, frameCheck, wrapCheck, shrinkCheck, firstPageCheck})
        connect(c, &QCheckBox::toggled, this, &TReportDesigner::ApplyProperties);
    for (QComboBox* c : {alignBox, barcodeBox})
        connect(c, &QComboBox::currentIndexChanged, this, &TReportDesigner::ApplyProperties);
    connect(fontBox, &QComboBox::currentTextChanged, this, &TReportDesigner::ApplyProperties);
    // activated fires only when the user picks an entry, so setting the box from code cannot
    // resize the page.
    connect(paperBox, &QComboBox::activated, this, &TReportDesigner::ApplyPage);
    connect(insertField, &QPushButton::clicked, this, [this] { InsertText(fieldBox->currentText()); });
    connect(insertVariable, &QPushButton::clicked, this, [this] { InsertText(variableBox->currentText()); });
}

// Null when nothing or only a band is selected. The pointer leads into the vectors of layout, so
// it must not be kept across adding or removing bands or objects, nor across Undo, which replaces
// the whole template.
TReportObject* TReportDesigner::SelectedObject()
{
    const auto& s = canvas->Selection();
    if (s.band < 0 || s.object < 0)
        return nullptr;
    return &layout.bands[size_t(s.band)].objects[size_t(s.object)];
}

// Gives the owning band too when an object is selected, so the band controls stay usable while an
// object is being edited.
TReportBand* TReportDesigner::SelectedBand()
{
    const auto& s = canvas->Selection();
    return s.band < 0 ? nullptr : &layout.bands[size_t(s.band)];
}

void TReportDesigner::ShowProperties()
{
    // Setting a control below emits its change signal at once. Without the flag, setting fontBox
    // for a newly selected object would run ApplyProperties while sizeSpin and the controls after
    // it still held the previous object's values, and these would be written into the new object.
    filling = true;
    const TReportObject* o = SelectedObject();
    const TReportBand* b = SelectedBand();
    for (QWidget* w : std::initializer_list<QWidget*>{textEdit, fontBox, sizeSpin, boldCheck, formatEdit, alignBox, frameCheck, wrapCheck,
                                                      shrinkCheck, barcodeBox, xSpin, ySpin, wSpin, hSpin})
        w->setEnabled(o != nullptr);
    bandHeightSpin->setEnabled(b != nullptr);
    // One edit box serves two members: the group condition for a group header, and the dataset
    // name for a master band. ApplyProperties makes the same choice by kind when writing back.
    datasetEdit->setEnabled(b && (b->kind == TBandKind::MasterData || b->kind == TBandKind::GroupHeader));
    firstPageCheck->setEnabled(b && b->kind == TBandKind::PageHeader);
    if (o) {
        textEdit->setText(o->text);
        fontBox->setCurrentText(o->font.family);
        sizeSpin->setValue(o->font.size);
        boldCheck->setChecked(o->font.bold);
        formatEdit->setText(o->format);
        alignBox->setCurrentIndex(alignBox->findData(int(o->hAlign)));
        // The box is ticked only for a full frame; an object framed on some sides shows as
        // unticked.
        frameCheck->setChecked(o->frame == FrameAll);
        wrapCheck->setChecked(o->wordWrap);
        shrinkCheck->setChecked(o->autoShrink);
        barcodeBox->setCurrentIndex(barcodeBox->findData(int(o->barcode)));
        xSpin->setValue(o->rect.x());
        ySpin->setValue(o->rect.y());
        wSpin->setValue(o->rect.width());
        hSpin->setValue(o->rect.height());
    }
    if (b) {
        bandHeightSpin->setValue(b->height);
        datasetEdit->setText(b->kind == TBandKind::GroupHeader ? b->condition : b->dataset);
        firstPageCheck->setChecked(b->onFirstPage);
    }
    filling = false;
}

// Writes all the controls back, not just the one that changed. This works because ShowProperties
// has loaded them from the same selection before, so untouched controls return what they were
// given.
void TReportDesigner::ApplyProperties()
{
    if (filling)
        return;
    RememberForUndo();
    if (TReportObject* o = SelectedObject()) {
        o->text = textEdit->text();
        o->font.family = fontBox->currentText();
        o->font.size = sizeSpin->value();
        o->font.bold = boldCheck->isChecked();
        o->format = formatEdit->text();
        o->hAlign = Qt::Alignment(alignBox->currentData().toInt());
        // The frame is written only when the tick differs from the object's state. An object with
        // a line on one side shows unticked, and editing its text compares false with false, so
        // its partial frame survives. Assigning without this test would turn it into FrameNone.
        if (frameCheck->isChecked() != (o->frame == FrameAll))
            o->frame = frameCheck->isChecked() ? FrameAll : FrameNone;
        o->wordWrap = wrapCheck->isChecked();
        o->autoShrink = shrinkCheck->isChecked();
        o->barcode = TBarcodeType(barcodeBox->currentData().toInt());
        o->rect = QRectF(xSpin->value(), ySpin->value(), wSpin->value(), hSpin->value());
    }
    if (TReportBand* b = SelectedBand()) {
        // The spin box accepts negative numbers; an entry of -3 is stored as a height of 0.
        b->height = std::max(0.0, bandHeightSpin->value());
        (b->kind == TBandKind::GroupHeader ? b->condition : b->dataset) = datasetEdit->text();
        if (b->kind == TBandKind::PageHeader)
            b->onFirstPage = firstPageCheck->isChecked();
    }
    Touched();
}

// Takes the size from the chosen entry's data, not from its caption. Picking A5 landscape sets the
// page to 210 by 148; the bands and objects keep their positions and sizes.
void TReportDesigner::ApplyPage()
{
    const QSizeF size = paperBox->currentData().toSizeF();
    if (size.isEmpty())
        return;
    RememberForUndo();
    layout.page.width = size.width();
    layout.page.height = size.height();
    Touched();
}

// Call this before altering layout, since it stores a full copy of the template. When the last
// copy equals layout nothing is added, so a change that was announced but never made shares its
// step with the next real one.
void TReportDesigner::RememberForUndo()
{
    // Typing in a field changes the template once per key: one undo step per field visit is enough.
    if (undo.empty() || !(undo.back() == layout))
        undo.push_back(layout);
}

void TReportDesigner::Touched() { canvas->Relayout(); }

// Adds an object to the selected band, or to the first band when none is selected, and selects it.
// An empty template first gets a title band through AddBand, which stores its own undo step: one
// undo then takes away the object and a second one the band.
void TReportDesigner::AddObject(TObjectKind kind)
{
    if (layout.bands.empty())
        AddBand(TBandKind::ReportTitle);
    const int band = std::max(0, canvas->Selection().band);
    RememberForUndo();
    TReportObject o;
    o.kind = kind;
    // Indexed by the numeric value of the kind, so the order of the names must follow the order of
    // TObjectKind.
    static const char* prefixes[] = {"Memo", "Line", "Shape", "Picture", "Barcode"};
    o.name = layout.UniqueObjectName(QLatin1String(prefixes[int(kind)]));
    // The starting height is the band's, but at most 6 mm. In a band of 10 mm a text is 6 high and
    // a line lies at 3 with no height; a barcode gets at least 12 and a picture at least 20, which
    // can reach below the band.
    const double h = std::min(layout.bands[size_t(band)].height, 6.0);
    o.rect = kind == TObjectKind::Line ? QRectF(0, h / 2, 40, 0)
           : kind == TObjectKind::Barcode ? QRectF(0, 0, 40, std::max(h, 12.0))
           : kind == TObjectKind::Picture ? QRectF(0, 0, 20, std::max(h, 20.0))
                                          : QRectF(0, 0, 40, h);
    if (kind == TObjectKind::Text)
        o.text = QStringLiteral("文本");
    auto& objects = layout.bands[size_t(band)].objects;
    objects.push_back(o);
    Touched();
    // The object was appended, so its index is the new size less one. Selecting it comes after
    // Touched, and InsertText relies on it being selected on return.
    canvas->Select({band, int(objects.size()) - 1});
}

void TReportDesigner::AddBand(TBandKind kind)
{
    RememberForUndo();
    TReportBand b;
    b.kind = kind;
    b.height = kind == TBandKind::MasterData ? 7 : 10;
    if (kind == TBandKind::MasterData)
        b.dataset = QStringLiteral("frxDBDataset1");
    layout.bands.push_back(b);
    layout.SortBands();
    Touched();
    // SortBands may have moved the new band, so its index has to be looked up. The search runs
    // from the end for a band of this kind without objects; with two empty ones of the same kind,
    // the later one is selected.
    for (int i = int(layout.bands.size()) - 1; i >= 0; --i)
        if (layout.bands[size_t(i)].kind == kind && layout.bands[size_t(i)].objects.empty()) {
            canvas->Select({i, -1});
            break;
        }
}

// Removes the selected object, or the whole band with its objects when just the band is selected.
void TReportDesigner::RemoveSelected()
{
    const auto s = canvas->Selection();
    if (s.band < 0)
        return;
    RememberForUndo();
    if (s.object >= 0)
        layout.bands[size_t(s.band)].objects.erase(layout.bands[size_t(s.band)].objects.begin() + s.object);
    else
        layout.bands.erase(layout.bands.begin() + s.band);
    // The stored indexes are stale after the erase: they would name the next object or band, or
    // run past the end. The selection is cleared before the canvas lays out again.
    canvas->Select({});
    Touched();
}

void TReportDesigner::InsertText(const QString& text)
{
    // Appends to the end of the selected object's text, whatever the cursor position in textEdit:
    // "No. " with [Page] inserted becomes "No. [Page]". Lines and rectangles are passed over, and
    // a new text object is made instead.
    if (TReportObject* o = SelectedObject(); o && o->kind != TObjectKind::Line && o->kind != TObjectKind::Rect) {
        RememberForUndo();
        o->text += text;
        Touched();
        ShowProperties();
        return;
    }
    AddObject(TObjectKind::Text);
    // AddObject has selected the new object, so the pointer is valid here. Its placeholder text is
    // replaced, and the undo copy taken in AddObject covers this too, so one undo removes object
    // and text together.
    SelectedObject()->text = text;
    ShowProperties();
}

// Takes back the newest stored copy and drops it from the list; the state being left is not
// stored, so there is no way forward again. The controls are refilled because they still show the
// undone values.
void TReportDesigner::Undo()
{
    if (undo.empty())
        return;
    layout = undo.back();
    undo.pop_back();
    Touched();
    ShowProperties();
}

QStringList TReportDesigner::FieldItems() const
{
    // The bound datasets' columns, and the fields the template reads: a print
    // query is closed while the designer runs, so its columns are known only
    // from the template itself.
    QStringList items;
    // Names differing only in case count as one, so a query that repeats a column name, or a
    // template that spells it differently, gives a single entry.
    auto add = [&items](const QString& dataset, const QString& field) {
        const QString item = QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
        if (!items.contains(item, Qt::CaseInsensitive))
            items << item;
    };
    for (const QString& ds : report.DatasetNames())
        for (const QString& f : report.Dataset(ds)->FieldNames())
            add(ds, f);
    for (const TReportBand& band : layout.bands)
        for (const TReportObject& o : band.objects)
            for (const TTextItem& item : ParseReportText(o.text))
                if (item.kind == TTextItem::TKind::Field || item.kind == TTextItem::TKind::Sum)
                    add(item.dataset, item.field);
    return items;
}

// Returns an empty path when the dialog is cancelled, which the callers take as "do not save". The
// extension is added if absent: "sale" becomes "sale.fr3", while "sale.FR3" is kept.
QString TReportDesigner::AskTemplateFile()
{
    QString path = GetSaveFileName(this, QStringLiteral("保存报表模板"), AppPaths::File(QStringLiteral("report/")), QStringLiteral("报表模板 (*.fr3)"));
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        path += QStringLiteral(".fr3");
    return path;
}

// The order matters: report loads the file just written, and saved is updated only after both
// steps, so an exception from either leaves the changes counted as unsaved. The title comes last
// because it is read from report.
void TReportDesigner::SaveTo(const QString& path)
{
    layout.SaveFile(path);
    report.LoadFromFile(path);
    saved = layout;
    ShowTitle();
}

void TReportDesigner::ShowTitle()
{
    setWindowTitle(QStringLiteral("报表设计 - ") + (report.FileName().isEmpty() ? QStringLiteral("新报表") : report.Title()));
}

// Writes over the report's file without asking; a report that has no file yet goes through the
// file dialog, and cancelling that saves nothing.
void TReportDesigner::Save()
{
    const QString path = report.FileName().isEmpty() ? AskTemplateFile() : report.FileName();
    if (!path.isEmpty())
        SaveTo(path);
}

void TReportDesigner::SaveAs()
{
    const QString path = AskTemplateFile();
    if (!path.isEmpty())
        SaveTo(path);
}

void TReportDesigner::Preview()
{
    // The preview runs on a copy that is given the edited layout, so unsaved changes can be seen
    // while report keeps its own template.
    TReport copy = report;
    copy.SetTemplate(layout);
    copy.ShowPreview(this);
}

// Returns whether the window may close: at once when nothing was modified or the answer is no, and
// not at all when the question is cancelled.
bool TReportDesigner::FormCloseQuery()
{
    if (!Modified())
        return true;
    switch (AskYesNoCancel(QStringLiteral("报表模板已修改，是否保存？"))) {
    case TAnswer::Yes:
        Save();
        // Save may have ended without writing, for instance when the file dialog was cancelled.
        // Checking again keeps the window open in that case, so the edits are not lost.
        return !Modified();
    case TAnswer::No:
        return true;
    default:
        return false;
    }
}
