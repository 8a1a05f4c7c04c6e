// The chamber-and-address grouping's query binds every parameter itself: the driver only closes and
// opens it. Here the hand-built stock gets two addresses in chamber 11 (box numbers are unit ids):
//   address 5, search code 10203, street "a", column "02", level "03", slot "1": boxes 1 and 4;
//   address 6, search code 10204, street "B", column "02", level "04", slot "1": box 13.
// Kind E stock with the panel's defaults, warehouse joined: 1 (10 kg), 2 (12), 3 (11), 4 (8.5),
// 5 (9.5), 6 (5), 7 (7), 11 (13), 12 (4), 13 (95), 14 (3) = 11 boxes, 178 kg; box 10's warehouse
// has no row, 8 is cancelled and 9 shipped.

#include "stock_fixture.h"

#include "stock_report/grouping_catalogue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace est03;
using namespace est03::test;

namespace {

struct AddressCase {
    const char *name;
    std::function<void(FilterPanelState &)> set;
    qint64 boxes;
    double weight;
    const char *stockChange = nullptr;  // SQL run on the stock before the query opens
};

void PrintTo(const AddressCase &c, std::ostream *out)
{
    *out << c.name << " (expected " << c.boxes << " boxes, " << c.weight << " kg)";
}

const AddressCase kCases[] = {
    {"defaults", [](FilterPanelState &) {}, 11, 178.0},
    {"address 5", [](FilterPanelState &s) { s.Edt_Endereco = "10203"; s.V_Id_EnderecoAlmoxarifado = "5"; }, 2, 18.5},
    {"street typed in another case, with blanks",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraRua = " A ";
     },
     2, 18.5},
    {"level 04", [](FilterPanelState &s) { s.Pnl_EstruturaEndereco = true; s.Edt_CamaraNivel = "04"; }, 1, 95.0},
    {"column 02 holds both addresses",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraColuna = "02";
     },
     3, 113.5},
    {"column typed as 2 is not 02",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraColuna = "2";
     },
     0, 0},
    {"street a and level 04: no address has both",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraRua = "a";
         s.Edt_CamaraNivel = "04";
     },
     0, 0},
    {"slot 1 and street b",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraApto = "1";
         s.Edt_CamaraRua = "b";
     },
     1, 95.0},
    {"search hidden: its texts are not read",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = false;
         s.Edt_CamaraRua = "B";
     },
     11, 178.0},
    {"search shown with blank texts",
     [](FilterPanelState &s) {
         s.Pnl_EstruturaEndereco = true;
         s.Edt_CamaraRua = "  ";
         s.Edt_CamaraNivel = "";
     },
     11, 178.0},
    // The preparation binds what the driver binds for the other groupings.
    {"company 2", [](FilterPanelState &s) { s.edt_empresa = "2"; }, 1, 5.0},
    {"line 200", [](FilterPanelState &s) { s.edLinha = "200"; s.v_sequencialLinha = 2; }, 1, 5.0},
    {"contract 7", [](FilterPanelState &s) { s.edContrato = "7"; }, 3, 35.0},
    {"contract -1", [](FilterPanelState &s) { s.edContrato = "-1"; }, 6, 127.5},
    {"chamber 12", [](FilterPanelState &s) { s.edCamara = "12"; }, 1, 11.0},
    {"chamber -1", [](FilterPanelState &s) { s.edCamara = "-1"; }, 5, 35.5},
    {"production period T-5..T-3",
     [](FilterPanelState &s) {
         s.Chk_Periodo = true;
         s.DT_Inicial = StockFixture::day(-5);
         s.DT_Final = StockFixture::day(-3);
     },
     4, 40.0},
    // The period ends with the last second of its final day: box 4 (8.5 kg), made at 07:00 on T-3,
    // is in it beside box 5 (9.5 kg), made at midnight.
    {"production period T-3..T-3, box 4 made at 07:00",
     [](FilterPanelState &s) {
         s.Chk_Periodo = true;
         s.DT_Inicial = StockFixture::day(-3);
         s.DT_Final = StockFixture::day(-3);
     },
     2, 18.0, "UPDATE KORVA__POSICAO_ETIQUETA SET DATA_PRODUCAO = DATA_PRODUCAO + 7.0/24 WHERE ID = 4"},
    {"product 9", [](FilterPanelState &s) { s.EdtProduto = "9"; }, 3, 21.0},
    {"age 3..5", [](FilterPanelState &s) { s.EdtDiasEstoqueIni = "3"; s.EdtDiasEstoqueFim = "5"; }, 4, 40.0},
    {"Tendal only", [](FilterPanelState &s) { s.chkDesossa = s.chkMiudos = s.chkSubProduto = false; }, 1, 95.0},
    {"blocked only", [](FilterPanelState &s) { s.grpbxProducaoBloqueada = 2; }, 1, 9.5},
    // At B = T-0.5: 8 left after B and counts, 9 left exactly at B, 12 was labelled after B.
    {"base date",
     [](FilterPanelState &s) {
         s.vUtilizaFiltroDataBase = 1;
         s.edtDataBase = StockFixture::baseInstant();
     },
     11, 188.0},
    {"base date ticked without a date", [](FilterPanelState &s) { s.vUtilizaFiltroDataBase = 1; }, 0, 0},
};

using ChamberAddressPreparation = OnEachBackend<AddressCase>;

TEST_P(ChamberAddressPreparation, BindsEveryParameterItself)
{
    StockFixture f(backend());
    f.exec("INSERT INTO KORVA_MAT__ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, CODIGO_ALMOXARIFADO,"
                " BUSCA, DESCRICAO, RUA, COLUNA, NIVEL, APTO) VALUES"
                " (5, 1, 10, 10203, 'RUA A', 'a', '02', '03', '1'), (6, 1, 10, 10204, 'RUA B', 'B', '02', '04', '1');"
                "UPDATE KORVA__POSICAO_ETIQUETA SET ID_ENDERECO_ALMOXARIFADO = 5 WHERE ID IN (1, 4);"
                "UPDATE KORVA__POSICAO_ETIQUETA SET ID_ENDERECO_ALMOXARIFADO = 6 WHERE ID = 13;");
    if (param().stockChange)
        f.exec(param().stockChange);
    param().set(f.panel);
    for (int form : {0, 1}) {
        f.panel.rgTipoRelatorio = form;
        db::Query &q = f.queries.Q_CamaraEndereco;
        q.close();
        q.open();
        qint64 boxes = 0;
        double weight = 0;
        for (q.first(); !q.eof(); q.next()) {
            boxes += q.fieldByName("CAIXAS").asInteger();
            weight += q.fieldByName("PESO").asFloat();
        }
        EXPECT_EQ(boxes, param().boxes) << (form == 0 ? "detailed" : "summary");
        EXPECT_NEAR(weight, param().weight, 1e-9) << (form == 0 ? "detailed" : "summary");
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, ChamberAddressPreparation, onBothBackends(kCases),
                         withBackendName([](const auto &info) {
    std::string n;
    for (const char *p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}));

}  // namespace
