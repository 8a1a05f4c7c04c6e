#include "report_output/workbook_writer.h"

#include "platform/db/query.h"
#include "platform/ui/format_settings.h"
#include "report_output/export_error.h"
#include "report_output/staged_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QLocale>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace est03::output {

namespace {

// What a spreadsheet application shows for a column nobody widened, in characters.
constexpr double defaultColumnWidth = 8.43;
// The widest column a spreadsheet application accepts.
constexpr double maxColumnWidth = 255;
// Integers beyond this lose digits as a spreadsheet's double; they travel as text instead.
constexpr qint64 exactIntegerLimit = qint64(1) << 53;

// Whether a file ends with a zip archive's closing record, as a finished xlsx does. The writer does
// not see every failed write (the last buffered one fails only when the file is closed): a file cut
// short on a full disk lacks this record.
bool endsWithZipDirectory(const QString &path)
{
    QFile file(path);
    constexpr qint64 recordSize = 22;  // without a comment, which the writer never adds
    if (!file.open(QIODevice::ReadOnly) || file.size() < recordSize || !file.seek(file.size() - recordSize))
        return false;
    return file.read(4) == QByteArray("PK\x05\x06", 4);
}

// A workbook being written to a staged file. Cells are checked as they are written, so the first
// error (a row past the sheet's end, a text longer than a cell holds) stops the export.
class Book {
public:
    explicit Book(const QString &path) : staged_(path)
    {
        const QByteArray name = QFile::encodeName(staged_.temporaryPath());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(name.constData(), &options);
        if (!book_)
            fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        dateFormat_ = workbook_add_format(book_);
        format_set_num_format(dateFormat_, "dd/mm/yyyy");
        dateTimeFormat_ = workbook_add_format(book_);
        format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
    }
    ~Book()
    {
        if (book_)
            workbook_close(book_);  // an abandoned file; StagedFile removes it
    }
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    // nullptr: the next default name ("Sheet1", "Sheet2", ...).
    lxw_worksheet *addSheet(const char *name = nullptr)
    {
        lxw_worksheet *sheet = workbook_add_worksheet(book_, name);
        if (!sheet)
            fail(LXW_ERROR_CREATING_TMPFILE);
        return sheet;
    }

    void setSheet(lxw_worksheet *sheet) { sheet_ = sheet; }

    void text(lxw_row_t row, lxw_col_t col, const QString &value)
    {
        if (!value.isEmpty())
            check(worksheet_write_string(sheet_, row, col, value.toUtf8().constData(), nullptr), row);
    }
    void number(lxw_row_t row, lxw_col_t col, double value)
    {
        check(worksheet_write_number(sheet_, row, col, value, nullptr), row);
    }
    // False when the date lies outside what a spreadsheet can hold (before 1900 or after 9999).
    bool dateTime(lxw_row_t row, lxw_col_t col, const QDateTime &value)
    {
        const QDate date = value.date();
        if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
            return false;
        const QTime time = value.time();
        lxw_datetime cell{date.year(), date.month(),  date.day(),
                          time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
        check(worksheet_write_datetime(sheet_, row, col, &cell,
                                       time.msecsSinceStartOfDay() == 0 ? dateFormat_ : dateTimeFormat_),
              row);
        return true;
    }
    void width(lxw_col_t col, double characters)
    {
        check(worksheet_set_column(sheet_, col, col, std::min(characters, maxColumnWidth), nullptr), 0);
    }

    // Writes the file out and renames it over the target.
    void finish()
    {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            fail(error);
        if (!endsWithZipDirectory(staged_.temporaryPath()))
            fail(LXW_ERROR_ZIP_FILE_OPERATION);
        staged_.commit();
    }

    static void checkRow(int row)
    {
        if (row >= LXW_ROW_MAX)
            throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5",
                                                         "A consulta tem mais linhas do que cabem numa planilha (%1)."))
                                  .arg(LXW_ROW_MAX - 1));
    }

private:
    void check(lxw_error error, lxw_row_t row)
    {
        if (error == LXW_NO_ERROR)
            return;
        if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            checkRow(int(row));
        fail(error);
    }
    [[noreturn]] void fail(lxw_error error)
    {
        throw ExportError(formText(QT_TRANSLATE_NOOP("TF_Print_Form5", "Não foi possível gravar o arquivo \"%1\": %2"))
                              .arg(QDir::toNativeSeparators(staged_.target()), QString::fromUtf8(lxw_strerror(error))));
    }

    StagedFile staged_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *dateFormat_ = nullptr;
    lxw_format *dateTimeFormat_ = nullptr;
};

// A number as a cell; false when it is none a spreadsheet holds (infinite, not a number). Digits
// past the fifteenth are dropped: a spreadsheet shows no more, and in a sum of weights they are
// only the noise of binary fractions.
bool writeNumber(Book &book, lxw_row_t row, lxw_col_t col, double value)
{
    if (!std::isfinite(value))
        return false;
    book.number(row, col, QString::number(value, 'g', 15).toDouble());
    return true;
}

// How many rows a column's width is judged on: enough to see what a column holds, few enough that
// a large export does not pay for it.
constexpr int rowsForWidths = 100;

// A date in the short date format, with or without a time.
std::optional<QDateTime> readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString date = ui::shortDateFormat();
    for (const QString &format : {date + QStringLiteral(" hh:mm:ss"), date + QStringLiteral(" hh:mm"), date}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    return std::nullopt;
}

}  // namespace

