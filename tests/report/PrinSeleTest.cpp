/*
 * Drives the print format chooser and checks which template file name it leaves in the matching
 * Comm variable. Handlers queued on modal act as the user: they find the two radio buttons, read
 * or click them and reject the dialog. The variables and price flags are static members of Comm,
 * so each step sets the ones it depends on before it calls ChoosePrintFormat.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/SysParams.h"
#include "kit/ModalScript.h"
#include "kit/WindowRegistry.h"
#include "report/TF_PrinSele.h"
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class PrinSeleTest : public TTestHome {
protected:
    void TearDown() override
    {
        DestroyForms();
        TTestHome::TearDown();
    }
    // The lambda copies the pointers, so captions and checked must outlive the dialog. Both are
    // read before the click and show the state the dialog opened with; a null button leaves that
    // state alone.
    static TModalScript::THandler Pick(const char* button, QStringList* captions = nullptr, QString* checked = nullptr)
    {
        return [=](QDialog& d) {
            auto* r1 = d.findChild<QRadioButton*>("rPrin1");
            auto* r2 = d.findChild<QRadioButton*>("rPrin2");
            if (captions)
                *captions = {r1->text(), r2->text()};
            if (checked)
                *checked = r1->isChecked() ? "rPrin1" : r2->isChecked() ? "rPrin2" : "";
            if (button)
                d.findChild<QRadioButton*>(button)->click();
            d.reject(); // Esc
            return d.result();
        };
    }
};

TEST_F(PrinSeleTest, ChoiceSwitchesTheTemplateUntilTheNextReload)
{
    struct TCase {
        const char* kind;
        QString* variable;
        QStringList captions;
        const char* full;
        const char* reduced;
    };
    const TCase cases[] = {
        {"spxs", &Comm::Template_spxs, {"销售单", "销售单(不含售价)"}, "spxs.fr3", "spxs4.fr3"},
        {"cgjh", &Comm::Template_cgjh, {"采购进货单", "采购进货单(无进价)"}, "cgjh.fr3", "cgjh2.fr3"},
    };
    Comm::ShowSalePrice = Comm::ShowCostPrice = true;
    for (const TCase& c : cases) {
        *c.variable = c.reduced; // the form chosen last
        QStringList captions;
        QString checked;
        modal->Once("TF_PrinSele", Pick("rPrin1", &captions, &checked));
        ChoosePrintFormat(c.kind);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(checked, "rPrin2");
        EXPECT_EQ(*c.variable, c.full);
        EXPECT_TRUE(Comm::PrintSelectKind.isEmpty());

        modal->Once("TF_PrinSele", Pick("rPrin2"));
        ChoosePrintFormat(c.kind);
        EXPECT_EQ(*c.variable, c.reduced); // picked, then Esc: still the second format

        // With no earlier choice stored, opening and closing the dialog must still settle on the
        // full form.
        c.variable->clear();
        modal->Once("TF_PrinSele", Pick(nullptr, nullptr, &checked));
        ChoosePrintFormat(c.kind);
        EXPECT_EQ(*c.variable, c.full);
        EXPECT_EQ(checked, "rPrin1");
    }

    // Without the price right the priced form is neither offered nor kept.
    for (const TCase& c : cases) {
        Comm::ShowSalePrice = Comm::ShowCostPrice = false;
        *c.variable = c.full;
        bool offered = true;
        modal->Once("TF_PrinSele", [&offered](QDialog& d) {
            auto* full = d.findChild<QRadioButton*>("rPrin1");
            offered = full->isEnabled();
            // Qt ignores click() on a disabled button, so this attempt must leave the reduced file
            // in the variable.
            full->click();
            d.reject();
            return d.result();
        });
        ChoosePrintFormat(c.kind);
        EXPECT_FALSE(offered) << c.kind;
        EXPECT_EQ(*c.variable, c.reduced) << c.kind;
    }

    Comm::ShowSalePrice = true;
    modal->Once("TF_PrinSele", Pick("rPrin2"));
    ChoosePrintFormat("spxs");
    ASSERT_EQ(Comm::Template_spxs, "spxs4.fr3");
    // The operator is set before the reload, which then replaces the choice of spxs4.fr3 made
    // above.
    Comm::OperatorName = "admin";
    Comm::OperatorRoleSn = "100001";
    LoadSysParams();
    EXPECT_EQ(Comm::Template_spxs, "spxs.fr3"); // the administrator's default again
}

} // namespace
