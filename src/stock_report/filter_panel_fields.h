#pragma once

#include "stock_report/filter_panel_checks.h"
#include "stock_report/filter_panel_state.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

// The filter panel described once: one row per filter, top to bottom as the window shows it. The
// window builds its controls from the rows and reads and writes its state through them; the batch
// mode of est03-host takes its options, their help and its description of the panel from them. A new
// filter is a new row (and, where it needs one, a member of FilterPanelState).
namespace est03 {

// A member of the panel's state, of whichever type its control shows.
using PanelMember = std::variant<QString FilterPanelState::*, QStringList FilterPanelState::*, bool FilterPanelState::*,
                                 int FilterPanelState::*, QDate FilterPanelState::*, QDateTime FilterPanelState::*>;

// What a control is to its row, which gives its widget: a code edit (QLineEdit), its lookup button
// (QToolButton, "..."), its description (QLabel), the check box that switches the row on, a check box
// of its own, a memo of one value per line (QPlainTextEdit), a date-and-time or date edit, a plain edit,
// a choice (a group box of radio buttons) and each of its items, a drop-down list, or a panel shown or
// hidden.
enum class PanelRole { Code, Lookup, Description, Switch, Check, Memo, Moment, Date, Text, Choice, Item, List, Panel };

// One control of a row. `name` is its objectName; `caption`, where it carries one, is untranslated
// (context "TF_REstoqueGeral"); `member` is what of the state it shows.
struct PanelControl {
    PanelRole role;
    const char *name;
    std::optional<PanelMember> member = std::nullopt;
    const char *caption = nullptr;
};

// How a row stands in the window.
enum class PanelRowKind {
    Code,            // caption | code edit, lookup button, description
    SwitchedCode,    // switch | code edit, lookup button, description, idle until ticked
    Memo,            // caption | memo, with its lookup button where it has one
    Checks,          // caption | check boxes side by side
    SwitchedMoment,  // switch | date-and-time edit, idle until ticked
    SwitchedPeriod,  // switch | date edit "a" date edit, idle until ticked
    Range,           // caption | edit "à" edit
    Check,           // one check box
    Choice,          // radio buttons
    List,            // caption | drop-down list
    Address,         // caption | code edit, lookup button, description; or the address structure's edits
};

// The part of the window a row belongs to.
enum class PanelPlace {
    Filtro,      // the grid of captions and controls at the top
    Lote,        // the slaughter lots, shown for companies that print them
    ChekCamara,  // availability for sale
    ListarCaixasProducaoBloqueada,
    Quebra,          // the grouping
    CamaraEndereco,  // the address filter of the grouping "por Camara e Endereço"
    Opcao,           // report type, ordering and addressed boxes
};

// A command-line option of the batch that cannot be read; the message names the option.
class OptionError : public std::runtime_error {
public:
    explicit OptionError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// An option of the batch that fills a row.
struct PanelOption {
    const char *name;             // "--line"
    const char *value = nullptr;  // what it takes ("N"), nullptr for a switch
    const char *help;             // its line in --help
    // Sets the state from the option's value. Throws OptionError naming `option`.
    std::function<void(FilterPanelState &, const QString &option, const QString &value)> set;
};

// How the batch describes a row once its options are read, as the window does when its fields are left
// and when it opens: the descriptions beside the codes, defaults and checks. `given` holds the names of
// the options on the command line. Refuses with the window's message (RefusedCode, or the message shown
// through the dialogs service followed by ui::Abort), or throws OptionError for options that do not go
// together.
using PanelEcho = std::function<void(FilterPanelState &, const QSet<QString> &given)>;

struct FilterPanelField {
    PanelPlace place;
    PanelRowKind kind;
    const char *caption = nullptr;  // the row's caption, untranslated; rows led by a switch carry it there
    std::vector<PanelControl> controls;
    QString keys = {};    // the keys its edits accept besides editing keys; empty: any
    int maxLength = 0;    // of its code edit; 0: no limit
    int lines = 0;        // whole lines its memo shows
    bool tabStop = true;  // Tab and Enter stop at it on their way down the panel
    std::vector<PanelOption> options = {};
    // The exit rule of a plain code field: empty and "-" taken as "0" where the field allows, the text
    // checked as a code and described by the look-up of its key (codeFieldDescription).
    std::optional<CodeField> code = std::nullopt;
    // How the batch describes the row; rows with `code` are described by their exit rule.
    PanelEcho echo = {};

    // The control of that role (the first, where there are several), or nullptr.
    const PanelControl *control(PanelRole role) const;
};

// The rows, top to bottom.
const std::vector<FilterPanelField> &filterPanelFields();

// The row with a control of that objectName, or nullptr.
const FilterPanelField *filterPanelField(const QString &controlName);

// The panel as the window opens: the state's defaults, with every date edit on today, ticked or not.
FilterPanelState openingPanel();

// Describes the panel as the window would: each row's echo, top to bottom. Throws as PanelEcho says.
void describePanel(FilterPanelState &state, const QSet<QString> &given);

// Character sets of the code edits' key filters (backspace included).
inline const QString kDigitKeys = QStringLiteral("0123456789\b");
inline const QString kSignedDigitKeys = QStringLiteral("0123456789-\b");

}  // namespace est03
