#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QString>
#include <QToolButton>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TCurrencyEdit;
class TGoodsBillPanel;
class TGoodsClassPanel;
class TGoodsClassTree;
class TGoodsPictureEditor;
struct TNewGoods;
enum class TGoodsWrite;

// The goods form shared by the goods entry window, the goods modify window and
// the new-goods window of the sales pickers: one layout and one set of rules,
// the windows' differences as its kind.
class TGoodsForm : public TForm {
public:
    enum class TKind { Add, Modi, SalesAdd };
    TGoodsForm(TKind kind, const QString& name, QWidget* parent = nullptr);
    ~TGoodsForm() override;

    void FormActivate() override;
    void FormClose() override;

    // Save ("保存(F5)"); false when refused or written nothing.
    bool saveValue();
    void setGoodsSN();           // take the class selected in the class panel
    // The class the catalogue's tree has selected: the next activation of the
    // add window starts with it (then it is forgotten).
    QString startClassSn;
    void ShowClassPanel();

    QLineEdit *gc_name, *g_sn, *gg_name, *g_name, *g_sptm, *g_bz, *g_sccs, *tpic;
    QCheckBox *chkAlert, *chkZp, *chkTssp, *chkTclb;
    QComboBox *ComDw, *comTcbl, *comCk, *comColor, *comHjxx;
    TCurrencyEdit *g_jj, *g_kc, *g_pjjj, *tcbze, *g_zdkc, *tTcbl, *g_tsjf, *g_sj;
    TCurrencyEdit* g_sjN[5];
    QLabel *lTctxt, *lTcbl, *Image;
    QPushButton *btnClass, *btnColor, *btnHjxx, *btnSave, *btnExit;
    QToolButton* btnPic; // a click opens the camera; its arrow the picture menu
    QMenu* picMenu;
    TGoodsClassPanel* RzPanel_Class;
    TGoodsClassTree* tree; // the panel's
    TGoodsBillPanel* bill;

protected:
    TKind kind;

private:
    void BuildFields(QGridLayout* grid);
    void ConnectFields();
    void BuildClassPanel();
    void setValue();
    void setVisible();
    void LoadCurrentGoods();
    void CopyGoods(const QString& id);
    void FillLists();
    QString CallerKeyOfKind() const;
    // Opens the unit, colour or shelf list as the picker of this window's combo.
    void OpenSmallList(QWidget& list, QComboBox* combo);
    void SetCommission(int type, double value);
    void ProposeByClass();
    void ProposeByName();
    void StockChanged();
    void TotalChanged();
    QString ValidationMessage(QWidget*& field) const;
    bool SaveNew();
    bool SaveChanges();
    // The modify window's writes in one transaction: Written, CodeTaken or ClassGone.
    TGoodsWrite WriteChanges(const QString& code, const QString& name);
    void ForgetGoneClass();
    bool RefuseGoneClass();
    TNewGoods NewGoods() const;
    void AfterNewSave(const QString& code);

    QString classSn;
    QString classCid;
    qint64 classId = 0; // the class's row, as the panel showed it
    qint64 goodsId = 0;
    QString oldSn;
    QString billKey;
    std::unique_ptr<TGoodsPictureEditor> picture;
    QList<QWidget*> stockFields, colorFields, shelfFields, originFields, wholesaleFields;
};
