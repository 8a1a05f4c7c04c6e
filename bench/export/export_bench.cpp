// Writes a summary of one line per box (every box of the stock: a million summary rows on the
// benchmark's database) to xlsx with the typed export, as the window and the batch export a
// summary: a forward-only query of a report run, whose rows are not held in memory. Besides, the
// same values, read from the same query, with a bare libxlsxwriter loop. Prints the time of the
// export over the loop's and the peak resident memory of the process.
// Usage: est03_bench_export DATABASE_FILE OUT_DIR [MAX_RATIO] [MAX_RSS_MIB]
// Each time is the best of EST03_BENCH_ROUNDS runs (default 2), the two kinds alternating, so that a
// burst of load on a shared machine weighs on both alike. Exits 1 past either bound.

#include "host/host_database.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "report_output/workbook_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <sys/resource.h>

using namespace est03;

namespace {

// The columns of a summary line (line, product, chamber, boxes, weight, quantity, production date
// and the user), one line for every box of the view, in a summary's order.
const char *const summarySql = "SELECT LI.CODIGO_LINHA, LI.DESCRICAO DESCRICAO_LINHA, V.CODIGO_PRODUTO,\n"
                               "       V.DESCRICAO_PRODUTO, C.DESCRICAO CAMARA, 1 CAIXAS, V.PESO, V.QUANTIDADE,\n"
                               "       V.DATA_PRODUCAO, USER USUARIO\n"
                               "  FROM KORVA.V_POSICAO_ETIQUETA V\n"
                               "  LEFT JOIN KORVA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA\n"
                               "  LEFT JOIN KORVA_MAT.CAMARA C ON C.ID_CAMARA = V.ID_CAMARA\n"
                               " ORDER BY LI.CODIGO_LINHA, V.CODIGO_PRODUTO, V.DATA_PRODUCAO, V.ID";

// The least a program can do to put the query's values in an xlsx file: one sheet, the header,
// each value by its type, no checks.
void bareLoop(db::Query &query, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(name.constData(), &options);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Relatório");
    const int fields = query.fieldCount();
    for (int c = 0; c < fields; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), query.field(c).name().toUtf8().constData(), nullptr);
    lxw_row_t row = 1;
    for (query.first(); !query.eof(); query.next(), ++row) {
        for (int c = 0; c < fields; ++c) {
            const QVariant &value = query.field(c).value();
            switch (value.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::LongLong:
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), nullptr);
                break;
            case QMetaType::QDateTime: {
                const QDateTime moment = value.toDateTime();
                const QTime time = moment.time();
                lxw_datetime cell{moment.date().year(), moment.date().month(), moment.date().day(),
                                  time.hour(),          time.minute(),         time.second() + time.msec() / 1000.0};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &cell,
                                         time.msecsSinceStartOfDay() == 0 ? date : dateTime);
                break;
            }
            case QMetaType::QString:
                worksheet_write_string(sheet, row, lxw_col_t(c), value.toString().toUtf8().constData(), nullptr);
                break;
            default:
                break;
            }
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("the bare loop could not write its file");
}

double seconds(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: est03_bench_export DATABASE_FILE OUT_DIR [MAX_RATIO] [MAX_RSS_MIB]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const double maxRatio = argc > 3 ? std::atof(argv[3]) : 1.5;
    const double maxRssMiB = argc > 4 ? std::atof(argv[4]) : 256;
    const int rounds = std::max(
        1, qEnvironmentVariableIsSet("EST03_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("EST03_BENCH_ROUNDS") : 2);
    try {
        host::HostConnection connection(argv[1]);
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(connection.handle());

        db::RunScope run;
        db::Query boxes;
        boxes.setSqlText(QString::fromLatin1(summarySql));
        boxes.setForwardOnly(true);
        QElapsedTimer timer;
        timer.start();
        boxes.open();
        const int rows = boxes.recordCount();
        const double queryTime = seconds(timer);

        const QString barePath = QDir(outDir).filePath(QStringLiteral("bare.xlsx"));
        const QString exportPath = QDir(outDir).filePath(QStringLiteral("export.xlsx"));
        double bare = 1e300, exported = 1e300;
        for (int round = 0; round < rounds; ++round) {
            timer.restart();
            bareLoop(boxes, barePath);
            bare = std::min(bare, seconds(timer));
            timer.restart();
            output::writeTypedWorkbook(boxes, exportPath);
            exported = std::min(exported, seconds(timer));
        }

        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double rssMiB = usage.ru_maxrss / 1024.0;
        const double ratio = exported / bare;
        std::printf("summary of a line per box: %d rows x %d columns, query %.2f s\n", rows, boxes.fieldCount(), queryTime);
        std::printf("xlsx: export %.2f s (%.1f MB), bare libxlsxwriter loop %.2f s (%.1f MB); best of %d runs each\n",
                    exported, QFileInfo(exportPath).size() / 1e6, bare, QFileInfo(barePath).size() / 1e6, rounds);
        std::printf("export / bare loop: %.2f (bound %.2f); peak RSS %.0f MiB (bound %.0f MiB)\n", ratio, maxRatio,
                    rssMiB, maxRssMiB);
        if (ratio > maxRatio || rssMiB > maxRssMiB) {
            std::printf("FAILED\n");
            return 1;
        }
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "est03_bench_export: %s\n", error.what());
        return 2;
    }
}