struct WorkbookWriter::Impl {
    Impl(db::Query &query, const QString &path) : query(query), book(path)
    {
        numbers.setNumberOptions(QLocale::RejectGroupSeparator);
        plainNumbers.setNumberOptions(QLocale::RejectGroupSeparator);
    }

    db::Query &query;
    Kind kind = Kind::Typed;
    Book book;
    int columns = 0;
    int row = 1;
    bool finished = false;
    std::vector<double> widths;  // each column's width so far, in characters
    // A value typed in the user's format is a number, and so is a number as the query layer writes
    // it (with a point, whatever the user's locale).
    QLocale numbers;
    QLocale plainNumbers = QLocale::c();

    // typed: the header's and the first rows' texts, with a little room
    void widen(int c, const QString &text)
    {
        widths[std::size_t(c)] = std::max(widths[std::size_t(c)], text.size() + 2.0);
    }

    void typedRow()
    {
        for (int c = 0; c < columns; ++c) {
            const db::Field &field = query.field(c);
            const auto col = lxw_col_t(c);
            if (row <= rowsForWidths && !field.isNull())
                widen(c, field.displayText());
            switch (field.type()) {
            case db::FieldType::Null:
                continue;
            case db::FieldType::Float:
                if (writeNumber(book, lxw_row_t(row), col, field.value().toDouble()))
                    continue;
                break;
            case db::FieldType::Integer: {
                const qint64 value = field.value().toLongLong();
                if (value > -exactIntegerLimit && value < exactIntegerLimit) {
                    book.number(lxw_row_t(row), col, double(value));
                    continue;
                }
                break;
            }
            case db::FieldType::DateTime:
                if (book.dateTime(lxw_row_t(row), col, field.value().toDateTime()))
                    continue;
                break;
            case db::FieldType::Text:
            case db::FieldType::Blob:
                break;
            }
            book.text(lxw_row_t(row), col, field.displayText());
        }
    }

    void sniffedRow()
    {
        for (int c = 0; c < columns; ++c) {
            const db::Field &field = query.field(c);
            const auto col = lxw_col_t(c);
            const QString text = field.displayText();
            if (!field.isNull() && widths[std::size_t(c)] < text.size())
                widths[std::size_t(c)] = text.size() + 10;
            bool isNumber = false;
            double number = numbers.toDouble(text.trimmed(), &isNumber);
            if (!isNumber)
                number = plainNumbers.toDouble(text.trimmed(), &isNumber);
            if (isNumber) {
                // A number field keeps its exact value; a text one has only its digits.
                const bool numeric = field.type() == db::FieldType::Float || field.type() == db::FieldType::Integer;
                if (writeNumber(book, lxw_row_t(row), col, numeric ? field.asFloat() : number))
                    continue;
            } else if (const auto date = readDate(text)) {
                const QDateTime value = field.type() == db::FieldType::DateTime ? field.asDateTime() : *date;
                if (book.dateTime(lxw_row_t(row), col, value))
                    continue;
            }
            book.text(lxw_row_t(row), col, text);
        }
    }

    void finish()
    {
        for (int c = 0; c < columns; ++c)
                if (widths[std::size_t(c)] != defaultColumnWidth)
                    book.width(lxw_col_t(c), widths[std::size_t(c)]);
        book.finish();
        finished = true;
    }
};

WorkbookWriter::WorkbookWriter(db::Query &query, const QString &path, Kind kind, int count)
    : d(std::make_unique<Impl>(query, path))
{
    d->kind = kind;
    d->book.setSheet(kind == Kind::Typed ? d->book.addSheet("Relatório") : d->book.addSheet());
    query.first();
    const int fields = query.fieldCount();
    d->columns = kind == Kind::Typed || count <= 0 || count > fields ? fields : count;
    d->widths.assign(std::size_t(d->columns), defaultColumnWidth);
    for (int c = 0; c < d->columns; ++c) {
        const QString name = query.field(c).name();
        if (kind == Kind::Typed)
            d->widen(c, name);
        else if (d->widths[std::size_t(c)] < name.size())
            d->widths[std::size_t(c)] = name.size() + 3;
        d->book.text(0, lxw_col_t(c), name);
    }
}

WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::rowCount() const { return d->query.recordCount(); }

int WorkbookWriter::rowsWritten() const { return d->row - 1; }

bool WorkbookWriter::step(std::chrono::milliseconds budget)
{
    if (d->finished)
        return false;
    QElapsedTimer timer;
    timer.start();
    // the clock is read every few rows: a row takes microseconds
    constexpr int rowsBetweenChecks = 64;
    for (int n = 0; !d->query.eof(); d->query.next(), ++d->row, ++n) {
        if (n == rowsBetweenChecks) {
            if (std::chrono::milliseconds(timer.elapsed()) >= budget)
                return true;
            n = 0;
        }
        Book::checkRow(d->row);
        if (d->kind == Kind::Typed)
            d->typedRow();
        else
            d->sniffedRow();
    }
    d->finish();
    return false;
}

void writeTypedWorkbook(db::Query &query, const QString &path)
{
    WorkbookWriter writer(query, path, WorkbookWriter::Kind::Typed, 0);
    while (writer.step(std::chrono::milliseconds::max())) {
    }
}

void writeSniffedWorkbook(db::Query &query, const QString &path, int columnCount)
{
    WorkbookWriter writer(query, path, WorkbookWriter::Kind::Sniffed, columnCount);
    while (writer.step(std::chrono::milliseconds::max())) {
    }
}

}  // namespace est03::output
