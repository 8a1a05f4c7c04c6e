#pragma once
// Reads an xlsx file back through openpyxl (tests/report_output/read_xlsx.py), a reader that shares
// nothing with the writer.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace est03::test {

struct XlsxSheet {
    QString name;
    QJsonArray rows;    // rows of cells, each cell [type, value]
    QJsonObject widths;  // column letter -> width, for widened columns only

    QString type(int row, int col) const { return rows[row].toArray()[col].toArray()[0].toString(); }
    QJsonValue value(int row, int col) const { return rows[row].toArray()[col].toArray()[1]; }
    // "type:value", to compare a cell in one go.
    QString cell(int row, int col) const
    {
        const QJsonValue v = value(row, col);
        QString text = v.isString() ? v.toString()
                       : v.isNull() ? QStringLiteral("null")
                                    : QString::number(v.toDouble(), 'g', 17);
        return type(row, col) + QLatin1Char(':') + text;
    }
};

inline std::vector<XlsxSheet> readXlsx(const QString &path)
{
    QProcess reader;
    reader.start(
        QStringLiteral(EST03_SYSTEM_PYTHON3),
        {qEnvironmentVariable("EST03_SOURCE_DIR") + QStringLiteral("/tests/report_output/read_xlsx.py"), path});
    reader.waitForFinished(60000);
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    std::vector<XlsxSheet> sheets;
    const QJsonArray list =
        QJsonDocument::fromJson(reader.readAllStandardOutput()).object()[QStringLiteral("sheets")].toArray();
    for (const QJsonValue &sheet : list) {
        const QJsonObject o = sheet.toObject();
        sheets.push_back({o[QStringLiteral("name")].toString(), o[QStringLiteral("rows")].toArray(),
                          o[QStringLiteral("widths")].toObject()});
    }
    return sheets;
}

inline QStringList sheetNames(const std::vector<XlsxSheet> &sheets)
{
    QStringList names;
    for (const XlsxSheet &s : sheets)
        names << s.name;
    return names;
}

}  // namespace est03::test
