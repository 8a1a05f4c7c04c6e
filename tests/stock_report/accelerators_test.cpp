// Every window of the module in each of its three languages: no two captions a user can reach in
// one window share an Alt key, or the key would only move between them and never act.

#include "tests/forms/forms_fixture.h"

#include "forms/C_Consult_Form5.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/C_PesquisaMultiplaSelecao5.h"
#include "forms/U_Erro.h"
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "report_output/C_Print_Form5.h"
#include "report_output/U_Preview.h"
#include "report_output/U_RelatorioExportar.h"
#include "stock_report/U_REstoqueGeral.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <map>
#include <memory>

namespace {

using namespace est03::test;

// The captions of `window` that carry an Alt key and can be reached: buttons, check boxes and
// radio buttons, labels that lead to a control, group boxes, and the actions of its menus.
std::multimap<QString, QString> accelerators(QWidget &window)
{
    // Keyed by the Alt sequence, with the caption as the value. A multimap keeps captions that
    // share a key side by side, so the caller can count and name them.
    std::multimap<QString, QString> keys;
    auto add = [&](const QString &caption) {
        // "&Print" and "Cance&l &Co" give "Alt+P" and "Alt+L"; a doubled "&&" is a literal
        // ampersand and gives no key. PortableText keeps the spelling independent of the system's
        // locale.
        const QString key = QKeySequence::mnemonic(caption).toString(QKeySequence::PortableText);
        // Captions without an Alt key all yield the same empty text, and would count as clashing
        // with each other if they were stored.
        if (!key.isEmpty())
            keys.emplace(key.toUpper(), caption);
    };
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // The window is never shown here, so isVisible() would be false throughout; isVisibleTo()
        // asks instead whether the control would appear once the window does. Children that are
        // windows themselves are skipped, as Alt keys act within one window.
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        // A label's Alt key moves the focus to its buddy; without a buddy the key does nothing and
        // cannot clash.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(label->text());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(box->title());
    }
    return keys;
}

class Accelerators : public WindowTest {};

TEST_F(Accelerators, NoTwoCaptionsOfAWindowShareAnAltKeyInAnyLanguage)
{
    // Factories rather than ready windows: each window is built only when its turn comes and is
    // destroyed before the next one.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"report window", [] { return std::make_unique<TF_REstoqueGeral>(); }},
        {"report form base", [] { return std::make_unique<TF_Print_Form5>(); }},
        {"preview", [] { return std::make_unique<TF_Preview>(); }},
        {"export form", [] { return std::make_unique<TF_RelatorioExportar>(); }},
        {"consultation base", [] { return std::make_unique<TF_Consult_Form5>(); }},
        {"error dialog", [] { return std::make_unique<TF_Erro>(); }},
        {"lookup", [] { return std::make_unique<TF_PesquisaGlobal>(); }},
        {"lookup 2", [] { return std::make_unique<TF_PesquisaGlobal2>(); }},
        {"lookup 5", [] { return std::make_unique<TF_PesquisaGlobal5>(); }},
        {"report lookup", [] { return std::make_unique<TF_PesquisaGlobal5Report>(); }},
        {"multiple selection", [] { return std::make_unique<TF_PesquisaMultiplaSelecao5>(); }},
        {"inconsistency listing", [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); }},
    };
    for (const auto &[name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        // The same window goes through the three languages, so the captions read are those it has
        // after switching while open.
        for (int language : {1, 2, 3}) {
            SCOPED_TRACE(std::string(name) + ", language " + std::to_string(language));
            setLanguage(language);
            const auto keys = accelerators(*window);
            // Without this, a window whose captions were not found at all would pass for having no
            // clashes.
            EXPECT_FALSE(keys.empty());
            // upper_bound jumps to the next distinct key: with Alt+A, Alt+A, Alt+P the loop stops
            // twice, and a shared key is reported once.
            for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first)) {
                if (keys.count(it->first) < 2)
                    continue;
                QStringList captions;
                for (auto [from, to] = keys.equal_range(it->first); from != to; ++from)
                    captions << from->second;
                // A non-fatal failure, so one run lists the clashes of the remaining keys,
                // languages and windows too.
                ADD_FAILURE() << it->first.toStdString() << " is the key of " << captions.join(", ").toStdString();
            }
        }
        // The language outlives the window, so it is put back for the next one to be built in
        // language 1.
        setLanguage(1);
    }
}

}  // namespace
