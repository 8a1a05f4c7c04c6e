/*
 * Common ground for the report tests: it builds a report from a JSON layout, makes numbered rows
 * to feed it, looks up texts on a generated page and runs command-line tools that read a written
 * file back. A test calls makeReport first, because that also sets up the application, then
 * attaches its pipelines and generates. The lookups work on the finished document, with pages
 * counted from 0, and keep no state between calls.
 */
#pragma once

#include "../../test_application.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace est03::report::test {

using est03::test::ensureApplication;

inline std::unique_ptr<Report> makeReport(const char *json)
{
    // Comes before the layout is loaded, since Qt's fonts and widgets need an application object.
    ensureApplication();
    return std::make_unique<Report>(loadLayout(QByteArray(json), QStringLiteral("test layout")));
}

// The texts of a page in reading order.
inline QStringList pageTexts(const Document &doc, int page)
{
    return doc.texts(page);
}

// The first text item on a page with this text.
inline const PageItem *findText(const Document &doc, int page, const QString &text)
{
    // The whole text has to match: "b31" does not find "b316". The pointer leads into the
    // document, so it is good only while that document lives.
    for (const PageItem &it : doc.pages.at(page).items)
        if (it.kind == ItemKind::Text && it.text == text)
            return &it;
    // Callers that read the item's position assert on null first.
    return nullptr;
}

inline int countText(const Document &doc, int page, const QString &text)
{
    int n = 0;
    for (const PageItem &it : doc.pages.at(page).items)
        if (it.kind == ItemKind::Text && it.text == text)
            ++n;
    return n;
}

// Box lists of the stock layouts: two sub-reports in the detail line, four columns of 49.3 mm.
inline const char *kBoxListLayout = R"({
  "paper": "A4", "margins": 6.35,
  "detail": {"name": "detailBand", "height": 12.7, "stretch": true, "elements": [
    {"type": "field", "field": "CODE", "left": 0, "top": 0.3, "width": 12.4, "height": 2.9},
    {"type": "subReport", "name": "list1", "pipeline": "boxes", "left": 0, "top": 5.0, "width": 197.3, "height": 3.4,
     "columns": 4, "columnWidth": 49.3,
     "title": {"height": 5.6, "elements": [{"type": "label", "name": "list1Title", "text": "Etiquetas", "left": 1.9, "top": 1.6, "width": 11, "height": 2.9}]},
     "columnHeader": {"height": 4.8, "elements": [{"type": "label", "text": "Etiqueta", "left": 23.5, "top": 0.8, "width": 15, "height": 2.9}]},
     "detail": {"height": 3.4, "elements": [{"type": "field", "field": "NUM", "left": 23.5, "width": 24.6, "height": 2.9}]},
     "columnFooter": {"height": 0, "alignBottom": true}},
    {"type": "subReport", "name": "list2", "pipeline": "boxes2", "left": 0, "top": 9.0, "width": 197.3, "height": 3.4,
     "columns": 4, "columnWidth": 49.3,
     "title": {"height": 5.6, "elements": [{"type": "label", "text": "Endereçadas", "left": 1.9, "top": 1.6, "width": 15, "height": 2.9}]},
     "columnHeader": {"height": 4.8, "elements": [{"type": "label", "text": "Etiqueta", "left": 23.5, "top": 0.8, "width": 15, "height": 2.9}]},
     "detail": {"height": 3.4, "elements": [{"type": "field", "field": "NUM", "left": 23.5, "width": 24.6, "height": 2.9}]}}]}
})";

// What a program prints, or a text saying how it failed.
inline QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot start or runs past 60 seconds also ends here. The failure comes back
    // as text, which then shows up in the failed comparison; a check that some text is absent
    // would accept it too, so it needs a positive check beside it.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::vector<QVariantList> boxRows(const QString &prefix, int count)
{
    // One-column rows numbered from 1: prefix "b" and count 3 give b1, b2, b3, and count 0 gives
    // none.
    std::vector<QVariantList> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({QStringLiteral("%1%2").arg(prefix).arg(i)});
    return out;
}

}  // namespace est03::report::test
