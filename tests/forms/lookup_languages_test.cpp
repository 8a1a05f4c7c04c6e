// The lookups speak the language the dispatcher is set to, open or created afterwards.

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/house_look.h"
#include "forms_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

using LookupLanguages = est03::test::WindowTest;

// One dialog stays open through the loop while the language changes under it; a second is built
// after the last change. Together they cover retranslating live widgets and captioning new ones.
TEST_F(LookupLanguages, CaptionsFollowTheDispatcher) {
    TF_PesquisaGlobal5Report open;
    struct Row {
        int language;
        const char *title, *cancel, *upper, *contains, *active;
    };
    // No two rows share a text in the same column, so a caption left over from the previous pass
    // fails the comparison. The trailing blank in each title is compared too.
    const Row rows[] = {
        {3, "Search ", "&Cancel", "&Upper case", "Contains", "Active"},
        {2, "Búsqueda ", "&Cancelar", "&Mayúsculas", "Contiene", "Activos"},
        {1, "Pesquisa ", "&Cancela", "&Maiúsculas", "Contendo", "Ativos"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.language);
        setLanguage(row.language);
        EXPECT_EQ(open.windowTitle(), QString::fromUtf8(row.title));
        EXPECT_EQ(open.B_Cancela->text(), QString::fromUtf8(row.cancel));
        EXPECT_EQ(open.RadioMaiuscula->text(), QString::fromUtf8(row.upper));
        EXPECT_EQ(open.ComboBox2->itemText(2), QString::fromUtf8(row.contains));
        // The search reads the operator's own key, whatever the language shows.
        EXPECT_EQ(open.ComboBox2->itemData(2).toString(), "Contendo");
        EXPECT_EQ(open.chkAtivos->text(), QString::fromUtf8(row.active));
    }
    // The loop ended on language 1, so the English captions expected below can only come from this
    // call, made before the dialog is constructed.
    setLanguage(3);
    TF_PesquisaGlobal5 later;
    EXPECT_EQ(later.B_Localiza->text(), "&Find");
    EXPECT_EQ(later.B_Localiza->toolTip(), "Finds a record");
}

}  // namespace
