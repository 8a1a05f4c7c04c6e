#pragma once

#include "stock_report/filter_panel_fields.h"

#include <QDate>

class QDateEdit;
class QDateTimeEdit;
class QFont;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The controls of the filter panel: how each kind is made, the keys it takes, and how its value is
// read into the panel's state and written back. GUI thread only.
namespace est03::stock_report {

// What a date edit holds when it shows no date: the periods and the base date may be left empty.
inline const QDate kNoDate(1899, 12, 30);

QLineEdit *codeEdit(const char *name, int width = 60);
QToolButton *lookupButton(const char *name);
QLabel *descriptionLabel(const char *name);
QLabel *caption(const QString &text);
QDateEdit *dateEdit(const char *name);
QDateTimeEdit *momentEdit(const char *name);

// The height that shows exactly `lines` whole lines of a memo in `font`, never a line cut in half.
int linesHigh(QPlainTextEdit *memo, const QFont &font, int lines);

// Keeps the keys an edit accepts (`accepted` empty: any), and makes F3 click its lookup button.
void filterKeys(QWidget *edit, const QString &accepted, QToolButton *lookup);
// A memo of values added by its lookup: Enter moves on as Tab would, F3 opens the lookup.
void listMemoKeys(QPlainTextEdit *memo, QToolButton *lookup);

// The control's value as the state keeps it, and back. The control is the widget named in the row
// (for a choice, its group box).
void readControl(const QObject *control, const PanelMember &member, FilterPanelState &state);
void writeControl(QObject *control, const PanelMember &member, const FilterPanelState &state);

}  // namespace est03::stock_report
