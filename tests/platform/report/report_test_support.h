#pragma once

#include "platform/report/data_pipeline.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace est03::report::test {

// Fonts, images and widgets need an application object; the tests share one.
inline void ensureApp()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "report_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

inline std::unique_ptr<Report> makeReport(const char *json)
{
    ensureApp();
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
    for (const PageItem &it : doc.pages.at(page).items)
        if (it.kind == ItemKind::Text && it.text == text)
            return &it;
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

}  // namespace est03::report::test
